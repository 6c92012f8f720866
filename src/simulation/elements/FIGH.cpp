#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/StickmanState.h"

Element_FIGH::Element_FIGH()
{
	Identifier = "DEFAULT_PT_FIGH";
	Name = "FIGH";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Fighter. Tries to kill stickmen. You must first give it an element to kill him with.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 50, 309.75f, 0);

	Properties = PROP_NOCTYPEDRAW;

	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	Graphics = &Element_STKM::Graphics;

	Element::Update = &Element_FIGH::Update;
}

namespace
{
// Within this squared distance of its target a fighter stops choosing a way and fights.
constexpr double CLOSE = 600.0;

// What a fighter throws at a figure close by only when it can hurt: lightning, neutrons,
// what kills or irradiates, and what is very cold or hot.
bool HurtsUpClose(const Simulation &sim, int element)
{
	if (element == PT_LIGH || element == PT_NEUT)
		return true;
	if (!IsElementNumber(element))
		return false;
	const Element &record = sim.elements[element];
	return (record.Properties & (PROP_DEADLY | PROP_RADIOACTIVE)) || record.Temperature <= 243.0f ||
		record.Temperature >= 323.0f;
}

// The figure the fighter hunts: the nearer player figure, STKM when both are as near.
const StickmanState *Quarry(const Simulation &sim, int x, int y)
{
	const StickmanState &first = sim.stickman1;
	const StickmanState &second = sim.stickman2;
	if (first.present && second.present)
	{
		auto distance = [x, y](const StickmanState &s) {
			const double dy = s.legs[3] - float(y);
			const double dx = s.legs[2] - float(x);
			return dy * dy + dx * dx;
		};
		return distance(second) < distance(first) ? &second : &first;
	}
	if (second.present)
		return &second;
	return first.present ? &first : nullptr;
}

class Footing
{
public:
	Footing(Simulation &sim, int i) : sim(sim), i(i)
	{
	}

	// Whether the fighter could step onto the pixel at (px, py), truncated.
	bool Free(float px, float py) const
	{
		return sim.TestMove(PT_FIGH, SaturateToInt(px), SaturateToInt(py), nullptr, i) != 0;
	}

private:
	Simulation &sim;
	int i;
};

// Walking toward the target, turning back at a pit ahead of the leading foot (the left
// foot is legs 4-7, the right foot legs 12-15), and jumping at what stands in the way.
unsigned char ChooseWay(const StickmanState &f, const Footing &footing, bool left)
{
	const float *leg = f.legs;
	unsigned char commands;
	if (f.rocketBoots)
		commands = left ? GO_LEFT : GO_RIGHT;
	else if (left)
		commands = footing.Free(leg[4] - 10, leg[5] + 6) && footing.Free(leg[4] - 10, leg[5] + 3) ? GO_RIGHT : GO_LEFT;
	else
		commands = footing.Free(leg[12] + 10, leg[13] + 6) && footing.Free(leg[12] + 10, leg[13] + 3) ? GO_LEFT : GO_RIGHT;
	if (f.rocketBoots)
		return commands;
	const bool openAhead = left
		? footing.Free(leg[4] - 4, leg[5] - 1) && footing.Free(leg[12] - 4, leg[13] - 1) &&
			!footing.Free(2 * leg[4] - leg[6], leg[5] + 5)
		: footing.Free(leg[12] + 4, leg[13] - 1) && footing.Free(leg[4] + 4, leg[5] - 1) &&
			!footing.Free(2 * leg[12] - leg[14], leg[13] + 5);
	if (!openAhead)
		commands |= GO_UP;
	return commands;
}
}

int Element_FIGH::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// A tmp a script moved off the records names none to free: the count stays.
	if (self.tmp < 0 || self.tmp >= MAX_FIGHTERS)
	{
		sim->RemoveParticle(i);
		return 1;
	}
	StickmanState *f = &sim->fighters[self.tmp];
	self.tmp2 = 0;
	if (const StickmanState *target = Quarry(*sim, x, y))
	{
		self.tmp2 = 1;
		const int tx = SaturateToInt(target->legs[2]);
		const int ty = SaturateToInt(target->legs[3]);
		const double dx = double(tx) - x;
		const double dy = double(ty) - y;
		if (dx * dx + dy * dy < CLOSE)
		{
			if (HurtsUpClose(*sim, f->element))
				f->commands |= USE_ELEMENT;
		}
		else
		{
			f->commands = ChooseWay(*f, Footing(*sim, i), tx < x);
			// With rocket boots it rises toward a target above it.
			if (f->rocketBoots && y > ty)
				f->commands |= GO_UP;
		}
	}
	else
	{
		f->commands = 0;
	}
	f->lastCommands = f->commands;
	return Element_STKM::StepFigure(f, sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
}
