#include "simulation/ElementClasses.h"
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_TUNG::Element_TUNG()
{
	Identifier = "DEFAULT_PT_TUNG";
	Name = "TUNG";
	Colour = 0x505050;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Tungsten. Brittle metal with a very high melting point.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	// Its own code reads this as the melting point; the engine never applies it.
	HighTemperature = 3695.0f;

	VapourTemperature = 5828.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 18.4f;
	BoilingHeat = 480.0f;
	GammaAbsorption = 200.0f;

	Element::Update = &Element_TUNG::Update;
	Element::Graphics = &Element_TUNG::Graphics;
}

namespace
{
// Oxygen burns it only above this.
constexpr float BURNS_IN_OXYGEN_ABOVE = 2400.0f;
// A change of its cell's pressure by more than this in one frame breaks it.
constexpr float BREAKING_PRESSURE_JUMP = 5.0f;
// It glows over this range below its melting point.
constexpr double GLOW_RANGE = 1500.0;

bool TouchesOxygen(const PositionMap *pmap, int x, int y)
{
	return !ScanNeighbours(pmap, x, y, 1, [](int, int, unsigned r) { return TYP(r) != PT_O2; });
}
}

int Element_TUNG::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	// Its melting point is its record's, which a script may change.
	const float meltingPoint = sim->elements[PT_TUNG].HighTemperature;
	const bool burning = self.temp > BURNS_IN_OXYGEN_ABOVE && TouchesOxygen(pmap, x, y);
	const bool melting = self.temp > meltingPoint && random.Trial(1, 20);
	if (!burning && !melting)
	{
		self.pavg0 = self.pavg1;
		self.pavg1 = CellPressure(sim, x, y);
		const float jump = self.pavg1 - self.pavg0;
		if (!(jump > BREAKING_PRESSURE_JUMP || jump < -BREAKING_PRESSURE_JUMP))
			return 0;
		// Removed when broken metal is disabled: the slot is on the free list then.
		if (!sim->ChangeType(i, x, y, PT_BRMT))
			self.ctype = PT_TUNG;
		return 1;
	}
	if (random.Trial(1, 50))
	{
		// An outburst: it is thrown and, in oxygen, flares. It stays tungsten.
		CellPressure(sim, x, y) += 50.0f;
		if (burning)
			self.temp = ClampFloat(meltingPoint + float(random.InRange(200, 799)), 0.0f, 99999.0f);
		self.vx += float(random.InRange(-50, 50));
		self.vy += float(random.InRange(-50, 50));
		return 1;
	}
	if (random.Trial(1, 100))
	{
		if (!sim->ChangeType(i, x, y, PT_FIRE))
			self.life = random.InRange(0, 499);
	}
	else if (!sim->ChangeType(i, x, y, PT_LAVA))
		self.ctype = PT_TUNG;
	return 1;
}

int Element_TUNG::Graphics(GRAPHICS_FUNC_ARGS)
{
	const RendererHooks *hooks = HooksOf(ren);
	if (!hooks || !hooks->sim)
		throw std::logic_error("TUNG graphics: the renderer names no simulation");
	const double meltingPoint = hooks->sim->elements[PT_TUNG].HighTemperature;
	const double t = (double(cpart->temp) - (meltingPoint - GLOW_RANGE)) * (std::numbers::pi / GLOW_RANGE);
	// Cold metal does not glow, nor does a temperature that is not a number.
	if (!(t > 0.0))
		return 0;
	if (t > std::numbers::pi)
	{
		*fireR = 516;
		*fireG = 312;
		*fireB = 224;
	}
	else
	{
		const double f = std::sin(t - std::numbers::pi / 2.0) + 1.0;
		*fireR = int(258.0 * f);
		*fireG = int(156.0 * f);
		*fireB = int(112.0 * f);
	}
	*fireA = 30;
	*colR += *fireR;
	*colG += *fireG;
	*colB += *fireB;
	*pixelMode |= FIRE_ADD;
	return 0;
}
