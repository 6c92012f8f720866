#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_VIRS::Element_VIRS()
{
	Identifier = "DEFAULT_PT_VIRS";
	Name = "VIRS";
	Colour = 0xFE11F6;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Virus. Turns everything it touches into virus.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 31, 345.15f, 251);

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_DEADLY;

	LowTemperature = 305.0f;
	LowTemperatureTransition = PT_VRSS;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_VRSG;

	Element::Update = &Element_VIRS::Update;
	Element::Graphics = &Element_VIRS::Graphics;
}

namespace
{
constexpr bool IsVirus(int t)
{
	return t == PT_VIRS || t == PT_VRSS || t == PT_VRSG;
}

// The state a particle takes when infected, by its temperature, as the virus's own
// transitions would give it.
int InfectedState(float temp)
{
	if (temp < 305.0f)
		return PT_VRSS;
	if (temp > 673.0f)
		return PT_VRSG;
	return PT_VIRS;
}

// The cure soap starts: ten steps, each taken on an even draw.
constexpr float SOAP_CURE = 10.0f;
}

int Element_VIRS::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	int r = random.NextInt31();

	if (self.pavg0 != 0.0f)
	{
		if (!(r & 1))
			self.pavg0 -= 1.0f;
		if (self.pavg0 != 0.0f)
			return 0;
		// Cured: back to what it was. A virus made as such, or one whose memory names no
		// element (set by hand), has nothing to go back to.
		if (!IsElementNumber(self.tmp2) || sim->ChangeType(i, x, y, self.tmp2))
		{
			if (self.type)
				sim->RemoveParticle(i);
			return 1;
		}
		self.tmp2 = 0;
		self.pavg0 = 0.0f;
		self.pavg1 = 0.0f;
		return 0;
	}

	if (self.pavg1 != 0.0f)
	{
		if (!(r & 7))
		{
			const float left = self.pavg1;
			self.pavg1 -= 1.0f;
			if (left <= 1.0f)
			{
				sim->RemoveParticle(i);
				return 1;
			}
		}
		r >>= 3;
	}

	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			if (!rx && !ry)
			{
				r = random.NextInt31();
				continue;
			}
			const int nx = x + rx;
			const int ny = y + ry;
			const unsigned v = pmap[ny][nx];
			if (!v)
				continue;
			const int t = TYP(v);
			ParticleRecord &n = parts[ID(v)];
			if (IsVirus(t) && n.pavg0 != 0.0f)
			{
				// The cure spreads, a little later each step outward.
				self.pavg0 = n.pavg0 + ((r & 3) ? 2.0f : 1.0f);
				return 0;
			}
			if (t == PT_SOAP)
			{
				self.pavg0 += SOAP_CURE;
				if (!(r & 3))
					sim->RemoveParticle(ID(v));
				return 0;
			}
			if (t == PT_PLSM)
			{
				if (surroundSpace && random.Trial(SaturateToInt(10.0f + CellPressure(sim, nx, ny)), 100))
				{
					sim->CreateParticle(i, x, y, PT_PLSM, -1);
					return 1;
				}
				continue;
			}
			if (t != PT_DMND && !IsVirus(t))
			{
				if (!(r & 7))
				{
					n.pavg0 = 0.0f;
					n.tmp2 = t;
					n.pavg1 = self.pavg1 != 0.0f ? self.pavg1 + 1.0f : 0.0f;
					sim->ChangeType(ID(v), nx, ny, InfectedState(n.temp));
				}
				r >>= 3;
				continue;
			}
			// A proton passing beside it makes it immortal.
			if (TYP(sim->photons[ny][nx]) == PT_PROT)
				self.pavg1 = 0.0f;
		}
	}
	return 0;
}

int Element_VIRS::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode |= NO_DECO | PMODE_BLUR;
	return 1;
}
