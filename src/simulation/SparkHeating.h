#pragma once
// The warming of a freshly sparked conductor, shared by the engine's spark and the
// spark's own passes.
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"

// Metals, silicon, electrodes, noble gas and iron warm by 10 K when sparked below
// 663 K, unless the legacy heat mode is on.
inline void WarmSparkedConductor(ParticleRecord &part, int conductor, bool legacyMode)
{
	if (part.temp >= 663.0f || legacyMode)
		return;
	switch (conductor)
	{
	case PT_METL:
	case PT_BMTL:
	case PT_BRMT:
	case PT_PSCN:
	case PT_NSCN:
	case PT_ETRD:
	case PT_NBLE:
	case PT_IRON:
		part.temp += 10.0f;
		break;
	}
}
