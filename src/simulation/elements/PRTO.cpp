#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"
#include "simulation/private/PortalOrbits.h"
#include "simulation/private/TemperatureChannel.h"

Element_PRTO::Element_PRTO()
{
	Identifier = "DEFAULT_PT_PRTO";
	Name = "PRTO";
	Colour = 0x0020EB;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Portal OUT. Particles come out here. Also has temperature dependent channels. (same as WIFI)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.005f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_PRTO::Update;
	Element::Graphics = &Element_PRTO::Graphics;
}

namespace
{
// A spark that went in sparks whatever conducts around the exit.
void SparkAround(Simulation *sim, int x, int y)
{
	constexpr int offsets[8][2] = { { 1, 0 }, { 1, 1 }, { 1, -1 }, { 0, -1 }, { 0, 1 }, { -1, 1 }, { -1, 0 },
		{ -1, -1 } };
	for (const auto &offset : offsets)
		sim->CreateParticle(-1, x + offset[0], y + offset[1], PT_SPRK, -1);
}

// The fighter record a stored FIGH names by the low byte of its tmp; null when that
// number names none of the records.
StickmanState *StoredFighter(Simulation *sim, const ParticleRecord &stored)
{
	const int number = stored.tmp & 0xFF;
	return number < MAX_FIGHTERS ? &sim->fighters[number] : nullptr;
}

// While a figure is stored its record stays claimed, so that no second one is made; it
// is handed back for the figure's own creation at the exit.
struct FigureClaim
{
	StickmanState *record = nullptr;
	bool counted = false;

	FigureClaim(Simulation *sim, const ParticleRecord &stored)
	{
		if (stored.type == PT_STKM)
			record = &sim->stickman1;
		else if (stored.type == PT_STKM2)
			record = &sim->stickman2;
		else if (stored.type == PT_FIGH)
		{
			record = StoredFighter(sim, stored);
			if (sim->fighterCount > 0)
			{
				sim->fighterCount--;
				counted = true;
			}
		}
		if (record)
			record->present = 0;
	}

	void Keep(Simulation *sim)
	{
		if (record)
			record->present = 1;
		if (counted)
			sim->fighterCount++;
	}
};

// Lets the stored particle out at the free pixel (nx, ny); false when it could not be
// made there, and then it stays stored.
bool LetOut(Simulation *sim, ParticleRecord &stored, int nx, int ny)
{
	FigureClaim claim(sim, stored);
	const int n = sim->CreateParticle(-1, nx, ny, stored.type, -1);
	if (n < 0)
	{
		claim.Keep(sim);
		return false;
	}
	ParticleRecord &made = sim->parts[n];
	int fighterNumber = made.tmp;
	if (made.type == PT_FIGH && claim.record)
	{
		// The fighter keeps its number: the record creation took goes back.
		sim->fighters[fighterNumber].present = 0;
		claim.record->present = 1;
		fighterNumber = int(claim.record - sim->fighters);
	}
	const float vx = made.vx;
	const float vy = made.vy;
	made = stored;
	if (stored.vx == 0.0f && stored.vy == 0.0f)
	{
		made.vx = vx;
		made.vy = vy;
	}
	made.x = float(nx);
	made.y = float(ny);
	if (made.type == PT_FIGH)
		made.tmp = fighterNumber;
	stored = ParticleRecord{};
	return true;
}
}

int Element_PRTO::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	PortalStore::Channel &store = sim->portalStore[TuneToChannel(self)];
	RandomGenerator &random = SharedRandom();
	bool active = false;
	for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
	{
		const int nx = x + sim->portalDx[k];
		const int ny = y + sim->portalDy[k];
		if (pmap[ny][nx])
			continue;
		active = true;
		for (int j = 0; j < PORTAL_SLOTS; ++j)
		{
			// What went in on the opposite side, or on one beside it, comes out here.
			const int side = (k + 4 + random.InRange(-1, 1)) % PORTAL_DIRECTIONS;
			ParticleRecord &stored = store[side][j];
			if (!stored.type)
				continue;
			if (stored.type == PT_SPRK)
			{
				SparkAround(sim, x, y);
				stored = ParticleRecord{};
				break;
			}
			if (LetOut(sim, stored, nx, ny))
				break;
		}
	}

	if (!active)
	{
		StopOrbits(self);
		return 0;
	}
	// The dots fly outwards and start again at the centre at a new angle.
	AnimateOrbits(self, random, [&random](int &distance, int &angle) {
		if (distance <= 253)
		{
			distance += 16;
			if (distance <= 254)
			{
				angle = (angle + 1) % 255;
				return;
			}
		}
		distance = 0;
		angle = random.InRange(0, 254);
	});
	return 0;
}

int Element_PRTO::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 8;
	*fireR = 0;
	*fireG = 0;
	*fireB = 255;
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_ADD | EFFECT_GRAVOUT | EFFECT_DBGLINES;
	return 1;
}
