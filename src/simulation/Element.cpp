/*
 * Gives elements their default look and the table through which their fields are reached by name.
 * BaseGraphics finds the simulation behind the renderer handle, reads the property bits of the
 * particle's type and adjusts the pixel mode and fire colours it was passed. PropertyList pairs
 * each name with a type tag and a byte offset measured by OffsetIn, so a field can be found from a
 * record's address alone.
 */
#include "simulation/Element.h"
#include "simulation/Simulation.h"

int Element::BaseGraphics(GRAPHICS_FUNC_ARGS)
{
	const RendererHooks *hooks = HooksOf(ren);
	const Simulation *sim = hooks ? hooks->sim : nullptr;
	// The type indexes the element records below, so one outside 0 to PT_NUM - 1 leaves the
	// outputs as they came in.
	if (!sim || cpart->type < 0 || cpart->type >= PT_NUM)
		return 1;
	int properties = sim->elements[cpart->type].Properties;
	if (properties & PROP_RADIOACTIVE)
		*pixelMode |= PMODE_GLOW;
	if (properties & TYPE_LIQUID)
		*pixelMode |= PMODE_BLUR;
	// Must come after the tests above: clearing PMODE drops their glow and blur bits too. A
	// radioactive gas that comes in as PMODE_FLAT goes from 0x1 to 0x9, then to 0x20000, and ends
	// as 0x22000 with DECO_FIRE.
	if (properties & TYPE_GAS)
	{
		*pixelMode = (*pixelMode & ~PMODE) | FIRE_BLEND;
		*fireR = *colR / 2;
		*fireG = *colG / 2;
		*fireB = *colB / 2;
		*fireA = 125;
		*pixelMode |= DECO_FIRE;
	}
	return 1;
}

namespace
{
// Element holds texts and a virtual destructor, so offsetof does not apply; the offset
// is measured on one probe record instead.
template<class T>
std::size_t OffsetIn(T Element::*member)
{
	// One probe exists per member type T, built on first use. The offset holds for every Element
	// because the layout is the same in each.
	static const Element probe;
	return std::size_t(reinterpret_cast<const unsigned char *>(&(probe.*member)) -
		reinterpret_cast<const unsigned char *>(&probe));
}
}

std::vector<FieldDescriptor> Element::PropertyList()
{
	using F = FieldDescriptor;
	// The tag must match the member's declared type, since the offset carries none: HeatConduct is
	// a single byte, and an int written there would spill over what follows. Both spellings of
	// Colour share one offset. State has no member behind it, so its 0 locates nothing.
	return {
		{ "Name", F::Bytes, OffsetIn(&Element::Name) },
		{ "Colour", F::Colour, OffsetIn(&Element::Colour) },
		{ "Color", F::Colour, OffsetIn(&Element::Colour) },
		{ "MenuVisible", F::Integer, OffsetIn(&Element::MenuVisible) },
		{ "MenuSection", F::Integer, OffsetIn(&Element::MenuSection) },
		{ "Enabled", F::Integer, OffsetIn(&Element::Enabled) },
		{ "Advection", F::Float, OffsetIn(&Element::Advection) },
		{ "AirDrag", F::Float, OffsetIn(&Element::AirDrag) },
		{ "AirLoss", F::Float, OffsetIn(&Element::AirLoss) },
		{ "Loss", F::Float, OffsetIn(&Element::Loss) },
		{ "Collision", F::Float, OffsetIn(&Element::Collision) },
		{ "Gravity", F::Float, OffsetIn(&Element::Gravity) },
		{ "Diffusion", F::Float, OffsetIn(&Element::Diffusion) },
		{ "HotAir", F::Float, OffsetIn(&Element::HotAir) },
		{ "Falldown", F::Integer, OffsetIn(&Element::Falldown) },
		{ "Flammable", F::Integer, OffsetIn(&Element::Flammable) },
		{ "Explosive", F::Integer, OffsetIn(&Element::Explosive) },
		{ "Meltable", F::Integer, OffsetIn(&Element::Meltable) },
		{ "Hardness", F::Integer, OffsetIn(&Element::Hardness) },
		{ "PhotonReflectWavelengths", F::UInteger, OffsetIn(&Element::PhotonReflectWavelengths) },
		{ "Weight", F::Integer, OffsetIn(&Element::Weight) },
		{ "Temperature", F::Float, OffsetIn(&Element::Temperature) },
		{ "HeatConduct", F::UnsignedByte, OffsetIn(&Element::HeatConduct) },
		{ "Description", F::Text, OffsetIn(&Element::Description) },
		{ "State", F::Removed, 0 },
		{ "Properties", F::Integer, OffsetIn(&Element::Properties) },
		{ "LowPressure", F::Float, OffsetIn(&Element::LowPressure) },
		{ "LowPressureTransition", F::Integer, OffsetIn(&Element::LowPressureTransition) },
		{ "HighPressure", F::Float, OffsetIn(&Element::HighPressure) },
		{ "HighPressureTransition", F::Integer, OffsetIn(&Element::HighPressureTransition) },
		{ "LowTemperature", F::Float, OffsetIn(&Element::LowTemperature) },
		{ "LowTemperatureTransition", F::Integer, OffsetIn(&Element::LowTemperatureTransition) },
		{ "HighTemperature", F::Float, OffsetIn(&Element::HighTemperature) },
		{ "HighTemperatureTransition", F::Integer, OffsetIn(&Element::HighTemperatureTransition) },
	};
}
