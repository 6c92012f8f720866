#pragma once
// How pipes and storage cells keep the one particle they hold: its life in the holder's
// tmp2, its tmp and ctype as floats in pavg0 and pavg1, its temperature as the holder's
// own. The type is kept apart (a pipe's ctype, a storage cell's tmp).
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"
#include "simulation/Element.h"
#include "simulation/FrameSupport.h"
#include "simulation/private/Wavelengths.h"

// The full wavelength mask comes back from its float one too high.
constexpr int FULL_WAVELENGTHS_AS_FLOAT = 0x40000000;

// The mark of a solid that has given way: it moves, and pipes and stores take it in.
constexpr int LOOSENED_SOLID = 1000;

// A kept tmp or ctype back from its float, which a script may have made anything, NaN too.
inline int HeldInt(float value)
{
	return SaturateToInt(value);
}

// The held particle's own fields, for a particle of the given type, from the holder into
// out; nothing else of out changes.
inline void RestoreHeldFields(int type, const ParticleRecord &holder, ParticleRecord &out)
{
	out.temp = holder.temp;
	out.life = holder.tmp2;
	out.tmp = HeldInt(holder.pavg0);
	out.ctype = HeldInt(holder.pavg1);
	if (type == PT_PHOT && out.ctype == FULL_WAVELENGTHS_AS_FLOAT)
		out.ctype = FULL_WAVELENGTHS;
}

// A solid comes out loosened, as it had to be to go in.
inline void LoosenIfSolid(const Element &element, ParticleRecord &out)
{
	if (element.Properties & TYPE_SOLID)
		out.tmp2 = LOOSENED_SOLID;
}
