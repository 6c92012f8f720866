/*
 * Defines broken metal, a conducting powder that reacts with broken electronics when hot. Above a
 * threshold temperature, each adjacent PT_BREC particle gets a small random chance per update to
 * make thermite out of one of the two.
 */
#include <algorithm>
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_BRMT::Element_BRMT()
{
	Identifier = "DEFAULT_PT_BRMT";
	Name = "BRMT";
	Colour = 0x705060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Broken metal. Created when iron rusts or when metals break from pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 2, 2, 90, 295.15f, 211);

	Properties = TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 1273.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	VapourTemperature = 2743.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 75.0f;

	Element::Update = &Element_BRMT::Update;
}

namespace
{
// Broken metal and broken electronics make thermite only above this.
constexpr float THERMITE_TEMPERATURE = 523.15f;
}

int Element_BRMT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// Written this way the test also returns for a NaN temperature, which would otherwise reach
	// the conversion to int below.
	if (!(self.temp > THERMITE_TEMPERATURE))
		return 0;
	// The hotter, the rarer.
	const int odds = std::max(int((self.temp - THERMITE_TEMPERATURE) * 2.0f + 1000.0f), 2);
	// The odds start near 1 in 1000 at the threshold; 100 degrees above it they are 100 * 2 +
	// 1000, or 1 in 1200.
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (TYP(r) != PT_BREC || !random.Trial(1, unsigned(odds)))
			return true;
		if (random.Trial(1, 2))
			sim->CreateParticle(ID(r), x + rx, y + ry, PT_THRM, -1);
		else
			sim->CreateParticle(i, x, y, PT_THRM, -1);
		// Going on after a hit lets several neighbours react in one update.
		return true;
	});
	return 0;
}
