// The pump pushing its cells toward its temperature or copying pressures out of filters,
// the powered void swallowing while on, bodies of both switched by sparks; the pressure
// sensor's modes; the liquid crystal fading, passing its switching on and drawn by the
// renderer's decoration switches.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/FiltLines.h"

namespace
{
// Tests four powered or sensing elements, mixing single updates for exact rules with whole frames
// for effects that must spread. Pumps, voids and crystals are switched by PSCN and NSCN sparks and
// pass their state between neighbours, so a spark at one end has to reach a whole body. Sensor and
// pump share a number format in the ctype of filters, which lets a pressure travel along a line of
// them. Frames that would alter the pressures under test run with the air held still.
class Powered : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// A spark of the given source on a conductor of its own kind, fresh as the spark
	// element makes it.
	void SparkOf(int source, int x, int y)
	{
		// The conductor has to be there first, since creating a spark on its pixel turns that
		// conductor into the spark.
		Put(source, x, y);
		// A failed ASSERT in a helper returns from the helper only; the calling test goes on.
		ASSERT_GE(sim->CreateParticle(-1, x, y, PT_SPRK, -1), 0);
	}

	// Whole frames with the air held as it is, so pressures stay as the elements set them.
	void StepStillAir(int frames)
	{
		sim->airGrid->airMode = 4;
		StepFrames(*sim, frames);
	}
};

// --- PUMP ---

TEST_F(Powered, APumpMovesItsCellAndTheFourBesideATenthOfTheWayToItsTarget)
{
	struct Case
	{
		float temp;
		float heldTemp;
		float target;
	};
	// The target is the temperature in degrees Celsius held within -256 to 256, so 600 K is cut to
	// 529.15 K, which is 256, and 10 K is raised to 17.15 K.
	for (const Case c : { Case{ 373.15f, 373.15f, 100.0f }, Case{ 295.15f, 295.15f, 22.0f },
			 Case{ 600.0f, 529.15f, 256.0f }, Case{ 10.0f, 17.15f, -256.0f } })
	{
		sim->Clear();
		const int pump = Put(PT_PUMP, 102, 102); // cell (25, 25)
		sim->parts[pump].temp = c.temp;
		ASSERT_EQ(sim->parts[pump].life, 10) << "a pump is on from the start";
		EXPECT_EQ(Update(pump), 0);
		EXPECT_FLOAT_EQ(sim->parts[pump].temp, c.heldTemp);
		for (auto [cx, cy] : { std::pair{ 24, 25 }, std::pair{ 25, 24 }, std::pair{ 25, 25 }, std::pair{ 25, 26 },
				 std::pair{ 26, 25 } })
			EXPECT_NEAR(sim->pressure[cy][cx], c.target * 0.1f, 1e-4f) << c.temp << " cell " << cx << "," << cy;
		EXPECT_EQ(sim->pressure[26][26], 0.0f) << "not the diagonal";
		Update(pump);
		// The second push covers a tenth of what remains: for a target of 100 the pressure goes
		// from 10 to 10 + 90 * 0.1 = 19, not to 20.
		EXPECT_NEAR(sim->pressure[25][25], c.target * 0.19f, 1e-3f);
	}

	// Switched off, it neither pumps nor holds its temperature.
	sim->Clear();
	const int off = Put(PT_PUMP, 102, 102);
	sim->parts[off].life = 0;
	sim->parts[off].temp = 600.0f;
	Update(off);
	// The clamp to 529.15 K is part of pumping, so a pump that is off must keep the 600 K.
	EXPECT_EQ(sim->parts[off].temp, 600.0f);
	EXPECT_EQ(sim->pressure[25][25], 0.0f);
}

