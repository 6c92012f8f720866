#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_DLAY::Element_DLAY()
{
	Identifier = "DEFAULT_PT_DLAY";
	Name = "DLAY";
	Colour = 0x753590;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Conducts with temperature-dependent delay. (use HEAT/COOL).";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 277.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_DLAY::Update;
	Element::Graphics = &Element_DLAY::Graphics;
}

namespace
{
// Below this the delay would be under one frame; the update holds the DLAY here.
constexpr float COLDEST = 274.15f;

// The delay in frames: the Celsius temperature, rounded. A temperature a script set past
// any delay saturates; NaN gives none.
int DelayOf(float temp)
{
	const double d = double(temp) - 272.65;
	if (!(d == d))
		return 0;
	return int(std::clamp(d, -2147483648.0, 2147483647.0));
}
}

int Element_DLAY::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int oldLife = self.life;
	if (self.life > 0)
		self.life--;
	if (self.temp <= COLDEST)
		self.temp = COLDEST;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		const int n = ID(r);
		if (sim->MidpointType(n, i, PT_INSL) == PT_INSL)
			return true;
		ParticleRecord &other = parts[n];
		switch (TYP(r))
		{
		case PT_SPRK:
			if (!self.life && other.life >= 1 && other.life <= 3 && other.ctype == PT_PSCN)
				self.life = DelayOf(self.temp);
			break;
		case PT_DLAY:
			if (!self.life && other.life)
				self.life = SaturatingAdd(other.life, n > i ? -1 : 0);
			else if (self.life && !other.life)
				other.life = SaturatingAdd(self.life, n > i ? 1 : 0);
			break;
		case PT_NSCN:
			if (oldLife == 1)
				sim->CreateParticle(-1, x + rx, y + ry, PT_SPRK, -1);
			break;
		}
		return true;
	});
	return 0;
}

int Element_DLAY::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *, int *, int *colR, int *colG,
	int *colB, int *, int *, int *, int *)
{
	// Brighter by the share of the delay left. Near 273.15 K the divisor all but vanishes:
	// ShadeOffset holds the quotient to a range any colour clamps alike and makes NaN 0.
	AddToChannels(ShadeOffset(double(cpart->life) / (double(cpart->temp) - 273.15) * 100.0), colR, colG, colB);
	return 0;
}
