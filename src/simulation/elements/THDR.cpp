#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/IdleConductorSpark.h"

Element_THDR::Element_THDR()
{
	Identifier = "DEFAULT_PT_THDR";
	Name = "THDR";
	Colour = 0xFFFFA0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 0.3f, -0.99f, 0.6f, 0.62f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 9273.15f, 1);

	Properties = TYPE_PART;

	Element::Update = &Element_THDR::Update;
	Element::Graphics = &Element_THDR::Graphics;
}

namespace
{
// What a bolt passes by unharmed, and what it does not harm.
constexpr bool SparedByBolt(int t)
{
	return t == PT_FIRE || t == PT_CLNE || t == PT_SPRK || t == PT_DMND || t == PT_THDR;
}

// Water conducts, but a bolt does not spark it.
bool BoltSparks(const Simulation &sim, const ParticleRecord &n, int t)
{
	return IsIdleConductor(sim, n, t) && t != PT_WATR && t != PT_SLTW && n.ctype != PT_SPRK;
}
}

int Element_THDR::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	// The bolt goes after its first contact; the whole neighbourhood feels it first.
	bool spent = false;
	bool removed = false;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		const int n = ID(r);
		if (BoltSparks(*sim, parts[n], t))
		{
			SparkIdleConductor(*sim, n, x + rx, y + ry);
			spent = true;
		}
		else if (!SparedByBolt(t))
		{
			CellPressure(sim, x, y) += 100.0f;
			if (sim->legacyMode && random.Trial(1, 200))
			{
				const int life = random.InRange(120, 169);
				// Removed when fire is disabled: the slot is on the free list then.
				if (sim->ChangeType(i, x, y, PT_FIRE))
				{
					removed = true;
					return false;
				}
				self.life = life;
			}
			else
				spent = true;
		}
		return true;
	});
	if (removed)
		return 1;
	if (!spent)
		return 0;
	sim->RemoveParticle(i);
	return 1;
}

int Element_THDR::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 160;
	*fireR = 144;
	*fireG = 192;
	*fireB = 255;
	*pixelMode |= FIRE_ADD;
	return 1;
}
