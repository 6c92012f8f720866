#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_WARP::Element_WARP()
{
	Identifier = "DEFAULT_PT_WARP";
	Name = "WARP";
	Colour = 0x101010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Displaces other elements.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.8f, 0.0f, 0.9f, 0.7f, -0.1f, 0.0f, 3.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 1, 295.15f, 100);

	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	Element::Update = &Element_WARP::Update;
	Element::Graphics = &Element_WARP::Graphics;
}

namespace
{
// Above this energy it heats, pushes the air and gives off electrons.
constexpr int ENERGETIC_ABOVE = 2000;
constexpr float ENERGETIC_TEMPERATURE = 10000.0f;
// Each exchange lengthens its life by this.
constexpr int LIFE_PER_EXCHANGE = 4;

// What it never trades places with: clones, diamond, the stick figures and itself.
constexpr bool StaysPut(int t)
{
	return t == PT_CLNE || t == PT_DMND || t == PT_STKM || t == PT_PCLN || t == PT_BCLN || t == PT_WARP ||
		t == PT_STKM2;
}
}

int Element_WARP::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	if (self.tmp2 > ENERGETIC_ABOVE)
	{
		self.temp = ENERGETIC_TEMPERATURE;
		CellPressure(sim, x, y) += float(self.tmp2 / 5000);
		if (random.Trial(1, 50))
			sim->CreateParticle(-3, x, y, PT_ELEC, -1);
	}
	for (int k = 0; k < 5; ++k)
	{
		const int dx = random.InRange(-1, 1);
		const int dy = random.InRange(-1, 1);
		const unsigned r = pmap[y + dy][x + dx];
		if ((!dx && !dy) || !r || StaysPut(TYP(r)))
			continue;
		// The two trade places; the one carried through is sent off at a random speed.
		ParticleRecord &other = parts[ID(r)];
		self.x = other.x;
		self.y = other.y;
		other.x = float(x);
		other.y = float(y);
		other.vx = float(random.InRange(-2, 1)) + 0.5f;
		other.vy = float(random.InRange(-2, 1));
		self.life = SaturatingAdd(self.life, LIFE_PER_EXCHANGE);
		pmap[y][x] = r;
		pmap[y + dy][x + dx] = PMAP(i, self.type);
		return 0;
	}
	return 0;
}

int Element_WARP::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Unseen: nothing of it is drawn in the ordinary colour modes.
	*colA = 0;
	*colR = 0;
	*colG = 0;
	*colB = 0;
	*pixelMode &= ~PMODE;
	return 0;
}
