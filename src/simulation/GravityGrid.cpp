/*
 * Turns a map of mass into a force field by multiplying spectra, and works out which cells GRAVITY
 * WALL encloses. The main thread fills mass, and ExchangeWithWorker swaps it for the worker's last
 * results under the mutex; the worker then runs Cycle without the lock. workerDone says who owns
 * the worker buffers: the worker while it is 0, the main thread while it is 1. The transforms must
 * exist before ComputeField runs, and the worker must be joined before they are released.
 */
#include "simulation/GravityGrid.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>
#include "simulation/WallKind.h"

namespace
{
template<class T>
std::unique_ptr<T[][XCELLS]> ZeroedMap()
{
	// The trailing () zeroes the array; without it the floats would start undefined.
	return std::unique_ptr<T[][XCELLS]>(new T[YCELLS][XCELLS]());
}

template<class T>
void Fill(T (*map)[XCELLS], T value)
{
	// The rows lie back to back, so the whole map is filled as one flat range.
	std::fill(&map[0][0], &map[0][0] + YCELLS * XCELLS, value);
}

// Each value ANDed bit for bit with its cell's mask word: a shut cell becomes +0, an
// open one keeps its value exactly. Word by word, since it runs in every hand-over.
void AndWithMask(float (*map)[XCELLS], const std::uint32_t (*mask)[XCELLS])
{
	float *values = &map[0][0];
	const std::uint32_t *words = &mask[0][0];
	for (int k = 0; k < YCELLS * XCELLS; ++k)
	{
		std::uint32_t bits;
		// Copying through memcpy reads the float's bits without breaking the aliasing rules, as a
		// pointer cast would.
		std::memcpy(&bits, &values[k], sizeof(bits));
		bits &= words[k];
		std::memcpy(&values[k], &bits, sizeof(bits));
	}
}

template<class T>
void CopyMap(T (*to)[XCELLS], const T (*from)[XCELLS])
{
	std::memcpy(&to[0][0], &from[0][0], sizeof(T) * YCELLS * XCELLS);
}

// The transform library's planner is not thread-safe, and every simulation (the
// game's, a thumbnail's) plans on a worker of its own.
std::mutex &PlannerMutex()
{
	// One mutex for the whole process, since the planner's state is shared by every grid.
	static std::mutex planner;
	return planner;
}

constexpr int PADDED_SIZE = GravityGrid::PADDED_ROWS * GravityGrid::PADDED_COLUMNS;
constexpr int SPECTRUM_SIZE = GravityGrid::PADDED_ROWS * GravityGrid::SPECTRUM_COLUMNS;
// Negative because a kernel offset runs from the mass to the cell, while the force must point back
// toward the mass.
constexpr double KERNEL_STRENGTH = -1.1357911e-5;

template<class T>
T *AllocateTransformBuffer(int count)
{
	// Memory from fftwf_malloc is aligned for the library's vector code and must go back through
	// fftwf_free, not delete or free.
	void *block = fftwf_malloc(sizeof(T) * std::size_t(count));
	if (!block)
		throw std::bad_alloc();
	return static_cast<T *>(block);
}

template<class T>
void FreeTransformBuffer(T *&buffer)
{
	if (buffer)
		fftwf_free(buffer);
	// Clearing the pointer lets ReleaseFft run over buffers that InitFft has already freed.
	buffer = nullptr;
}
}

GravityGrid::GravityGrid() :
	workerPreviousMass(ZeroedMap<float>()), workerMass(ZeroedMap<float>()), workerForceX(ZeroedMap<float>()),
	workerForceY(ZeroedMap<float>()), workerMagnitude(ZeroedMap<float>()), mask(ZeroedMap<std::uint32_t>()),
	mass(ZeroedMap<float>()), magnitude(ZeroedMap<float>()), forceY(ZeroedMap<float>()),
	forceX(ZeroedMap<float>()), workerPreviousWalls(ZeroedMap<unsigned char>()),
	workerWalls(ZeroedMap<unsigned char>()), workerMask(ZeroedMap<std::uint32_t>()),
	workerPreviousMask(ZeroedMap<std::uint32_t>())
{
	// A region or a run claims at least one new cell, so these sizes are upper bounds and
	// RebuildMask never has to grow the scratch. regionOpen has one more entry for the unused id
	// 0.
	regionLabels.reserve(YCELLS * XCELLS);
	regionOpen.reserve(YCELLS * XCELLS + 1);
	maskRuns.reserve(YCELLS * XCELLS);
}

GravityGrid::~GravityGrid()
{
	// The worker may be in the middle of a transform, so it is joined before its buffers and plans
	// go.
	StopWorker();
	ReleaseFft();
}

