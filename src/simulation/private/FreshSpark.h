#pragma once
// The emitters (ARAY, CRAY, DRAY) fire once per spark: on the frame the spark next to them
// has counted its life down from 4 to exactly 3.
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"

constexpr int FRESH_SPARK_LIFE = 3;

// entry: a position-map word.
inline bool IsFreshSpark(const ParticleRecord *parts, unsigned entry)
{
	return entry && TYP(entry) == PT_SPRK && parts[ID(entry)].life == FRESH_SPARK_LIFE;
}
