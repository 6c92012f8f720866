#pragma once
// What sets the fused explosives (TNT, the ignition cord) off by touching them: flame, a
// spark, plasma or lightning.
#include "records/ElementNumbers.h"

constexpr bool LightsFuse(int type)
{
	return type == PT_FIRE || type == PT_SPRK || type == PT_PLSM || type == PT_LIGH;
}
