#include "simulation/ElementClasses.h"
#include <bit>
#include "core/MathHelpers.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_RFRG::Element_RFRG()
{
	Identifier = "DEFAULT_PT_RFRG";
	Name = "RFRG";
	Colour = 0x72D2D4;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Refrigerant. Heats up and liquefies under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.2f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 1.3f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 1, 295.15f, 3);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY;

	HighPressure = 2.0f;
	HighPressureTransition = PT_RFGL;

	GammaAbsorption = 20.0f;

	Element::Update = &Element_RFRG::Update;
}

int Element_RFRG::Update(UPDATE_FUNC_ARGS)
{
	// An ideal gas: the temperature follows the absolute pressure, taken as p + 257,
	// from the last update (kept in tmp as a float's bits) to this one. A tmp written by
	// a script may make the ratio anything; the clamp holds the result in range.
	ParticleRecord &self = parts[i];
	const float now = CellPressure(sim, x, y);
	const float before = std::bit_cast<float>(self.tmp);
	self.temp = ClampFloat(self.temp * ((now + 257.0f) / (before + 257.0f)), 0.0f, 99999.0f);
	self.tmp = std::bit_cast<int>(now);
	return 0;
}
