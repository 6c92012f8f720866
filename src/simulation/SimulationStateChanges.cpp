// Changes of state by temperature within a particle's turn: the plain transitions with
// their latent heat, the element rules behind SPECIAL_TRANSITION, lava, and the generic
// gas, liquid and plasma forms of materials.
#include <algorithm>
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

namespace
{
constexpr float DEFAULT_FREEZING_POINT = 973.0f;
constexpr float WATER_FREEZING_POINT = 273.15f;
constexpr float VAPOUR_PRESSURE_FACTOR = 0.00512f;
constexpr float PLASMA_PRESSURE_FACTOR = 0.00256f;

bool IsLiquid(const Element &e)
{
	return e.Properties & TYPE_LIQUID;
}

bool IsGas(const Element &e)
{
	return e.Properties & TYPE_GAS;
}

bool IsPowderOrSolid(const Element &e)
{
	return e.Properties & (TYPE_PART | TYPE_SOLID);
}

// Lava keeps what it melted from; its life follows its heat.
void SetLavaLife(ParticleRecord &part)
{
	part.life = int(std::clamp((part.temp - 700.0f) / 7.0f, 0.0f, 400.0f));
	if (part.ctype == PT_THRM && part.tmp > 0)
	{
		part.tmp--;
		part.temp = 3500.0f;
	}
}

// What a material becomes as lava.
int LavaMaterial(int former)
{
	switch (former)
	{
	case PT_BRMT:
		return PT_BMTL;
	case PT_SAND:
	case PT_BGLA:
		return PT_GLAS;
	case PT_PQRT:
		return PT_QRTZ;
	}
	return former;
}

// Boiling and condensing points move with the pressure: whether the high (low)
// transition of element t compares the temperature less twice the cell's pressure.
bool HighMovesWithPressure(const Simulation &sim, int t)
{
	const Element &element = sim.elements[t];
	const int high = element.HighTemperatureTransition;
	return (IsLiquid(element) && sim.IsEnabledElement(high) && IsGas(sim.elements[high])) || t == PT_LNTG ||
		t == PT_SLTW;
}

bool LowMovesWithPressure(const Simulation &sim, int t)
{
	const Element &element = sim.elements[t];
	const int low = element.LowTemperatureTransition;
	return (IsGas(element) && sim.IsEnabledElement(low) && IsLiquid(sim.elements[low])) || t == PT_WTRV;
}

// The elements whose changes of state read the particle's ctype, or write it whatever
// the temperature.
bool ReadsMaterial(int t)
{
	return t == PT_ICEI || t == PT_SNOW || t == PT_LAVA || t == PT_GASEOUS || t == PT_LIQUID || t == PT_PLSM;
}

// One particle's changes of state in one turn; t follows the particle's type.
class StateChange
{
public:
	StateChange(Simulation &sim, int i, int x, int y, int &t) :
		sim(sim), part(sim.parts[i]), i(i), x(x), y(y), cx(int(unsigned(x) / CELL)), cy(int(unsigned(y) / CELL)), t(t)
	{
	}

	// -1 removed, 1 changed by a transition, 0 otherwise.
	int Run();

private:
	// The melting point of CRMC, raised by the pressure around it.
	float CeramicMeltingPoint() const;
	// Turns the particle into n with the latent heat of the change; carried >= 0
	// replaces the ctype it keeps.
	int ApplyTarget(int n, bool latentHeatOnly, int carried);
	int ApplyHighRule(float ctemph);
	int ApplyLowRule(float ctemph);
	// Re-creates the particle as PLSM carrying the material when it is hot enough.
	void Ionise(int material)
	{
		const float plasmaPoint = sim.elements[material].PlasmaTemperature;
		if (plasmaPoint != -1.0f && part.temp >= plasmaPoint)
			BecomePlasma(material, plasmaPoint);
	}
	// Most materials have no plasma point or are far below it: this part is out of line.
	[[gnu::noinline]] void BecomePlasma(int material, float plasmaPoint);
	int ApplyGenericStates();

	Simulation &sim;
	ParticleRecord &part;
	const int i;
	const int x;
	const int y;
	const int cx;
	const int cy;
	int &t;
};
}

float StateChange::CeramicMeltingPoint() const
{
	auto cellPressure = [this](int px, int py) { return sim.pressure[py / CELL][px / CELL]; };
	const float sum = cellPressure(x, y) + cellPressure(x, y - 2) + cellPressure(x, y + 2) + cellPressure(x - 2, y) +
		cellPressure(x + 2, y);
	return sim.elements[PT_CRMC].HighTemperature + std::max(0.0f, 2.0f * sum);
}

