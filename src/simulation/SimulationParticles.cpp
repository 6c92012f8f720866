/*
 * Creates, retypes, draws onto and removes simulation particles while keeping the structures
 * around them in step: the position maps (photons for energy types, pmap for other matter), the
 * type counts, and the stickman and fighter records. Empty slots form a free list linked through
 * their life field. Creation checks the place, pops a slot, resets it, lets SetUpParticle give the
 * type its starting values and only then enters the map. Removal clears the map entry, releases
 * side records and pushes the slot back. Both removal and type change call ReleaseBookkeeping
 * while the record still holds its old type and life.
 */
#include <algorithm>
#include <cmath>
#include "core/DebugAssert.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/SparkHeating.h"

namespace
{
// The entry of a position map names particle i.
bool Names(unsigned entry, int i)
{
	// Zero marks an empty map place; without the first test it could pass for particle 0.
	return entry && ID(entry) == i;
}

// A velocity of the given speed in direction a (radians).
void Launch(ParticleRecord &part, float speed, float a)
{
	part.vx = speed * std::cos(a);
	part.vy = speed * std::sin(a);
}
}

StickmanState *Simulation::FighterRecord(int tmp)
{
	// Numbers outside the table give null, so a particle's tmp can be passed in unchecked as long
	// as the caller tests the result.
	return tmp >= 0 && tmp < MAX_FIGHTERS ? &fighters[tmp] : nullptr;
}

void Simulation::ReleaseFighter(int tmp)
{
	StickmanState *record = FighterRecord(tmp);
	// A record that is already free is left alone, so releasing it twice lowers fighterCount only
	// once.
	if (!record || !record->present)
		return;
	record->present = 0;
	if (fighterCount > 0)
		fighterCount--;
}

void Simulation::ReleaseBookkeeping(int i)
{
	ParticleRecord &part = parts[i];
	switch (part.type)
	{
	case PT_ETRD:
		// etrdIdleCount covers ETRD particles whose life is 0, so this must run before life is
		// overwritten by a free-list link or a reset.
		if (!part.life)
			etrdIdleCount--;
		break;
	case PT_STKM:
		stickman1.present = 0;
		break;
	case PT_STKM2:
		stickman2.present = 0;
		break;
	// A figure must not respawn at whatever takes its spawn point's slot.
	case PT_SPAWN:
		if (stickman1.spawnIndex == i)
			stickman1.spawnIndex = -1;
		break;
	case PT_SPAWN2:
		if (stickman2.spawnIndex == i)
			stickman2.spawnIndex = -1;
		break;
	case PT_SOAP:
		Element_SOAP::Unlink(this, i);
		break;
	case PT_FIGH:
		ReleaseFighter(part.tmp);
		break;
	}
}

int Simulation::CreateParticleAt(int x, int y, int type, int variant)
{
	return CreateParticle(-1, x, y, type, variant);
}