void GravityGrid::ZeroVisibleMaps()
{
	Fill(forceY.get(), 0.0f);
	Fill(forceX.get(), 0.0f);
	Fill(magnitude.get(), 0.0f);
	Fill(mass.get(), 0.0f);
}

void GravityGrid::Clear()
{
	ZeroVisibleMaps();
	// Opens every cell without looking at the walls; enclosures are shut again only by
	// RebuildMask.
	Fill(mask.get(), 0xFFFFFFFFu);
}

void GravityGrid::StartWorker()
{
	// Assigning to a std::thread that is still joinable would end the program, so a running worker
	// is joined first.
	if (enabled)
		StopWorker();
	workerDone = 0;
	stopRequested = 0;
	// Both the flags and the copies are set before the thread exists, because its first cycle
	// reads the copies without taking the lock.
	CopyWorkerViews();
	worker = std::thread(&GravityGrid::RunWorker, this);
	enabled = 1;
	ZeroVisibleMaps();
}

void GravityGrid::StopWorker()
{
	if (enabled)
	{
		{
			// Setting the flag under the lock keeps the worker from missing it between testing its
			// condition and going to sleep. The lock is dropped before join, as the worker needs
			// it to finish; a cycle already under way is completed first.
			std::lock_guard<std::mutex> lock(mutex);
			stopRequested = 1;
			handOver.notify_all();
		}
		worker.join();
		enabled = 0;
	}
	ZeroVisibleMaps();
}

void GravityGrid::ExchangeWithWorker()
{
	if (!enabled)
		return;
	{
		std::lock_guard<std::mutex> lock(mutex);
		// If the worker is still computing, nothing is swapped and the visible field stays as it
		// was. Otherwise the worker is asleep or about to wait for the mutex, so its buffers may
		// be touched here.
		if (workerDone)
		{
			// Without new results the worker's force buffers hold an older field, and swapping
			// them in would bring it back.
			if (changed)
			{
				std::swap(workerForceY, forceY);
				std::swap(workerForceX, forceX);
				std::swap(workerMagnitude, magnitude);
			}
			std::swap(mass, workerMass);
			CopyWorkerViews();
			workerDone = 0;
			handOver.notify_one();
		}
	}
	// Applied every frame with the current mask, because the field may have been computed under an
	// earlier one; a newly shut cell loses its force at once.
	AndWithMask(forceY.get(), mask.get());
	AndWithMask(forceX.get(), mask.get());
	// When the worker was still busy, the mass of the last frame is dropped.
	Fill(mass.get(), 0.0f);
}

bool GravityGrid::Compute()
{
	if (enabled)
		return false;
	if (!fftReady)
		InitFft();
	// Mass is not copied here: the caller puts it in workerMass and reads the results from the
	// worker's maps. A failure of InitFft reaches the caller as an exception.
	CopyWorkerViews();
	Cycle();
	return true;
}

// To be called only while the worker is absent or waiting, since it overwrites what Cycle reads. A
// null wall map counts as no walls.
void GravityGrid::CopyWorkerViews()
{
	if (walls)
		CopyMap<unsigned char>(workerWalls.get(), walls);
	else
		Fill(workerWalls.get(), static_cast<unsigned char>(0));
	CopyMap<std::uint32_t>(workerMask.get(), mask.get());
}

void GravityGrid::RunWorker()
{
	Fill(workerPreviousMass.get(), 0.0f);
	Fill(workerMass.get(), 0.0f);
	Fill(workerForceY.get(), 0.0f);
	Fill(workerForceX.get(), 0.0f);
	Fill(workerMagnitude.get(), 0.0f);
	if (!fftReady)
	{
		// An exception leaving a thread's function would end the program, so it is caught here.
		try
		{
			InitFft();
		}
		catch (const std::exception &error)
		{
			// Without transforms the worker still takes part in the hand-over, so the
			// frame goes on; the field simply stays zero.
			std::fprintf(stderr, "Newtonian gravity is unavailable: %s\n", error.what());
			ReleaseFft();
		}
	}
	for (;;)
	{
		// Runs without the lock, so the main thread is never held up by a computation. The lock
		// taken below is released at the end of each pass.
		Cycle();
		std::unique_lock<std::mutex> lock(mutex);
		workerDone = 1;
		if (stopRequested)
			return;
		// The condition is tested before sleeping and after each wake-up, so an early signal or a
		// spurious one does no harm.
		handOver.wait(lock, [this] { return !workerDone || stopRequested; });
		if (stopRequested)
			return;
	}
}

