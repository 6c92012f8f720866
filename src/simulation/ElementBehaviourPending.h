#pragma once
// Elements whose own behaviour is not written yet. Their records are complete, but
// until their functions exist they follow only the engine's generic rules (an
// awaited update) or draw in their plain colour (an awaited graphics function).
// Each element's entry goes when its function is added.
#include "simulation/records/ElementNumbers.h"

constexpr int elementsAwaitingUpdate[] = {
	PT_GOO, PT_ICEI, PT_PHOT, PT_GLAS, PT_LCRY, PT_GLOW, PT_HSWC, PT_IRON, PT_PVOD, PT_PUMP,
	PT_INVIS, PT_WIFI, PT_PQRT, PT_IGNT, PT_GEL, PT_TRON, PT_H2, PT_WIRE, PT_TSNS, PT_PSTN,
	PT_GOLD, PT_PSNS, PT_PROT, PT_VIRS, PT_VRSS, PT_VRSG, PT_HEAC,
};

constexpr int elementsAwaitingGraphics[] = {
	PT_LAVA, PT_PHOT, PT_LCRY, PT_GLOW, PT_HSWC, PT_PVOD, PT_PUMP, PT_INVIS, PT_WIFI, PT_PQRT,
	PT_GEL, PT_TRON, PT_WIRE, PT_PSTN, PT_GOLD, PT_PROT, PT_VIRS, PT_VRSS, PT_VRSG, PT_GASEOUS,
};