int StateChange::ApplyTarget(int n, bool latentHeatOnly, int carried)
{
	const Element &from = sim.elements[t];
	const Element &to = sim.elements[n];
	if (!latentHeatOnly)
	{
		if (n == PT_ICEI || n == PT_LAVA || n == PT_SNOW)
			part.ctype = t;
		// Freezing water keeps its life.
		if (n != PT_ICEI || t != PT_FRZW)
			part.life = 0;
		if (n == PT_FIRE)
			part.tmp = 0;
	}
	if (carried >= 0)
		part.ctype = carried;

	if (t == PT_LAVA)
		part.temp -= to.MeltingHeat;
	else if (IsLiquid(from) && IsGas(to))
	{
		part.temp -= from.BoilingHeat;
		sim.AddPressure(i, cx, cy, from.HighTemperature * VAPOUR_PRESSURE_FACTOR);
	}
	else if (IsGas(from) && IsLiquid(to))
	{
		part.temp += from.BoilingHeat;
		sim.AddPressure(i, cx, cy, -from.LowTemperature * VAPOUR_PRESSURE_FACTOR);
	}
	else if (IsLiquid(from) && IsPowderOrSolid(to))
		part.temp += from.MeltingHeat;
	else if (IsPowderOrSolid(from) && IsLiquid(to))
		part.temp -= from.MeltingHeat;

	if (!n)
	{
		sim.RemoveParticle(i);
		return -1;
	}
	if (sim.ChangeType(i, x, y, n))
		return -1;
	t = n;
	if (n == PT_FIRE || n == PT_CFLM || n == PT_PLSM)
		part.life = SharedRandom().InRange(120, 169);
	else if (n == PT_LAVA)
	{
		part.ctype = LavaMaterial(part.ctype);
		SetLavaLife(part);
	}
	part.temp = ClampTemperature(part.temp);
	return 1;
}

int StateChange::ApplyHighRule(float ctemph)
{
	switch (t)
	{
	case PT_ICEI:
	case PT_SNOW:
	{
		const int c = part.ctype;
		if (!IsElementNumber(c) || !c || c == t)
			return 0;
		const Element &melt = sim.elements[c];
		const bool freezesToIce = melt.LowTemperatureTransition == PT_ICEI || melt.LowTemperatureTransition == PT_SNOW;
		if (part.temp < (freezesToIce ? melt.LowTemperature : WATER_FREEZING_POINT))
			return 0;
		part.ctype = 0;
		part.life = 0;
		return ApplyTarget(c, false, -1);
	}
	case PT_WATR:
	case PT_DSTW:
	case PT_SLTW:
	{
		// Salty water may leave its salt behind.
		const int salinity = part.tmp;
		part.tmp = 0;
		part.life = 0;
		const int n = SharedRandom().Trial(salinity, 2147483647u) ? PT_SALT : PT_WTRV;
		return ApplyTarget(n, true, -1);
	}
	case PT_BRMT:
		if (part.ctype == PT_TUNG)
		{
			if (ctemph < sim.elements[PT_TUNG].HighTemperature)
				return 0;
			return ApplyTarget(PT_LAVA, false, PT_TUNG);
		}
		return ApplyTarget(PT_LAVA, false, -1);
	case PT_CRMC:
		if (ctemph < CeramicMeltingPoint())
			return 0;
		return ApplyTarget(PT_LAVA, false, -1);
	}
	return 0;
}

int StateChange::ApplyLowRule(float ctemph)
{
	if (t == PT_WTRV)
		return ApplyTarget(PT_DSTW, false, -1);
	if (t != PT_LAVA)
		return 0;

	const int c = part.ctype;
	if (!sim.IsEnabledElement(c) || c == PT_LAVA)
	{
		// Lava of nothing known sets as stone and keeps its record of what it was.
		if (part.temp >= DEFAULT_FREEZING_POINT)
			return 0;
		return ApplyTarget(PT_STNE, false, -1);
	}
	int into = c;
	float point = DEFAULT_FREEZING_POINT;
	float heat = part.temp;
	const Element &material = sim.elements[c];
	if (c == PT_THRM)
	{
		point = std::min(sim.elements[PT_BMTL].HighTemperature, DEFAULT_FREEZING_POINT);
		into = PT_BMTL;
	}
	else if (c == PT_VIBR || c == PT_BVBR)
		point = WATER_FREEZING_POINT;
	else if (c == PT_TUNG)
		point = sim.elements[PT_TUNG].HighTemperature;
	else if (c == PT_CRMC)
	{
		point = CeramicMeltingPoint();
		heat = ctemph;
	}
	else if (material.HighTemperatureTransition == PT_LAVA || c == PT_HEAC)
		point = material.HighTemperature;
	if (heat >= point)
		return 0;
	part.ctype = 0;
	part.life = 0;
	if (c == PT_THRM)
		part.tmp = 0;
	return ApplyTarget(into, false, -1);
}

