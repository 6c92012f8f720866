/*
 * Steps a walking figure frame by frame: one body particle plus two legs, whose four joints live
 * in a StickmanState and move by an integration of their own. StepFigure drives it: it finds the
 * pull, moves the joints, turns commands into steps, jumps or jets, scans the surroundings,
 * throws, ties the legs to the body and lets the feet touch what lies under them. Forces put on
 * the joints after that move wait in the accelerations array until the next step. The element in
 * hand is kept in the StickmanState and mirrored in the body's ctype.
 */
#include <algorithm>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/StickmanState.h"
#include "simulation/private/TemperatureChannel.h"

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Stickman. Don't kill him! Control with the arrow keys.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 50, 309.75f, 0);

	Properties = PROP_NOCTYPEDRAW;

	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	// The Element:: prefix is needed because this class has its own Update and Graphics, which
	// hide the hooks of the base.
	Element::Update = &Element_STKM::Update;
	Element::Graphics = &Element_STKM::Graphics;
}

namespace
{

// The values are array indices: joint j owns legs[4j] to legs[4j + 3] and accelerations[2j] and
// [2j + 1]. RIGHT_KNEE is 2, so its data starts at legs[8]; a new order would make the joints read
// each other's slots.
enum Joint
{
	LEFT_KNEE,
	LEFT_FOOT,
	RIGHT_KNEE,
	RIGHT_FOOT
};
// Same leg order as knees, so that HoldLegsTogether can pair foot and knee by index.
constexpr Joint feet[] = { LEFT_FOOT, RIGHT_FOOT };
constexpr Joint knees[] = { LEFT_KNEE, RIGHT_KNEE };

// The joints of a figure by name: position, position a step before, and acceleration.
struct Legs
{
	StickmanState &figure;

	float &X(Joint j) { return figure.legs[4 * j]; }
	float &Y(Joint j) { return figure.legs[4 * j + 1]; }
	float &PreviousX(Joint j) { return figure.legs[4 * j + 2]; }
	float &PreviousY(Joint j) { return figure.legs[4 * j + 3]; }
	float &AccelerationX(Joint j) { return figure.accelerations[2 * j]; }
	float &AccelerationY(Joint j) { return figure.accelerations[2 * j + 1]; }

