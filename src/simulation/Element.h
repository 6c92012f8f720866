/*
 * Defines what an element is made of: property bits, transition targets, menu sections, the
 * signatures of its functions and the record that holds them together. A derived class sets the
 * fields in its constructor, partly through SetMotion and SetMaterial, and the result is then
 * copied into a plain Element. Behaviour hangs on function pointers stored in the record and not
 * on virtual methods, so it survives that copy.
 */
#pragma once
// The per-type record every element class fills in its constructor. The simulation
// keeps 512 plain copies; scripts read and write most fields by name.
#include <vector>
#include "core/String.h"
#include "simulation/ElementGraphics.h"
#include "records/FieldDescriptor.h"
#include "records/ParticleRecord.h"

// Only pointers to these two appear below, so declarations are enough and Simulation.h need not be
// included.
class Simulation;
class PixelImage;

// Properties bits.
constexpr int TYPE_PART = 0x00001;
// Each flag has a bit of its own, so they combine with | and are tested one by one: TYPE_SOLID |
// PROP_CONDUCTS is 0x24.
constexpr int TYPE_LIQUID = 0x00002;
constexpr int TYPE_SOLID = 0x00004;
constexpr int TYPE_GAS = 0x00008;
constexpr int TYPE_ENERGY = 0x00010;
constexpr int PROP_CONDUCTS = 0x00020;
constexpr int PROP_BLACK = 0x00040;
constexpr int PROP_NEUTPENETRATE = 0x00080;
constexpr int PROP_NEUTABSORB = 0x00100;
constexpr int PROP_NEUTPASS = 0x00200;
constexpr int PROP_DEADLY = 0x00400;
constexpr int PROP_HOT_GLOW = 0x00800;
constexpr int PROP_LIFE = 0x01000;
constexpr int PROP_RADIOACTIVE = 0x02000;
constexpr int PROP_LIFE_DEC = 0x04000;
constexpr int PROP_LIFE_KILL = 0x08000;
constexpr int PROP_LIFE_KILL_DEC = 0x10000;
constexpr int PROP_SPARKSETTLE = 0x20000;
constexpr int PROP_NOAMBHEAT = 0x40000;
constexpr int PROP_DRAWONCTYPE = 0x80000;
constexpr int PROP_NOCTYPEDRAW = 0x100000;
constexpr int PROP_GAMMAPASS = 0x200000;

// Transition targets besides element numbers (0 removes the particle).
constexpr int NO_TRANSITION = -1;
// One past the last element number, so it cannot be mistaken for a type; IsTransitionTarget has to
// admit it separately.
constexpr int SPECIAL_TRANSITION = PT_NUM; // 512: an element rule of the update loop

// Menu sections.
constexpr int SC_WALL = 0;
constexpr int SC_ELEC = 1;
constexpr int SC_POWERED = 2;
constexpr int SC_SENSOR = 3;
constexpr int SC_FORCE = 4;
constexpr int SC_EXPLOSIVE = 5;
constexpr int SC_GAS = 6;
constexpr int SC_LIQUID = 7;
constexpr int SC_POWDERS = 8;
constexpr int SC_SOLIDS = 9;
constexpr int SC_NUCLEAR = 10;
constexpr int SC_SPECIAL = 11;
constexpr int SC_LIFE = 12;
constexpr int SC_TOOL = 13;
constexpr int SC_FAVORITES = 14;
constexpr int SC_DECO = 15;
constexpr int SC_CRACKER = 16;
constexpr int SC_CRACKER2 = 17;

using PositionMap = unsigned[XRES];

// Non-zero: the particle was removed or changed and the rest of its turn is skipped.
using ElementUpdateFn = int (*)(Simulation *sim, int i, int x, int y, int surroundSpace, int otherNeighbours,
	ParticleRecord *parts, PositionMap *pmap);
// Non-zero: the result depends on the element alone and may be cached per type.
using ElementGraphicsFn = int (*)(Renderer *ren, ParticleRecord *p, int x, int y, int *pixelMode, int *colA,
	int *colR, int *colG, int *colB, int *fireA, int *fireR, int *fireG, int *fireB);
using MenuIconFn = PixelImage *(*)(int element, int width, int height);

// Each function uses only some of its arguments; the rest need no casts to be left alone.
#define UPDATE_FUNC_ARGS [[maybe_unused]] Simulation *sim, [[maybe_unused]] int i, [[maybe_unused]] int x, \
	[[maybe_unused]] int y, [[maybe_unused]] int surroundSpace, [[maybe_unused]] int otherNeighbours, \
	[[maybe_unused]] ParticleRecord *parts, [[maybe_unused]] PositionMap *pmap
