#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"
#include "simulation/private/IdleConductorSpark.h"

Element_GOLD::Element_GOLD()
{
	Identifier = "DEFAULT_PT_GOLD";
	Name = "GOLD";
	Colour = 0xDCAD2C;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Corrosion resistant metal, will reverse corrosion of iron.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.04f, 0.94f, 0.95f, -0.1f, 0.5f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 0, 87, 295.15f, 251);
	PhotonReflectWavelengths = 0x3C038100;

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 1337.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 6.3f;
	BoilingHeat = 172.0f;
	StructuralStrength = 5.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 200.0f;

	Element::Update = &Element_GOLD::Update;
	Element::Graphics = &Element_GOLD::Graphics;
}

namespace
{
// How far gold reaches, along its row and column, to mend rust and to take up a spark.
constexpr int GOLD_REACH = 4;
constexpr int GOLD_MENDING_TRIES = 8;

bool IsSparkToRelay(const Simulation *sim, unsigned r)
{
	return TYP(r) == PT_SPRK && sim->parts[ID(r)].life >= 1 && sim->parts[ID(r)].life <= 3;
}
}

int Element_GOLD::Update(UPDATE_FUNC_ARGS)
{
	RandomGenerator &random = SharedRandom();
	for (int k = 0; k < GOLD_MENDING_TRIES; ++k)
	{
		const int r = random.NextInt31();
		const int rx = r % 9 - GOLD_REACH;
		const int ry = (r >> 4) % 9 - GOLD_REACH;
		// Only straight along the row or the column, never the gold's own pixel.
		if ((rx == 0) == (ry == 0))
			continue;
		const unsigned n = pmap[y + ry][x + rx];
		if (TYP(n) == PT_BMTL && parts[ID(n)].tmp)
		{
			parts[ID(n)].tmp = 0;
			sim->ChangeType(ID(n), x + rx, y + ry, PT_IRON);
		}
	}

	// Idle gold takes up a spark across a gap; a second spark in reach changes nothing more.
	if (!parts[i].life)
	{
		const int reach[4][2] = { { -GOLD_REACH, 0 }, { GOLD_REACH, 0 }, { 0, -GOLD_REACH }, { 0, GOLD_REACH } };
		for (const auto &d : reach)
			if (IsSparkToRelay(sim, pmap[y + d[1]][x + d[0]]))
			{
				if (!SparkIdleConductor(*sim, i, x, y))
					return 1;
				break;
			}
	}

	const unsigned energy = sim->photons[y][x];
	if (TYP(energy) == PT_NEUT && random.Trial(1, 7))
		sim->RemoveParticle(ID(energy));
	return 0;
}

int Element_GOLD::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The sparkle is the renderer's chance, so drawing never changes the frames.
	RendererHooks *hooks = HooksOf(ren);
	if (!hooks)
		return 0;
	const int r = hooks->random.NextInt31();
	*colR += r % 10 - 5;
	*colG += (r >> 4) % 10 - 5;
	*colB += (r >> 8) % 10 - 5;
	return 0;
}