int Simulation::CreateParticle(int p, int x, int y, int type, int variant)
{
	if (!InField(x, y) || !IsElementNumber(type) || !elements[type].Enabled)
		return -1;
	// A spark takes no slot of its own: it changes the conductor already at this place, and the
	// returned index is that particle's.
	if (type == PT_SPRK)
		return SparkAt(p, x, y);
	if ((type == PT_SPAWN && typeCounts[PT_SPAWN]) || (type == PT_SPAWN2 && typeCounts[PT_SPAWN2]))
		return -1;

	int slot;
	// p chooses the mode: 0 or more rebuilds that live slot, -1 creates subject to the movement
	// test, -2 draws as a brush, and -3 skips the place checks. Other negative values are refused.
	if (p >= 0)
	{
		// Re-creating in place needs a live particle: an empty slot is on the free
		// list, and making it live would let the list reach a live slot.
		if (p >= NUM_PARTS || !parts[p].type)
			return -1;
		slot = p;
		ParticleRecord &old = parts[p];
		int ox, oy;
		if (PixelOf(old, ox, oy))
		{
			if (Names(pmap[oy][ox], p))
				pmap[oy][ox] = 0;
			if (Names(photons[oy][ox], p))
				photons[oy][ox] = 0;
		}
		ReleaseBookkeeping(p);
	}
	else
	{
		const unsigned occupant = pmap[y][x];
		if (p == -1)
		{
			// An occupied place needs a TestMove result of 2. An empty place in a walled cell
			// needs any nonzero result, and an empty place without a wall is accepted untested.
			bool accepted = occupant ? TestMove(type, x, y, nullptr, -1) == 2 :
				!walls[y / CELL][x / CELL] || TestMove(type, x, y, nullptr, -1);
			const int occupantType = TYP(occupant);
			// Two cases override a refusal: the place holds a spawn point, or the new particle is
			// a stick figure, which does not enter the maps.
			if (!accepted && !(occupant && (occupantType == PT_SPAWN || occupantType == PT_SPAWN2)) && !IsStickFigure(type))
				return -1;
		}
		else if (p == -2)
		{
			if (occupant)
			{
				// Drawing over a particle can only alter that particle, so the caller gets -1 even
				// when the occupant took the new element.
				DrawOnto(ID(occupant), type, variant);
				return -1;
			}
			if (IsBlockedByWall(x, y, type) || (photons[y][x] && (elements[type].Properties & TYPE_ENERGY)))
				return -1;
		}
		else if (p != -3)
		{
			return -1;
		}
		if (freeHead < 0 || freeHead >= NUM_PARTS)
			return -1;
		slot = freeHead;
		VELMORA_ASSERT(!parts[slot].type);
		// The link must be read before the record is reset below, because the reset wipes life and
		// the rest of the list would be lost.
		freeHead = parts[slot].life;
	}

	++particleEdits;
	highestIndex = std::max(highestIndex, slot);
	ParticleRecord &part = parts[slot];
	const Element &element = elements[type];
	part = ParticleRecord{};
	part.type = type;
	part.x = float(x);
	part.y = float(y);
	part.temp = element.Temperature;
	// Pressure left pending by the slot's previous holder must not carry over to the new particle.
	pendingPressure[slot] = 0.0f;
	if ((element.Properties & TYPE_SOLID) && element.StructuralStrength > 0.0f && looseSolids)
		part.tmp2 = 1000;
	if (type == PT_GLAS || type == PT_QRTZ || type == PT_TUNG)
		part.pavg1 = pressure[y / CELL][x / CELL];

	// This runs before the map is written, since new light looks up the filter beneath it in pmap.
	// It may also call CreateParticle again for a figure's spawn point, which works because
	// freeHead has already moved on.
	if (SetUpParticle(slot, x, y, type, variant) < 0)
		return -1;
	// A fighter is counted by its record, and the next rebuild enters it in the map.
	if (type == PT_FIGH)
		return slot;

	if (element.Properties & TYPE_ENERGY)
		photons[y][x] = PMAP(slot, type);
	else if (!IsStickFigure(type))
		pmap[y][x] = PMAP(slot, type);

	if ((element.Properties & TYPE_PART) && sandEffect)
		TintPowder(part, type);
	typeCounts[type]++;
	return slot;
}

int Simulation::SparkAt(int p, int x, int y)
{
	const unsigned entry = pmap[y][x];
	if (!entry)
		return -1;
	const int o = ID(entry);
	const int t = TYP(entry);
	ParticleRecord &target = parts[o];
	if (t == PT_WIRE)
	{
		// WIRE keeps its type and takes the spark as a ctype value.
		target.ctype = 1;
		return o;
	}
	if (p == -2 && ((elements[t].Properties & PROP_DRAWONCTYPE) || t == PT_CRAY))
	{
		target.ctype = PT_SPRK;
		return o;
	}
	// INST is handled apart from the conductor test. Sparked other than by a brush, an idle one
	// falls through to the single-particle change at the end.
	if (t == PT_INST)
	{
		if (target.life)
			return -1;
		if (p == -2)
		{
			// A brush spark runs through the whole connected body at once.
			FloodSpark(x, y, PT_SPRK, PT_INST);
			return o;
		}
	}
	else if (!(elements[t].Properties & PROP_CONDUCTS) || target.life)
	{
		// A conductor with nonzero life is refused as well as a non-conductor, so it cannot be
		// sparked again until life is back at 0.
		return -1;
	}

	target.type = PT_SPRK;
	target.life = 4;
	// ctype remembers which conductor this was, as the type field now says SPRK.
	target.ctype = t;
	// Map entries carry the type as well as the index, so the entry has to be rewritten or TYP
	// would still report the conductor.
	pmap[y][x] = PMAP(o, PT_SPRK);
	WarmSparkedConductor(target, t, legacyMode);
	return o;
}

