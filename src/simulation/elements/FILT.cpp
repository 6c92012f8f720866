#include "simulation/ElementClasses.h"
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include "core/RandomGenerator.h"
#include "simulation/private/Wavelengths.h"

Element_FILT::Element_FILT()
{
	Identifier = "DEFAULT_PT_FILT";
	Name = "FILT";
	Colour = 0x000056;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Filter for photons, changes the color.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_NOAMBHEAT;

	GammaAbsorption = 30.0f;

	Element::Graphics = &Element_FILT::Graphics;
}

namespace
{
// (int)d as the filter's arithmetic defines it: truncated toward zero, and the
// 0x80000000 pattern for NaN and for anything outside int, never undefined.
int TruncateToInt(double d)
{
	if (!(d > -2147483649.0 && d < 2147483648.0))
		return INT_MIN;
	return int(d);
}

// The temperature step of a filter: one per 40 K above 273 K.
int TemperatureStep(float temp)
{
	return TruncateToInt(double((temp - 273.0f) * 0.025f));
}

int Bits(float f)
{
	return std::bit_cast<int>(f);
}

// The wrapping modes compute on the 32-bit patterns, as unsigned arithmetic does.
int Wrap(std::uint32_t v)
{
	return int(v);
}
}

int Element_FILT::EffectiveWavelengths(const ParticleRecord &filt)
{
	if (filt.ctype & FULL_WAVELENGTHS)
		return filt.ctype;
	int s = TemperatureStep(filt.temp);
	s = s < 0 ? 0 : s > 25 ? 25 : s;
	return 0x1F << s;
}

int Element_FILT::TransformWavelengths(const ParticleRecord &filt, int w)
{
	const int own = EffectiveWavelengths(filt);
	int step = TemperatureStep(filt.temp);
	if (step <= 0)
		step = 1;
	const std::uint32_t uw = std::uint32_t(w);
	const std::uint32_t uown = std::uint32_t(own);
	// own is never 0, so its lowest band is at least 1.
	const std::uint32_t lowbit = uown & (0u - uown);
	switch (filt.tmp)
	{
	case 1:
		return w & own;
	case 2:
		return w | own;
	case 3:
		return w & ~own;
	case 4:
		return Wrap((uw << (step % 32)) & FULL_WAVELENGTHS);
	case 5:
		// The blue shift keeps the sign of the light: an arithmetic shift.
		return (w >> (step % 32)) & FULL_WAVELENGTHS;
	case 6:
		return w;
	case 7:
		return w ^ own;
	case 8:
		return ~w & FULL_WAVELENGTHS;
	case 9:
	{
		RandomGenerator &random = SharedRandom();
		const int d0 = random.InRange(-2, 2);
		const int d1 = random.InRange(-2, 2);
		const int d2 = random.InRange(-2, 2);
		// A byte pushed below 0 sets every higher bit, one pushed past 255 spills over.
		const std::uint32_t b0 = std::uint32_t(int(uw & 0xFF) + d0);
		const std::uint32_t b1 = std::uint32_t(int((uw >> 8) & 0xFF) + d1);
		const std::uint32_t b2 = std::uint32_t(int((uw >> 16) & 0xFF) + d2);
		return Wrap((uw & 0xFF000000u) | b0 | (b1 << 8) | (b2 << 16));
	}
	case 10:
		return Wrap((uw * lowbit) & FULL_WAVELENGTHS);
	case 11:
		return int((std::int64_t(w) / std::int64_t(lowbit)) & FULL_WAVELENGTHS);
	case 12:
		return Wrap(uw + uown);
	case 13:
		return Wrap(uw - uown);
	case 14:
		return Wrap(uw * uown);
	case 15:
		// The one quotient that does not fit takes the wrapped value.
		if (w == INT_MIN && own == -1)
			return INT_MIN;
		return w / own;
	case 16:
		return TruncateToInt(std::pow(double(own), double(w)));
	case 17:
		return TruncateToInt(std::log(double(w)) / std::log(double(own)));
	case 18:
		return Bits(float(w) + float(own));
	case 19:
		return Bits(float(w) - float(own));
	case 20:
		return Bits(float(w) * float(own));
	case 21:
		return Bits(float(w) / float(own));
	case 22:
		return Bits(std::exp(float(w)));
	case 23:
		return Bits(float(std::log(double(float(w))) / std::log(double(float(own)))));
	case 24:
		return Bits(float(std::pow(double(float(own)), double(float(w)))));
	case 25:
		return Bits(std::cos(float(w)));
	case 26:
		return Bits(std::sin(float(w)));
	case 27:
		return TruncateToInt(std::sqrt(double(w)));
	case 28:
		return Bits(std::sqrt(float(w)));
	default:
		return own;
	}
}

int Element_FILT::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *pixelMode, int *colA, int *colR,
	int *colG, int *colB, int *, int *, int *, int *)
{
	PaintWavelengthColour(EffectiveWavelengths(*cpart), colR, colG, colB);
	*colA = cpart->life >= 1 && cpart->life <= 4 ? 127 + 30 * cpart->life : 127;
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_BLEND;
	return 0;
}
