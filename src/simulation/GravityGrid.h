#pragma once
// Newtonian gravity on the 153 x 96 cell grid: the mass gathered in a frame and the
// force field it makes. GRAVITY WALL enclosures are shut out through the mask.
//
// The field is a convolution of the mass with an inverse-square kernel, done by FFT on
// a worker thread of the grid's own. Once a frame the main thread hands the worker the
// mass of the last frame and takes its latest finished field by swapping buffers; it
// never waits for a computation. Because the swap exchanges buffers, whoever keeps
// pointers to mass, forceX, forceY or magnitude must refresh them after every
// ExchangeWithWorker.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <fftw3.h>
#include "records/ParticleRecord.h"

class GravityGrid
{
public:
	using FloatMap = std::unique_ptr<float[][XCELLS]>;
	using MaskMap = std::unique_ptr<std::uint32_t[][XCELLS]>;
	using ByteMap = std::unique_ptr<unsigned char[][XCELLS]>;

	// The transforms are padded to twice the grid so that their circular convolution
	// equals the plain one over the field.
	static constexpr int PADDED_ROWS = 2 * YCELLS; // 192
	static constexpr int PADDED_COLUMNS = 2 * XCELLS; // 306
	static constexpr int SPECTRUM_COLUMNS = PADDED_COLUMNS / 2 + 1; // 154

	// The worker's buffers; the hand-over swaps them with the visible maps.
	FloatMap workerPreviousMass;
	FloatMap workerMass;
	FloatMap workerForceX;
	FloatMap workerForceY;
	FloatMap workerMagnitude;
	// 1 when the worker's last cycle computed new results.
	int changed = 0;

	std::thread worker;
	// Guards workerDone, stopRequested and the buffer swaps of the hand-over.
	std::mutex mutex;
	// Carries the hand-over signal and the stop request.
	std::condition_variable handOver;
	// 1 from the end of a worker cycle until the main thread has taken the hand-over.
	int workerDone = 0;
	int stopRequested = 0;

	bool fftReady = false;
	float *kernelX = nullptr;
	float *kernelY = nullptr;
	float *massPadded = nullptr;
	float *forceXPadded = nullptr;
	float *forceYPadded = nullptr;
	fftwf_complex *kernelXSpectrum = nullptr;
	fftwf_complex *kernelYSpectrum = nullptr;
	fftwf_complex *massSpectrum = nullptr;
	fftwf_complex *forceXSpectrum = nullptr;
	fftwf_complex *forceYSpectrum = nullptr;
	fftwf_plan massPlan = nullptr;
	fftwf_plan forceXPlan = nullptr;
	fftwf_plan forceYPlan = nullptr;

	// 0xFFFFFFFF in cells open to Newtonian gravity, 0 in cells shut out.
	MaskMap mask;
	// The main thread's maps: the mass of the current frame and the visible field.
	FloatMap mass;
	FloatMap magnitude;
	FloatMap forceY;
	FloatMap forceX;
	// The Simulation's wall map, set by its constructor. Only the main thread reads it.
	unsigned char (*walls)[XCELLS] = nullptr;
	// The wall map as the worker last saw it.
	ByteMap workerPreviousWalls;
	// 1 while the worker runs.
	int enabled = 0;

	// The worker never reads the wall map and mask that the main thread edits: it works
	// on these copies, taken at the hand-over while it waits.
	ByteMap workerWalls;
	MaskMap workerMask;
	// The mask of the worker's previous cycle, so that a rebuilt mask is applied even
	// when neither the mass nor the walls changed.
	MaskMap workerPreviousMask;

	// Every map zeroed, the mask too until RebuildMask runs.
	GravityGrid();
	// Stops a running worker and releases the transforms.
	~GravityGrid();
	GravityGrid(const GravityGrid &) = delete;
	GravityGrid &operator=(const GravityGrid &) = delete;

	// Starts (or restarts) the worker; the visible field and the mass start from zero.
	void StartWorker();
	// Stops and joins a running worker; the visible field and the mass become zero.
	void StopWorker();
	// The visible field and the mass become 0; every cell is open again.
	void Clear();
	// The once-per-frame hand-over; nothing while the worker is not running.
	void ExchangeWithWorker();
	// Recomputes the mask from the GRAVITY WALL cells of the wall map.
	void RebuildMask();
	// One worker cycle (change test, computation, bookkeeping) on the calling thread,
	// without any hand-over. Refused (false) while the worker runs, which owns the
	// buffers then.
	bool Compute();

	// Resamples a float grid of sw x sh values to dw x dh, sample (j, i) taken at
	// (j * sw / dw, i * sh / dh) with the neighbour index clamped to the last row and
	// column.
	static void Resample(const float *source, int sw, int sh, float *destination, int dw, int dh);

private:
	// A run of the mask's region fill waiting on its explicit stack.
	struct MaskRun
	{
		int x1;
		int x2;
		int y;
		bool downward; // the row below is being searched
		int next; // the column whose neighbour is tested next
	};
	std::vector<int> regionLabels;
	std::vector<unsigned char> regionOpen;
	std::vector<MaskRun> maskRuns;

	void InitFft();
	void ReleaseFft();
	void RunWorker();
	// Steps 1 to 3 of a cycle on the worker's copies of the walls and mask.
	void Cycle();
	void ComputeField();
	void CopyWorkerViews();
	void ZeroVisibleMaps();
};