void Simulation::DrawOnto(int o, int n, int variant)
{
	ParticleRecord &occupant = parts[o];
	const int t = occupant.type;
	if (t == n || !IsElementNumber(t))
		return;
	const bool lifeType = n == PT_LIFE && variant >= 0 && variant < GOL_TYPES;
	// The variant sits above the low PMAPBITS bits, which hold the element number, so one ctype
	// carries both.
	const int lifeCtype = (variant << PMAPBITS) | PT_LIFE;

	const bool takesCtype = (elements[t].Properties & PROP_DRAWONCTYPE) || t == PT_STOR ||
		((t == PT_PCLN || t == PT_PBCN) && n != PT_PSCN && n != PT_NSCN);
	if (takesCtype && !(elements[n].Properties & PROP_NOCTYPEDRAW))
	{
		occupant.ctype = n;
		// A LIFE variant is stored by target: CONV packs it into ctype, STOR drops it and keeps
		// the plain element, and the others put it in tmp.
		if (lifeType)
		{
			if (t == PT_CONV)
				occupant.ctype = lifeCtype;
			else if (t != PT_STOR)
				occupant.tmp = variant;
		}
		return;
	}
	switch (t)
	{
	case PT_DTEC:
		occupant.ctype = n;
		if (lifeType)
			occupant.tmp = variant;
		break;
	case PT_PSTN:
		if (n != PT_FRME)
			occupant.ctype = n;
		break;
	case PT_DRAY:
		occupant.ctype = lifeType ? lifeCtype : n;
		break;
	case PT_CRAY:
		// The 30 packed above LIGH equals the life that SetUpParticle gives LIGH when no variant
		// is passed.
		occupant.ctype = lifeType ? lifeCtype : n == PT_LIGH ? (30 << PMAPBITS) | PT_LIGH : n;
		occupant.temp = elements[n].Temperature;
		break;
	}
}

