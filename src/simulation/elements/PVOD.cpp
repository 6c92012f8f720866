#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"
#include "simulation/private/PowerState.h"

Element_PVOD::Element_PVOD()
{
	Identifier = "DEFAULT_PT_PVOD";
	Name = "PVOD";
	Colour = 0x792020;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Powered VOID. When activated, destroys entering particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID;

	Element::Update = &Element_PVOD::Update;
	Element::Graphics = &Element_PVOD::Graphics;
}

int Element_PVOD::Update(UPDATE_FUNC_ARGS)
{
	// What it swallows while on is the move rule's business; here it only switches.
	TakeUpPower(sim, parts[i], x, y, PT_PVOD);
	return 0;
}

int Element_PVOD::Graphics(GRAPHICS_FUNC_ARGS)
{
	*colR += PowerGlow(cpart->life, 16);
	return 0;
}
