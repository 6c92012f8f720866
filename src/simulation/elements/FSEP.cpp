#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FuseBurning.h"

Element_FSEP::Element_FSEP()
{
	Identifier = "DEFAULT_PT_FSEP";
	Name = "FSEP";
	Colour = 0x63AD5F;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Fuse Powder. Burns slowly like FUSE.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 30, 295.15f, 70);

	Properties = TYPE_PART | PROP_NEUTPASS;

	GammaAbsorption = 30.0f;

	Element::Update = &Element_FSEP::Update;
}

namespace
{
constexpr float IGNITION_TEMPERATURE = 673.15f;
}

int Element_FSEP::Update(UPDATE_FUNC_ARGS)
{
	switch (BurnFuse(*sim, i, x, y, 10))
	{
	case FuseState::Spent:
		return 1;
	case FuseState::Burning:
		return 0;
	case FuseState::Intact:
		break;
	}
	ParticleRecord &self = parts[i];
	// A hot grain needs something beside it to catch.
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		if ((TYP(r) == PT_SPRK || self.temp >= IGNITION_TEMPERATURE) && self.life > FUSE_INTACT &&
			SharedRandom().Trial(1, 15))
			self.life = FUSE_IGNITED;
		return true;
	});
	return 0;
}
