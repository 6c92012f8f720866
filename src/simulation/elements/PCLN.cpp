/*
 * A solid that learns an element from its surroundings and clones it while powered. Update settles
 * power first, then learning, then cloning; Graphics reads the same life field for its glow.
 */
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/Clones.h"
#include "simulation/private/PowerState.h"

Element_PCLN::Element_PCLN()
{
	Identifier = "DEFAULT_PT_PCLN";
	Name = "PCLN";
	Colour = 0x3B3B0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Powered clone. When activated, duplicates any particles it touches.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	Element::Update = &Element_PCLN::Update;
	Element::Graphics = &Element_PCLN::Graphics;
}

int Element_PCLN::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	TakeUpPower(sim, self, x, y, PT_PCLN);
	if (!HoldsClonableElement(sim, self))
		LearnCloneElementIf(sim, self, x, y, PoweredCloneMayLearn);
	// Tested again because the step above may just have learned an element, which can then be
	// cloned in this same update. Any life other than exactly POWER_ON clones nothing.
	if (HoldsClonableElement(sim, self) && self.life == POWER_ON)
		ClonePowered(sim, i, x, y);
	return 0;
}

int Element_PCLN::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Equal red and green keep the tint yellow.
	const int glow = PowerGlow(cpart->life, 10);
	*colR += glow;
	*colG += glow;
	return 0;
}
