#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/PackedHalves.h"
#include "simulation/private/Wavelengths.h"

Element_C5::Element_C5()
{
	Identifier = "DEFAULT_PT_C5";
	Name = "C-5";
	Colour = 0x2050E0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Cold explosive, set off by anything cold.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 88);

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	GammaAbsorption = 30.0f;

	Element::Update = &Element_C5::Update;
	Element::Graphics = &Element_C5::Graphics;
}

namespace
{
// Below this temperature a neighbour that conducts heat sets the explosive off.
constexpr float SETS_OFF_BELOW = 100.0f;
bool SetsOff(const Simulation *sim, int t, const ParticleRecord &n)
{
	if (t == PT_CFLM)
		return true;
	return t != PT_C5 && n.temp < SETS_OFF_BELOW && sim->elements[t].HeatConduct && (t != PT_HSWC || n.life == 10);
}

// The photon the explosive caught goes on as it came; its offset within the pixel is
// applied, and should a script have packed one beyond the pixel the map follows it.
void ReleasePhoton(Simulation *sim, const ParticleRecord &self, int x, int y)
{
	const int made = sim->CreateParticle(-3, x, y, PT_PHOT, -1);
	if (made < 0)
		return;
	ParticleRecord &photon = sim->parts[made];
	photon.ctype = self.ctype;
	photon.x += LowHalf(self.tmp2);
	photon.y += HighHalf(self.tmp2);
	photon.vx = LowHalf(self.tmp);
	photon.vy = HighHalf(self.tmp);
	photon.temp = self.temp;
	int px, py;
	const bool inField = PixelOf(photon, px, py);
	if (inField && px == x && py == y)
		return;
	if (sim->photons[y][x] == PMAP(made, PT_PHOT))
		sim->photons[y][x] = 0;
	if (inField)
		sim->photons[py][px] = PMAP(made, PT_PHOT);
	else
		sim->RemoveParticle(made);
}
}

int Element_C5::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		ParticleRecord &n = parts[ID(r)];
		if (SetsOff(sim, TYP(r), n) && random.Trial(1, 6))
		{
			sim->ChangeType(i, x, y, PT_CFLM);
			self.temp = 0.0f;
			n.temp = 0.0f;
			self.life = random.InRange(50, 199);
			sim->pressure[y / CELL][x / CELL] += 1.5f;
		}
		return true;
	});
	if (self.ctype && !self.life)
	{
		ReleasePhoton(sim, self, x, y);
		self.ctype = 0;
		self.tmp = 0;
		self.tmp2 = 0;
	}
	return 0;
}

int Element_C5::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (!cpart->ctype)
		return 0;
	PaintWavelengthColour(cpart->ctype, colR, colG, colB);
	*fireA = 100;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode = (*pixelMode & ~PMODE_FLAT) | PMODE_ADD | NO_DECO | FIRE_ADD;
	return 0;
}
