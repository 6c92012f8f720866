#include "simulation/ElementClasses.h"
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Accelerators.h"
#include "simulation/private/Wavelengths.h"

Element_PHOT::Element_PHOT()
{
	Identifier = "DEFAULT_PT_PHOT";
	Name = "PHOT";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Photons. Refracts through glass, scattered by quartz, and color-changed by different elements. Ignites flammable materials.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 1195.15f, 251);

	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_PHOT::Update;
	Element::Graphics = &Element_PHOT::Graphics;
}

namespace
{
// A photon striking ISOZ or ISZS at (nx, ny) sets it off as a new photon of its own,
// slower from ISOZ; the striking one loses a tenth of its speed and the air around it is
// drawn down.
void StrikeIsotope(Simulation *sim, ParticleRecord &self, int n, int nx, int ny, int x, int y, int topSpeed)
{
	RandomGenerator &random = SharedRandom();
	self.vx *= 0.9f;
	self.vy *= 0.9f;
	if (sim->CreateParticle(n, nx, ny, PT_PHOT, -1) >= 0)
	{
		const float angle = float(random.InRange(0, 359)) * 0.01745328f;
		const float speed = float(random.InRange(128, topSpeed)) * 0.007874016f;
		sim->parts[n].vx = speed * std::cos(angle);
		sim->parts[n].vy = speed * std::sin(angle);
	}
	CellPressure(sim, x, y) -= 15.0f;
}

// Quartz scatters light in a random direction and splits white light into a band of five
// neighbouring wavelengths.
void Scatter(ParticleRecord &self)
{
	RandomGenerator &random = SharedRandom();
	const float angle = float(random.InRange(0, 359)) * 0.01745328f;
	self.vx = 3.0f * std::cos(angle);
	self.vy = 3.0f * std::sin(angle);
	if (self.ctype == FULL_WAVELENGTHS)
		self.ctype = 31 << random.InRange(0, 25);
	if (self.life)
		self.life = SaturatingAdd(self.life, 1);
}

// BGLA turns light by up to a twentieth of a radian either way.
void Bend(ParticleRecord &self)
{
	const float a = float(SharedRandom().InRange(-50, 50)) * 0.001f;
	const float vx = self.vx * std::cos(a) + self.vy * std::sin(a);
	const float vy = self.vy * std::cos(a) - self.vx * std::sin(a);
	self.vx = vx;
	self.vy = vy;
}

// A jitter filter (FILT of mode 9) shakes the light passing it.
constexpr int JITTER_FILTER = 9;

void Jitter(ParticleRecord &self)
{
	RandomGenerator &random = SharedRandom();
	self.vx += float(random.InRange(-500, 500)) * 0.001f;
	self.vy += float(random.InRange(-500, 500)) * 0.001f;
}
}

int Element_PHOT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!(self.ctype & FULL_WAVELENGTHS))
	{
		sim->RemoveParticle(i);
		return 1;
	}
	if (self.temp > 506.0f && SharedRandom().Trial(1, 10))
		Element_FIRE::Update(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);

	// The block with its centre: at the centre is what the photon passes through.
	ScanBlockWithCentre(x, y, [&](int rx, int ry) {
		const unsigned r = pmap[y + ry][x + rx];
		if (!r)
			return;
		const bool centre = !rx && !ry;
		ParticleRecord &n = parts[ID(r)];
		switch (TYP(r))
		{
		case PT_ISOZ:
		case PT_ISZS:
			if (SharedRandom().Trial(1, 400))
				StrikeIsotope(sim, self, ID(r), x + rx, y + ry, x, y, TYP(r) == PT_ISOZ ? 255 : 355);
			break;
		case PT_QRTZ:
		case PT_PQRT:
			if (centre)
				Scatter(self);
			break;
		case PT_BGLA:
			if (centre)
				Bend(self);
			break;
		case PT_FILT:
			if (n.tmp == JITTER_FILTER)
				Jitter(self);
			break;
		default:
			break;
		}
	});

	const unsigned r = pmap[y][x];
	if (r)
		ApplyAcceleratorContact(sim, i, x, y, TYP(r), parts[ID(r)]);
	return 0;
}

int Element_PHOT::Graphics(GRAPHICS_FUNC_ARGS)
{
	PaintWavelengthColour(cpart->ctype, colR, colG, colB);
	*fireA = 100;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode &= ~PMODE_FLAT;
	*pixelMode |= PMODE_ADD | NO_DECO | FIRE_ADD;
	// Decorated light shows its decoration.
	if (cpart->flags & FLAG_PHOTDECO)
		*pixelMode &= ~NO_DECO;
	return 0;
}
