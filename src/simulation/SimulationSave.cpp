#include <algorithm>
#include <array>
#include <vector>
#include "save/ElementNumberFields.h"
#include "save/GameSave.h"
#include "save/SaveExceptions.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int maxSigns = 16;
constexpr int maxFighterRecords = MAX_FIGHTERS;

// Where the save's particles keep element numbers, translated through a remap table.
// Values that are not element numbers (0 .. 511) index nothing and stay as they are.
void RemapElementFields(ParticleRecord &part, int t, const std::array<int, PT_NUM> &remap, int pmapbits)
{
	// A save states how many low bits of a packed value hold the element; a count that
	// no save uses would make the shifts meaningless.
	const int bits = std::clamp(pmapbits, 1, 16);
	const int mask = (1 << bits) - 1;
	if (t == PT_CRAY || t == PT_DRAY || t == PT_CONV)
	{
		int low = part.ctype & mask;
		if (low <= PMAPMASK)
			low = remap[low];
		part.ctype = int(unsigned(part.ctype >> bits) << PMAPBITS) | (low & PMAPMASK);
	}
	else if (CtypeIsElementNumber(t, part.ctype) && IsElementNumber(part.ctype))
	{
		part.ctype = remap[part.ctype];
	}
	if (TmpIsElementNumber(t))
		part.tmp = int(unsigned(part.tmp >> bits) << PMAPBITS) | (remap[part.tmp & mask & PMAPMASK] & PMAPMASK);
	if (Tmp2IsElementNumber(t, part.tmp2) && IsElementNumber(part.tmp2))
		part.tmp2 = remap[part.tmp2];
}

// Fighter-record numbers of a save's lists, as flags by record.
std::array<bool, maxFighterRecords> FighterFlags(const std::vector<int> &numbers)
{
	std::array<bool, maxFighterRecords> flags{};
	for (int k : numbers)
		if (k >= 0 && k < maxFighterRecords)
			flags[std::size_t(k)] = true;
	return flags;
}

// Older saves marked a figure with a fan by a ctype.
bool OldFanMarker(int version, int ctype)
{
	return (version <= 92 && ctype == 256) || (version <= 87 && ctype == 236);
}
}

int Simulation::LoadFromSave(GameSave *save, bool includePressure)
{
	return LoadFromSaveAt(0, 0, save, includePressure);
}

