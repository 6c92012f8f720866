#include <algorithm>
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/private/ShadeOffset.h"

Element_LCRY::Element_LCRY()
{
	Identifier = "DEFAULT_PT_LCRY";
	Name = "LCRY";
	Colour = 0x505050;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID;

	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_BGLA;

	PlasmaTemperature = 9999.0f;

	Element::Update = &Element_LCRY::Update;
	Element::Graphics = &Element_LCRY::Graphics;
}

namespace
{
// The states of a crystal, kept in tmp.
constexpr int LCRY_OFF = 0;
constexpr int LCRY_TURNING_OFF = 1;
constexpr int LCRY_TURNING_ON = 2;
constexpr int LCRY_ON = 3;
constexpr int LCRY_FULL = 10;
constexpr int LCRY_STEP = 2;

// Crystal beside this one in state from goes to state to: the switching spreads.
void PassOn(const PositionMap *pmap, ParticleRecord *parts, int x, int y, int from, int to)
{
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		if (TYP(r) == PT_LCRY && parts[ID(r)].tmp == from)
			parts[ID(r)].tmp = to;
		return true;
	});
}
}

int Element_LCRY::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	switch (self.tmp)
	{
	case LCRY_TURNING_OFF:
		if (self.life <= 0)
			self.tmp = LCRY_OFF;
		else
		{
			self.life = std::max(self.life - LCRY_STEP, 0);
			self.tmp2 = self.life;
		}
		[[fallthrough]];
	case LCRY_OFF:
		PassOn(pmap, parts, x, y, LCRY_ON, LCRY_TURNING_OFF);
		return 0;
	case LCRY_TURNING_ON:
		if (self.life >= LCRY_FULL)
			self.tmp = LCRY_ON;
		else
		{
			self.life = std::min(self.life + LCRY_STEP, LCRY_FULL);
			self.tmp2 = self.life;
		}
		[[fallthrough]];
	case LCRY_ON:
		PassOn(pmap, parts, x, y, LCRY_OFF, LCRY_TURNING_ON);
		return 0;
	default:
		// A state no switching makes (a script's): the crystal starts again, dark.
		self.tmp = LCRY_OFF;
		self.life = 0;
		return 0;
	}
}

int Element_LCRY::Graphics(GRAPHICS_FUNC_ARGS)
{
	const RendererHooks *hooks = HooksOf(ren);
	const unsigned deco = cpart->dcolour;
	const int red = (deco >> 16) & 0xFF, green = (deco >> 8) & 0xFF, blue = deco & 0xFF;
	bool decorated = hooks && hooks->decorationsOn && (deco >> 24);
	if (decorated && hooks->decoBlackOnly)
		decorated = deco >= 0xFA000000u && red <= 5 && green <= 5 && blue <= 5;
	// Held first: a script may set any brightness.
	const int shown = ShadeOffset(cpart->tmp2, 0, 1);
	if (decorated)
	{
		// Dimmer the less it is lit; the divisor is at least 1 for any held brightness.
		const int divisor = shown <= 9 ? LCRY_FULL - shown : 1;
		*colR = red / divisor;
		*colG = green / divisor;
		*colB = blue / divisor;
	}
	else
	{
		const int grey = 80 + 10 * std::min(shown, LCRY_FULL);
		*colR = grey;
		*colG = grey;
		*colB = grey;
	}
	*pixelMode |= NO_DECO;
	return 0;
}
