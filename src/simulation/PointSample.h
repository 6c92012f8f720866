#pragma once
// What lies at one pixel: the status line of the game screen shows it for the pixel
// under the cursor.
#include "records/ParticleRecord.h"

struct PointSample
{
	// All fields 0 (type 0) when the pixel holds no particle.
	ParticleRecord particle{};
	int particleIndex = 0;
	int x = 0;
	int y = 0;
	float pressure = 0.0f;
	float ambientHeat = 0.0f; // kelvin
	float airVelocityX = 0.0f;
	float airVelocityY = 0.0f;
	int wall = 0;
	// 0 unless Newtonian gravity is enabled.
	float gravityMagnitude = 0.0f;
	float gravityX = 0.0f;
	float gravityY = 0.0f;
	int particleCount = 0;
	bool inside = false;
};
