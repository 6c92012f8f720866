#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_COAL::Element_COAL()
{
	Identifier = "DEFAULT_PT_COAL";
	Name = "COAL";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Coal, Burns very slowly. Gets red when hot.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 100, 295.15f, 200);
	PhotonReflectWavelengths = 0x00000000;

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	VapourTemperature = 4600.0f;
	// Any target but NO_TRANSITION switches vaporising on; the result is always GASEOUS.
	VapourTransition = PT_LAVA;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;
	NeutronSlowdown = 0.99f;

	Element::Update = &Element_COAL::Update;
	Element::Graphics = &Element_COAL::Graphics;
}

// COAL and BCOL: burning slowly once lit, COAL crumbling under pressure, both keeping the
// hottest temperature they reached.
int Element_COAL::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.life <= 0)
	{
		sim->CreateParticle(i, x, y, PT_FIRE, -1);
		return 1;
	}
	if (self.life < 100 && self.temp > 723.15f)
	{
		self.life--;
		RandomGenerator &random = SharedRandom();
		const int dy = random.InRange(-1, 1);
		const int dx = random.InRange(-1, 1);
		sim->CreateParticle(-1, x + dx, y + dy, PT_FIRE, -1);
	}
	if (self.type == PT_COAL)
	{
		// Once started, the crumbling goes on when the pressure falls again.
		if (sim->pressure[y / CELL][x / CELL] > 4.3f && self.tmp > 40)
			self.tmp = 39;
		else if (self.tmp > 0 && self.tmp < 40)
			self.tmp--;
		else if (self.tmp <= 0)
		{
			sim->CreateParticle(i, x, y, PT_BCOL, -1);
			return 1;
		}
	}
	if (self.temp > float(self.tmp2))
		self.tmp2 = SaturateToInt(self.temp);
	return 0;
}

int Element_COAL::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *, int *, int *colR, int *colG,
	int *colB, int *, int *, int *, int *)
{
	// Grey rising with the hottest temperature reached; any tmp2 keeps this within int.
	int q = int((float(cpart->tmp2) - 295.15f) * 0.33333334f + float(*colR));
	q = std::max(std::min(q, 170), *colG);
	*colR = q;
	*colG = q;
	*colB = q;
	const float temp = cpart->temp;
	if (temp > 395.15f)
	{
		// The glow follows the heat up to 595.15 K and stays there beyond.
		double dR = 214.93618424443196;
		double dG = 18.26864416365668;
		double dB = -22.157744159334268;
		if (temp <= 595.15f)
		{
			const double g = double(int(temp - 395.15f));
			dR = 226.0 * std::sin(0.006283 * g);
			dG = 34.0 * std::sin(0.02858765 * g + 3.14);
			dB = 64.0 * std::sin(0.01394826 * g + 3.14);
		}
		*colR = int(*colR + dR);
		*colG = int(*colG + dG);
		*colB = int(*colB + dB);
	}
	return 0;
}