// Order and types must match ElementGraphicsFn, or a function declared with this list cannot be
// stored in Graphics. Bodies use the names given here, cpart among them.
#define GRAPHICS_FUNC_ARGS [[maybe_unused]] Renderer *ren, [[maybe_unused]] ParticleRecord *cpart, \
	[[maybe_unused]] int nx, [[maybe_unused]] int ny, [[maybe_unused]] int *pixelMode, [[maybe_unused]] int *colA, \
	[[maybe_unused]] int *colR, [[maybe_unused]] int *colG, [[maybe_unused]] int *colB, [[maybe_unused]] int *fireA, \
	[[maybe_unused]] int *fireR, [[maybe_unused]] int *fireG, [[maybe_unused]] int *fireB

class Element
{
public:
	ByteString Identifier = "DEFAULT_INVALID";
	ByteString Name;
	int Colour = 0xFF00FF;
	int MenuVisible = 0;
	int MenuSection = 0;
	int Enabled = 0;

	float Advection = 0.0f;
	float AirDrag = -0.0f;
	float AirLoss = 1.0f;
	float Loss = 1.0f;
	float Collision = 0.0f;
	float Gravity = 0.0f;
	float Diffusion = 0.0f;
	float HotAir = 0.0f;
	int Falldown = 0;

	int Flammable = 0;
	int Explosive = 0;
	int Meltable = 0;
	int Hardness = 30;
	// The low thirty bits set and the top two clear.
	unsigned PhotonReflectWavelengths = 0x3FFFFFFF;

	int Weight = 50;
	float Temperature = 273.15f;
	unsigned char HeatConduct = 128;
	String Description = "No description";

	// A constructor that assigns Properties replaces this default, so a solid has to name
	// TYPE_SOLID again.
	int Properties = TYPE_SOLID;

	// Each threshold belongs with the target declared right after it. The targets start at
	// NO_TRANSITION because 0 is a real target, which removes the particle.
	float LowPressure = -257.0f;
	int LowPressureTransition = NO_TRANSITION;
	float HighPressure = 257.0f;
	int HighPressureTransition = NO_TRANSITION;
	// The defaults -1 and 100000 lie outside the 0 to 99999 that ClampTemperature allows, so a
	// clamped temperature gets past neither.
	float LowTemperature = -1.0f;
	int LowTemperatureTransition = NO_TRANSITION;
	float HighTemperature = 100000.0f;
	int HighTemperatureTransition = NO_TRANSITION;

	// PropertyList has no entry for the fields from here to NeutronSlowdown; a new field is not
	// reachable by name until it is added there.
	float VapourTemperature = 100000.0f;
	int VapourTransition = NO_TRANSITION;
	float PlasmaTemperature = -1.0f;
	float MeltingPoint = 0.0f;
	float BoilingPoint = -1.0f;
	float MeltingHeat = 0.0f;
	float BoilingHeat = 0.0f;
	float PlasmaHeat = 5000.0f;
	float HeatCapacity = 1.0f;
	float AmbientHeatShare = 1.0f;
	float StructuralStrength = 0.0f;
	bool BlocksAir = false;
	bool Breakable = false;
	float GammaAbsorption = 0.0f;
	bool UpdateAsCtype = false;
	float NeutronSlowdown = 1.0f;

	// Null when the element has no update function of its own, so it needs a test before a call;
	// Graphics starts out callable.
	ElementUpdateFn Update = nullptr;
	ElementGraphicsFn Graphics = &Element::BaseGraphics;
	MenuIconFn MenuIconMaker = nullptr;

	Element() = default;
	// Declaring the copies leaves the class without moves, so even a temporary record is copied,
	// texts included. The texts also rule out memcpy.
	Element(const Element &) = default;
	Element &operator=(const Element &) = default;
	virtual ~Element() = default;

	// Static, so that its address fits the plain function pointer in Graphics.
	static int BaseGraphics(GRAPHICS_FUNC_ARGS);
	static int LegacyModeUpdate(UPDATE_FUNC_ARGS);
	static std::vector<FieldDescriptor> PropertyList();

protected:
	// Two rows of an element's table, so each record file reads like its table.
	void SetMotion(float advection, float airDrag, float airLoss, float loss, float collision, float gravity,
		float diffusion, float hotAir, int falldown)
	{
		// Eight of the nine arguments are floats, so two swapped values still compile; the order
		// is that of the fields above.
		Advection = advection;
		AirDrag = airDrag;
		AirLoss = airLoss;
		Loss = loss;
		Collision = collision;
		Gravity = gravity;
		Diffusion = diffusion;
		HotAir = hotAir;
		Falldown = falldown;
	}

	void SetMaterial(int flammable, int explosive, int meltable, int hardness, int weight, float temperature,
		unsigned char heatConduct)
	{
		// PhotonReflectWavelengths sits between Hardness and Weight in the record but is not a
		// parameter, so it keeps its default unless set separately.
		Flammable = flammable;
		Explosive = explosive;
		Meltable = meltable;
		Hardness = hardness;
		Weight = weight;
		Temperature = temperature;
		// An int argument is narrowed to a byte on the way in: 255 is the largest that fits, and
		// 256 would arrive as 0.
		HeatConduct = heatConduct;
	}
};
