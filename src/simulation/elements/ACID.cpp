#include <algorithm>
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/AmountSharing.h"
#include "simulation/private/Dissolving.h"

Element_ACID::Element_ACID()
{
	Identifier = "DEFAULT_PT_ACID";
	Name = "ACID";
	Colour = 0xED55FF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Dissolves almost everything.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(40, 0, 0, 0, 10, 295.15f, 34);
	PhotonReflectWavelengths = 0x1FE001FE;

	Properties = TYPE_LIQUID | PROP_DEADLY;

	GammaAbsorption = 15.0f;

	Element::Update = &Element_ACID::Update;
	Element::Graphics = &Element_ACID::Graphics;
}

namespace
{
// Explosives and reactive metals set the acid alight along with themselves.
bool BurnsWithAcid(int t)
{
	return t == PT_GUNP || t == PT_NITR || t == PT_PLEX || t == PT_RBDM || t == PT_LRBD;
}

// How long the flames of acid and explosive burn.
constexpr int ACID_FLAME_LIFE = 4;
}

int Element_ACID::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	bool removed = false;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		if (t == PT_ACID || t == PT_CAUS)
			return true;
		if (BurnsWithAcid(t))
		{
			if (sim->ChangeType(i, x, y, PT_FIRE))
			{
				removed = true;
				return false;
			}
			const bool neighbourBurns = !sim->ChangeType(ID(r), x + rx, y + ry, PT_FIRE);
			self.life = ACID_FLAME_LIFE;
			if (neighbourBurns)
				parts[ID(r)].life = ACID_FLAME_LIFE;
			return true;
		}
		if (t == PT_WTRV)
		{
			// Acid boiling with steam turns into caustic gas.
			if (random.Trial(1, 250))
			{
				if (sim->ChangeType(i, x, y, PT_CAUS))
				{
					removed = true;
					return false;
				}
				self.life = random.InRange(25, 74);
				sim->RemoveParticle(ID(r));
			}
			return true;
		}
		removed = CorrodeNeighbour(sim, i, r, WeaknessTest::BeforeTheChance);
		return !removed;
	});
	if (removed)
		return 1;
	for (int round = 0; round < 2; ++round)
		ShareLifeWithRandomNeighbour(sim, self, x, y, PT_ACID);
	return 0;
}

int Element_ACID::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Stronger acid glows brighter.
	const int s = int(std::clamp(3LL * cpart->life - 147, 1LL, 78LL));
	*colR += 4 * s;
	*colG += s;
	*colB += 2 * s;
	*pixelMode |= PMODE_BLUR;
	return 0;
}