void StateChange::BecomePlasma(int material, float plasmaPoint)
{
	const int formerTmp = part.tmp;
	const float formerTemp = part.temp;
	if (sim.CreateParticle(i, x, y, PT_PLSM, -1) < 0)
		return;
	sim.AddPressure(i, cx, cy, plasmaPoint * PLASMA_PRESSURE_FACTOR);
	part.ctype = material;
	part.tmp = formerTmp;
	part.temp = ClampTemperature(formerTemp);
	part.tmp2 = 1;
	t = PT_PLSM;
}

int StateChange::ApplyGenericStates()
{
	const float adjusted = part.temp - 2.0f * sim.pressure[cy][cx];
	// Becomes n at once (the state change keeps the maps right); false when removed.
	auto become = [&](int n) {
		if (sim.ChangeType(i, x, y, n))
			return false;
		t = n;
		return true;
	};
	const int c = part.ctype;
	// The carried material of lava, liquid and plasma must be a real, enabled element; a
	// ctype a script or a save put there otherwise leaves the particle as it is.
	const bool carries = sim.IsEnabledElement(c);

	switch (t)
	{
	case PT_LAVA:
		if (carries && sim.elements[c].VapourTransition != NO_TRANSITION && adjusted >= sim.elements[c].VapourTemperature)
		{
			sim.AddPressure(i, cx, cy, sim.elements[c].VapourTemperature * VAPOUR_PRESSURE_FACTOR);
			part.temp -= sim.elements[c].BoilingHeat;
			if (!become(PT_GASEOUS))
				return -1;
		}
		else
		{
			SetLavaLife(part);
		}
		break;
	case PT_GASEOUS:
	{
		// Any element number condenses by its vapour data, the defaults too: a gas of
		// nothing, or of an element not in use, condenses at once into it and goes.
		if (!IsElementNumber(c))
			break;
		const Element &material = sim.elements[c];
		const float heat = material.VapourTransition != NO_TRANSITION ? adjusted : part.temp;
		if (heat < material.VapourTemperature)
		{
			sim.AddPressure(i, cx, cy, -material.VapourTemperature * VAPOUR_PRESSURE_FACTOR);
			if (!become(c))
				return -1;
			part.ctype = 0;
			part.temp += material.BoilingHeat;
		}
		else
		{
			Ionise(c);
		}
		break;
	}
	case PT_LIQUID:
		if (carries && sim.elements[c].BoilingPoint > 0.0f && adjusted >= sim.elements[c].BoilingPoint)
		{
			const Element &material = sim.elements[c];
			sim.AddPressure(i, cx, cy, material.BoilingPoint * VAPOUR_PRESSURE_FACTOR);
			if (!become(c))
				return -1;
			part.ctype = 0;
			part.temp -= material.BoilingHeat;
		}
		break;
	case PT_PLSM:
		if (carries && sim.elements[c].PlasmaTemperature > -1.0f && sim.elements[c].PlasmaTemperature > part.temp)
		{
			const Element &material = sim.elements[c];
			sim.AddPressure(i, cx, cy, -material.PlasmaTemperature * PLASMA_PRESSURE_FACTOR);
			if (material.VapourTransition != NO_TRANSITION)
			{
				if (!become(PT_GASEOUS))
					return -1;
			}
			else
			{
				if (!become(c))
					return -1;
				part.ctype = 0;
			}
			part.tmp2 = 0;
		}
		break;
	default:
	{
		const Element &element = sim.elements[t];
		if (element.BoilingPoint > 0.0f && adjusted < element.BoilingPoint)
		{
			const int former = t;
			sim.AddPressure(i, cx, cy, -element.BoilingPoint * VAPOUR_PRESSURE_FACTOR);
			if (!become(PT_LIQUID))
				return -1;
			part.ctype = former;
			part.temp += element.BoilingHeat;
		}
		else if (element.VapourTransition != NO_TRANSITION && part.temp >= element.VapourTemperature)
		{
			const int former = t;
			sim.AddPressure(i, cx, cy, element.VapourTemperature * VAPOUR_PRESSURE_FACTOR);
			part.temp -= element.BoilingHeat;
			if (!become(PT_GASEOUS))
				return -1;
			part.ctype = former;
		}
		else
		{
			Ionise(t);
		}
		break;
	}
	}
	part.temp = ClampTemperature(part.temp);
	return 0;
}

