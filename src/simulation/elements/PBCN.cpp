#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/Clones.h"
#include "simulation/private/PowerState.h"

Element_PBCN::Element_PBCN()
{
	Identifier = "DEFAULT_PT_PBCN";
	Name = "PBCN";
	Colour = 0x3B1D0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Powered breakable clone.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 12, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	Element::Update = &Element_PBCN::Update;
	Element::Graphics = &Element_PBCN::Graphics;
}

int Element_PBCN::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// Broken loose, it drifts for a while and goes.
	// (A countdown a script set below 0 wraps round rather than overflowing.)
	if (DriftIfLoose(sim, self, self.tmp2, x, y) && !(self.tmp2 = int(unsigned(self.tmp2) - 1u)))
	{
		sim->RemoveParticle(i);
		return 1;
	}
	if (!HoldsClonableElement(sim, self))
		LearnCloneElementIf(sim, self, x, y, PoweredCloneMayLearn);
	if (ActsWhileOn(self.life))
	{
		HandPowerToNeighbours(sim, self, x, y, PT_PBCN);
		// Cloning follows the power it had before the hand-on.
		if (HoldsClonableElement(sim, self))
			ClonePowered(sim, i, x, y);
	}
	return 0;
}

int Element_PBCN::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int glow = PowerGlow(cpart->life, 10);
	*colR += glow;
	*colG += glow >> 1; // halved, rounded down
	return 0;
}
