#include "save/GameSave.h"

void GameSave::Allocate(int newWidthCells, int newHeightCells)
{
	widthCells = newWidthCells;
	heightCells = newHeightCells;
	particleCount = 0;
	// Every slot is written before it is read, so the array is left uncleared.
	particles.reset(new ParticleRecord[NUM_PARTS]);
	for (auto *map : { &fanVelocityX, &fanVelocityY, &pressMap, &vxMap, &vyMap, &ambientMap })
		map->Allocate(widthCells, heightCells);
	wallMap.Allocate(widthCells, heightCells);
}

void GameSave::FreeMaps()
{
	particles.reset();
	for (auto *map : { &fanVelocityX, &fanVelocityY, &pressMap, &vxMap, &vyMap, &ambientMap })
		map->Free();
	wallMap.Free();
}