	void Accelerate(Joint j, float ax, float ay)
	{
		AccelerationX(j) += ax;
		AccelerationY(j) += ay;
	}
	// Replaces what the joint has gathered so far, where Accelerate adds to it.
	void SetAcceleration(Joint j, float ax, float ay)
	{
		AccelerationX(j) = ax;
		AccelerationY(j) = ay;
	}
	float SquaredDistance(Joint a, float x, float y) { return Square(X(a) - x) + Square(Y(a) - y); }
	static float Square(float v) { return v * v; }
};

// A leg coordinate as a pixel, truncated or rounded; -1 (off the field) for anything far
// outside it, so odd figure data cannot make the conversion undefined.
int Truncated(float v)
{
	// NaN fails both comparisons and gives -1 as well. The cast goes toward zero, so -0.5 becomes
	// pixel 0.
	return v > -1.0e6f && v < 1.0e6f ? int(v) : -1;
}

int Rounded(float v)
{
	return Truncated(v + 0.5f);
}

// Tests the float itself, since Truncated would bring -0.5 onto the field. NaN counts as outside.
bool InFieldAt(float x, float y)
{
	return x >= 0.0f && x < float(XRES) && y >= 0.0f && y < float(YRES);
}

// The pull a figure feels (the gravity mode and the Newtonian field), the way down, and
// how hard its boots push along it.
struct FigureGravity
{
	float gx = 0.0f;
	float gy = 0.0f;
	// A unit vector; (0, 1) stays when there is neither pull nor motion to take it from.
	float downX = 0.0f;
	float downY = 1.0f;
	float jetSpeed = 0.35f;
	float jetPush = 0.15f;
};

FigureGravity GravityOn(const Simulation *sim, const ParticleRecord &body)
{
	FigureGravity g;
	switch (sim->gravityMode)
	{
	case 1:
		break;
	case 2:
	{
		const float dx = body.x - float(XRES / 2);
		const float dy = body.y - float(YRES / 2);
		const float d = std::hypot(dx, dy);
		// The divisor is negative except within 0.01 of the centre, which turns the pull inward
		// with a length near 1: dx = 100, dy = 0 gives 100 / -99.99, about -1. At the centre
		// itself 0 / 0.01 gives 0, with no division by zero.
		g.gx = dx / (0.01f - d);
		g.gy = dy / (0.01f - d);
		break;
	}
	default:
		g.gy = 1.0f;
		break;
	}
	const int cx = std::clamp(Truncated(body.x) / CELL, 0, XCELLS - 1);
	const int cy = std::clamp(Truncated(body.y) / CELL, 0, YCELLS - 1);
	g.gx += sim->forceX[cy][cx];
	g.gy += sim->forceY[cy][cx];

	// The threshold keeps h well away from zero in the divisions below.
	if (std::max(std::fabs(g.gx), std::fabs(g.gy)) >= 0.001f)
	{
		const float h = std::hypot(g.gx, g.gy);
		g.downX = g.gx / h;
		g.downY = g.gy / h;
		g.jetSpeed = 0.3f;
		g.jetPush = 0.45f;
	}
	else if (std::max(std::fabs(body.vx), std::fabs(body.vy)) >= 0.001f)
	{
		const float h = std::hypot(body.vx, body.vy);
		// Without a pull, down is opposite to the motion, so upward thrust speeds the figure along
		// the way it already drifts.
		g.downX = -body.vx / h;
		g.downY = -body.vy / h;
	}
	return g;
}

// The figure stands on a foot whose pixel it could not move into.
bool Grounded(Simulation *sim, Legs &legs, Joint foot, int type, int i)
{
	return InFieldAt(legs.X(foot), legs.Y(foot)) &&
		!sim->TestMove(type, Truncated(legs.X(foot)), Truncated(legs.Y(foot)), nullptr, i);
}

// Rocket-boot plasma at (px, py) with velocity (vx, vy) and extra life.
void Exhaust(Simulation *sim, int px, int py, float vx, float vy, int extraLife)
{
	// A negative index means that no particle was made, and the parts array must not be touched
	// with it.
	const int n = sim->CreateParticle(-1, px, py, PT_PLSM, -1);
	if (n < 0)
		return;
	sim->parts[n].vx = vx;
	sim->parts[n].vy = vy;
	sim->parts[n].life += extraLife;
}

// A sideways push of the boots while the stepping foot finds no ground; side is -1 for
// left, 1 for right. Both feet fire, but a foot already firing for the other way does
// not fire twice.
void SideJet(Simulation *sim, Legs &legs, ParticleRecord &body, const FigureGravity &g, float side, bool bothWays)
{
	// With down at (0, 1) and side -1, body.vx drops by 0.35, both feet get -0.15 and the plasma
	// leaves at body.vx + 25, opposite to the push.
	body.vx += side * 0.35f * g.downY;
	body.vy -= side * 0.35f * g.downX;
	for (Joint foot : feet)
		legs.Accelerate(foot, side * 0.15f * g.downY, -side * 0.15f * g.downX);
	const float vx = body.vx - side * 25.0f * g.downY;
	const float vy = body.vy + side * 25.0f * g.downX;
	const Joint lone = side < 0 ? RIGHT_FOOT : LEFT_FOOT;
	for (Joint foot : feet)
		if (foot != lone || !bothWays)
			Exhaust(sim, Truncated(legs.X(foot)), Truncated(legs.Y(foot)), vx, vy, 30);
}

void Walk(Simulation *sim, Legs &legs, ParticleRecord &body, const FigureGravity &g, unsigned char commands,
	bool rocketBoots, int type, int i)
{
	const float gx = g.gx;
	const float gy = g.gy;
	// The point a unit beside the feet's midpoint, turned a quarter from the pull: the
	// foot further from it is the one behind.
	const float px = (legs.X(LEFT_FOOT) + legs.X(RIGHT_FOOT)) / 2.0f - gy;
	const float py = (legs.Y(LEFT_FOOT) + legs.Y(RIGHT_FOOT)) / 2.0f + gx;
	const float dL = legs.SquaredDistance(LEFT_FOOT, px, py);
	const float dR = legs.SquaredDistance(RIGHT_FOOT, px, py);
	const bool both = (commands & (GO_LEFT | GO_RIGHT)) == (GO_LEFT | GO_RIGHT);
	if (commands & GO_LEFT)
	{
		// Under a pull of (0, 1) the point lies to the left, so the further foot is the right-hand
		// one, trailing on a walk left. A tie picks RIGHT_FOOT.
		const Joint foot = dL > dR ? LEFT_FOOT : RIGHT_FOOT;
		if (Grounded(sim, legs, foot, type, i))
		{
			// Forward plus lift: a pull of (0, 1) gives (-3, -3), to the left and up. It moves the
			// foot in the next step, when StepFigure integrates the joints.
			legs.SetAcceleration(foot, -3.0f * gy - 3.0f * gx, 3.0f * gx - 3.0f * gy);
			legs.SetAcceleration(LEFT_KNEE, -gy, gx);
		}
		else if (rocketBoots)
			SideJet(sim, legs, body, g, -1.0f, both);
	}
	if (commands & GO_RIGHT)
	{
		// Going right, the trailing foot is the one nearer to the point; a tie again picks
		// RIGHT_FOOT.
		const Joint foot = dR <= dL ? RIGHT_FOOT : LEFT_FOOT;
		if (Grounded(sim, legs, foot, type, i))
		{
			legs.SetAcceleration(foot, 3.0f * gy - 3.0f * gx, -3.0f * gx - 3.0f * gy);
			legs.SetAcceleration(LEFT_KNEE, gy, -gx);
		}
		else if (rocketBoots)
			SideJet(sim, legs, body, g, 1.0f, both);
	}
}

void JumpOrFly(Simulation *sim, Legs &legs, ParticleRecord &body, const FigureGravity &g, unsigned char commands,
	bool rocketBoots, int type, int i)
{
	if (rocketBoots)
	{
		// Both directions at once brake.
		if ((commands & (GO_LEFT | GO_RIGHT)) == (GO_LEFT | GO_RIGHT))
		{
			// Runs after Walk, so the halving also covers side jets fired this step, and the
			// zeroes wipe the accelerations those gave the feet.
			body.vx *= 0.5f;
			body.vy *= 0.5f;
			for (Joint foot : feet)
				legs.SetAcceleration(foot, 0.0f, 0.0f);
		}
		if (!(commands & GO_UP))
			return;
		body.vx -= g.jetSpeed * g.downX;
		body.vy -= g.jetSpeed * g.downY;
		for (Joint foot : feet)
			legs.Accelerate(foot, -g.jetPush * g.downX, -g.jetPush * g.downY);
		for (Joint foot : feet)
			Exhaust(sim, Truncated(legs.X(foot)), Truncated(legs.Y(foot)) + 1, body.vx + 30.0f * g.downX,
				body.vy + 30.0f * g.downY, 10);
		return;
	}
	// Without boots a jump needs at least one foot on the ground, and its strength follows the
	// pull: where that is zero, nothing happens.
	if ((commands & GO_UP) &&
		(Grounded(sim, legs, LEFT_FOOT, type, i) || Grounded(sim, legs, RIGHT_FOOT, type, i)))
	{
		body.vx -= 4.0f * g.gx;
		body.vy -= 4.0f * g.gy;
		for (Joint foot : feet)
			legs.Accelerate(foot, -g.gx, -g.gy);
	}
}

// The ring of its element that a dying figure leaves.
void LeaveRing(Simulation *sim, int element, int x, int y)
{
	if (!element)
		return;
	// The four sides are shifted against each other so that the 16 border places of the 5 x 5
	// square are tried once each: the top runs from x - 2 to x + 1, the bottom from x - 1 to x +
	// 2.
	for (int r = -2; r <= 1; ++r)
	{
		sim->CreateParticle(-1, x + r, y - 2, element, -1);
		sim->CreateParticle(-1, x + r + 1, y + 2, element, -1);
		sim->CreateParticle(-1, x - 2, y + r + 1, element, -1);
		sim->CreateParticle(-1, x + 2, y + r, element, -1);
	}
}

// The fan blows into the 9 x 9 square centred on (cx, cy).
void BlowAir(Simulation *sim, int cx, int cy)
{
	constexpr float push = 0.03f;
	for (int px = cx - 4; px <= cx + 4; ++px)
	{
		for (int py = cy - 4; py <= cy + 4; ++py)
		{
			if (!InField(px, py))
				continue;
			const int gx = px / CELL;
			const int gy = py / CELL;
			// Guards the row gy + 1, as the px test below guards column gx + 1. The push is per
			// pixel, so a cell gains more the more of its pixels the square covers.
			const bool below = py <= YRES - CELL - 1;
			sim->pressure[gy][gx] += push;
			if (below)
				sim->pressure[gy + 1][gx] += push;
			if (px <= XRES - CELL - 1)
			{
				sim->pressure[gy][gx + 1] += push;
				if (below)
					sim->pressure[gy + 1][gx + 1] += push;
			}
		}
	}
}

// What a thrown LIGH starts with: its direction in whole degrees along the pull (the
// figure's own way when facing left), and its strength.
void AimBolt(ParticleRecord &bolt, const FigureGravity &g, bool facingLeft, RandomGenerator &random)
{
	// The pull's x comes first in atan2, so the angle counts from straight down: a pull of (0, 1)
	// gives 0 and (1, 0) gives 90. Without a pull there is no angle to take, and a random one is
	// used.
	int angle;
	if (g.gx == 0.0f && g.gy == 0.0f)
		angle = random.InRange(0, 359);
	else
		angle = int(std::atan2(g.gx, g.gy) * 57.29577951308232);
	if (facingLeft)
		angle += 180;
	// Brings negative angles into 0 to 359: -90 becomes 270.
	angle = ((angle % 360) + 360) % 360;
	bolt.tmp = angle;
	bolt.life = 14 + random.InRange(0, 8);
	bolt.tmp2 = 1;
	// Life is 14 to 22, which makes the temperature 560 to 880.
	bolt.temp = float(bolt.life) * 100.0f * 0.4f;
}

void Throw(Simulation *sim, StickmanState &figure, ParticleRecord &body, const FigureGravity &g, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	const unsigned char facing = figure.lastCommands & (GO_LEFT | GO_RIGHT);
	// 1 for right alone, -1 for left alone, 0 when both or neither were given.
	const int side = (facing == GO_RIGHT) - (facing == GO_LEFT);
	const int tx = x + 3 * side;
	// One or three pixels above y after a command, four or six above it when there was none.
	const int ty = (figure.lastCommands ? y : y - 3) - 1 - 2 * random.InRange(0, 1);
	if (!InField(tx, ty))
		return;
	const unsigned there = sim->pmap[ty][tx];
	// A solid in the way gets a spark instead, before fan or element are considered.
	if (there && (sim->elements[TYP(there)].Properties & TYPE_SOLID))
	{
		sim->CreateParticle(-1, tx, ty, PT_SPRK, -1);
		figure.framesSinceEmit = 0;
		return;
	}
	if (figure.fan)
	{
		BlowAir(sim, tx + 3 * side, ty);
		return;
	}
	// Lightning needs 30 steps since the last emission. Compared as unsigned, a counter that has
	// wrapped to negative reads as very large and does not block the throw.
	if (figure.element == PT_LIGH && unsigned(figure.framesSinceEmit) < 30)
		return;
	if (!figure.element)
		return;
	const int n = sim->CreateParticle(-1, tx, ty, figure.element, -1);
	if (n < 0)
		return;
	figure.framesSinceEmit = 0;
	ParticleRecord &thrown = sim->parts[n];
	if (figure.element == PT_PHOT)
	{
		// Light goes right unless the figure faces left alone.
		const int way = facing == (GO_LEFT | GO_RIGHT) ? 0 : facing == GO_LEFT ? -1 : 1;
		// A draw of 0 from -1, 0 and 1 makes s 0, and the photon just created is taken away again.
		const int s = std::abs(random.InRange(-1, 1));
		thrown.vy = 0.0f;
		if (!s)
			sim->RemoveParticle(n);
		else
			thrown.vx = float(3 * s * way);
	}
	else if (figure.element == PT_LIGH)
		AimBolt(thrown, g, side < 0, random);
	else
	{
		// The throw goes across the pull: facing right under (0, 1) adds 5 to vx and leaves vy
		// alone. An element of weight 50 leaving at vx 5 then pushes the body back by 50 * 0.001 *
		// 5 = 0.25.
		const float s = 5.0f * float(side);
		thrown.vx += s * g.gy;
		thrown.vy -= s * g.gx;
		body.vx -= float(sim->elements[figure.element].Weight) * 0.001f * thrown.vx;
	}
}

// Keeps each leg near its rest length and each knee near the body, which the knees pull
// along in turn.
void HoldLegsTogether(Legs &legs, ParticleRecord &body)
{
	for (int leg = 0; leg < 2; ++leg)
	{
		const Joint knee = knees[leg];
		const Joint foot = feet[leg];
		// Zero at a distance of 5, where 25 / 50 - 0.5 = 0; positive when closer, which pushes the
		// two apart, and negative when further, which draws them together. The knee is corrected
		// against the foot's new place.
		const float f = 25.0f / (legs.SquaredDistance(knee, legs.X(foot), legs.Y(foot)) + 25.0f) - 0.5f;
		legs.X(foot) += (legs.X(foot) - legs.X(knee)) * f;
		legs.Y(foot) += (legs.Y(foot) - legs.Y(knee)) * f;
		legs.X(knee) += (legs.X(knee) - legs.X(foot)) * f;
		legs.Y(knee) += (legs.Y(knee) - legs.Y(foot)) * f;
	}
	float pullX = 0.0f;
	float pullY = 0.0f;
	for (Joint knee : knees)
	{
		// The same rule with a rest distance of 6. The body's share goes into its velocity after
		// the loop, not into its position.
		const float f = 36.0f / (legs.SquaredDistance(knee, body.x, body.y) + 36.0f) - 0.5f;
		pullX += (body.x - legs.X(knee)) * f;
		pullY += (body.y - legs.Y(knee)) * f;
		legs.X(knee) += (legs.X(knee) - body.x) * f;
		legs.Y(knee) += (legs.Y(knee) - body.y) * f;
	}
	body.vx += pullX;
	body.vy += pullY;
}
}

