#pragma once
// Elements whose own behaviour is not written yet. Their records are complete, but
// until their functions exist they follow only the engine's generic rules (an
// awaited update) or draw in their plain colour (an awaited graphics function).
// Each element's entry goes when its function is added.
#include "simulation/records/ElementNumbers.h"

constexpr int elementsAwaitingUpdate[] = {
	PT_SNOW, PT_SLTW, PT_SWCH, PT_PCLN, PT_STOR, PT_GRAV, PT_MERC, PT_PBCN, PT_GPMP, PT_GBMB,
	PT_VIBR, PT_BVBR, PT_GRVT, PT_LSNS, PT_LDTC, PT_LIQUID, PT_SOLID,
};

constexpr int elementsAwaitingGraphics[] = {
	PT_SWCH, PT_SMKE, PT_PCLN, PT_LIFE, PT_STOR, PT_GRAV, PT_PBCN, PT_GPMP, PT_GBMB, PT_VIBR,
	PT_BVBR, PT_GRVT,
};