void GravityGrid::Cycle()
{
	bool anyChange = false;
	for (int y = 0; y < YCELLS && !anyChange; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			const float now = workerMass[y][x];
			const float before = workerPreviousMass[y][x];
			// Both comparisons are false for NaN, so a NaN mass alone does not force a new
			// computation.
			if (now < before || now > before || workerWalls[y][x] != workerPreviousWalls[y][x] ||
				workerMask[y][x] != workerPreviousMask[y][x])
			{
				anyChange = true;
				break;
			}
		}
	}
	if (anyChange && fftReady)
	{
		ComputeField();
		changed = 1;
	}
	else
	{
		changed = 0;
	}
	// Copied rather than swapped, because the next hand-over gives workerMass away to the main
	// thread.
	CopyMap<float>(workerPreviousMass.get(), workerMass.get());
	CopyMap<unsigned char>(workerPreviousWalls.get(), workerWalls.get());
	CopyMap<std::uint32_t>(workerPreviousMask.get(), workerMask.get());
}

void GravityGrid::ComputeField()
{
	// Mass in shut cells is removed before the transform, so it pulls on nothing outside either.
	AndWithMask(workerMass.get(), workerMask.get());
	for (int y = 0; y < YCELLS; ++y)
	{
		// The mass goes into the lower right quarter and the result is read from the upper left.
		// Mass at column 10 sits at 163; a cell 2 to the right uses kernel column 155, and 163 +
		// 155 = 318 wraps modulo 306 to 12, the wanted column.
		float *row = massPadded + (y + YCELLS) * PADDED_COLUMNS + XCELLS;
		std::memcpy(row, workerMass[y], sizeof(float) * XCELLS);
	}
	fftwf_execute(massPlan);
	for (int k = 0; k < SPECTRUM_SIZE; ++k)
	{
		const float mr = massSpectrum[k][0];
		const float mi = massSpectrum[k][1];
		// Complex product, which in the spectrum equals convolution on the grid: (1 + 2i)(3 + 4i)
		// gives 3 - 8 = -5 and 4 + 6 = 10.
		forceXSpectrum[k][0] = mr * kernelXSpectrum[k][0] - mi * kernelXSpectrum[k][1];
		forceXSpectrum[k][1] = mr * kernelXSpectrum[k][1] + mi * kernelXSpectrum[k][0];
		forceYSpectrum[k][0] = mr * kernelYSpectrum[k][0] - mi * kernelYSpectrum[k][1];
		forceYSpectrum[k][1] = mr * kernelYSpectrum[k][1] + mi * kernelYSpectrum[k][0];
	}
	// A backward transform of this kind may destroy its input; the force spectra are rewritten on
	// each computation, so that is harmless.
	fftwf_execute(forceXPlan);
	fftwf_execute(forceYPlan);
	// The backward transforms are not normalised; their scale is part of the field's.
	for (int y = 0; y < YCELLS; ++y)
	{
		// The round trip multiplies by 192 x 306 = 58752, so unit mass one cell away gives 58752 x
		// 1.1357911e-5, about 0.6673.
		std::memcpy(workerForceX[y], forceXPadded + y * PADDED_COLUMNS, sizeof(float) * XCELLS);
		std::memcpy(workerForceY[y], forceYPadded + y * PADDED_COLUMNS, sizeof(float) * XCELLS);
		for (int x = 0; x < XCELLS; ++x)
		{
			const double fx = workerForceX[y][x];
			const double fy = workerForceY[y][x];
			workerMagnitude[y][x] = float(std::sqrt(fx * fx + fy * fy));
		}
	}
}