int Simulation::LoadFromSaveAt(int x, int y, GameSave *save, bool includePressure)
{
	if (!save)
		return 1;
	try
	{
		save->Decode();
	}
	catch (const ParseException &)
	{
		return 1;
	}
	if (!save->particles && save->particleCount > 0)
		return 1;

	// The save lands on whole cells.
	const int cx = (x + 2) / CELL;
	const int cy = (y + 2) / CELL;
	const int fx = cx * CELL;
	const int fy = cy * CELL;

	std::array<int, PT_NUM> remap;
	for (int n = 0; n < PT_NUM; ++n)
		remap[std::size_t(n)] = n;
	for (const auto &[identifier, number] : save->palette)
	{
		if (number < 1 || number >= PT_NUM)
			continue;
		int found = 0;
		for (int n = PT_NUM - 1; n > 0; --n)
		{
			if (elements[std::size_t(n)].Enabled && elements[std::size_t(n)].Identifier == identifier)
			{
				found = n;
				break;
			}
		}
		if (found)
			remap[std::size_t(number)] = found;
		else if (identifier.rfind("DEFAULT_PT_", 0) != 0)
			remap[std::size_t(number)] = 0;
	}

	const auto rocketFighters = FighterFlags(save->stkm.rocketBootsFigh);
	const auto fanFighters = FighterFlags(save->stkm.fanFigh);
	const int count = std::clamp(save->particleCount, 0, NUM_PARTS);
	// Which slot each save particle went to, and which save particle holds each slot
	// now (a later one on the same pixel takes the slot over; emptiedSlot: one of type 0
	// emptied it).
	constexpr int emptiedSlot = -2;
	std::vector<int> slotOfSaved(std::size_t(count), -1);
	std::vector<int> savedInSlot(NUM_PARTS, -1);
	std::vector<int> soaps;

	for (int i = 0; i < count; ++i)
	{
		ParticleRecord part = save->particles[std::size_t(i)];
		if (!IsElementNumber(part.type))
			continue;
		const int t = remap[std::size_t(part.type)];
		if ((t == PT_STKM && stickman1.present) || (t == PT_STKM2 && stickman2.present))
			continue;
		if ((t == PT_SPAWN || t == PT_SPAWN2) && typeCounts[t])
			continue;
		if (!elements[std::size_t(t)].Enabled)
			continue;
		StickmanState *fighter = nullptr;
		if (t == PT_FIGH)
		{
			// A fighter without a record of its own would share another's.
			fighter = std::find_if(
				std::begin(fighters), std::end(fighters), [](const StickmanState &f) { return !f.present; });
			if (fighter == std::end(fighters))
				continue;
		}
		RemapElementFields(part, t, remap, save->pmapbits);

		part.x += float(fx);
		part.y += float(fy);
		int px, py;
		// Outside the field there is no map entry to find or make.
		if (!PixelOf(part, px, py))
			continue;

		int slot = -1;
		const unsigned r = pmap[py][px] ? pmap[py][px] : photons[py][px];
		// The maps are left as they were until the load is done, so an entry may name a
		// slot this load already wrote; one that names a free slot is stale and ignored,
		// since that slot is on the free list.
		if (r && (parts[ID(r)].type || savedInSlot[std::size_t(ID(r))] != -1))
		{
			slot = ID(r);
			savedInSlot[std::size_t(slot)] = -1;
			const int old = parts[slot].type;
			if (old)
			{
				if (IsElementNumber(old) && typeCounts[old] > 0)
					typeCounts[old]--;
				// The figure, spawn point or fighter that was here is gone; its soap links
				// are left for the code that follows links, which never trusts them.
				if (old != PT_SOAP)
					ReleaseBookkeeping(slot);
			}
		}
		else if (t)
		{
			if (freeHead < 0 || freeHead >= NUM_PARTS)
				break;
			slot = freeHead;
			freeHead = parts[slot].life;
			highestIndex = std::max(highestIndex, slot);
		}
		if (slot < 0)
			continue;

		part.type = t;
		parts[slot] = part;
		if (!t)
		{
			savedInSlot[std::size_t(slot)] = emptiedSlot;
			continue;
		}
		typeCounts[t]++;
		slotOfSaved[std::size_t(i)] = slot;
		savedInSlot[std::size_t(slot)] = i;

		ParticleRecord &loaded = parts[slot];
		switch (t)
		{
		case PT_SPAWN:
			stickman1.spawnIndex = slot;
			break;
		case PT_SPAWN2:
			stickman2.spawnIndex = slot;
			break;
		case PT_STKM:
		case PT_STKM2:
		{
			StickmanState &figure = t == PT_STKM ? stickman1 : stickman2;
			Element_STKM::ResetLegs(this, &figure, slot);
			figure.present = 1;
			figure.element = PT_DUST;
			figure.rocketBoots = 0;
			if (OldFanMarker(save->saveVersion, loaded.ctype))
				figure.fan = 1;
			if (t == PT_STKM ? save->stkm.rocketBoots1 : save->stkm.rocketBoots2)
				figure.rocketBoots = 1;
			if (t == PT_STKM ? save->stkm.fan1 : save->stkm.fan2)
				figure.fan = 1;
			break;
		}
		case PT_SOAP:
			soaps.push_back(i);
			break;
		case PT_FIGH:
		{
			fighterCount++;
			const int saved = loaded.tmp;
			loaded.tmp = int(fighter - fighters);
			Element_STKM::ResetLegs(this, fighter, slot);
			fighter->present = 1;
			fighter->element = PT_DUST;
			fighter->rocketBoots = 0;
			if (OldFanMarker(save->saveVersion, loaded.ctype))
			{
				loaded.ctype = 0;
				fighter->fan = 1;
			}
			if (saved >= 0 && saved < maxFighterRecords)
			{
				if (rocketFighters[std::size_t(saved)])
					fighter->rocketBoots = 1;
				if (fanFighters[std::size_t(saved)])
					fighter->fan = 1;
			}
			break;
		}
		}
	}

	highestIndex = NUM_PARTS - 1;
	// Pending bits saved with powered pipes act at the first frame after the load.
	Element_PPIP::TriggerPending(*this) = 1;
	RebuildMaps(false);

	// Links name save indices: only those of particles that still hold their slot count.
	auto slotFor = [&](int saved) {
		if (saved < 0 || saved >= count)
			return -1;
		const int slot = slotOfSaved[std::size_t(saved)];
		return slot >= 0 && savedInSlot[std::size_t(slot)] == saved ? slot : -1;
	};
	for (int i : soaps)
	{
		const int slot = slotFor(i);
		if (slot < 0 || parts[slot].type != PT_SOAP)
			continue;
		ParticleRecord &soap = parts[slot];
		if (soap.ctype & 2)
			if (const int partner = slotFor(soap.tmp); partner >= 0)
				soap.tmp = partner;
		if (soap.ctype & 4)
			if (const int partner = slotFor(soap.tmp2); partner >= 0)
				soap.tmp2 = partner;
	}

	for (const Sign &sign : save->signs)
	{
		if (signs.size() >= std::size_t(maxSigns))
			break;
		if (sign.text.empty())
			continue;
		const int sx = sign.x + fx;
		const int sy = sign.y + fy;
		// A sign is drawn, hit-tested and cleared by its point: it must lie in the field.
		if (!InField(sx, sy))
			continue;
		signs.emplace_back(sign.text, sx, sy, sign.justification);
	}

	auto finish = [this]() {
		gravityMaskDirty = true;
		airGrid->MarkParticleBlocking();
		return 0;
	};
	const int width = save->widthCells;
	const int height = save->heightCells;
	auto covers = [&](const auto &map) { return map && map.Width() >= width && map.Height() >= height; };
	if (!covers(save->wallMap) || !covers(save->fanVelocityX) || !covers(save->fanVelocityY))
		return finish();
	const bool hasAir = includePressure && save->airMapsPresent && covers(save->pressMap) && covers(save->vxMap) &&
		covers(save->vyMap);
	const bool hasHeat = includePressure && save->heatMapPresent && covers(save->ambientMap);
	const int wallKindCount = int(wallKinds.size());
	for (int sx = 0; sx < width; ++sx)
	{
		const int simX = sx + cx;
		if (simX < 0 || simX >= XCELLS)
			continue;
		for (int sy = 0; sy < height; ++sy)
		{
			const int simY = sy + cy;
			if (simY < 0 || simY >= YCELLS)
				continue;
			const int wall = save->wallMap[sy][sx];
			// A wall number names a row of the wall table.
			if (wall && wall < wallKindCount)
			{
				walls[simY][simX] = (unsigned char)wall;
				fanVx[simY][simX] = save->fanVelocityX[sy][sx];
				fanVy[simY][simX] = save->fanVelocityY[sy][sx];
			}
			if (hasAir)
			{
				pressure[simY][simX] = save->pressMap[sy][sx];
				velocityX[simY][simX] = save->vxMap[sy][sx];
				velocityY[simY][simX] = save->vyMap[sy][sx];
			}
			if (hasHeat)
				ambientHeatMap[simY][simX] = save->ambientMap[sy][sx];
		}
	}

	return finish();
}