int Element_STKM::Update(UPDATE_FUNC_ARGS)
{
	StepFigure(&sim->stickman1, sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
	return 0;
}

void Element_STKM::ChooseElement(Simulation *sim, StickmanState *figure, int element)
{
	if (!IsElementNumber(element))
		return;
	const Element &record = sim->elements[element];
	const bool throwable = record.Falldown || (record.Properties & (TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)) ||
		element == PT_LOLZ || element == PT_LOVE;
	// Rocket boots would refill the hands with their own exhaust.
	if (throwable && !(figure->rocketBoots && element == PT_PLSM))
	{
		figure->element = element;
		figure->fan = 0;
	}
	if (element == PT_LIGH || element == PT_TESC)
	{
		figure->element = PT_LIGH;
		figure->fan = 0;
	}
}

int Element_STKM::StepFigure(StickmanState *figure, UPDATE_FUNC_ARGS)
{
	ParticleRecord &body = parts[i];
	const int type = body.type;
	StickmanState &f = *figure;
	Legs legs{ f };

	// ctype holds the element in hand from the last step, so a ctype set from elsewhere changes
	// the hands here. Skipped with a fan, because ChooseElement would clear it.
	if (!f.fan && sim->IsEnabledElement(body.ctype))
		ChooseElement(sim, figure, body.ctype);
	// Counts in unsigned so that reaching the largest int does not overflow a signed value.
	f.framesSinceEmit = int(unsigned(f.framesSinceEmit) + 1u);

	if (body.temp < 243.0f)
		body.life--;
	else if (body.temp < 309.6f)
		body.temp += 1.0f;

	// Life lost further down is acted on here, one step later. The ring must come before the
	// removal, and the fan shields from pressure.
	if (body.life <= 0 || (sim->pressure[y / CELL][x / CELL] >= 4.5f && !f.fan))
	{
		LeaveRing(sim, f.element, x, y);
		sim->RemoveParticle(i);
		return 1;
	}

	const FigureGravity g = GravityOn(sim, body);
	// The body is pushed against the pull while the feet below get it in full; the leg ties carry
	// the one over to the other.
	body.vx -= 0.9f * g.gx;
	body.vy -= 0.9f * g.gy;

	for (int j = LEFT_KNEE; j <= RIGHT_FOOT; ++j)
	{
		const Joint joint = Joint(j);
		const bool foot = joint == LEFT_FOOT || joint == RIGHT_FOOT;
		const float ax = legs.AccelerationX(joint) + (foot ? g.gx : 0.0f);
		const float ay = legs.AccelerationY(joint) + (foot ? g.gy : 0.0f);
		// Verlet integration: the velocity is not stored but is the position minus the previous
		// one. X 10, previous 9 and acceleration 1 give 20 - 9 + 0.81 = 11.81.
		const float nx = 2.0f * legs.X(joint) - legs.PreviousX(joint) + 0.81f * ax;
		const float ny = 2.0f * legs.Y(joint) - legs.PreviousY(joint) + 0.81f * ay;
		legs.PreviousX(joint) = legs.X(joint);
		legs.PreviousY(joint) = legs.Y(joint);
		legs.X(joint) = nx;
		legs.Y(joint) = ny;
	}
	// Cleared after use and before Walk, so what is added from here on counts for the next step.
	std::fill(std::begin(f.accelerations), std::end(f.accelerations), 0.0f);

	const unsigned char commands = f.commands;
	Walk(sim, legs, body, g, commands, f.rocketBoots, type, i);
	JumpOrFly(sim, legs, body, g, commands, f.rocketBoots, type, i);

	for (Joint foot : feet)
	{
		const int fx = Rounded(legs.X(foot));
		const int fy = Rounded(legs.Y(foot));
		if (InField(fx, fy) && sim->walls[fy / CELL][fx / CELL] == WL_DTECT)
			sim->ElectrifyWallRegion(fx / CELL, fy / CELL);
	}

	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			const int px = x + rx;
			const int py = y + ry;
			// The top row is never looked at.
			if ((!rx && !ry) || px < 0 || px >= XRES || py < 1 || py >= YRES)
				continue;
			// Photons are looked at only where the particle map is empty.
			unsigned r = pmap[py][px];
			if (!r)
				r = sim->photons[py][px];
			const int wall = sim->walls[py / CELL][px / CELL];
			if (!r && !wall)
				continue;
			const int rt = TYP(r);
			ChooseElement(sim, figure, rt);
			if (rt == PT_NEUT || rt == PT_GAMMA)
			{
				// Above 100 a tenth is lost: 150 becomes 135. At or below, the loss grows as life
				// shrinks: 100 becomes 99, 50 becomes 24 and 20 becomes -21.
				body.life = body.life > 100 ? int(body.life * 0.9) : body.life - (102 - body.life) / 2;
				sim->RemoveParticle(ID(r));
			}
			else if (rt == PT_PLNT && body.life <= 99)
			{
				body.life = std::min(body.life + 5, 100);
				sim->RemoveParticle(ID(r));
			}
			if (wall == WL_FAN)
				f.fan = 1;
			else if (wall == WL_EHOLE)
				f.rocketBoots = 0;
			else if (wall == WL_GRVTY)
				f.rocketBoots = 1;
			if (rt == PT_PRTI)
				TouchParticle(sim, figure, i, px, py);
			// The portal may have taken the body, and its slot must not be used as this figure any
			// more.
			if (body.type != type)
				return 1;
		}
	}

	if (commands & USE_ELEMENT)
		Throw(sim, f, body, g, x, y);

	HoldLegsTogether(legs, body);

	for (Joint foot : feet)
	{
		// A foot that ended up in something goes back to where this step began. Position and
		// previous position are then equal, which also stops it.
		if (Grounded(sim, legs, foot, type, i))
		{
			legs.X(foot) = legs.PreviousX(foot);
			legs.Y(foot) = legs.PreviousY(foot);
		}
	}

	// Without a pull there is no across, and h would be zero. 16 is a distance of 4 squared.
	if ((g.gx != 0.0f || g.gy != 0.0f) &&
		legs.SquaredDistance(LEFT_FOOT, legs.X(RIGHT_FOOT), legs.Y(RIGHT_FOOT)) < 16.0f)
	{
		// Feet that came too close are pushed apart across the pull, and so are the knees.
		const float h = std::hypot(g.gx, g.gy);
		const float sx = 0.2f * g.gy / h;
		const float sy = -0.2f * g.gx / h;
		legs.Accelerate(LEFT_FOOT, sx, sy);
		legs.Accelerate(RIGHT_FOOT, -sx, -sy);
		legs.Accelerate(LEFT_KNEE, sx, sy);
		legs.Accelerate(RIGHT_KNEE, -sx, -sy);
	}

	// Two passes, by rounded and by truncated row: a foot at Y 10.7 touches rows 11 and 10, one at
	// 10.3 touches row 10 in both.
	for (Joint foot : feet)
		TouchParticle(sim, figure, i, Rounded(legs.X(foot)), Rounded(legs.Y(foot)));
	for (Joint foot : feet)
		TouchParticle(sim, figure, i, Rounded(legs.X(foot)), Truncated(legs.Y(foot)));

	if (body.type != type)
		return 1;
	body.ctype = f.element;
	return 0;
}