void GravityGrid::InitFft()
{
	kernelX = AllocateTransformBuffer<float>(PADDED_SIZE);
	kernelY = AllocateTransformBuffer<float>(PADDED_SIZE);
	massPadded = AllocateTransformBuffer<float>(PADDED_SIZE);
	forceXPadded = AllocateTransformBuffer<float>(PADDED_SIZE);
	forceYPadded = AllocateTransformBuffer<float>(PADDED_SIZE);
	kernelXSpectrum = AllocateTransformBuffer<fftwf_complex>(SPECTRUM_SIZE);
	kernelYSpectrum = AllocateTransformBuffer<fftwf_complex>(SPECTRUM_SIZE);
	massSpectrum = AllocateTransformBuffer<fftwf_complex>(SPECTRUM_SIZE);
	forceXSpectrum = AllocateTransformBuffer<fftwf_complex>(SPECTRUM_SIZE);
	forceYSpectrum = AllocateTransformBuffer<fftwf_complex>(SPECTRUM_SIZE);

	// Planned by estimate, not by measurement: a measured plan follows the machine's load
	// at start-up, and plans that differ round differently, so the same scene would not
	// give the same frames twice.
	constexpr unsigned PLANNING = FFTW_ESTIMATE;
	fftwf_plan kernelXPlan;
	fftwf_plan kernelYPlan;
	{
		std::lock_guard<std::mutex> lock(PlannerMutex());
		kernelXPlan = fftwf_plan_dft_r2c_2d(PADDED_ROWS, PADDED_COLUMNS, kernelX, kernelXSpectrum, PLANNING);
		kernelYPlan = fftwf_plan_dft_r2c_2d(PADDED_ROWS, PADDED_COLUMNS, kernelY, kernelYSpectrum, PLANNING);
		massPlan = fftwf_plan_dft_r2c_2d(PADDED_ROWS, PADDED_COLUMNS, massPadded, massSpectrum, PLANNING);
		forceXPlan = fftwf_plan_dft_c2r_2d(PADDED_ROWS, PADDED_COLUMNS, forceXSpectrum, forceXPadded, PLANNING);
		forceYPlan = fftwf_plan_dft_c2r_2d(PADDED_ROWS, PADDED_COLUMNS, forceYSpectrum, forceYPadded, PLANNING);
	}
	if (!kernelXPlan || !kernelYPlan || !massPlan || !forceXPlan || !forceYPlan)
	{
		// These two plans are locals that ReleaseFft cannot reach, so they are destroyed here; the
		// members are left to it.
		std::lock_guard<std::mutex> lock(PlannerMutex());
		if (kernelXPlan)
			fftwf_destroy_plan(kernelXPlan);
		if (kernelYPlan)
			fftwf_destroy_plan(kernelYPlan);
		throw std::runtime_error("the transform library could not plan the gravity transforms");
	}

	// The kernel points from a cell toward the mass, with strength 1.1357911e-5 / d².
	for (int r = 0; r < PADDED_ROWS; ++r)
	{
		for (int c = 0; c < PADDED_COLUMNS; ++c)
		{
			const int k = r * PADDED_COLUMNS + c;
			// Offsets run from -153 to 152 across and from -96 to 95 down, with zero offset in the
			// middle of the array.
			const int dc = c - XCELLS;
			const int dr = r - YCELLS;
			// A cell does not pull on itself, and the division by zero is avoided.
			if (dc == 0 && dr == 0)
			{
				kernelX[k] = 0.0f;
				kernelY[k] = 0.0f;
				continue;
			}
			const float d = std::sqrt(float(dc * dc + dr * dr));
			// Dividing the offset by d cubed leaves a strength of 1 / d²: offset (3, 4) has d = 5
			// and gives (3/125, 4/125), of length 1/25.
			const double w = 1.0 / (double(d) * d * d);
			kernelX[k] = float(float(dc) * KERNEL_STRENGTH * w);
			kernelY[k] = float(float(dr) * KERNEL_STRENGTH * w);
		}
	}
	fftwf_execute(kernelXPlan);
	fftwf_execute(kernelYPlan);
	{
		std::lock_guard<std::mutex> lock(PlannerMutex());
		fftwf_destroy_plan(kernelXPlan);
		fftwf_destroy_plan(kernelYPlan);
	}
	FreeTransformBuffer(kernelX);
	FreeTransformBuffer(kernelY);
	// ComputeField writes only one quarter, so the rest must be zeroed once here.
	std::fill(massPadded, massPadded + PADDED_SIZE, 0.0f);
	fftReady = true;
}

// Works on a half-built state too, since null plans and buffers are skipped. Destroying plans
// needs the planner lock just as making them does.
void GravityGrid::ReleaseFft()
{
	{
		std::lock_guard<std::mutex> lock(PlannerMutex());
		for (fftwf_plan *plan : { &massPlan, &forceXPlan, &forceYPlan })
		{
			if (*plan)
				fftwf_destroy_plan(*plan);
			*plan = nullptr;
		}
	}
	FreeTransformBuffer(kernelX);
	FreeTransformBuffer(kernelY);
	FreeTransformBuffer(massPadded);
	FreeTransformBuffer(forceXPadded);
	FreeTransformBuffer(forceYPadded);
	FreeTransformBuffer(kernelXSpectrum);
	FreeTransformBuffer(kernelYSpectrum);
	FreeTransformBuffer(massSpectrum);
	FreeTransformBuffer(forceXSpectrum);
	FreeTransformBuffer(forceYSpectrum);
	fftReady = false;
}

