#include "simulation/AirGrid.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "simulation/Simulation.h"

AirGrid::AirGrid(Simulation *simulation) : simulation(simulation)
{
	for (int j = -1; j <= 1; ++j)
	{
		for (int i = -1; i <= 1; ++i)
		{
			kernel[j + 1][i + 1] = float(std::exp(-2.0 * (i * i + j * j)) * 0.619347);
		}
	}
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(nextVelocityX, 0, sizeof(nextVelocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(nextVelocityY, 0, sizeof(nextVelocityY));
	std::memset(pressure, 0, sizeof(pressure));
	std::memset(nextPressure, 0, sizeof(nextPressure));
	std::memset(ambientHeatMap, 0, sizeof(ambientHeatMap));
	std::memset(nextAmbientHeatMap, 0, sizeof(nextAmbientHeatMap));
	std::memset(airBlockMap, 0, sizeof(airBlockMap));
	std::memset(heatBlockMap, 0, sizeof(heatBlockMap));
}

void AirGrid::ClearFlow()
{
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(pressure, 0, sizeof(pressure));
}

void AirGrid::ResetAmbientHeat()
{
	std::fill(&ambientHeatMap[0][0], &ambientHeatMap[0][0] + YCELLS * XCELLS, ambientAirTemperature);
	std::fill(&simulation->previousHeat[0][0], &simulation->previousHeat[0][0] + YCELLS * XCELLS,
		ambientAirTemperature);
}