void Element_STKM::TouchParticle(Simulation *sim, StickmanState *figure, int i, int x, int y)
{
	ParticleRecord &body = sim->parts[i];
	// The type is checked because StepFigure calls this several times in a row, and an earlier
	// call may have removed the body.
	if (!InField(x, y) || !body.type || !sim->pmap[y][x])
		return;
	const unsigned r = sim->pmap[y][x];
	ParticleRecord &touched = sim->parts[ID(r)];
	const int rt = TYP(r);
	const Element &element = sim->elements[rt];
	StickmanState &f = *figure;
	const bool holdsLightning = f.element == PT_LIGH;

	if (rt == PT_SPRK && !holdsLightning)
		body.life -= SharedRandom().InRange(32, 52);
	// Harm comes from 323 up or 243 down. Holding lightning protects from the heat but not from
	// the cold, and PT_HSWC counts only at life 10.
	const bool sharesHeat = element.HeatConduct && !(rt == PT_HSWC && touched.life != 10);
	if (sharesHeat && ((touched.temp >= 323.0f && !holdsLightning) || touched.temp <= 243.0f) &&
		!(f.rocketBoots && rt == PT_PLSM))
	{
		body.life -= 2;
		f.accelerations[2 * LEFT_FOOT + 1] -= 1.0f;
	}
	if (element.Properties & PROP_DEADLY)
	{
		if (rt == PT_ACID)
		{
			body.life -= 5;
			if (!(element.Properties & PROP_RADIOACTIVE))
				return;
		}
		else
			body.life -= 1;
	}
	if (element.Properties & PROP_RADIOACTIVE)
		body.life -= 1;

	if (rt == PT_PRTI)
	{
		if (!body.type)
			return;
		// With no free slot for the channel the figure stays where it is. The copy must be made
		// before RemoveParticle gives up the original.
		ParticleRecord *slot = FreeSlot(sim->portalStore[TuneToChannel(touched)][1]);
		if (!slot)
			return;
		*slot = body;
		const bool fighter = body.type == PT_FIGH;
		sim->RemoveParticle(i);
		// Still one of a kind while it travels: no second figure is made meanwhile.
		f.present = 1;
		if (fighter)
			sim->fighterCount++;
		return;
	}
	if ((rt == PT_BHOL || rt == PT_NBHL) && body.type)
	{
		// The hole takes half the body's temperature: 300 and a body at 310 give 455.
		if (!sim->legacyMode)
			touched.temp = std::clamp(touched.temp + 0.5f * body.temp, 0.0f, 99999.0f);
		sim->RemoveParticle(i);
		return;
	}
	if ((rt == PT_VOID || (rt == PT_PVOD && touched.life == 10)) && body.type && VoidTakes(touched, body.type))
		sim->RemoveParticle(i);
}

// Clears the colours and replaces the pixel mode instead of adding to it, which leaves
// PSPEC_STICKMAN as the one mode set.
int Element_STKM::Graphics(GRAPHICS_FUNC_ARGS)
{
	*colA = 0;
	*colR = 0;
	*colG = 0;
	*colB = 0;
	*pixelMode = PSPEC_STICKMAN;
	return 1;
}