void GravityGrid::Resample(const float *source, int sw, int sh, float *destination, int dw, int dh)
{
	if (!source || !destination || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
		throw std::invalid_argument("Resample needs two grids of positive size");
	const float stepX = float(sw) / float(dw);
	const float stepY = float(sh) / float(dh);
	for (int i = 0; i < dh; ++i)
	{
		const float fy = float(i) * stepY;
		// Bilinear blend of four neighbours. From 4 to 8 columns the step is 0.5: j = 3 falls at
		// 1.5, halfway between columns 1 and 2, while j = 7 falls at 3.5 and takes column 3 twice.
		const int y0 = std::min(int(fy), sh - 1);
		const int y1 = std::min(y0 + 1, sh - 1);
		const float ty = fy - float(y0);
		for (int j = 0; j < dw; ++j)
		{
			const float fx = float(j) * stepX;
			const int x0 = std::min(int(fx), sw - 1);
			const int x1 = std::min(x0 + 1, sw - 1);
			const float tx = fx - float(x0);
			const float top = source[y0 * sw + x0] * (1.0f - tx) + source[y0 * sw + x1] * tx;
			const float bottom = source[y1 * sw + x0] * (1.0f - tx) + source[y1 * sw + x1] * tx;
			destination[i * dw + j] = top * (1.0f - ty) + bottom * ty;
		}
	}
}

void GravityGrid::RebuildMask()
{
	// Each cell outside GRAVITY WALL belongs to one region, found by a scanline fill
	// started from every unvisited cell, column by column. A region is open when one
	// of its fill calls starts on the border. The fill keeps its pending runs on an
	// explicit stack, visiting them in the order a recursive fill would, so that a
	// large region cannot exhaust the call stack.
	if (!walls)
	{
		Fill(mask.get(), 0xFFFFFFFFu);
		return;
	}
	auto isOpenCell = [this](int x, int y) { return walls[y][x] != WL_GRVTY; };
	// The scratch is kept between rebuilds: drawing GRAVITY WALL rebuilds every frame.
	std::vector<int> &region = regionLabels; // 0: not visited
	region.assign(YCELLS * XCELLS, 0);
	// Entry 0 stands for no region, so the ids start at 1.
	regionOpen.assign(1, 0);
	std::vector<MaskRun> &pending = maskRuns;
	pending.clear();

	auto startFill = [&](int x, int y, int id) {
		// Only the starting cell is tested; a run that reaches the border by growing sideways does
		// not open the region here.
		if (x == 0 || x == XCELLS - 1 || y == 0 || y == YCELLS - 1)
			regionOpen[id] = 1;
		int x1 = x;
		while (x1 - 1 >= 0 && !region[y * XCELLS + x1 - 1] && isOpenCell(x1 - 1, y))
			--x1;
		int x2 = x;
		while (x2 + 1 < XCELLS && !region[y * XCELLS + x2 + 1] && isOpenCell(x2 + 1, y))
			++x2;
		for (int cx = x1; cx <= x2; ++cx)
			region[y * XCELLS + cx] = id;
		pending.push_back({ x1, x2, y, false, x1 });
	};
	auto fillable = [&](int x, int y) { return !region[y * XCELLS + x] && isOpenCell(x, y); };

	for (int x = 0; x < XCELLS; ++x)
	{
		for (int y = 0; y < YCELLS; ++y)
		{
			if (!fillable(x, y))
				continue;
			int id = int(regionOpen.size());
			regionOpen.push_back(0);
			startFill(x, y, id);
			while (!pending.empty())
			{
				// The reference may dangle once startFill pushes a run, so run.next is advanced
				// before that and run is not used afterwards.
				MaskRun &run = pending.back();
				if (!run.downward)
				{
					if (run.y > 0 && run.next <= run.x2)
					{
						int cx = run.next++;
						int cy = run.y - 1;
						if (fillable(cx, cy))
							startFill(cx, cy, id);
						continue;
					}
					// The bottom row has nothing below it, so its run is finished after the upward
					// search.
					if (run.y > YCELLS - 2)
					{
						pending.pop_back();
						continue;
					}
					run.downward = true;
					run.next = run.x1;
				}
				if (run.next <= run.x2)
				{
					int cx = run.next++;
					// Only the cells straight above and below are tried, so a region does not leak
					// through a diagonal gap in the wall.
					int cy = run.y + 1;
					if (fillable(cx, cy))
						startFill(cx, cy, id);
					continue;
				}
				pending.pop_back();
			}
		}
	}

	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			int id = region[y * XCELLS + x];
			// Wall cells keep label 0 and are therefore shut as well.
			mask[y][x] = id && regionOpen[id] ? 0xFFFFFFFFu : 0u;
		}
	}
}
