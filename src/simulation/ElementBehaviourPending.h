#pragma once
// Elements whose own behaviour is not written yet. Their records are complete, but
// until their functions exist they follow only the engine's generic rules (an
// awaited update) or draw in their plain colour (an awaited graphics function).
// Each element's entry goes when its function is added.
#include "simulation/records/ElementNumbers.h"

constexpr int elementsAwaitingUpdate[] = {
	PT_GOO, PT_ICEI, PT_WOOD, PT_PLUT, PT_PLNT, PT_PHOT, PT_URAN, PT_GLAS,
	PT_THDR, PT_LCRY, PT_O2, PT_YEST, PT_GLOW, PT_FIRW, PT_FUSE, PT_FSEP,
	PT_HSWC, PT_IRON, PT_MORT, PT_PVOD, PT_SPNG, PT_RIME, PT_FOG, PT_WARP, PT_PUMP,
	PT_FWRK, PT_FRZZ, PT_FRZW, PT_VINE, PT_INVIS, PT_SHLD1, PT_SHLD2, PT_SHLD3,
	PT_SHLD4, PT_WIFI, PT_SING, PT_PQRT, PT_ELEC, PT_IGNT, PT_GEL, PT_TRON, PT_EXOT,
	PT_EMBR, PT_H2, PT_NBHL, PT_NWHL, PT_WIRE, PT_FIGH,
	PT_FRAY, PT_RPEL, PT_DTEC, PT_TSNS, PT_PSTN, PT_GOLD, PT_TUNG, PT_PSNS,
	PT_PROT, PT_VIRS, PT_VRSS, PT_VRSG, PT_HEAC, PT_POLO, PT_RFRG, PT_RFGL,
	PT_RWASTE,
};

constexpr int elementsAwaitingGraphics[] = {
	PT_LAVA, PT_WOOD, PT_PLNT, PT_PHOT, PT_THDR, PT_PLSM, PT_LCRY, PT_GLOW,
	PT_FIRW, PT_HSWC, PT_PVOD, PT_SPNG, PT_WARP, PT_PUMP,
	PT_INVIS, PT_WIFI, PT_PQRT, PT_ELEC, PT_GEL, PT_TRON, PT_EXOT, PT_EMBR,
	PT_WIRE, PT_PSTN, PT_FRME, PT_GOLD, PT_TUNG, PT_PROT,
	PT_VIRS, PT_VRSS, PT_VRSG, PT_POLO, PT_GASEOUS,
};
