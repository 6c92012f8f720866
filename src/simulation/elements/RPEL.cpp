#include "simulation/ElementClasses.h"
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"
#include "simulation/private/Occupant.h"

Element_RPEL::Element_RPEL()
{
	Identifier = "DEFAULT_PT_RPEL";
	Name = "RPEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Repels or attracts particles based on its temperature.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 293.15f, 0);

	Properties = TYPE_SOLID | PROP_DRAWONCTYPE;

	Element::Update = &Element_RPEL::Update;
}

namespace
{
// Warmer than this it pushes, colder it pulls.
constexpr double NEUTRAL_TEMPERATURE = 273.15;
constexpr int REACH = 10;
constexpr int TRIES = 11;
}

int Element_RPEL::Update(UPDATE_FUNC_ARGS)
{
	const ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const double push = (double(self.temp) - NEUTRAL_TEMPERATURE) * 0.1;
	for (int k = 0; k < TRIES; ++k)
	{
		const int rx = random.InRange(-REACH, REACH);
		const int ry = random.InRange(-REACH, REACH);
		if ((!rx && !ry) || !InField(x + rx, y + ry))
			continue;
		// Solids stand firm; energy particles are moved too.
		const unsigned r = OccupantAt(*sim, x + rx, y + ry);
		if (!r || (sim->elements[TYP(r)].Properties & TYPE_SOLID))
			continue;
		if (self.ctype && self.ctype != TYP(r))
			continue;
		ParticleRecord &target = parts[ID(r)];
		target.vx = float(double(target.vx) + push * SignOf(float(rx)));
		target.vy = float(double(target.vy) + push * SignOf(float(ry)));
	}
	return 0;
}
