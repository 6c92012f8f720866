#pragma once
// Ice and snow frozen from freeze water (ctype FRZW) keep cooling themselves, and FRZW
// freezing gives off a burst of cold; neither takes a particle below 0 K.
#include "records/ElementNumbers.h"
#include "simulation/FrameSupport.h"
#include "records/ParticleRecord.h"

// What ice and snow of freeze water lose per frame.
constexpr float FROZEN_WATER_COOLING = 1.0f;

inline void CoolBy(ParticleRecord &part, float kelvin)
{
	part.temp = ClampTemperature(part.temp - kelvin);
}

// The per-frame cooling of ICEI and SNOW: only those frozen from FRZW.
inline void CoolIfFrozenWater(ParticleRecord &part)
{
	if (part.ctype == PT_FRZW)
		CoolBy(part, FROZEN_WATER_COOLING);
}
