// The particle pass of a frame: the per-pixel stack lists first, then every particle's
// turn (walls, forces, heat, changes of state, its element's behaviour, movement).
#include <cmath>
#include "core/RandomGenerator.h"
#include "scripting/ElementUpdateHook.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

namespace
{
// More particles than this on one pixel turn its first particle into NBHL.
constexpr int STACK_LIMIT = 1500;

bool IsFigure(int t)
{
	return t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
}

// The elements with an exception in the conduction rules; everything else conducts plainly.
bool HasConductionRule(int t)
{
	switch (t)
	{
	case PT_HSWC:
	case PT_FILT:
	case PT_BIZR:
	case PT_BIZRG:
	case PT_BRAY:
	case PT_PHOT:
	case PT_ELEC:
	case PT_DEUT:
		return true;
	}
	return false;
}

// Whether particle a (type t) and its neighbour b (type n) may share heat, for the
// pairs with a rule of their own.
bool MayConduct(int t, const ParticleRecord &a, int n, const ParticleRecord &b)
{
	if (n == PT_HSWC && b.life != 10)
		return false;
	if (t == PT_FILT && (n == PT_BIZR || n == PT_BIZRG || n == PT_BRAY))
		return false;
	if (n == PT_FILT && (t == PT_BRAY || t == PT_PHOT || t == PT_BIZR || t == PT_BIZRG))
		return false;
	if ((t == PT_FILT && n == PT_HSWC && b.tmp == 1) || (n == PT_FILT && t == PT_HSWC && a.tmp == 1))
		return false;
	if ((t == PT_ELEC && n == PT_DEUT) || (t == PT_DEUT && n == PT_ELEC))
		return false;
	return true;
}

// A chance numerator of the heat trial from a weight that particle data (GEL's tmp)
// may make enormous; the trial treats anything from 250 up as certain.
int TrialNumerator(float weight)
{
	if (!(weight > -1.0f))
		return -1;
	return weight < 251.0f ? int(weight) : 251;
}

bool IsSolid(const Element &element)
{
	return element.Properties & TYPE_SOLID;
}

void UpdateStackLists(Simulation &sim, int start, int end)
{
	const int stamp = sim.frameStamp;
	for (int i = start; i <= end && i <= sim.highestIndex; ++i)
	{
		const int t = sim.parts[i].type;
		if (!t)
			continue;
		int x, y;
		// A particle off the field (a script or a save can put one there) has no pixel
		// to list it under; its own turn removes it.
		if (!PixelOf(sim.parts[i], x, y) || !IsElementNumber(t))
			continue;

		NbhlTally &tally = sim.nbhlTallies[y][x];
		if (tally.stamp != stamp)
			tally = { stamp, 0 };
		if (t == PT_NBHL)
		{
			if (tally.count)
			{
				// The pixel keeps its first NBHL, and its tally with it.
				const int count = tally.count;
				sim.RemoveParticle(i);
				tally.count = count;
				continue;
			}
			tally.count = 1;
		}

		StackHead &head = sim.stackHeads[y][x];
		if (head.stamp != stamp)
		{
			head = { stamp, i, i, 0 };
			sim.stackLinks[i] = { stamp, -1, 0 };
			continue;
		}
		sim.stackLinks[head.last] = { stamp, i, head.count };
		head.last = i;
		head.count++;
		// The list's own end: its place and no successor.
		sim.stackLinks[i] = { stamp, -1, head.count };
		// Once is enough: re-creating the NBHL for every further particle would count
		// it again in the tally each time.
		if (head.count + 1 > STACK_LIMIT && sim.parts[head.first].type != PT_NBHL)
			sim.CreateParticle(head.first, x, y, PT_NBHL, -1);
	}
}

void UpdateParticle(Simulation &sim, int i)
{
	ParticleRecord &part = sim.parts[i];
	int t = part.type;
	if (!IsElementNumber(t))
		return; // the next running rebuild removes it
	int x, y;
	if (!PixelOf(part, x, y) || !InUpdateArea(x, y))
	{
		sim.RemoveParticle(i);
		return;
	}
	const NbhlTally &tally = sim.nbhlTallies[y][x];
	if (tally.stamp == sim.frameStamp && tally.count == 1 && t != PT_NBHL)
	{
		sim.RemoveParticle(i);
		return;
	}

	const int cx = x / CELL;
	const int cy = y / CELL;
	const Element *element = &sim.elements[t];
	const bool figure = IsFigure(t);

	// Walls.
	switch (sim.walls[cy][cx])
	{
	case WL_CNDTW:
	case WL_ABSRB:
	case WL_WALL:
	case WL_AIR:
		if (!figure)
		{
			sim.RemoveParticle(i);
			return;
		}
		break;
	case WL_LIQD:
	case WL_POWDR:
	case WL_GAS:
	case WL_ENRGY:
	{
		const int w = sim.walls[cy][cx];
		const int admitted = w == WL_LIQD ? TYPE_LIQUID : w == WL_POWDR ? TYPE_PART : w == WL_GAS ? TYPE_GAS : TYPE_ENERGY;
		if (!figure && !(element->Properties & admitted))
		{
			sim.RemoveParticle(i);
			return;
		}
		break;
	}
	case WL_EWALL:
		if (!sim.electricWalls[cy][cx] && !figure)
		{
			sim.RemoveParticle(i);
			return;
		}
		break;
	case WL_DTECT:
		if (t == PT_METL || t == PT_SPRK)
		{
			sim.RemoveParticle(i);
			return;
		}
		if (sim.electricWalls[cy][cx] <= 7)
			sim.ElectrifyWallRegion(cx, cy);
		break;
	case WL_STASIS:
		if (sim.electricWalls[cy][cx] <= 7)
			return;
		break;
	}

	RandomGenerator &random = SharedRandom();

	// Air drag and gravity.
	const bool anchored = IsSolid(*element) && part.tmp2 <= 999;
	float &airX = sim.velocityX[cy][cx];
	float &airY = sim.velocityY[cy][cx];
	if (!anchored)
	{
		airX = airX * element->AirLoss + element->AirDrag * part.vx;
		airY = airY * element->AirLoss + element->AirDrag * part.vy;
	}
	float gX, gY;
	ModeGravity(sim.gravityMode, element->Gravity, x, y, gX, gY);
	if (!anchored && !figure)
	{
		if (t == PT_ANAR)
		{
			gX -= sim.forceX[cy][cx];
			gY -= sim.forceY[cy][cx];
		}
		else
		{
			gX += sim.forceX[cy][cx];
			gY += sim.forceY[cy][cx];
		}
	}
	if (t != PT_SPNG || !(part.flags & FLAG_MOVABLE))
	{
		part.vx *= element->Loss;
		part.vy *= element->Loss;
	}
	if (!anchored)
	{
		float a = element->Advection;
		if (!(element->Properties & TYPE_GAS))
			a *= 0.5f;
		part.vx += airX * a + gX;
		part.vy += airY * a + gY;
	}

	if (element->Diffusion != 0.0f)
	{
		part.temp = ClampTemperature(part.temp);
		const float spread = std::sqrt(0.5f * part.temp + 0.01f) * element->Diffusion * 0.07071068f;
		part.vx += (2.0f * random.NextUnitFloat() - 1.0f) * spread;
		part.vy += (2.0f * random.NextUnitFloat() - 1.0f) * spread;
	}

	const unsigned around[8] = {
		sim.pmap[y - 1][x - 1], sim.pmap[y][x - 1], sim.pmap[y + 1][x - 1], sim.pmap[y - 1][x],
		sim.pmap[y + 1][x], sim.pmap[y - 1][x + 1], sim.pmap[y][x + 1], sim.pmap[y + 1][x + 1],
	};
	int surroundSpace = 0;
	int otherNeighbours = 0;
	for (unsigned r : around)
	{
		surroundSpace += !TYP(r);
		otherNeighbours += TYP(r) != t;
	}

	bool changedState = false;
	if (!sim.legacyMode)
	{
		if (element->Properties & TYPE_LIQUID)
		{
			const unsigned above = sim.pmap[y - 2][x];
			if (above && TYP(above) == t)
			{
				ParticleRecord &other = sim.parts[ID(above)];
				if (other.temp < part.temp &&
					(t != PT_GEL || float(part.tmp) * 2.55f > float(random.InRange(0, 254) + 1)))
				{
					const float swap = other.temp;
					other.temp = part.temp;
					part.temp = swap;
				}
			}
		}

		bool exchanged = false;
		if (t != PT_HSWC || part.life == 10)
		{
			const float scale = t == PT_GEL ? float(part.tmp) * 2.55f : 1.0f;
			exchanged = random.Trial(TrialNumerator(float(element->HeatConduct) * scale), 250);
		}
		if (!exchanged)
		{
			unsigned char &heatBlock = sim.airGrid->heatBlockMap[cy][cx];
			if (!(heatBlock & 8))
				heatBlock++;
			part.temp = ClampTemperature(part.temp);
		}
		else
		{
			if (sim.ambientHeat && !(element->Properties & PROP_NOAMBHEAT))
			{
				float &cellHeat = sim.ambientHeatMap[cy][cx];
				double dh = (double(cellHeat) - double(part.temp)) * 0.04;
				dh = dh < -99999.0 ? -99999.0 : dh > 99999.0 ? 99999.0 : dh;
				int shareOf = t;
				if ((t == PT_LAVA || t == PT_GASEOUS || t == PT_LIQUID || t == PT_PLSM) && sim.IsEnabledElement(part.ctype))
					shareOf = part.ctype;
				part.temp = float(double(part.temp) + double(sim.elements[shareOf].AmbientHeatShare) * dh);
				cellHeat = float(double(cellHeat) - dh);
			}

			const bool ownRule = HasConductionRule(t);
			int members[8];
			int memberCount = 0;
			float sum = part.temp;
			// Free of branches on the neighbourhood, whose pattern no predictor learns: an
			// empty pixel names particle 0 and element 0, which are only read.
			for (unsigned r : around)
			{
				const int n = TYP(r);
				const ParticleRecord &other = sim.parts[ID(r)];
				bool takes = (r != 0) & (sim.elements[n].HeatConduct != 0);
				if (takes && (ownRule || HasConductionRule(n)))
					takes = MayConduct(t, part, n, other);
				members[memberCount] = ID(r);
				memberCount += takes;
				sum += takes ? other.temp : 0.0f;
			}
			const float mean = ClampTemperature(sum / float(memberCount + 1));
			part.temp = mean;
			for (int k = 0; k < memberCount; ++k)
				sim.parts[members[k]].temp = mean;

			const int outcome = ChangeStateByTemperature(sim, i, x, y, t);
			if (outcome < 0)
				return;
			changedState = outcome > 0;
			element = &sim.elements[t];
		}
	}

	if (t == PT_LIFE)
		part.temp = ClampTemperature(part.temp - 50.0f);

	// Conductors look at the cell their pixel borders on.
	if ((element->Properties & PROP_CONDUCTS) || t == PT_SPRK)
	{
		const int px = x % CELL;
		const int py = y % CELL;
		const int nx = px == 0 ? cx - 1 : px == CELL - 1 ? cx + 1 : cx;
		const int ny = py == 0 ? cy - 1 : py == CELL - 1 ? cy + 1 : cy;
		if (t == PT_SPRK)
		{
			switch (sim.walls[ny][nx])
			{
			case WL_CNDTW:
			case WL_EWALL:
			case WL_DTECT:
			case WL_LIQD:
			case WL_CNDTR:
			case WL_EHOLE:
				sim.ElectrifyWallRegion(nx, ny);
				break;
			}
		}
		else if (sim.electricWalls[ny][nx] == 12 && !part.life && sim.walls[cy][cx] != WL_STASIS)
		{
			const int former = t;
			if (sim.ChangeType(i, x, y, PT_SPRK))
				return;
			part.ctype = former;
			part.life = 4;
			t = PT_SPRK;
			element = &sim.elements[t];
		}
	}

	if ((element->Explosive & 2) && sim.pressure[cy][cx] > 2.5f)
	{
		part.life = random.InRange(180, 259);
		part.temp = ClampTemperature(sim.elements[PT_FIRE].Temperature + float(element->Flammable));
		if (sim.ChangeType(i, x, y, PT_FIRE))
			return;
		t = PT_FIRE;
		element = &sim.elements[t];
		sim.pressure[cy][cx] += 0.5f;
	}

	// Pressure transitions; strong Newtonian gravity counts as pressure.
	auto gravityPressure = [&]() {
		return std::fabs(double(sim.forceX[cy][cx])) + std::fabs(double(sim.forceY[cy][cx]));
	};
	if (IsTransitionTarget(element->HighPressureTransition) || IsTransitionTarget(element->LowPressureTransition))
	{
		const double g = gravityPressure();
		const float p = sim.pressure[cy][cx];
		const int high = element->HighPressureTransition;
		const int low = element->LowPressureTransition;
		const bool highSet = IsTransitionTarget(high);
		const bool lowSet = IsTransitionTarget(low);
		int target = NO_TRANSITION;
		bool byGravity = false;
		if (highSet && p > element->HighPressure)
			target = high;
		else if (lowSet && p < element->LowPressure && double(element->LowPressure) * 0.25 >= g)
			target = low;
		else if (highSet && g > double(element->HighPressure) * 0.25)
		{
			target = high;
			byGravity = true;
		}
		if (target == SPECIAL_TRANSITION)
		{
			target = NO_TRANSITION;
			if (t == PT_BMTL)
			{
				const bool breaks = byGravity ? g > 0.625 || (g > 0.25 && part.tmp == 1) : p > 2.5f || part.tmp == 1;
				if (breaks)
					target = PT_BRMT;
			}
		}
		if (target == 0)
		{
			sim.RemoveParticle(i);
			return;
		}
		if (target != NO_TRANSITION)
		{
			part.life = 0;
			if (sim.ChangeType(i, x, y, target))
				return;
			if (target == PT_FIRE)
				part.life = random.InRange(120, 169);
			t = target;
			element = &sim.elements[t];
			changedState = true;
		}
	}

	if (part.tmp2 <= 999 && IsSolid(*element))
	{
		bool holds = true;
		if (element->StructuralStrength > 0.0f)
		{
			part.tmp2 = 0;
			for (int dy = -1; dy <= 1; ++dy)
			{
				for (int dx = -1; dx <= 1; ++dx)
				{
					const unsigned r = sim.pmap[y + dy][x + dx];
					if (!r)
						continue;
					const Element &other = sim.elements[TYP(r)];
					if (IsSolid(other) && sim.parts[ID(r)].tmp2 <= 999)
						part.tmp2 = int(float(part.tmp2) + other.StructuralStrength);
				}
			}
			part.tmp2 = int(double(part.tmp2) * 0.222222);
			if (element->Breakable)
			{
				const double dpx = double(sim.pressure[cy][cx + 1]) - double(sim.pressure[cy][cx - 1]);
				const double dpy = double(sim.pressure[cy + 1][cx]) - double(sim.pressure[cy - 1][cx]);
				if (std::sqrt(dpx * dpx + dpy * dpy) + gravityPressure() > double(part.tmp2))
				{
					part.tmp2 = 1000;
					holds = false;
				}
			}
		}
		if (holds && !sim.airGrid->airBlockMap[cy][cx] && element->BlocksAir && ++sim.blockingCount[cy][cx] > 1)
			sim.airGrid->airBlockMap[cy][cx] = 1;
	}

	if (sim.pendingPressure[i] != 0.0f && !sim.walls[cy][cx])
	{
		sim.pressure[cy][cx] += sim.pendingPressure[i];
		sim.pendingPressure[i] = 0.0f;
	}

	// The element's own behaviour and the script hooks around it.
	if (t == PT_PLSM)
		sim.UpdatePlasmaExtra(i);
	// A hook or an update may carry the particle off; it must not then read the maps
	// around a pixel beyond the border.
	auto reposition = [&]() {
		if (PixelOf(part, x, y) && InUpdateArea(x, y))
			return true;
		sim.RemoveParticle(i);
		return false;
	};
	const ScriptElementUpdates &scripts = scriptElementUpdates;
	if (scripts.modes[t] == SCRIPT_UPDATE_BEFORE && scripts.hook)
	{
		if (scripts.hook(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap) || part.type != t)
			return;
		if (!reposition())
			return;
	}
	int owner = t;
	if ((t == PT_GASEOUS || t == PT_SOLID || t == PT_PLSM || t == PT_LAVA || t == PT_LIQUID) &&
		sim.IsEnabledElement(part.ctype) && sim.elements[part.ctype].UpdateAsCtype)
		owner = part.ctype;
	if (const ElementUpdateFn update = sim.elements[owner].Update; update && scripts.modes[owner] != SCRIPT_UPDATE_REPLACE)
	{
		if (update(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap))
			return;
		// Several updates remove or retype their own particle and still return 0.
		if (!part.type)
			return;
		if (t == PT_WARP && !reposition())
			return;
	}
	const int now = part.type;
	if (IsElementNumber(now) && scripts.modes[now] != SCRIPT_UPDATE_NONE && scripts.modes[now] != SCRIPT_UPDATE_BEFORE &&
		scripts.hook)
	{
		if (scripts.hook(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap) || part.type != now)
			return;
		if (!reposition())
			return;
	}
	if (sim.legacyMode)
		Element::LegacyModeUpdate(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap);

	if (part.type && !changedState)
		MoveByVelocity(sim, i, t, x, y, otherNeighbours, gX, gY);
}
}

void Simulation::UpdateParticleRange(int start, int end)
{
	if (start < 0)
		start = 0;
	if (start <= end && start <= highestIndex)
	{
		UpdateStackLists(*this, start, end);
		for (int i = start; i <= end && i <= highestIndex; ++i)
			if (parts[i].type)
				UpdateParticle(*this, i);
	}
	if (framesToRender > 0)
		framesToRender--;
}

