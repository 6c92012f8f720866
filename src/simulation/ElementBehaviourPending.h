#pragma once
// Elements whose own behaviour is not written yet. Their records are complete, but
// until their functions exist they follow only the engine's generic rules (an
// awaited update) or draw in their plain colour (an awaited graphics function).
// Each element's entry goes when its function is added.
#include "simulation/records/ElementNumbers.h"

constexpr int elementsAwaitingUpdate[] = {
	PT_GOO, PT_ICEI, PT_SNOW, PT_SLTW, PT_PHOT, PT_GLAS, PT_LCRY, PT_SWCH, PT_GLOW, PT_PCLN,
	PT_HSWC, PT_IRON, PT_STOR, PT_PVOD, PT_PUMP, PT_GRAV, PT_INVIS, PT_WIFI, PT_QRTZ, PT_PQRT,
	PT_IGNT, PT_GEL, PT_TRON, PT_H2, PT_MERC, PT_PBCN, PT_GPMP, PT_WIRE, PT_GBMB, PT_TSNS,
	PT_VIBR, PT_BVBR, PT_PSTN, PT_GOLD, PT_PSNS, PT_PROT, PT_VIRS, PT_VRSS, PT_VRSG, PT_GRVT,
	PT_HEAC, PT_LSNS, PT_LDTC, PT_LIQUID, PT_SOLID,
};

constexpr int elementsAwaitingGraphics[] = {
	PT_LAVA, PT_PHOT, PT_LCRY, PT_SWCH, PT_SMKE, PT_GLOW, PT_PCLN, PT_HSWC, PT_LIFE, PT_STOR,
	PT_PVOD, PT_PUMP, PT_GRAV, PT_INVIS, PT_WIFI, PT_QRTZ, PT_PQRT, PT_GEL, PT_TRON, PT_PBCN,
	PT_GPMP, PT_WIRE, PT_GBMB, PT_VIBR, PT_BVBR, PT_PSTN, PT_GOLD, PT_PROT, PT_VIRS, PT_VRSS,
	PT_VRSG, PT_GRVT, PT_GASEOUS,
};