std::unique_ptr<GameSave> Simulation::SaveWhole(bool includePressure)
{
	return SaveArea(0, 0, XRES - 1, YRES - 1, includePressure);
}

std::unique_ptr<GameSave> Simulation::SaveArea(int x1, int y1, int x2, int y2, bool includePressure)
{
	// Corners outside the field are moved onto its edge.
	const int left = std::clamp(std::min(x1, x2), 0, XRES - 1);
	const int right = std::clamp(std::max(x1, x2), 0, XRES - 1);
	const int top = std::clamp(std::min(y1, y2), 0, YRES - 1);
	const int bottom = std::clamp(std::max(y1, y2), 0, YRES - 1);
	const int cellLeft = left / CELL;
	const int cellTop = top / CELL;
	const int width = (right + CELL) / CELL - cellLeft;
	const int height = (bottom + CELL) / CELL - cellTop;
	const float originX = float(cellLeft * CELL);
	const float originY = float(cellTop * CELL);
	auto save = std::make_unique<GameSave>(width, height);

	std::vector<int> savedIndexOf(NUM_PARTS, -1);
	std::array<bool, PT_NUM> used{};
	bool anySoap = false;
	for (int i = 0; i < NUM_PARTS; ++i)
	{
		const ParticleRecord &part = parts[i];
		if (!part.type || !IsElementNumber(part.type) || !elements[std::size_t(part.type)].Enabled)
			continue;
		int px, py;
		if (!PixelOf(part, px, py) || px < left || px > right || py < top || py > bottom)
			continue;
		if (save->particleCount >= NUM_PARTS)
			break;
		const int n = save->particleCount++;
		savedIndexOf[std::size_t(i)] = n;
		ParticleRecord &copy = save->particles[std::size_t(n)];
		copy = part;
		copy.x -= originX;
		copy.y -= originY;
		anySoap |= part.type == PT_SOAP;
		used[std::size_t(part.type)] = true;
		if (CtypeIsElementNumber(part.type, part.ctype) && IsElementNumber(part.ctype))
			used[std::size_t(part.ctype)] = true;
		if (TmpIsElementNumber(part.type))
			used[std::size_t(part.tmp & PMAPMASK)] = true;
		if (Tmp2IsElementNumber(part.type, part.tmp2) && IsElementNumber(part.tmp2))
			used[std::size_t(part.tmp2)] = true;
	}
	for (int n = 0; n < PT_NUM; ++n)
		if (used[std::size_t(n)])
			save->palette.emplace_back(elements[std::size_t(n)].Identifier, n);

	// Links point at save indices; a partner left outside the rectangle loses its link.
	if (anySoap)
	{
		auto relink = [&](int &index, int bit, int &ctype) {
			if (!(ctype & bit))
				return;
			const int saved = index >= 0 && index < NUM_PARTS ? savedIndexOf[std::size_t(index)] : -1;
			if (saved >= 0)
			{
				index = saved;
			}
			else
			{
				index = 0;
				ctype &= ~bit;
			}
		};
		for (int n = 0; n < save->particleCount; ++n)
		{
			ParticleRecord &soap = save->particles[std::size_t(n)];
			if (soap.type != PT_SOAP)
				continue;
			relink(soap.tmp, 2, soap.ctype);
			relink(soap.tmp2, 4, soap.ctype);
		}
	}

	for (std::size_t k = 0; k < signs.size() && k < std::size_t(maxSigns); ++k)
	{
		const Sign &sign = signs[k];
		if (sign.text.empty() || sign.x < left || sign.x > right || sign.y < top || sign.y > bottom)
			continue;
		if (save->signs.size() >= std::size_t(maxSigns))
			break;
		save->signs.emplace_back(sign.text, sign.x - int(originX), sign.y - int(originY), sign.justification);
	}

	for (int sy = 0; sy < height; ++sy)
	{
		for (int sx = 0; sx < width; ++sx)
		{
			const int simX = sx + cellLeft;
			const int simY = sy + cellTop;
			if (walls[simY][simX])
			{
				save->wallMap[sy][sx] = walls[simY][simX];
				save->fanVelocityX[sy][sx] = fanVx[simY][simX];
				save->fanVelocityY[sy][sx] = fanVy[simY][simX];
			}
			if (includePressure)
			{
				save->pressMap[sy][sx] = pressure[simY][simX];
				save->vxMap[sy][sx] = velocityX[simY][simX];
				save->vyMap[sy][sx] = velocityY[simY][simX];
				save->ambientMap[sy][sx] = ambientHeatMap[simY][simX];
			}
		}
	}
	if (includePressure)
	{
		save->airMapsPresent = true;
		save->heatMapPresent = true;
	}

	save->stkm.rocketBoots1 = stickman1.rocketBoots;
	save->stkm.fan1 = stickman1.fan;
	save->stkm.rocketBoots2 = stickman2.rocketBoots;
	save->stkm.fan2 = stickman2.fan;
	for (int k = 0; k < MAX_FIGHTERS; ++k)
	{
		if (fighters[k].rocketBoots)
			save->stkm.rocketBootsFigh.push_back(k);
		if (fighters[k].fan)
			save->stkm.fanFigh.push_back(k);
	}

	StoreOptionsInSave(save.get());
	save->pmapbits = PMAPBITS;
	return save;
}

void Simulation::StoreOptionsInSave(GameSave *save)
{
	if (!save)
		return;
	save->gravityMode = gravityMode;
	save->airMode = airGrid->airMode;
	save->edgeMode = edgeMode;
	save->legacyEnable = legacyMode != 0;
	save->waterEEnabled = waterEqualisation != 0;
	save->gravityEnable = gravityGrid->enabled != 0;
	save->aheatEnable = ambientHeat != 0;
}