// Through whole frames: with the air's pressure on, a pump builds its pressure up frame by
// frame; with pressure off the frame clears it, and only this frame's push is left.
TEST_F(Powered, APumpBuildsPressureThroughWholeFramesOnlyWhileTheAirKeepsIt)
{
	for (auto [airMode, buildsUp] : { std::pair{ 0, true }, std::pair{ 1, false } })
	{
		sim->Clear();
		sim->airGrid->airMode = airMode;
		const int pump = Put(PT_PUMP, 202, 202);
		// 373.15 K means a target of 100, so one frame's push from zero is 10. That is the value
		// left when each frame clears the pressure.
		sim->parts[pump].temp = 373.15f;
		StepFrames(*sim, 20);
		const float p = PressureAt(202, 202);
		if (buildsUp)
			EXPECT_GT(p, 20.0f);
		else
			EXPECT_NEAR(p, 10.0f, 1e-3f);
	}
}

TEST_F(Powered, APumpInFiltModeCopiesPressuresOfFilterNumbersInsideTheWindowOnly)
{
	struct Case
	{
		unsigned ctype;
		float pressure; // of the filter's cell afterwards; 5 is unchanged
	};
	// The stored number is 0x10000000 plus the pressure plus 256: 0x10000103 is 259 - 256 = 3.
	// Only pressures from -256 to 256 are accepted, so 0x10000201, which would be 257, is ignored
	// like numbers below the base or far above it.
	const Case cases[] = {
		{ 0x10000100u, 0.0f },
		{ 0x10000200u, 256.0f },
		{ 0x10000000u, -256.0f },
		{ 0x10000103u, 3.0f },
		{ 0x10000201u, 5.0f },
		{ 0x0FFFFFFFu, 5.0f },
		{ 0x3FFFFFFFu, 5.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// Pump and filter touch but lie in different cells, so the copied value can be told apart
		// from the pump's own cell.
		const int pump = Put(PT_PUMP, 103, 100); // cell 25
		sim->parts[pump].tmp = 1;
		// In its normal mode a pump at 400 K would raise its own cell, so the unchanged 5 shows
		// that pushing is off in this mode.
		sim->parts[pump].temp = 400.0f;
		const int filt = Put(PT_FILT, 104, 101); // cell 26
		sim->parts[filt].ctype = int(c.ctype);
		PressureAt(103, 100) = 5.0f;
		PressureAt(104, 101) = 5.0f;
		Update(pump);
		EXPECT_EQ(PressureAt(104, 101), c.pressure) << std::hex << c.ctype;
		EXPECT_EQ(PressureAt(103, 100), 5.0f) << "it pushes nothing itself";
	}
}

// Bodies switch together through whole frames: a PSCN spark switches them on, an NSCN
// spark starts them switching off; the pump hands the state on, the void takes it up.
TEST_F(Powered, PumpAndVoidBodiesSwitchOnAndOffTogetherBySparks)
{
	for (int type : { PT_PUMP, PT_PVOD })
	{
		sim->Clear();
		std::vector<int> body;
		// The spark touches only the left end of the twelve; the far end can change only if the
		// state is handed along the body.
		for (int x = 100; x < 112; ++x)
		{
			body.push_back(Put(type, x, 200));
			// Pumps are created switched on, so they are turned off first to make the switching
			// visible.
			sim->parts[body.back()].life = 0;
		}
		SparkOf(PT_PSCN, 99, 201);
		StepStillAir(20);
		for (int p : body)
			EXPECT_EQ(sim->parts[p].life, 10) << type << " on";
		SparkOf(PT_NSCN, 99, 199);
		// Switching off takes longer than switching on, since each particle counts down from 10
		// after its neighbour has started.
		StepStillAir(40);
		for (int p : body)
			EXPECT_EQ(sim->parts[p].life, 0) << type << " off";
	}
}

TEST_F(Powered, ASwitchingPumpIsNotSwitchedOnAgainUntilItHasReachedZero)
{
	const int on = Put(PT_PUMP, 100, 100);
	const int fading = Put(PT_PUMP, 102, 100);
	sim->parts[fading].life = 5;
	Update(on);
	EXPECT_EQ(sim->parts[on].life, 9) << "pulled along";
	// If a pump that is on could refill one counting down, a body would keep reviving itself and
	// never switch off.
	EXPECT_EQ(sim->parts[fading].life, 5);
	sim->parts[on].life = 10;
	sim->parts[fading].life = 0;
	Update(on);
	EXPECT_EQ(sim->parts[fading].life, 10);
}

TEST_F(Powered, AVoidThatIsOnSwallowsByItsFilterAndOneThatIsOffBlocks)
{
	struct Case
	{
		int life;
		int ctype;
		int tmp;
		bool swallows;
	};
	// ctype 0 swallows everything; otherwise only the named element, or with tmp 1 all but that
	// one. Life must be exactly 10: at 9 the void is already switching off and blocks.
	const Case cases[] = {
		{ 10, 0, 0, true },
		{ 0, 0, 0, false },
		{ 9, 0, 0, false },
		{ 10, PT_SAND, 0, true },
		{ 10, PT_WATR, 0, false },
		{ 10, PT_WATR, 1, true },
		{ 10, PT_SAND, 1, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// A row of 30 catches the grain even if it drifts sideways on its ten-pixel fall.
		for (int x = 90; x < 120; ++x)
		{
			const int v = Put(PT_PVOD, x, 210);
			sim->parts[v].life = c.life;
			sim->parts[v].ctype = c.ctype;
			sim->parts[v].tmp = c.tmp;
		}
		Put(PT_SAND, 105, 200);
		StepStillAir(30);
		EXPECT_EQ(CountOf(PT_SAND), c.swallows ? 0 : 1) << "life " << c.life << " ctype " << c.ctype << " tmp "
													   << c.tmp;
	}
}

TEST_F(Powered, PumpAndVoidGlowByTheirPowerWithoutOverflow)
{
	struct Case
	{
		int type;
		int life;
		int r, b;
	};
	// The pump adds 19 to blue per unit of life and the void 16 to red, with life held between
	// -65536 and 10 first. INT_MIN therefore gives -19 * 65536, which still fits in an int.
	const Case cases[] = {
		{ PT_PUMP, 0, 0x0A, 0x3B },
		{ PT_PUMP, 5, 0x0A, 0x3B + 95 },
		{ PT_PUMP, 10, 0x0A, 0x3B + 190 },
		{ PT_PUMP, INT_MAX, 0x0A, 0x3B + 190 },
		{ PT_PUMP, INT_MIN, 0x0A, 0x3B - 19 * 65536 },
		{ PT_PVOD, 0, 0x79, 0x20 },
		{ PT_PVOD, 10, 0x79 + 160, 0x20 },
		{ PT_PVOD, INT_MIN, 0x79 - 16 * 65536, 0x20 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord part{};
		part.type = c.type;
		part.life = c.life;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.r) << c.type << " life " << c.life;
		EXPECT_EQ(look.colB, c.b) << c.type << " life " << c.life;
		// The colour depends on each particle's life, so it must not be reused for the whole
		// element.
		EXPECT_EQ(look.cacheable, 0);
	}
}

// --- PSNS ---

TEST_F(Powered, ThePressureSensorSparksAboveOrBelowItsTemperatureNeverAtEquality)
{
	struct Case
	{
		int mode;
		float pressure;
		bool sparks;
	};
	// The threshold is 277.15 - 273.15 = 4. Mode 0 sparks above it and mode 2 below it, judged by
	// the signed value, so -10 does not trigger mode 0. Modes 3 and -1 do nothing even at extreme
	// pressures.
	const Case cases[] = {
		{ 0, 4.0f, false },
		{ 0, 4.01f, true },
		{ 0, -10.0f, false },
		{ 2, 4.0f, false },
		{ 2, 3.99f, true },
		{ 2, 10.0f, false },
		{ 3, 100.0f, false },
		{ -1, -100.0f, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int sensor = Put(PT_PSNS, 100, 100); // 277.15 K: pressure 4
		sim->parts[sensor].tmp = c.mode;
		sim->parts[sensor].life = 5;
		const int near = Put(PT_METL, 101, 100);
		// Two pixels away on the diagonal is the farthest corner reached, so both metals must
		// react alike.
		const int far = Put(PT_METL, 98, 102);
		PressureAt(100, 100) = c.pressure;
		EXPECT_EQ(Update(sensor), 0);
		for (int m : { near, far })
		{
			EXPECT_EQ(sim->parts[m].type, c.sparks ? PT_SPRK : PT_METL) << "mode " << c.mode << " at " << c.pressure;
			if (c.sparks)
			{
				EXPECT_EQ(sim->parts[m].ctype, PT_METL);
				EXPECT_EQ(sim->parts[m].life, 4);
			}
		}
		// The sensor's life is set to 0 when it sparks and left alone otherwise; the starting 5
		// makes the difference visible.
		EXPECT_EQ(sim->parts[sensor].life, c.sparks ? 0 : 5);
	}
}

TEST_F(Powered, ThePressureSensorLeavesLiquidsSemiconductorsWireBusyConductorsAndInsulatedOnesAlone)
{
	const int sensor = Put(PT_PSNS, 100, 100);
	PressureAt(100, 100) = 10.0f;
	const int refused[] = { Put(PT_WATR, 99, 99), Put(PT_SLTW, 99, 100), Put(PT_NTCT, 99, 101), Put(PT_PTCT, 100, 99),
		Put(PT_INWR, 100, 101) };
	const int busy = Put(PT_METL, 101, 99);
	sim->parts[busy].life = 2;
	// The insulator lies on the pixel halfway between the sensor at 100 and the metal at 102.
	Put(PT_INSL, 101, 100);
	const int insulated = Put(PT_METL, 102, 100);
	// This metal is just as far away, with INWR halfway instead, so distance or a filled pixel in
	// between is not what stops the insulated one.
	const int open = Put(PT_METL, 100, 102);
	Update(sensor);
	for (int n : refused)
		EXPECT_NE(sim->parts[n].type, PT_SPRK) << n;
	EXPECT_EQ(sim->parts[busy].type, PT_METL);
	EXPECT_EQ(sim->parts[insulated].type, PT_METL) << "insulator midway";
	EXPECT_EQ(sim->parts[open].type, PT_SPRK);
}

TEST_F(Powered, ThePressureSensorFillsFilterLinesInAllEightDirectionsWithItsRoundedPressure)
{
	// Halves round away from zero: -3.5 gives -4 and 2.5 gives 3. The last case shows that the
	// sensor writes 1000 without limiting it to what a pump would accept.
	for (auto [pressure, value] : { std::pair{ -3.5f, -4 }, std::pair{ 2.5f, 3 }, std::pair{ 0.4f, 0 },
			 std::pair{ 1000.0f, 1000 } })
	{
		sim->Clear();
		const int sensor = Put(PT_PSNS, 100, 100);
		sim->parts[sensor].tmp = 1;
		sim->parts[sensor].life = 3;
		PressureAt(100, 100) = pressure;
		std::vector<int> lines;
		// Builds lines of three filters in all eight directions, 24 in total, with the centre left
		// out.
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
				if (dx || dy)
					for (int k = 1; k <= 3; ++k)
						lines.push_back(Put(PT_FILT, 100 + k * dx, 100 + k * dy));
		Put(PT_STNE, 104, 100);
		const int beyond = Put(PT_FILT, 105, 100);
		Update(sensor);
		for (int f : lines)
			EXPECT_EQ(sim->parts[f].ctype, FiltPressureNumber(pressure)) << pressure;
		// Checks against the plain number as well as the shared helper. For -4 the unsigned sum
		// wraps as intended: 0x10000100 - 4 = 0x100000FC.
		EXPECT_EQ(sim->parts[lines.front()].ctype, int(0x10000100u + unsigned(value))) << pressure;
		EXPECT_EQ(sim->parts[beyond].ctype, 0) << "the line ends at the first pixel that is no filter";
		EXPECT_EQ(sim->parts[sensor].life, 0);
	}
}

// A sensor writes its cell's pressure into a filter line, a pump in FILT mode at the far
// end copies it into the cell of the filter it touches: through whole frames.
TEST_F(Powered, SensorFilterAndPumpCarryAPressureAcrossTheField)
{
	const int sensor = Put(PT_PSNS, 100, 200);
	sim->parts[sensor].tmp = 1;
	for (int x = 101; x <= 160; ++x)
		Put(PT_FILT, x, 200);
	// The pump touches the last filter only at a corner, which is enough for it to read the line.
	const int pump = Put(PT_PUMP, 161, 201);
	sim->parts[pump].tmp = 1;
	PressureAt(100, 200) = -7.0f;
	StepStillAir(2);
	// -7 travels as 0x100000F9 and is turned back into -7 by the pump at the far end.
	EXPECT_EQ(PressureAt(160, 200), -7.0f);
	EXPECT_EQ(PressureAt(130, 200), 0.0f) << "only where the pump reads";
}

// --- LCRY ---

TEST_F(Powered, LiquidCrystalFadesInStepsOfTwoAndThenSettles)
{
	struct Case
	{
		int fromState, fromLife;
		int steps[5];
		int settled;
	};
	// State 2 brightens to 10 and then becomes 3, fully on; state 1 dims to 0 and then becomes 0,
	// fully off.
	for (const Case c : { Case{ 2, 0, { 2, 4, 6, 8, 10 }, 3 }, Case{ 1, 10, { 8, 6, 4, 2, 0 }, 0 } })
	{
		sim->Clear();
		const int crystal = Put(PT_LCRY, 100, 100);
		sim->parts[crystal].tmp = c.fromState;
		sim->parts[crystal].life = c.fromLife;
		for (int expected : c.steps)
		{
			Update(crystal);
			EXPECT_EQ(sim->parts[crystal].life, expected);
			// tmp2 follows life step by step and is the brightness used for drawing.
			EXPECT_EQ(sim->parts[crystal].tmp2, expected);
			EXPECT_EQ(sim->parts[crystal].tmp, c.fromState);
		}
		// Reaching the end value does not change the state in the same update; it takes this sixth
		// one.
		Update(crystal);
		EXPECT_EQ(sim->parts[crystal].tmp, c.settled);
	}
}

TEST_F(Powered, LiquidCrystalPassesItsSwitchingOnAndABadStateIsReset)
{
	struct Case
	{
		int state;
		int neighbourBefore, neighbourAfter;
		int stateAfter;
	};
	// A crystal in state 2 or 3 starts a neighbour at 0 brightening, and one in state 0 or 1
	// starts a neighbour at 3 dimming. Neighbours already in 1 or 2 are left to finish. A state
	// outside 0 to 3 is reset to 0 and passes nothing on in that update.
	const Case cases[] = {
		{ 3, 0, 2, 3 },
		{ 2, 0, 2, 2 },
		{ 3, 1, 1, 3 },
		{ 0, 3, 1, 0 },
		{ 1, 3, 1, 1 },
		{ 0, 2, 2, 0 },
		{ 7, 3, 3, 0 },
		{ 7, 0, 0, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int crystal = Put(PT_LCRY, 100, 100);
		sim->parts[crystal].tmp = c.state;
		sim->parts[crystal].life = 5;
		const int neighbour = Put(PT_LCRY, 101, 99);
		sim->parts[neighbour].tmp = c.neighbourBefore;
		const int apart = Put(PT_LCRY, 102, 100);
		sim->parts[apart].tmp = c.neighbourBefore;
		Update(crystal);
		EXPECT_EQ(sim->parts[neighbour].tmp, c.neighbourAfter) << c.state << " beside " << c.neighbourBefore;
		EXPECT_EQ(sim->parts[apart].tmp, c.neighbourBefore) << "only the eight around";
		if (c.state == 7)
		{
			EXPECT_EQ(sim->parts[crystal].tmp, 0);
			EXPECT_EQ(sim->parts[crystal].life, 0);
		}
	}
}

TEST_F(Powered, ABlockOfLiquidCrystalIsSwitchedOnAndOffBySparksThroughWholeFrames)
{
	std::vector<int> block;
	for (int x = 100; x < 106; ++x)
		for (int y = 200; y < 202; ++y)
			block.push_back(Put(PT_LCRY, x, y));
	SparkOf(PT_PSCN, 99, 200);
	// Long enough for the state to cross the block and for the last crystal to fade in five steps
	// and settle.
	StepStillAir(30);
	for (int c : block)
	{
		EXPECT_EQ(sim->parts[c].tmp, 3);
		EXPECT_EQ(sim->parts[c].tmp2, 10);
	}
	SparkOf(PT_NSCN, 99, 201);
	StepStillAir(30);
	for (int c : block)
	{
		EXPECT_EQ(sim->parts[c].tmp, 0);
		EXPECT_EQ(sim->parts[c].tmp2, 0);
	}
}

TEST_F(Powered, LiquidCrystalIsGreyOrItsDecorationAsTheRenderersSwitchesSay)
{
	struct Case
	{
		unsigned deco;
		int brightness;
		int decorationsOn;
		bool blackOnly;
		int r, g, b;
	};
	// Without a usable decoration the grey is 80 + 10 * brightness, at most 180. A decoration is
	// divided by 10 - brightness: at 4, red 200 / 6 gives 33; at 10 it is shown in full, so
	// nothing is divided by zero. With blackOnly set, the dark colour at alpha 0xFA is used, but
	// not at 0xF9, nor the bright one at 0xFF.
	const Case cases[] = {
		{ 0, 0, 1, false, 80, 80, 80 },
		{ 0, 10, 1, false, 180, 180, 180 },
		{ 0xFFC86432u, 4, 1, false, 33, 16, 8 },
		{ 0xFFC86432u, 10, 1, false, 200, 100, 50 },
		{ 0xFFC86432u, 4, 0, false, 120, 120, 120 },
		{ 0xFFC86432u, 4, 1, true, 120, 120, 120 },
		{ 0xFA050505u, 10, 1, true, 5, 5, 5 },
		{ 0xF9050505u, 10, 1, true, 180, 180, 180 },
		{ 0x00C86432u, 4, 1, false, 120, 120, 120 },
		// Brightness a script set far out: no overflow, no division by zero.
		{ 0xFFC86432u, INT_MIN, 1, false, 0, 0, 0 },
		{ 0, INT_MAX, 1, false, 180, 180, 180 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord crystal{};
		crystal.type = PT_LCRY;
		crystal.dcolour = c.deco;
		crystal.tmp2 = c.brightness;
		// Graphics is called directly because the cases need the decoration switches set on the
		// renderer's side.
		RendererHooks hooks;
		hooks.sim = sim.get();
		hooks.decorationsOn = c.decorationsOn;
		hooks.decoBlackOnly = c.blackOnly;
		int mode = PMODE_FLAT, a = 255, r = 0x50, g = 0x50, b = 0x50, fa = 0, fr = 0, fg = 0, fb = 0;
		EXPECT_EQ(sim->elements[PT_LCRY].Graphics(RendererHandle(hooks), &crystal, 0, 0, &mode, &a, &r, &g, &b, &fa,
					  &fr, &fg, &fb),
			0);
		EXPECT_EQ(r, c.r) << std::hex << c.deco << std::dec << " " << c.brightness;
		EXPECT_EQ(g, c.g) << std::hex << c.deco << std::dec << " " << c.brightness;
		EXPECT_EQ(b, c.b) << std::hex << c.deco << std::dec << " " << c.brightness;
		// The decoration has already been worked into the colour, so the renderer must not apply
		// it a second time.
		EXPECT_TRUE(mode & NO_DECO);
		EXPECT_EQ(a, 255);
	}
}
}
