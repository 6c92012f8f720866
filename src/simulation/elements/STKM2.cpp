/*
 * Sets up a second figure that shares its stepping and drawing with Element_STKM. What sets it
 * apart in the simulation is the state handed over: sim->stickman2, with its own legs, commands
 * and element in hand.
 */
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

Element_STKM2::Element_STKM2()
{
	Identifier = "DEFAULT_PT_STKM2";
	Name = "STK2";
	Colour = 0x6464FF;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Second stickman. Don't kill him! Control with wasd.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 50, 309.75f, 0);

	Properties = PROP_NOCTYPEDRAW;

	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	Element::Update = &Element_STKM2::Update;
	Element::Graphics = &Element_STKM::Graphics;
}

int Element_STKM2::Update(UPDATE_FUNC_ARGS)
{
	// StepFigure reads the type from parts[i], so it needs no word of which figure this is.
	Element_STKM::StepFigure(&sim->stickman2, sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
	return 0;
}
