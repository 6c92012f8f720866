#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FuseBurning.h"

Element_FUSE::Element_FUSE()
{
	Identifier = "DEFAULT_PT_FUSE";
	Name = "FUSE";
	Colour = 0x0A5706;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Burns slowly. Ignites at somewhat high temperatures or with electricity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 100, 295.15f, 200);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	GammaAbsorption = 30.0f;

	Element::Update = &Element_FUSE::Update;
}

namespace
{
constexpr float CRUMBLING_PRESSURE = 2.7f;
constexpr float IGNITION_TEMPERATURE = 973.15f;
}

int Element_FUSE::Update(UPDATE_FUNC_ARGS)
{
	if (BurnFuse(*sim, i, x, y, 100) == FuseState::Spent)
		return 1;
	ParticleRecord &self = parts[i];
	// Pressure starts the crumbling timer in tmp, on the scale of the burn timer, and it
	// then runs down into powder.
	if (CellPressure(sim, x, y) > CRUMBLING_PRESSURE && self.tmp > FUSE_INTACT)
		self.tmp = FUSE_IGNITED;
	else if (self.tmp <= 0)
	{
		sim->CreateParticle(i, x, y, PT_FSEP, -1);
		return 1;
	}
	else if (self.tmp < FUSE_INTACT)
		self.tmp--;
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		if (TYP(r) == PT_SPRK || (self.temp >= IGNITION_TEMPERATURE && SharedRandom().Trial(1, 20)))
			IgniteFuse(self);
		return true;
	});
	return 0;
}
