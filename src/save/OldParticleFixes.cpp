/*
 * Rewrites single particles from older saves in place, moving values between type, ctype, tmp and
 * tmp2. Except for GiveStartingTmp, the functions do not check the type, so the caller must select
 * by type and version and apply each at most once.
 */
#include "save/OldParticleFixes.h"

#include <cstdio>

#include "save/FireworkColours.h"
#include "core/MathHelpers.h"
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"

namespace
{
int ShiftedLeft(int value, int bits)
{
	return int(unsigned(value) << bits);
}
}

void GiveStartingTmp(ParticleRecord &p)
{
	if (p.tmp != 0)
		return;
	switch (p.type)
	{
	case PT_WATR: p.tmp = 0x6666666; break;
	case PT_PLUT: p.tmp = 0x100000; break;
	case PT_SLTW: p.tmp = 0x1FFFFFFF; break;
	case PT_URAN: p.tmp = 0x80000; break;
	}
}

void MakeEmberFromDust(ParticleRecord &p)
{
	p.type = PT_EMBR;
	p.ctype = int(unsigned(p.ctype) | unsigned(ShiftedLeft(p.tmp2, 16)) | unsigned(ShiftedLeft(p.tmp, 8)));
	p.tmp = 1;
}

void MakeEmberFromBomb(ParticleRecord &p)
{
	p.type = PT_EMBR;
	p.ctype = 0;
	// Other tmp values are kept.
	if (p.tmp == 1)
		p.tmp = 0;
}

void MakeEmberFromFirework(ParticleRecord &p)
{
	const unsigned char *table = InstalledFireworkColourTable();
	// The tmp is widened so that the subtraction cannot overflow. For example, 104 gives byte
	// index 300.
	const int c = int(ClampFloat(ClampFloat(float((long long)p.tmp - 4), 0, 200) * 3, 0, FireworkColourBytes - 3));
	p.type = PT_EMBR;
	p.tmp = 1;
	if (!table)
	{
		std::fputs("Firework colour table not installed: ember left uncoloured\n", stderr);
		return;
	}
	p.ctype = int(unsigned(table[c]) << 16 | unsigned(table[c + 1]) << 8 | unsigned(table[c + 2]));
}

void ConvertOldFilter(ParticleRecord &p)
{
	// The cast makes negative modes count as above 3 too.
	if (unsigned(p.tmp) > 3)
		p.tmp = 6;
	p.ctype = 0;
}

void MoveOldQuartzFields(ParticleRecord &p)
{
	p.tmp2 = p.tmp;
	p.tmp = p.ctype;
	p.ctype = 0;
}

void MoveOldConveyorTmp(ParticleRecord &p)
{
	if (p.tmp == 0)
		return;
	p.ctype = int(unsigned(p.ctype) | unsigned(ShiftedLeft(p.tmp, 8)));
	p.tmp = 0;
}

void MoveOldPipeDirection(ParticleRecord &p)
{
	// For example, ctype 3 with tmp 0x45 gives tmp 0x80045 and ctype 0x45.
	unsigned tmp = unsigned(p.tmp) | (unsigned(p.ctype) - 1u) << 18;
	if (p.ctype == 1)
		tmp |= 0x20000;
	p.tmp = int(tmp);
	p.ctype = int(tmp & 0xFF);
}