int StateChange::Run()
{
	const Element &element = sim.elements[t];
	if (t == PT_ICEI || t == PT_SNOW)
	{
		const int c = part.ctype;
		if (!sim.IsEnabledElement(c) || c == PT_ICEI || c == PT_SNOW)
			part.ctype = PT_WATR;
	}

	const float p = sim.pressure[cy][cx];
	const int high = element.HighTemperatureTransition;
	const int low = element.LowTemperatureTransition;
	float ctemph = part.temp;
	float ctempl = part.temp;
	if (HighMovesWithPressure(sim, t))
		ctemph -= 2.0f * p;
	if (LowMovesWithPressure(sim, t))
		ctempl -= 2.0f * p;

	int outcome = 0;
	if (IsTransitionTarget(high) && ctemph >= element.HighTemperature)
	{
		if (high == SPECIAL_TRANSITION)
			outcome = ApplyHighRule(ctemph);
		else
		{
			if (element.StructuralStrength > 0.0f && part.tmp2 == 1000)
				part.tmp2 = 0;
			return ApplyTarget(high, false, -1);
		}
	}
	else if (IsTransitionTarget(low) && ctempl < element.LowTemperature)
	{
		if (low == SPECIAL_TRANSITION)
			outcome = ApplyLowRule(ctemph);
		else
			return ApplyTarget(low, false, -1);
	}
	if (outcome)
		return outcome;
	return ApplyGenericStates();
}

StateChangeResult ChangeStateByTemperature(Simulation &sim, int i, int x, int y, int &t)
{
	// The steps' own codes: -1 removed, 1 changed by a transition, 0 otherwise.
	const int outcome = StateChange(sim, i, x, y, t).Run();
	if (outcome < 0)
		return StateChangeResult::Removed;
	return outcome > 0 ? StateChangeResult::Changed : StateChangeResult::Unchanged;
}

void FindStillTemperatures(const Simulation &sim, int t, float stillTemp[2], float stillAdjusted[2])
{
	constexpr float INF = __builtin_inff();
	float temp[2] = { MIN_TEMPERATURE, MAX_TEMPERATURE }; // the clamp at the end changes nothing
	float adjusted[2] = { -INF, INF };
	// A rule firing at v >= point (at v < point) holds back v's top (bottom); a NaN point
	// never fires.
	auto below = [](float *range, float point) {
		if (point < range[1])
			range[1] = point;
	};
	auto atLeast = [](float *range, float point) {
		if (point > range[0])
			range[0] = point;
	};
	const Element &element = sim.elements[t];
	if (ReadsMaterial(t))
	{
		stillTemp[0] = INF;
		stillTemp[1] = -INF;
		stillAdjusted[0] = INF;
		stillAdjusted[1] = -INF;
		return;
	}
	// The element rules behind SPECIAL_TRANSITION may do nothing; the interval does not
	// count on it.
	if (IsTransitionTarget(element.HighTemperatureTransition))
		below(HighMovesWithPressure(sim, t) ? adjusted : temp, element.HighTemperature);
	if (IsTransitionTarget(element.LowTemperatureTransition))
		atLeast(LowMovesWithPressure(sim, t) ? adjusted : temp, element.LowTemperature);
	// The generic forms of ApplyGenericStates' default case.
	if (element.BoilingPoint > 0.0f)
		atLeast(adjusted, element.BoilingPoint);
	if (element.VapourTransition != NO_TRANSITION)
		below(temp, element.VapourTemperature);
	if (element.PlasmaTemperature != -1.0f)
		below(temp, element.PlasmaTemperature);
	stillTemp[0] = temp[0];
	stillTemp[1] = temp[1];
	stillAdjusted[0] = adjusted[0];
	stillAdjusted[1] = adjusted[1];
}