// Expects a freshly reset record, so cases set only what differs from the defaults. Returns the
// slot, or -1 with the type set back to 0 when no figure or fighter record is available.
int Simulation::SetUpParticle(int slot, int x, int y, int type, int variant)
{
	ParticleRecord &part = parts[slot];
	RandomGenerator &random = SharedRandom();
	switch (type)
	{
	case PT_WATR:
		part.tmp = 107374182;
		break;
	case PT_FIRE:
		part.life = random.InRange(120, 169);
		break;
	case PT_LAVA:
		part.life = random.InRange(240, 359);
		break;
	case PT_ICEI:
		part.ctype = PT_WATR;
		break;
	case PT_NEUT:
	{
		// The factor is about 1/127, so speeds run from about 1.01 (128) to 2.01 (255).
		float s = float(random.InRange(128, 255)) * 0.007874016f;
		float a = float(random.InRange(0, 359)) * 0.01745328f;
		part.life = random.InRange(480, 959);
		part.tmp2 = 1;
		Launch(part, s, a);
		break;
	}
	case PT_PLUT:
		part.tmp = 0x100000;
		break;
	case PT_URAN:
	case PT_RWASTE:
		part.tmp = 0x80000;
		break;
	case PT_ACID:
	case PT_CAUS:
		part.life = 75;
		break;
	case PT_DSTW:
		part.tmp = 0;
		break;
	case PT_SLTW:
		part.tmp = 0x1FFFFFFF;
		break;
	case PT_PHOT:
	{
		// Light starts in one of eight directions, 45 degrees apart.
		float a = float(random.InRange(0, 7)) * 0.7854f;
		part.life = 680;
		part.ctype = 0x3FFFFFFF;
		Launch(part, 3.0f, a);
		// Light made inside a filter leaves it already filtered.
		if (TYP(pmap[y][x]) == PT_FILT)
			part.ctype = Element_FILT::TransformWavelengths(parts[ID(pmap[y][x])], part.ctype);
		break;
	}
	case PT_PLSM:
	case PT_CFLM:
		part.life = random.InRange(50, 199);
		break;
	case PT_ETRD:
		etrdIdleCount++;
		break;
	case PT_NBLE:
		part.life = 0;
		break;
	case PT_STKM:
	case PT_STKM2:
	{
		StickmanState &figure = type == PT_STKM ? stickman1 : stickman2;
		if (figure.present)
		{
			// The slot leaves the free list; the next rebuild returns it.
			part.type = 0;
			return -1;
		}
		part.life = 100;
		Element_STKM::ResetLegs(this, &figure, slot);
		figure.present = 1;
		figure.rocketBoots = 0;
		// Mode -3 lets the spawn point share the figure's pixel whatever is there. If one already
		// exists the call gives -1 and the recorded spawnIndex stays.
		int spawn = CreateParticle(-3, x, y, type == PT_STKM ? PT_SPAWN : PT_SPAWN2, -1);
		if (spawn >= 0)
			figure.spawnIndex = spawn;
		break;
	}
	case PT_COAL:
		part.life = 110;
		part.tmp = 50;
		break;
	case PT_FUSE:
		part.life = 50;
		part.tmp = 50;
		break;
	case PT_FSEP:
	case PT_EMBR:
		part.life = 50;
		break;
	case PT_BCOL:
		part.life = 110;
		break;
	case PT_MORT:
		part.vx = 2.0f;
		break;
	case PT_LIFE:
		if (variant >= -1 && variant < GOL_TYPES)
		{
			part.ctype = variant;
			// Rule rows are shifted by one, so variant -1 reads row 0 and variant 0 reads row 1.
			part.tmp = golRules[variant + 1][9] - 1;
		}
		break;
	case PT_LIGH:
	{
		if (variant < 0)
		{
			part.life = 30;
			part.temp = 4500.0f;
		}
		else
		{
			// Strength is capped at 55: variant 20 gives life 20 and temperature 3000, while 80
			// gives life 55 and 8250.
			int v = std::min(variant, 55);
			part.life = v;
			part.temp = float(150 * v);
		}
		float gx, gy;
		GravityAt(x, y, 1.0f, 1.0f, &gx, &gy);
		float strength = gx * gx + gy * gy;
		// 0.0016 is 0.04 squared. Weaker gravity gets a push in a random direction, so that with
		// no gravity at all the bolt still has a heading.
		if (strength < 0.0016f)
		{
			float b = float(random.InRange(0, 6283)) * 0.001f;
			float m = 0.04f - std::sqrt(strength);
			gx += m * std::cos(b);
			gy += m * std::sin(b);
		}
		part.tmp2 = 4;
		int angle = int(double(std::atan2(-gy, gx)) * 57.29577951308232);
		// Adds a spread of 20 degrees either way. Using 340 to 380 instead of -20 to 20 keeps the
		// sum positive for the remainder: gravity straight down gives angle -90 and a result from
		// 250 to 290.
		part.tmp = (random.InRange(340, 380) + angle) % 360;
		break;
	}
	case PT_TESC:
		part.tmp = std::min(variant, 300);
		break;
	case PT_DEUT:
		part.life = 10;
		break;
	case PT_WARP:
		part.life = random.InRange(70, 164);
		break;
	case PT_PUMP:
	case PT_GPMP:
		part.life = 10;
		break;
	case PT_PIPE:
	case PT_PPIP:
		part.life = 60;
		break;
	case PT_FRZW:
		part.life = 100;
		break;
	case PT_BIZR:
	case PT_BIZRG:
	case PT_BIZRS:
		part.ctype = 0x47FFFF;
		break;
	case PT_VINE:
		part.tmp = 1;
		break;
	case PT_FILT:
		part.tmp = variant;
		break;
	case PT_BRAY:
		part.life = 30;
		break;
	case PT_SING:
		part.life = random.InRange(60, 109);
		break;
	case PT_QRTZ:
	case PT_PQRT:
		part.tmp2 = random.InRange(0, 10);
		break;
	case PT_ELEC:
	{
		float a = float(random.InRange(0, 359)) * 0.01745328f;
		part.life = 680;
		Launch(part, 2.0f, a);
		break;
	}
	case PT_IGNT:
		part.life = 3;
		break;
	case PT_TRON:
	{
		int hue = random.InRange(0, 359);
		int direction = random.InRange(0, 3);
		// Bit 0 is set, bits 5 and 6 hold the direction, and the hue starts at bit 7: hue 100 with
		// direction 2 gives 12800 + 64 + 1 = 12865.
		part.tmp = hue << 7 | direction << 5 | 1;
		part.tmp2 = 4;
		part.life = 5;
		break;
	}
	case PT_EXOT:
		part.life = 1000;
		part.tmp = 244;
		break;
	case PT_SOAP:
		// Both fields hold partner slots, and 0 is a valid slot, so they start at -1.
		part.tmp = -1;
		part.tmp2 = -1;
		break;
	case PT_NBHL:
		// RemoveParticle takes this count back for the same position lookup.
		PassTally(x, y).count++;
		break;
	case PT_MERC:
		part.tmp = 10;
		break;
	case PT_CLST:
		part.tmp = random.InRange(0, 6);
		break;
	case PT_FIGH:
	{
		StickmanState *record = std::find_if(std::begin(fighters), std::end(fighters),
			[](const StickmanState &f) { return !f.present; });
		if (record == std::end(fighters))
		{
			part.type = 0;
			return -1;
		}
		// tmp ties the fighter to its record; ReleaseBookkeeping uses it to free the right one.
		part.tmp = int(record - fighters);
		part.life = 100;
		Element_STKM::ResetLegs(this, record, slot);
		record->present = 1;
		record->element = PT_DUST;
		record->rocketBoots = 0;
		fighterCount++;
		break;
	}
	case PT_DTEC:
	case PT_TSNS:
	case PT_LSNS:
		part.tmp2 = 2;
		break;
	case PT_PROT:
	{
		float a = float(random.InRange(0, 35)) * 0.17453f;
		part.life = 680;
		Launch(part, 2.0f, a);
		break;
	}
	case PT_VIRS:
	case PT_VRSS:
	case PT_VRSG:
		part.pavg1 = 250.0f;
		break;
	case PT_GRVT:
	{
		float a = float(random.InRange(0, 359)) * 0.01745328f;
		part.life = random.InRange(250, 449);
		Launch(part, 2.0f, a);
		break;
	}
	case PT_CRMC:
		part.tmp2 = random.InRange(0, 4);
		break;
	case PT_GAMMA:
	{
		float a = float(random.InRange(0, 359)) * 0.01745328f;
		part.life = random.InRange(480, 959);
		part.temp = 473.15f;
		Launch(part, 4.0f, a);
		break;
	}
	}
	return slot;
}

