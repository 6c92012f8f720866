#pragma once
// Elements whose own behaviour is not written yet. Their records are complete, but
// until their functions exist they follow only the engine's generic rules (an
// awaited update) or draw in their plain colour (an awaited graphics function).
// Each element's entry goes when its function is added.
#include "simulation/records/ElementNumbers.h"

constexpr int elementsAwaitingUpdate[] = {
	PT_GOO, PT_ICEI, PT_GLAS, PT_LCRY, PT_GLOW, PT_IRON, PT_PVOD, PT_PUMP, PT_INVIS, PT_PQRT,
	PT_IGNT, PT_GEL, PT_H2, PT_GOLD, PT_PSNS,
};

constexpr int elementsAwaitingGraphics[] = {
	PT_LAVA, PT_LCRY, PT_GLOW, PT_PVOD, PT_PUMP, PT_INVIS, PT_PQRT, PT_GEL, PT_GOLD, PT_GASEOUS,
};
