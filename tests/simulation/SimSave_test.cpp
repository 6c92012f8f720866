/*
 * Checks that a world can be turned into a GameSave and loaded back, both in memory and through
 * the encoded bytes, and that loading copes with odd input. Populate builds a rich world;
 * SaveWhole or SaveArea copies it out, and LoadFromSave or LoadFromSaveAt merges a save into
 * whatever the field already holds. Slots are renumbered on the way, so links between particles
 * and the records of figures have to be followed to their new numbers. Smaller tests build a
 * GameSave by hand to reach one rule at a time: offsets, palette, occupied pixels, limits and
 * values out of range. A load returns 0 on success and 1 when the save cannot be used.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "save/GameSave.h"

namespace
{
class SimSave : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// A refused creation is reported with its type and place, which tells the calls inside loops
	// apart.
	int Create(int x, int y, int type, int variant = -1)
	{
		const int i = sim->CreateParticle(-3, x, y, type, variant);
		EXPECT_GE(i, 0) << type << " at " << x << "," << y;
		return i;
	}

	// A small save of w x h cells holding the given particles, positions in its pixels.
	static std::unique_ptr<GameSave> SaveOf(int w, int h, const std::vector<ParticleRecord> &particles)
	{
		// Sizes are in cells of 4 x 4 pixels, so a 10 x 10 save covers pixels 0 to 39 each way.
		// The particle count serves as the next free index while the records are copied in.
		auto save = std::make_unique<GameSave>(w, h);
		for (const ParticleRecord &part : particles)
			save->particles[std::size_t(save->particleCount++)] = part;
		return save;
	}

	static ParticleRecord Particle(int type, float x, float y)
	{
		// Zeroed first, so that a test sets just the fields it is about and the rest hold no
		// leftovers.
		ParticleRecord part{};
		part.type = type;
		part.x = x;
		part.y = y;
		part.temp = 300.0f;
		return part;
	}

	// Slots come out in ascending order. The result is a copy, so a caller may remove particles
	// while going through it.
	std::vector<int> LiveSlots() const
	{
		std::vector<int> slots;
		for (int i = 0; i < NUM_PARTS; ++i)
			if (sim->parts[i].type)
				slots.push_back(i);
		return slots;
	}

	// A world that uses every kind of thing a save carries. The values are ones the
	// file encoding keeps exactly (whole pixels, whole kelvin, no velocity).
	void Populate()
	{
		// Thirty particles, every third one water, then two early slots are given back. After that
		// the order of creation and the order of slots no longer have to agree, which the index
		// order test relies on.
		for (int k = 0; k < 30; ++k)
			Create(100 + k, 200, k % 3 ? PT_SAND : PT_WATR);
		sim->RemoveParticle(4);
		sim->RemoveParticle(11);
		const int clone = Create(50, 60, PT_CLNE);
		sim->parts[clone].ctype = PT_WATR;
		const int stor = Create(51, 60, PT_STOR);
		// Two values in one field: an element number in the low PMAPBITS bits and another number
		// above them. The palette has to list GOLD from the low part alone.
		sim->parts[stor].tmp = PT_GOLD | (3 << PMAPBITS);
		const int cray = Create(52, 60, PT_CRAY);
		// Packed in the same way, but here the low part is not expected in the palette.
		sim->parts[cray].ctype = PT_BOMB | (7 << PMAPBITS);
		const int virus = Create(53, 60, PT_VIRS);
		sim->parts[virus].tmp2 = PT_WOOD;
		const int hot = Create(54, 60, PT_METL);
		sim->parts[hot].temp = 1000.0f;
		// Larger than one byte can hold, so the encoding must keep more than the low eight bits.
		sim->parts[hot].life = 300;
		sim->parts[hot].dcolour = 0xFF112233;
		// A soap chain of three, linked both ways.
		int soap[3];
		// All three are made before any is linked, because a forward link needs the slot of a
		// particle created later.
		for (int k = 0; k < 3; ++k)
			soap[k] = Create(300 + k, 150, PT_SOAP);
		for (int k = 0; k < 3; ++k)
		{
			ParticleRecord &part = sim->parts[soap[k]];
			// Bit 2 says that tmp holds the next partner's slot, bit 4 that tmp2 holds the
			// previous one's. The chain gets 2, 6 and 4.
			part.ctype = (k < 2 ? 2 : 0) | (k > 0 ? 4 : 0);
			part.tmp = k < 2 ? soap[k + 1] : 0;
			part.tmp2 = k > 0 ? soap[k - 1] : 0;
		}
		// Making the figure also makes its spawn point.
		Create(400, 100, PT_STKM);
		// The tmp of a fighter is its index in the fighters table, where its boots and fan are
		// kept.
		const int fighter = Create(420, 100, PT_FIGH);
		sim->fighters[sim->parts[fighter].tmp].rocketBoots = 1;
		sim->stickman1.fan = 1;
		// A particle of a disabled element is left out.
		const int wood = Create(500, 300, PT_WOOD);
		// Disabled once its particle exists. It stays that way until a test enables it again.
		sim->elements[PT_WOOD].Enabled = 0;
		ASSERT_GE(wood, 0);

		// Wall, fan and air grids are indexed by cell, row first: [20][30] is the cell whose top
		// left pixel is (120, 80).
		sim->walls[20][30] = WL_FAN;
		sim->fanVx[20][30] = 0.5f;
		sim->fanVy[20][30] = -0.25f;
		sim->walls[95][152] = 8;
		sim->pressure[10][10] = 3.0f;
		sim->velocityX[11][12] = -1.5f;
		sim->velocityY[12][13] = 2.0f;
		sim->ambientHeatMap[13][14] = 400.0f;
		sim->signs.emplace_back("hello {t}", 40, 50, 1);
		sim->signs.emplace_back("", 60, 70, 0);
		// These options differ from those of an empty field, so a value lost on the way shows up.
		sim->gravityMode = 2;
		sim->edgeMode = 2;
		sim->legacyMode = 1;
		sim->waterEqualisation = 1;
		sim->ambientHeat = 1;
		sim->airGrid->airMode = 3;
		// Whole kelvin above the one-byte range: the file keeps these exactly.
		for (int i : LiveSlots())
			if (sim->parts[i].type != PT_METL)
				sim->parts[i].temp = float(500 + i % 100);
		// Records were changed directly, so the maps are made again from them before anything is
		// saved.
		sim->RebuildMaps(false);
	}

	// Making a player figure also makes its spawn point on the same pixel; some cases
	// need the figure alone.
	void RemoveSpawnPoints()
	{
		// LiveSlots hands over a finished list, so removing particles here does not disturb the
		// loop.
		for (int i : LiveSlots())
			if (sim->parts[i].type == PT_SPAWN || sim->parts[i].type == PT_SPAWN2)
				sim->RemoveParticle(i);
		sim->RebuildMaps(false);
	}
};

bool SameRecord(const ParticleRecord &a, const ParticleRecord &b)
{
	// Compares raw bytes, so every field counts and no tolerance applies: even 0.0 and -0.0 would
	// differ.
	return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(SimSave, WholeFieldComesBackInIndexOrder)
{
	Populate();
	std::vector<ParticleRecord> before;
	std::vector<int> beforeSlots;
	for (int i : LiveSlots())
	{
		// Its element is disabled, so the save leaves it out and the expected list must do the
		// same.
		if (sim->parts[i].type == PT_WOOD)
			continue;
		before.push_back(sim->parts[i]);
		beforeSlots.push_back(i);
	}
	auto save = sim->SaveWhole(true);
	ASSERT_NE(save, nullptr);
	EXPECT_EQ(save->widthCells, XCELLS);
	EXPECT_EQ(save->heightCells, YCELLS);
	EXPECT_EQ(save->pmapbits, 9);
	EXPECT_EQ(save->particleCount, int(before.size()));
	EXPECT_TRUE(save->airMapsPresent);
	EXPECT_TRUE(save->stkm.fan1);
	// The list holds fighter numbers, not slots. The one fighter has record 0.
	EXPECT_EQ(save->stkm.rocketBootsFigh, std::vector<int>{ 0 });
	EXPECT_EQ(save->gravityMode, 2);
	EXPECT_EQ(save->airMode, 3);
	EXPECT_TRUE(save->legacyEnable);
	EXPECT_TRUE(save->aheatEnable);
	EXPECT_FALSE(save->paused);
	// The palette lists every element number in use, ascending, with its identifier.
	std::vector<int> numbers;
	for (const auto &[identifier, number] : save->palette)
	{
		numbers.push_back(number);
		EXPECT_EQ(identifier, sim->elements[number].Identifier);
	}
	// 0 from the ctype of the figures, GOLD from STOR's tmp, WOOD from the virus's tmp2;
	// CRAY's packed ctype names no number as a whole.
	EXPECT_EQ(numbers, (std::vector<int>{ 0, PT_WATR, PT_CLNE, PT_METL, PT_WOOD, PT_SAND, PT_STKM, PT_STOR, PT_SPAWN,
						   PT_SOAP, PT_FIGH, PT_CRAY, PT_GOLD, PT_VIRS }));

	// No wood particle was saved, but the palette still names WOOD through the virus's tmp2, so
	// the element is enabled again before loading.
	sim->elements[PT_WOOD].Enabled = 1;
	sim->Clear();
	ASSERT_EQ(sim->LoadFromSave(save.get(), true), 0);

	const std::vector<int> slots = LiveSlots();
	ASSERT_EQ(slots.size(), before.size());
	for (std::size_t n = 0; n < slots.size(); ++n)
	{
		EXPECT_EQ(slots[n], int(n)) << "slots 0, 1, 2, ...";
		// In a cleared field the n-th saved particle lands in slot n, so the old records can be
		// compared by position once their links are adjusted.
		ParticleRecord expected = before[n];
		const ParticleRecord &got = sim->parts[n];
		if (expected.type == PT_SOAP)
		{
			// Links name the partners' new slots.
			auto renumber = [&](int old) {
				// The place of an old slot in the ascending list is its new slot. If the live
				// slots had been 0, 1 and 3, a link to 3 would become 2.
				return int(std::find(beforeSlots.begin(), beforeSlots.end(), old) - beforeSlots.begin());
			};
			if (expected.ctype & 2)
				expected.tmp = renumber(expected.tmp);
			if (expected.ctype & 4)
				expected.tmp2 = renumber(expected.tmp2);
		}
		EXPECT_TRUE(SameRecord(got, expected)) << "slot " << n << " type " << got.type;
	}
	EXPECT_TRUE(sim->stickman1.present);
	EXPECT_TRUE(sim->stickman1.fan);
	EXPECT_EQ(sim->stickman1.element, PT_DUST);
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_TRUE(sim->fighters[0].present);
	EXPECT_TRUE(sim->fighters[0].rocketBoots);
	// The figure must point at its spawn point's new slot, not at the one it had before saving.
	EXPECT_EQ(sim->parts[sim->stickman1.spawnIndex].type, PT_SPAWN);
	EXPECT_EQ(sim->walls[20][30], WL_FAN);
	EXPECT_EQ(sim->fanVx[20][30], 0.5f);
	EXPECT_EQ(sim->fanVy[20][30], -0.25f);
	EXPECT_EQ(sim->walls[95][152], 8);
	EXPECT_EQ(sim->pressure[10][10], 3.0f);
	EXPECT_EQ(sim->velocityX[11][12], -1.5f);
	EXPECT_EQ(sim->velocityY[12][13], 2.0f);
	EXPECT_EQ(sim->ambientHeatMap[13][14], 400.0f);
	ASSERT_EQ(sim->signs.size(), 1u) << "the empty sign is not saved";
	EXPECT_EQ(sim->signs[0].text, String("hello {t}"));
	EXPECT_EQ(sim->signs[0].x, 40);
	EXPECT_EQ(sim->signs[0].justification, 1);
	EXPECT_EQ(sim->gravityMode, 2) << "loading applies no options";
}

TEST_F(SimSave, EndToEndThroughFileBytes)
{
	// The same save is loaded twice, once decoded from bytes and once directly from memory. The
	// direct load is the reference, so a difference must come from the encoding.
	Populate();
	auto save = sim->SaveWhole(true);
	const std::vector<char> bytes = save->EncodeToVector();
	ASSERT_GT(bytes.size(), 12u);
	EXPECT_EQ(std::string(bytes.data(), 4), "SVF1");
	GameSave read(bytes);

	auto fresh = MakeSimulation();
	ASSERT_EQ(fresh->LoadFromSave(&read, true), 0);
	auto direct = MakeSimulation();
	ASSERT_EQ(direct->LoadFromSave(save.get(), true), 0);

	// The file stores particles by pixel, so the slots may differ; each pixel holds the
	// same particle, its soap partners at the same pixels.
	auto pixelOf = [](const Simulation &s, int i) { return std::make_pair(int(s.parts[i].x), int(s.parts[i].y)); };
	int compared = 0;
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x)
		{
			// Both maps are walked, since photons are listed apart from the other particles.
			for (auto map : { &Simulation::pmap, &Simulation::photons })
			{
				const unsigned a = (direct.get()->*map)[y][x];
				const unsigned b = (fresh.get()->*map)[y][x];
				// Just the types are compared here, because the slot half of a map entry may
				// differ between the two loads.
				ASSERT_EQ(TYP(a), TYP(b)) << x << "," << y;
				if (!a)
					continue;
				ParticleRecord pa = direct->parts[ID(a)];
				ParticleRecord pb = fresh->parts[ID(b)];
				if (pa.type == PT_SOAP)
				{
					if (pa.ctype & 2)
					{
						// Partners are matched by the pixel they stand on, as their slot numbers
						// need not agree.
						EXPECT_EQ(pixelOf(*direct, pa.tmp), pixelOf(*fresh, pb.tmp));
					}
					if (pa.ctype & 4)
					{
						EXPECT_EQ(pixelOf(*direct, pa.tmp2), pixelOf(*fresh, pb.tmp2));
					}
					// The links were compared by pixel above. Clearing them lets the byte
					// comparison cover the other fields without tripping over slot numbers.
					pa.tmp = pb.tmp = pa.tmp2 = pb.tmp2 = 0;
				}
				EXPECT_TRUE(SameRecord(pa, pb)) << "type " << pa.type << " at " << x << "," << y;
				compared++;
			}
		}
	}
	// Guards against passing on two empty fields, where the loop would have nothing to compare.
	EXPECT_GT(compared, 30);
	EXPECT_EQ(fresh->liveCount, save->particleCount);
	EXPECT_EQ(direct->liveCount, save->particleCount);
	EXPECT_EQ(std::memcmp(direct->walls, fresh->walls, sizeof direct->walls), 0);
	EXPECT_EQ(std::memcmp(direct->fanVx, fresh->fanVx, sizeof direct->fanVx), 0);
	EXPECT_EQ(std::memcmp(&direct->pressure[0][0], &fresh->pressure[0][0], sizeof(float) * XCELLS * YCELLS), 0);
	// Ambient heat is stored in whole kelvin.
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
			ASSERT_NEAR(direct->ambientHeatMap[cy][cx], fresh->ambientHeatMap[cy][cx], 0.5f) << cx << "," << cy;
	ASSERT_EQ(fresh->signs.size(), 1u);
	EXPECT_EQ(fresh->signs[0].text, String("hello {t}"));
	EXPECT_TRUE(fresh->stickman1.fan);
	EXPECT_TRUE(fresh->fighters[0].rocketBoots);
	// Read from the decoded save and not from the simulation, because loading leaves the options
	// alone.
	EXPECT_EQ(read.gravityMode, 2);
	EXPECT_EQ(read.edgeMode, 2);
}

TEST_F(SimSave, OffsetsRoundToWholeCells)
{
	struct Case
	{
		int x, y, expectedX, expectedY;
	};
	// The results fit adding 2 and dividing by 4 with truncation towards zero. An offset of 5
	// gives 7 / 4 = 1 cell and 6 gives 2, while -7 gives -5 / 4 = -1, a shift of -4 and not -8.
	// The particle starts at 8, so those three land at 12, 16 and 4.
	const Case cases[] = { { 5, 9, 12, 16 }, { 6, 10, 16, 20 }, { -7, 0, 4, 8 }, { -3, 2, 8, 12 }, { 0, 0, 8, 8 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		auto save = SaveOf(4, 4, { Particle(PT_SAND, 8, 8) });
		save->wallMap[1][1] = 4;
		save->signs.emplace_back("s", 9, 9, 0);
		ASSERT_EQ(sim->LoadFromSaveAt(c.x, c.y, save.get(), false), 0);
		EXPECT_EQ(TYP(sim->pmap[c.expectedY][c.expectedX]), PT_SAND) << c.x << "," << c.y;
		// The wall starts in cell 1 and must move by as many cells as the particle: x = 16 is a
		// shift of 8 pixels, so column 3.
		EXPECT_EQ(sim->walls[(c.expectedY - 8) / 4 + 1][(c.expectedX - 8) / 4 + 1], 4);
		ASSERT_EQ(sim->signs.size(), 1u);
		EXPECT_EQ(sim->signs[0].x, c.expectedX + 1);
	}
	// Pasted off the field's left edge: what falls outside enters no map and no slot.
	sim->Clear();
	// The offset -7 becomes -4. The particle at x = 1 would land at -3 and is dropped, while the
	// one at 6 lands at 2. Wall column 0 falls off the field and column 2 becomes column 1.
	auto save = SaveOf(4, 4, { Particle(PT_SAND, 1, 1), Particle(PT_SAND, 6, 1) });
	save->wallMap[0][0] = 4;
	save->wallMap[0][2] = 5;
	ASSERT_EQ(sim->LoadFromSaveAt(-7, 0, save.get(), false), 0);
	EXPECT_EQ(LiveSlots(), std::vector<int>{ 0 });
	EXPECT_EQ(sim->parts[0].x, 2.0f);
	EXPECT_EQ(sim->walls[0][1], 5);
	EXPECT_EQ(sim->walls[0][0], 0);
}

TEST_F(SimSave, PaletteRemapsIdentifiers)
{
	// Element 300 is a second enabled element with the identifier of GOLD.
	sim->elements[300] = sim->elements[PT_GOLD];
	// Types 40 to 43 are numbers as the save knows them, and the palette decides what they mean
	// here. Each particle has its own pixel in row 1, so each rule can be checked apart.
	auto save = SaveOf(10, 10,
		{ Particle(40, 1, 1), Particle(41, 2, 1), Particle(42, 3, 1), Particle(43, 4, 1), Particle(PT_SAND, 5, 1) });
	// The pairs numbered 0 and 600 belong to none of these particles and must not disturb the
	// others.
	save->palette = { { "DEFAULT_PT_GOLD", 40 }, { "DEFAULT_PT_NOSUCH", 41 }, { "CUSTOM_ELEMENT", 42 },
		{ "DEFAULT_PT_WATR", 0 }, { "DEFAULT_PT_WATR", 600 } };
	// Stands where the particle of type 42 lands, to show that a type which maps to nothing still
	// clears the pixel.
	const int occupied = Create(3, 1, PT_STNE);
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	EXPECT_EQ(TYP(sim->pmap[1][1]), 300) << "the highest number of that identifier";
	EXPECT_EQ(TYP(sim->pmap[1][2]), 41) << "an unknown element identifier keeps its number";
	EXPECT_EQ(sim->pmap[1][3], 0u) << "anything else becomes nothing, and removes what was there";
	EXPECT_EQ(sim->parts[occupied].type, 0);
	EXPECT_EQ(TYP(sim->pmap[1][4]), 43) << "no pair: unchanged";
	EXPECT_EQ(TYP(sim->pmap[1][5]), PT_SAND);
}

TEST_F(SimSave, FiguresAndSpawnPointsStayOneOfAKind)
{
	Create(100, 100, PT_STKM);
	// The figure's own spawn point has to go, or the first SPAWN of the save would be refused as a
	// duplicate.
	RemoveSpawnPoints();
	Create(120, 100, PT_SPAWN2);
	auto save = SaveOf(10, 10, { Particle(PT_STKM, 5, 5), Particle(PT_SPAWN, 6, 5), Particle(PT_SPAWN, 7, 5),
		Particle(PT_SPAWN2, 8, 5), Particle(PT_STKM2, 9, 5), Particle(PT_STKM2, 10, 5) });
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	EXPECT_EQ(sim->pmap[5][5], 0u) << "the figure already exists";
	EXPECT_EQ(TYP(sim->pmap[5][6]), PT_SPAWN);
	EXPECT_EQ(sim->pmap[5][7], 0u) << "a second SPAWN";
	EXPECT_EQ(sim->pmap[5][8], 0u) << "SPAWN2 exists";
	EXPECT_EQ(TYP(sim->pmap[5][9]), PT_STKM2);
	EXPECT_EQ(sim->pmap[5][10], 0u);
	// The figure was there before the load, yet it is tied to the spawn point that the save
	// brought in.
	EXPECT_EQ(sim->stickman1.spawnIndex, ID(sim->pmap[5][6]));
	EXPECT_TRUE(sim->stickman2.present);
}

TEST_F(SimSave, OlderSavesMarkFansByCtype)
{
	ParticleRecord figure = Particle(PT_STKM, 5, 5);
	// In a save of version 92 a ctype of 256 on a figure means that it carries a fan; it is not an
	// element number.
	figure.ctype = 256;
	ParticleRecord fighter = Particle(PT_FIGH, 9, 5);
	fighter.ctype = 256;
	fighter.tmp = 7;
	auto save = SaveOf(10, 10, { figure, fighter });
	save->saveVersion = 92;
	// Entries refer to the fighter numbers of the save. Number 7 is the tmp of the saved fighter,
	// while -1 and 500 match none.
	save->stkm.rocketBootsFigh = { 7, -1, 500 };
	// No fighter has number 1000, so the fan of the loaded fighter can come just from the 256
	// marker.
	save->stkm.fanFigh = { 1000 };
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	EXPECT_TRUE(sim->stickman1.fan);
	EXPECT_EQ(sim->parts[ID(sim->pmap[5][5])].ctype, 256) << "the player figure keeps the marker";
	const ParticleRecord &loaded = sim->parts[ID(sim->pmap[5][9])];
	// For a fighter the marker is used up and cleared, unlike for the player figure.
	EXPECT_EQ(loaded.ctype, 0);
	EXPECT_EQ(loaded.tmp, 0) << "the fighter's own new record";
	EXPECT_TRUE(sim->fighters[0].fan);
	EXPECT_TRUE(sim->fighters[0].rocketBoots) << "record 7 of the save";
	EXPECT_EQ(sim->fighters[0].element, PT_DUST);
}

TEST_F(SimSave, ALoadedFighterStandsAtRestWithNoCommands)
{
	// A fighter that was driven and then removed leaves its record as it was; the loaded
	// fighter that takes that record must not inherit its legs, commands or fan.
	const int old = Create(300, 300, PT_FIGH);
	StickmanState &record = sim->fighters[sim->parts[old].tmp];
	record.commands = GO_LEFT | USE_ELEMENT;
	record.lastCommands = GO_RIGHT;
	record.framesSinceEmit = 9;
	record.fan = 1;
	record.accelerations[3] = 2.0f;
	sim->RemoveParticle(old);
	// Removal clears the present flag but leaves the other values, which is what makes the record
	// worth testing.
	ASSERT_FALSE(record.present);

	auto save = SaveOf(30, 30, { Particle(PT_FIGH, 100, 100) });
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	const ParticleRecord &loaded = sim->parts[ID(sim->pmap[100][100])];
	ASSERT_EQ(loaded.type, PT_FIGH);
	const StickmanState &fighter = sim->fighters[loaded.tmp];
	// Shows that the old record really was reused; with a different one, the checks below would
	// prove nothing.
	EXPECT_EQ(&fighter, &record);
	// Pairs of x and y for a fighter at (100, 100): the points 1 left and 6 down, then 3 left and
	// 12 down, followed by their mirror images on the right. Each point is listed twice in a row.
	const float legs[16] = { 99, 106, 99, 106, 97, 112, 97, 112, 101, 106, 101, 106, 103, 112, 103, 112 };
	for (int k = 0; k < 16; ++k)
		EXPECT_EQ(fighter.legs[k], legs[k]) << "leg coordinate " << k;
	for (float acceleration : fighter.accelerations)
		EXPECT_EQ(acceleration, 0.0f);
	EXPECT_EQ(fighter.commands, 0);
	EXPECT_EQ(fighter.lastCommands, 0);
	EXPECT_EQ(fighter.framesSinceEmit, 0);
	EXPECT_EQ(fighter.fan, 0);
	EXPECT_TRUE(fighter.present);
}

TEST_F(SimSave, ParticlesOnOccupiedPixelsTakeTheirSlot)
{
	// Three kinds of occupant: a plain particle, a photon, which is listed in its own map, and a
	// player figure with a record beside its particle.
	const int occupant = Create(20, 20, PT_STNE);
	const int photon = Create(30, 20, PT_PHOT);
	const int figure = Create(40, 20, PT_STKM);
	RemoveSpawnPoints();
	// Two particles aim at the stone, one each at the photon and the figure, and two at the empty
	// pixel (50, 20).
	auto save = SaveOf(20, 10, { Particle(PT_SAND, 20, 20), Particle(PT_WATR, 20, 20), Particle(PT_SAND, 30, 20),
		Particle(PT_GOLD, 40, 20), Particle(PT_SAND, 50, 20), Particle(PT_SAND, 50, 20) });
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	EXPECT_EQ(sim->parts[occupant].type, PT_WATR) << "the second replaced the first";
	EXPECT_EQ(sim->parts[photon].type, PT_SAND);
	EXPECT_EQ(sim->parts[figure].type, PT_GOLD);
	// Taking over the slot must also release the figure's record, or no new figure could be made.
	EXPECT_FALSE(sim->stickman1.present) << "the overwritten figure is gone";
	EXPECT_GE(Create(60, 60, PT_STKM), 0) << "so a new one can be made";
	int sandAt50 = 0;
	for (int i : LiveSlots())
		sandAt50 += sim->parts[i].x == 50.0f;
	// Two saved particles on one pixel end in the same slot when the field already held something
	// there, as at (20, 20), but not here.
	EXPECT_EQ(sandAt50, 2) << "on an empty pixel each takes a slot of its own";
}

TEST_F(SimSave, SignsStopAtSixteenAndStayInTheField)
{
	for (int k = 0; k < 10; ++k)
		sim->signs.emplace_back("old", k, 0, 0);
	auto save = SaveOf(10, 10, {});
	// Neither this empty sign nor the one far outside may use up one of the six places left.
	save->signs.emplace_back("", 1, 1, 0);
	save->signs.emplace_back("far", 5000, 1, 0);
	for (int k = 0; k < 20; ++k)
		save->signs.emplace_back("new", k, 1, 0);
	ASSERT_EQ(sim->LoadFromSaveAt(604, 0, save.get(), false), 0);
	ASSERT_EQ(sim->signs.size(), 16u);
	// Ten signs were there already, so new ones fill places 10 to 15 with x = 604 + k for k = 0 to
	// 5.
	EXPECT_EQ(sim->signs[10].x, 604);
	EXPECT_EQ(sim->signs[15].x, 609);
	// Pasted so that some signs fall off the field: those are not loaded.
	sim->signs.clear();
	ASSERT_EQ(sim->LoadFromSaveAt(604, 0, save.get(), false), 0);
	EXPECT_EQ(sim->signs.size(), 8u) << "x 604 .. 611 only";
}

TEST_F(SimSave, CellsKeepWhatTheSaveDoesNotSet)
{
	sim->walls[0][0] = 4;
	sim->fanVx[0][0] = 1.0f;
	sim->pressure[0][1] = 7.0f;
	auto save = SaveOf(3, 3, {});
	save->wallMap[0][1] = 5;
	save->fanVelocityX[0][1] = 2.0f;
	save->wallMap[0][2] = 200; // names no wall
	// Pressure is asked for, but the save has no air maps, so the field's own pressure must stay.
	ASSERT_EQ(sim->LoadFromSave(save.get(), true), 0);
	EXPECT_EQ(sim->walls[0][0], 4) << "a saved 0 erases nothing";
	EXPECT_EQ(sim->fanVx[0][0], 1.0f);
	EXPECT_EQ(sim->walls[0][1], 5);
	EXPECT_EQ(sim->fanVx[0][1], 2.0f);
	EXPECT_EQ(sim->walls[0][2], 0);
	EXPECT_EQ(sim->pressure[0][1], 7.0f) << "no pressure in the save";
	// Walls may have changed, so the gravity mask must be marked for a new calculation.
	EXPECT_TRUE(sim->gravityMaskDirty);

	save->airMapsPresent = true;
	save->pressMap[0][1] = -3.0f;
	save->heatMapPresent = true;
	save->ambientMap[2][2] = 500.0f;
	// An offset of (4, 4) is one cell each way, so the saved pressure at [0][1] goes to [1][2] and
	// the heat at [2][2] to [3][3]. The first load leaves pressure out; the second, with the same
	// save, brings it in.
	ASSERT_EQ(sim->LoadFromSaveAt(4, 4, save.get(), false), 0);
	EXPECT_EQ(sim->pressure[1][2], 0.0f) << "includePressure false";
	ASSERT_EQ(sim->LoadFromSaveAt(4, 4, save.get(), true), 0);
	EXPECT_EQ(sim->pressure[1][2], -3.0f);
	EXPECT_EQ(sim->ambientHeatMap[3][3], 500.0f);
	// Pasted at the far corner, cells past the grid are skipped.
	ASSERT_EQ(sim->LoadFromSaveAt(XRES - 4, YRES - 4, save.get(), true), 0);
	// The one cell of the save that still fits is its [0][0], which holds no wall.
	EXPECT_EQ(sim->walls[YCELLS - 1][XCELLS - 1], 0);
}

TEST_F(SimSave, SaveAreaNormalisesItsCorners)
{
	Create(6, 7, PT_SAND);
	// Column 11 lies in a saved cell but beyond the corner at 10. Particles are chosen by pixel
	// and walls by whole cell, so this one must be left out.
	Create(11, 7, PT_SAND); // outside the rectangle
	sim->walls[1][1] = 4;
	auto a = sim->SaveArea(10, 10, 5, 5, false);
	auto b = sim->SaveArea(5, 5, 10, 10, false);
	for (GameSave *save : { a.get(), b.get() })
	{
		// Pixels 5 to 10 touch cells 1 and 2, which makes two cells each way. The origin is the
		// corner of cell 1, pixel 4, so the particle at (6, 7) is stored at (2, 3) and wall [1][1]
		// at [0][0].
		EXPECT_EQ(save->widthCells, 2);
		EXPECT_EQ(save->heightCells, 2);
		ASSERT_EQ(save->particleCount, 1);
		EXPECT_EQ(save->particles[0].x, 2.0f) << "origin (4, 4)";
		EXPECT_EQ(save->particles[0].y, 3.0f);
		EXPECT_EQ(save->wallMap[0][0], 4);
		EXPECT_FALSE(save->airMapsPresent);
	}
	// Corners off the field are moved onto its edge.
	auto edge = sim->SaveArea(-50, -50, 7000, 7000, false);
	EXPECT_EQ(edge->widthCells, XCELLS);
	EXPECT_EQ(edge->heightCells, YCELLS);
	EXPECT_EQ(edge->particleCount, 2);
}

TEST_F(SimSave, EmptyFieldSavesItsSizeAndOptions)
{
	sim->waterEqualisation = 1;
	sim->gravityGrid->enabled = 1;
	auto save = sim->SaveWhole(false);
	// Switched off before the check below, so the save must hold its own copy of the flag.
	sim->gravityGrid->enabled = 0;
	EXPECT_EQ(save->widthCells, XCELLS);
	EXPECT_EQ(save->heightCells, YCELLS);
	EXPECT_EQ(save->particleCount, 0);
	EXPECT_TRUE(save->palette.empty());
	EXPECT_EQ(save->pmapbits, 9);
	EXPECT_TRUE(save->waterEEnabled);
	EXPECT_TRUE(save->gravityEnable);
	EXPECT_FALSE(save->legacyEnable);
	EXPECT_EQ(save->edgeMode, 0);
	// A null save is accepted and ignored; the test is that the call returns.
	sim->StoreOptionsInSave(nullptr);
}

TEST_F(SimSave, SoapLinkLeavingTheRectangleIsCleared)
{
	// Something in slot 0 first, so that a cleared link differs from one left pointing at a.
	Create(100, 100, PT_DMND);
	const int a = Create(10, 10, PT_SOAP);
	const int b = Create(30, 10, PT_SOAP);
	// If a were in slot 0, a cleared link and a kept one would both read 0 and the test could not
	// tell them apart.
	ASSERT_NE(a, 0);
	sim->parts[a].ctype = 2;
	sim->parts[a].tmp = b;
	sim->parts[b].ctype = 4;
	sim->parts[b].tmp2 = a;
	// The area around a cuts its forward link, the one around b its backward link.
	struct Case
	{
		int x;
		// A pointer to member, so one loop body can check tmp for one particle and tmp2 for the
		// other.
		int ParticleRecord::*link;
	};
	for (const Case c : { Case{ 10, &ParticleRecord::tmp }, Case{ 30, &ParticleRecord::tmp2 } })
	{
		// Five pixels on a side around one of the two, which stand 20 pixels apart, so the partner
		// is outside. Both the link and its ctype bit must go.
		auto save = sim->SaveArea(c.x - 2, 8, c.x + 2, 12, false);
		ASSERT_EQ(save->particleCount, 1) << c.x;
		EXPECT_EQ(save->particles[0].ctype, 0) << c.x;
		EXPECT_EQ(save->particles[0].*c.link, 0) << c.x;
	}
}

TEST_F(SimSave, NumbersFromTheSaveAreCheckedBeforeUse)
{
	std::vector<ParticleRecord> particles;
	auto add = [&](int type, int ctype, int tmp, int tmp2) {
		// The count so far sets the column, so the n-th particle added stands at (n, 1) and is
		// found again through pmap[1][n].
		ParticleRecord part = Particle(type, float(particles.size() + 1), 1);
		part.ctype = ctype;
		part.tmp = tmp;
		part.tmp2 = tmp2;
		particles.push_back(part);
	};
	add(PT_CLNE, -5, 0, 0);
	add(PT_CLNE, 600, 0, 0);
	add(PT_STOR, 0, -1, 0);
	add(PT_VIRS, 0, 0, -7);
	add(PT_CRAY, -1, 0, 0);
	// Both link bits are set, with numbers that name no particle of the save.
	add(PT_SOAP, 6, 1000000, -3);
	add(PT_FIGH, 0, 500, 0);
	add(-1, 0, 0, 0);
	add(70000, 0, 0, 0);
	// Not a number is not on any pixel, and the next particle is far beyond the field; both must
	// be dropped before their position is used as an index.
	ParticleRecord lost = Particle(PT_SAND, std::numeric_limits<float>::quiet_NaN(), 1);
	particles.push_back(lost);
	particles.push_back(Particle(PT_SAND, 1.0e9f, -1.0e9f));
	auto save = SaveOf(10, 10, particles);
	save->palette = { { "DEFAULT_PT_WATR", PT_STOR } };
	// More bits than an int has, so it must not be used as a shift count as it stands.
	save->pmapbits = 99;
	// The saved fighter has tmp 500, so the second entry does match it, but the number is out of
	// range and must set no fan.
	save->stkm.fanFigh = { -1, 500 };
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[1][1])].ctype, -5);
	EXPECT_EQ(sim->parts[ID(sim->pmap[1][2])].ctype, 600);
	EXPECT_EQ(sim->parts[ID(sim->pmap[1][4])].tmp2, -7);
	EXPECT_EQ(sim->parts[ID(sim->pmap[1][6])].tmp, 1000000) << "a link to no loaded particle keeps its value";
	EXPECT_EQ(sim->parts[ID(sim->pmap[1][6])].tmp2, -3);
	EXPECT_EQ(sim->parts[ID(sim->pmap[1][7])].tmp, 0);
	EXPECT_FALSE(sim->fighters[0].fan);
	// Eleven were added. The two bad types and the two bad positions are gone, which leaves seven.
	EXPECT_EQ(LiveSlots().size(), 7u) << "bad types and positions off the field are dropped";
}

TEST_F(SimSave, AFullFighterTableRefusesMoreFighters)
{
	// Fifty fighters to a row, 10 pixels apart, with rows 20 pixels apart, so no two share a
	// pixel.
	for (int k = 0; k < MAX_FIGHTERS; ++k)
		ASSERT_GE(Create(5 + (k % 50) * 10, 100 + (k / 50) * 20, PT_FIGH), 0);
	auto save = SaveOf(10, 10, { Particle(PT_FIGH, 5, 5) });
	// The load as a whole still succeeds; just the fighter that finds no free record is left out.
	ASSERT_EQ(sim->LoadFromSave(save.get(), false), 0);
	EXPECT_EQ(sim->pmap[5][5], 0u);
	EXPECT_EQ(sim->fighterCount, MAX_FIGHTERS);
}

TEST_F(SimSave, SavesThatDoNotDecodeLoadNothing)
{
	EXPECT_EQ(sim->LoadFromSave(nullptr, true), 1);
	Create(10, 10, PT_SAND);
	auto good = SaveOf(2, 2, { Particle(PT_WATR, 1, 1) });
	GameSave kept(good->EncodeToVector());
	// With the decoded contents dropped, the load has to decode the source bytes again, and these
	// are then changed and cut to 30.
	kept.DiscardDecoded();
	kept.sourceBytes[20] ^= 0x55;
	kept.sourceBytes.resize(30);
	EXPECT_EQ(sim->LoadFromSave(&kept, true), 1);
	// The sand in slot 0 was there before the load, so a failed decode must leave the field
	// untouched.
	EXPECT_EQ(LiveSlots(), std::vector<int>{ 0 });
	EXPECT_EQ(sim->pmap[1][1], 0u);
}
}

#include "save/ElementTemperatures.h"

namespace
{
// Older saves without temperatures take each element's default once an engine exists.
TEST(SimSaveDefaults, MakingASimulationHandsTheDefaultTemperaturesToTheSaveReader)
{
	// Constructing the object is the one step taken, so the temperatures must be installed by the
	// constructor itself.
	auto sim = std::make_unique<Simulation>();
	ASSERT_TRUE(ElementTemperaturesInstalled());
	EXPECT_FLOAT_EQ(DefaultElementTemperature(PT_LAVA), sim->elements[PT_LAVA].Temperature);
	EXPECT_FLOAT_EQ(DefaultElementTemperature(PT_WATR), sim->elements[PT_WATR].Temperature);
	EXPECT_FLOAT_EQ(DefaultElementTemperature(300), 273.15f);
}
}