void Simulation::TintPowder(ParticleRecord &part, int type)
{
	RandomGenerator &random = SharedRandom();
	const int colour = elements[type].Colour;
	int channels[3];
	for (int c = 0; c < 3; ++c)
	{
		const int base = (colour >> (16 - 8 * c)) & 0xFF;
		const int first = random.InRange(-20, 20);
		const int second = random.InRange(-15, 15);
		// Two random shifts are added, so small changes are commoner than large ones, up to 35
		// either way. With sandColour 0, a base of 250 can reach 285 and is then clamped to 255.
		const int value = int(double(base) + sandColour * 1.3 + first + second);
		channels[c] = std::clamp(value, 0, 255);
	}
	// Kept unsigned because values above 127 shifted into the top byte would not fit a signed int.
	const unsigned alpha = unsigned(random.InRange(0, 149));
	part.dcolour = alpha << 24 | unsigned(channels[0]) << 16 | unsigned(channels[1]) << 8 | unsigned(channels[2]);
}

void Simulation::RemoveParticle(int i)
{
	if (i < 0 || i >= NUM_PARTS)
		return;
	ParticleRecord &part = parts[i];
	int x = 0;
	int y = 0;
	const bool inField = PixelOf(part, x, y);
	if (inField)
	{
		if (Names(pmap[y][x], i))
			pmap[y][x] = 0;
		else if (Names(photons[y][x], i))
			photons[y][x] = 0;
	}
	const int t = part.type;
	// An empty slot is already on the free list; pushing it again would corrupt the list.
	if (!t)
		return;
	++particleEdits;
	if (IsElementNumber(t) && typeCounts[t] > 0)
		typeCounts[t]--;
	ReleaseBookkeeping(i);
	if (t == PT_NBHL && inField)
	{
		NbhlTally &tally = PassTally(x, y);
		if (tally.count > 0)
			tally.count--;
	}
	part.type = 0;
	// life now becomes the link to the former head, so this slot is the next one handed out.
	part.life = freeHead;
	freeHead = i;
}

void Simulation::RemoveParticleAt(int x, int y)
{
	// The unsigned casts turn negative coordinates into huge values, so one comparison covers both
	// ends.
	if (unsigned(x) >= unsigned(XRES) || unsigned(y) >= unsigned(YRES))
		return;
	// Energy goes first and only one particle is removed per call, so clearing a place that holds
	// both takes two calls.
	if (photons[y][x])
		RemoveParticle(ID(photons[y][x]));
	else if (pmap[y][x])
		RemoveParticle(ID(pmap[y][x]));
}

bool Simulation::ChangeType(int i, int x, int y, int type)
{
	if (!InField(x, y) || i < 0 || i >= NUM_PARTS || !IsElementNumber(type))
		return false;
	return ChangeTypeUnchecked(i, x, y, type);
}

