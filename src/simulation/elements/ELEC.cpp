#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Occupant.h"

Element_ELEC::Element_ELEC()
{
	Identifier = "DEFAULT_PT_ELEC";
	Name = "ELEC";
	Colour = 0xDFEFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Electrons. Sparks electronics, reacts with NEUT and WATR.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 495.15f, 251);

	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_ELEC::Update;
	Element::Graphics = &Element_ELEC::Graphics;
}

namespace
{
// Noble gas this hot is already ionised: electrons pass it by.
constexpr float NOBLE_GAS_IONISED = 2273.15f;
constexpr int DEUTERIUM_MOST = 6000;
constexpr int EXOTIC_CHARGE = 5;
constexpr int EXOTIC_CHARGED_LIFE = 1000;

constexpr bool IsWaterKind(int t)
{
	return t == PT_WATR || t == PT_DSTW || t == PT_SLTW || t == PT_CBNW;
}

// The glass stays; embers fly from each free pixel around it.
void ShatterGlass(Simulation &sim, int gx, int gy, float electronTemp)
{
	RandomGenerator &random = SharedRandom();
	ScanBlockWithCentre(gx, gy, [&](int rx, int ry) {
		const int j = sim.CreateParticle(-1, gx + rx, gy + ry, PT_EMBR, -1);
		if (j == -1)
			return;
		ParticleRecord &ember = sim.parts[j];
		ember.tmp = 0;
		ember.life = 50;
		ember.temp = electronTemp * 0.8f;
		ember.vx = float(random.InRange(-10, 10));
		ember.vy = float(random.InRange(-10, 10));
	});
}

enum class Hit
{
	Absorbed, // the electron is used up
	PassedBy
};

Hit Touch(Simulation &sim, const ParticleRecord &electron, unsigned r, int px, int py)
{
	const int t = TYP(r);
	const int n = ID(r);
	ParticleRecord &other = sim.parts[n];
	switch (t)
	{
	case PT_GLAS:
		ShatterGlass(sim, px, py, electron.temp);
		return Hit::Absorbed;
	case PT_PROT:
		if (other.tmp2 & 1)
			return Hit::PassedBy;
		[[fallthrough]];
	case PT_NEUT:
		if (!sim.ChangeType(n, px, py, PT_H2))
		{
			other.life = 0;
			other.ctype = 0;
		}
		return Hit::Absorbed;
	case PT_DEUT:
		if (other.life < DEUTERIUM_MOST)
			other.life++;
		other.temp = 0.0f;
		return Hit::Absorbed;
	case PT_LCRY:
		other.tmp2 = SharedRandom().InRange(5, 9);
		return Hit::PassedBy;
	case PT_EXOT:
		other.tmp2 = SaturatingAdd(other.tmp2, EXOTIC_CHARGE);
		other.life = EXOTIC_CHARGED_LIFE;
		return Hit::PassedBy;
	}
	if (IsWaterKind(t))
	{
		// Split into oxygen one time in three, else hydrogen.
		sim.CreateParticle(n, px, py, SharedRandom().Trial(1, 3) ? PT_O2 : PT_H2, -1);
		return Hit::Absorbed;
	}
	if ((sim.elements[t].Properties & PROP_CONDUCTS) && !(t == PT_NBLE && electron.temp >= NOBLE_GAS_IONISED))
	{
		sim.CreateParticle(-1, px, py, PT_SPRK, -1);
		return Hit::Absorbed;
	}
	return Hit::PassedBy;
}
}

int Element_ELEC::Update(UPDATE_FUNC_ARGS)
{
	// The electron's own pixel counts too: it may lie on what it hits.
	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			const unsigned r = OccupantAt(*sim, x + rx, y + ry);
			if (!r || Touch(*sim, parts[i], r, x + rx, y + ry) == Hit::PassedBy)
				continue;
			sim->RemoveParticle(i);
			return 1;
		}
	}
	return 0;
}

int Element_ELEC::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 70;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode |= FIRE_ADD;
	return 0;
}
