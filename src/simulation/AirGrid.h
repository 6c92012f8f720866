#pragma once
// The air of the field on the 153 x 96 cell grid: pressure, velocity and ambient
// heat per cell, and the maps that let walls and solids block them.
#include <cstring>
#include "records/ParticleRecord.h"

class Simulation;

class AirGrid
{
public:
	Simulation *simulation;
	// 0 on, 1 pressure off, 2 velocity off, 3 both off, 4 no update.
	int airMode = 0;
	// Kelvin; the border of the ambient-heat map is held at it.
	float ambientAirTemperature = 295.15f;

	// The Simulation's maps, set by its constructor.
	unsigned char (*walls)[XCELLS] = nullptr;
	unsigned char (*electricWalls)[XCELLS] = nullptr;
	float (*fanVelocityX)[XCELLS] = nullptr;
	float (*fanVelocityY)[XCELLS] = nullptr;

	// The "next" maps are the work buffers of the update steps.
	float velocityX[YCELLS][XCELLS];
	float nextVelocityX[YCELLS][XCELLS];
	float velocityY[YCELLS][XCELLS];
	float nextVelocityY[YCELLS][XCELLS];
	float pressure[YCELLS][XCELLS];
	float nextPressure[YCELLS][XCELLS];
	float ambientHeatMap[YCELLS][XCELLS];
	float nextAmbientHeatMap[YCELLS][XCELLS];
	// Non-zero: the cell blocks air.
	unsigned char airBlockMap[YCELLS][XCELLS];
	// A counter; bit value 8 blocks ambient heat.
	unsigned char heatBlockMap[YCELLS][XCELLS];
	// The smoothing kernel, row-major; the nine weights sum to 1.
	float kernel[3][3];

	explicit AirGrid(Simulation *simulation);

	// One step of pressure and velocity; nothing in air mode 4.
	void UpdateFlow();
	// One step of the ambient-heat map.
	void UpdateAmbientHeat();
	// Velocity and pressure become 0; ambient heat and the work maps stay.
	void ClearFlow();
	// The ambient heat of every cell, and the Simulation's previousHeat, become
	// ambientAirTemperature.
	void ResetAmbientHeat();
	// Velocity and pressure change sign in every cell.
	void Invert();
	// The blocking that particles add during a frame, rebuilt after a save was loaded.
	void MarkParticleBlocking();

private:
	bool Blocked(int y, int x) const
	{
		return airBlockMap[y][x] != 0;
	}
	// Whether any of the nine cells around (x, y), itself included, blocks air; x from 1
	// to XCELLS - 3, y from 1 to YCELLS - 2. Each row's three as one load of four.
	bool BlockedAround(int y, int x) const
	{
		auto three = [this, x](int row) {
			unsigned word;
			std::memcpy(&word, &airBlockMap[row][x - 1], sizeof(word));
			return word & 0xFFFFFFu;
		};
		return (three(y - 1) | three(y) | three(y + 1)) != 0;
	}
	bool HeatBlocked(int y, int x) const
	{
		return (heatBlockMap[y][x] & 8) != 0;
	}
	void DampEdges();
	void StopAirAtBlockedCells();
	void PressureFromDivergence();
	void VelocityFromPressure();
	// Each cell of row y: four(x) for four cells from x on that lie away from the edge
	// with no blocked cell around any of them, one(x, open) for every other cell, open
	// telling whether that one alone is such a cell.
	template<class Four, class One>
	void EachCellOfRow(int y, Four &&four, One &&one) const;
	// The kernel-weighted sums of velocity and pressure of each cell of row y.
	void BlurRow(int y, float *bx, float *by, float *bp) const;
	void SmoothAndAdvect();
	// Where the air of cell (x, y) comes from this step: the back-traced point, or the
	// last point before a blocked cell on the way there.
	void TraceBack(int x, int y, float bx, float by, float &px, float &py) const;
};
