#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"

Element_POLO::Element_POLO()
{
	Identifier = "DEFAULT_PT_POLO";
	Name = "POLO";
	Colour = 0x506030;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Polonium, highly radioactive. Decays into NEUT and heats up.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.01f, 0.99f, 0.95f, 0.0f, 0.4f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 0, 90, 388.15f, 251);
	PhotonReflectWavelengths = 0x000FF200;

	Properties = TYPE_PART | PROP_NEUTPASS | PROP_DEADLY | PROP_RADIOACTIVE | PROP_LIFE_DEC;

	HighTemperature = 526.95f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 1200.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 120.0f;

	Element::Update = &Element_POLO::Update;
	Element::Graphics = &Element_POLO::Graphics;
}

namespace
{
// Neutrons it may emit in all, the frames it rests after each, and the protons that make
// it plutonium.
constexpr int NEUTRON_SUPPLY = 5;
constexpr int REST_AFTER_EMISSION = 15;
constexpr int PROTONS_TO_PLUTONIUM = 10;
// The heat of its decay: what it emits (and what struck it) share a temperature this
// far towards 600 K.
constexpr float DECAY_HEAT = 600.0f;
constexpr float WARMS_TO = 388.15f;

int EmitNeutron(Simulation *sim, ParticleRecord &self, int x, int y)
{
	const int n = sim->CreateParticle(-3, x, y, PT_NEUT, -1);
	if (n >= 0)
	{
		self.life = REST_AFTER_EMISSION;
		self.tmp += 1;
	}
	return n;
}
}

int Element_POLO::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const unsigned struck = sim->photons[y][x];
	if (self.tmp < NEUTRON_SUPPLY && !self.life)
	{
		// One neutron on its own, then only where something strikes it.
		if (random.Trial(1, 10000) && !self.tmp)
		{
			const int n = EmitNeutron(sim, self, x, y);
			if (n >= 0)
				self.temp = parts[n].temp = (DECAY_HEAT + self.temp + parts[n].temp) * 0.5f;
		}
		if (struck && random.Trial(1, 100))
		{
			const int n = EmitNeutron(sim, self, x, y);
			if (n >= 0)
			{
				ParticleRecord &striker = parts[ID(struck)];
				const float shared = (DECAY_HEAT + self.temp + 2.0f * striker.temp) * 0.33333334f;
				self.temp = striker.temp = parts[n].temp = shared;
				parts[n].vx = striker.vx;
				parts[n].vy = striker.vy;
			}
		}
	}
	if (self.tmp2 >= PROTONS_TO_PLUTONIUM)
	{
		// Removed when plutonium is disabled: its slot is on the free list then.
		if (!sim->ChangeType(i, x, y, PT_PLUT))
			self.temp = (DECAY_HEAT + self.temp) * 0.5f;
		return 1;
	}
	if (TYP(struck) == PT_PROT)
	{
		self.tmp2 += 1;
		sim->RemoveParticle(ID(struck));
	}
	if (self.temp < WARMS_TO)
		self.temp += 0.2f;
	return 0;
}

int Element_POLO::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp >= NEUTRON_SUPPLY)
	{
		// Spent.
		*colR = 112;
		*colG = 112;
		*colB = 112;
	}
	else
		*pixelMode |= PMODE_GLOW;
	return 0;
}
