#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/FreshSpark.h"

Element_ASPR::Element_ASPR()
{
	Identifier = "DEFAULT_PT_ASPR";
	Name = "ASPR";
	Colour = 0x908080;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Subframe spark.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 1.0f, -0.1f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 40, 295.15f, 0);
	PhotonReflectWavelengths = 0x00000000;

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	BlocksAir = true;
	GammaAbsorption = 1000.0f;

	Element::Update = &Element_ASPR::Update;
}

int Element_ASPR::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.tmp2)
		return 0;
	// A spark within the same frame, written straight into the record: the position map
	// shows the ASPR until its next rebuild. When the spark has run down it turns back into
	// its ctype, and sparks again.
	self.ctype = PT_ASPR;
	self.type = PT_SPRK;
	self.life = FRESH_SPARK_LIFE;
	return 0;
}
