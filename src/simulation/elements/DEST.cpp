/*
 * A falling bomb that picks one random pixel near it each frame and attacks what lies there.
 * Contact starts its life countdown, and every hit on a target it does not spare heats the bomb to
 * the maximum and adds pressure. An empty, spared or out-of-field pick ends the update with
 * nothing changed.
 */
#include <algorithm>
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_DEST::Element_DEST()
{
	Identifier = "DEFAULT_PT_DEST";
	Name = "DEST";
	Colour = 0xFF3311;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "More destructive Bomb, can break through virtually anything.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(-0.05f, 0.0f, 0.95f, 0.95f, -0.1f, 0.4f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 101, 295.15f, 150);

	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_DEST::Update;
	Element::Graphics = &Element_DEST::Graphics;
}

namespace
{
// How far a destroyer reaches for its one target of the frame.
constexpr int DEST_REACH = 2;

bool SparedByDestroyer(int t)
{
	return t == PT_DEST || t == PT_BCLN || t == PT_DMND || t == PT_CLNE || t == PT_PCLN || t == PT_PBCN;
}
}

int Element_DEST::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const int rx = random.InRange(-DEST_REACH, DEST_REACH);
	const int ry = random.InRange(-DEST_REACH, DEST_REACH);
	const int nx = x + rx;
	const int ny = y + ry;
	// This check must come before pmap is indexed, as the pick can fall outside the field.
	if (!InField(nx, ny))
		return 0;
	const unsigned r = pmap[ny][nx];
	const int t = TYP(r);
	if (!r || SparedByDestroyer(t))
		return 0;
	const int n = ID(r);
	// The first touch sets it raging.
	if (self.life < 1 || self.life > 37)
	{
		// Only a life of 1 to 37 counts as already raging; a draw of, say, 50 is drawn again if
		// another hit comes before it has fallen to 37.
		self.life = random.InRange(30, 59);
		CellPressure(sim, x, y) += 60.0f;
	}
	if (t == PT_PLUT || t == PT_DEUT)
	{
		CellPressure(sim, x, y) += 20.0f;
		if (random.Trial(1, 2))
		{
			if (sim->CreateParticle(n, nx, ny, PT_NEUT, -1) >= 0)
				parts[n].temp = MAX_TEMPERATURE;
			CellPressure(sim, x, y) += 10.0f;
			self.life -= 4;
		}
	}
	else if (t == PT_INSL)
	{
		sim->CreateParticle(n, nx, ny, PT_PLSM, -1);
	}
	else if (random.Trial(1, 3))
	{
		sim->RemoveParticle(n);
		// The type was saved in t before the removal, so its properties can still be read. The
		// cost stops at 1: a life of 10 less 12 for a solid gives 1, not -2.
		const int cost = (sim->elements[t].Properties & TYPE_SOLID) ? 12 : 4;
		self.life = std::max(self.life - cost, 1);
	}
	else if (sim->elements[t].HeatConduct)
	{
		parts[n].temp = MAX_TEMPERATURE;
	}
	self.temp = MAX_TEMPERATURE;
	// Added whether or not the target was destroyed, so a first hit on ordinary matter gives 60 +
	// 80 = 140.
	CellPressure(sim, x, y) += 80.0f;
	return 0;
}

int Element_DEST::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode |= cpart->life ? PMODE_LFLARE : PMODE_SPARK;
	return 0;
}