// Returns true only when the particle was removed instead of changed. False covers both a
// completed change and a refused request, so callers cannot use it as a sign of success.
bool Simulation::ChangeTypeUnchecked(int i, int x, int y, int n)
{
	if (i < 0 || i >= NUM_PARTS || !IsElementNumber(n))
		return false;
	ParticleRecord &part = parts[i];
	if (!part.type)
		return false;
	const bool oneOfAKind = n == PT_STKM || n == PT_STKM2 || n == PT_SPAWN || n == PT_SPAWN2;
	// Turning into nothing, into a disabled element, or into a second copy of a one-of-a-kind type
	// ends in removal.
	if (!n || !elements[n].Enabled || (oneOfAKind && typeCounts[n]) || (n == PT_STKM && stickman1.present) ||
		(n == PT_STKM2 && stickman2.present))
	{
		RemoveParticle(i);
		return true;
	}

	const int old = part.type;
	ReleaseBookkeeping(i);
	if (IsElementNumber(old) && typeCounts[old] > 0)
		typeCounts[old]--;
	typeCounts[n]++;

	switch (n)
	{
	case PT_SPAWN:
		// An existing spawn point keeps its role; this one is adopted only when none is recorded.
		if (stickman1.spawnIndex < 0)
			stickman1.spawnIndex = i;
		break;
	case PT_SPAWN2:
		if (stickman2.spawnIndex < 0)
			stickman2.spawnIndex = i;
		break;
	case PT_STKM:
		Element_STKM::ResetLegs(this, &stickman1, i);
		break;
	case PT_STKM2:
		Element_STKM::ResetLegs(this, &stickman2, i);
		break;
	case PT_FIGH:
		if (StickmanState *record = FighterRecord(part.tmp))
			Element_STKM::ResetLegs(this, record, i);
		break;
	case PT_ETRD:
		if (!part.life)
			etrdIdleCount++;
		break;
	}

	++particleEdits;
	// Only the type changes here. Life, ctype, tmp and temperature carry over, so a caller that
	// needs other values must set them itself.
	part.type = n;
	if (InField(x, y))
	{
		const bool energy = elements[n].Properties & TYPE_ENERGY;
		unsigned (&own)[YRES][XRES] = energy ? photons : pmap;
		unsigned (&other)[YRES][XRES] = energy ? pmap : photons;
		own[y][x] = PMAP(i, n);
		// A change between energy and matter moves the particle to the other map, so its old entry
		// has to go or it would be found in both.
		if (Names(other[y][x], i))
			other[y][x] = 0;
	}
	return false;
}

void Simulation::SparkPscnAt(int x, int y)
{
	if (!InField(x, y) || !pmap[y][x] || TYP(pmap[y][x]) != PT_PSCN)
		return;
	auto holdsNscn = [this](int nx, int ny) {
		return InField(nx, ny) && pmap[ny][nx] && TYP(pmap[ny][nx]) == PT_NSCN;
	};
	// At least one of the four direct neighbours must be NSCN; diagonal ones do not count.
	if (!holdsNscn(x - 1, y) && !holdsNscn(x + 1, y) && !holdsNscn(x, y - 1) && !holdsNscn(x, y + 1))
		return;
	const int i = ID(pmap[y][x]);
	// Set before the type change so the spark knows which conductor to stand for, as in SparkAt.
	parts[i].ctype = PT_PSCN;
	// A removed particle's life is its free-list link: leave it alone then.
	if (!ChangeTypeUnchecked(i, x, y, PT_SPRK))
		parts[i].life = 4;
}

namespace
{
bool EqualIgnoringCase(const char *a, const ByteString &b)
{
	std::size_t k = 0;
	for (; a[k] && k < b.size(); ++k)
	{
		auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
		if (lower((unsigned char)a[k]) != lower((unsigned char)b[k]))
			return false;
	}
	// Both strings must end together, so "WAT" does not match "WATR".
	return !a[k] && k == b.size();
}
}

int Simulation::ElementByName(const char *name) const
{
	if (!name)
		return -1;
	// The fixed names are tried before the table, so they win over an element that carries the
	// same name. NONE needs its own test because the search below starts at 1.
	if (EqualIgnoringCase(name, "C4"))
		return PT_PLEX;
	if (EqualIgnoringCase(name, "C5"))
		return PT_C5;
	if (EqualIgnoringCase(name, "NONE"))
		return PT_NONE;
	for (int n = 1; n < PT_NUM; ++n)
	{
		const Element &element = elements[n];
		// The lowest-numbered enabled element wins when names coincide; disabled ones cannot be
		// found.
		if (element.Enabled && !element.Name.empty() && EqualIgnoringCase(name, element.Name))
			return n;
	}
	return -1;
}
