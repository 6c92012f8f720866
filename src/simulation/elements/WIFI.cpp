#include "simulation/ElementClasses.h"
#include <cmath>
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/IdleConductorSpark.h"
#include "simulation/private/TemperatureChannel.h"

Element_WIFI::Element_WIFI()
{
	Identifier = "DEFAULT_PT_WIFI";
	Name = "WIFI";
	Colour = 0x40A060;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Wireless transmitter, transfers spark to any other wifi on the same temperature channel.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighPressure = 15.0f;
	HighPressureTransition = PT_BRMT;

	Element::Update = &Element_WIFI::Update;
	Element::Graphics = &Element_WIFI::Graphics;
}

int Element_WIFI::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int channel = ChannelOfTemperature(self.temp);
	self.tmp = channel;
	int(&link)[2] = sim->wireless[channel];
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		ParticleRecord &n = parts[ID(r)];
		if (link[0] && (t == PT_PSCN || t == PT_NSCN || t == PT_INWR) && !n.life)
			SparkIdleConductor(*sim, ID(r), x + rx, y + ry);
		// A spark sent by NSCN, or one nearly spent, is not passed on.
		else if (t == PT_SPRK && n.ctype != PT_NSCN && n.life > 2)
		{
			link[1] = 1;
			sim->wirelessActivity = 2;
		}
		return true;
	});
	return 0;
}

int Element_WIFI::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The colour follows the channel the temperature names, unclamped, so that links far
	// past the last channel still look apart.
	const float q = float(SaturateToInt((cpart->temp - 73.15f) * 0.01f + 1.0f)) * 0.0628f;
	*colR = int(std::sin(double(q)) * 127.0 + 128.0);
	*colG = int(std::sin(double(q + 2.0f)) * 127.0 + 128.0);
	*colB = int(std::sin(double(q + 4.0f)) * 127.0 + 128.0);
	*pixelMode |= EFFECT_DBGLINES;
	return 0;
}
