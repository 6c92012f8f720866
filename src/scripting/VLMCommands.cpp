// The command language's eight commands. Each takes its arguments off the word queue,
// checks all of them before it changes anything, and fails with a GeneralException.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "game/GameController.h"
#include "game/GameModel.h"
#include "core/CStringHelpers.h"
#include "scripting/VLMScriptInterface.h"
#include "records/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
// Does not return, so the code after a check can rely on what was checked.
[[noreturn]] void Fail(const char *message)
{
	throw GeneralException(ByteString(message).DecodeLatin1());
}

bool LiesInField(int x, int y)
{
	return InField(x, y);
}

ScriptValue Zero()
{
	return ScriptValue::MakeNumber(0);
}

bool IsCake(const ByteString &name)
{
	if (name.size() != 4)
		return false;
	for (std::size_t i = 0; i < 4; ++i)
		if (std::tolower((unsigned char)name[i]) != "cake"[i])
			return false;
	return true;
}

// The value a "set" writes, as an integer and as a float.
struct Assignment
{
	int integer = 0;
	float real = 0;
};

Assignment AssignmentOf(const ScriptValue &value, const ByteString &property, const Simulation &sim)
{
	Assignment made;
	switch (value.Kind())
	{
	case ScriptValue::Number:
		made.integer = value.NumberValue();
		made.real = float(made.integer);
		return made;
	case ScriptValue::Float:
		made.real = value.FloatValue();
		made.integer = value.ToNumber().NumberValue();
		return made;
	case ScriptValue::Text:
		break;
	default:
		Fail("Invalid value for assignment");
	}
	const String &text = value.TextValue();
	if (property == "temp")
	{
		// Kelvin are Numbers and Floats; a text names its unit last.
		const char32_t unit = text.empty() ? 0 : text.back();
		if (unit != U'C' && unit != U'F')
			Fail("Invalid value for assignment");
		const double number = CStringToDouble(String(text.substr(0, text.size() - 1)).EncodeUtf8().c_str());
		// 100C gives 373.15, and 212F gives 180 * 5 / 9 + 273.15, which is the same.
		const double kelvin = unit == U'C' ? number + 273.15 : (number - 32.0) * 5.0 / 9.0 + 273.15;
		made.real = ScriptValue::NarrowToFloat(kelvin);
		return made;
	}
	const ByteString name = text.EncodeUtf8();
	const int element = sim.ElementByName(name.c_str());
	if (element < 0)
	{
		if (IsCake(name))
			Fail("Cake is a lie, not an element");
		Fail("Invalid element");
	}
	made.integer = element;
	return made;
}
}

// Takes property, selector and value from the queue in that order, and checks the value against
// the field's format before it looks at the selector. The result is the number of particles
// changed: 0 or 1 for an index, a count for a text selector.
ScriptValue VLMScriptInterface::CommandSet(WordQueue &words)
{
	const ByteString property = EvaluateNext(words).ToString().TextValue().EncodeUtf8();
	const ScriptValue selector = EvaluateNext(words);
	const ScriptValue value = EvaluateNext(words);
	Simulation &sim = CurrentSimulation();

	int format = 0;
	const int offset = ParticleFieldOffset(property, &format);
	if (offset < 0)
		Fail("Invalid property");
	const Assignment assignment = AssignmentOf(value, property, sim);
	// The range tests come first, since they guard the index into elements.
	if (format == FormatElement &&
		!(assignment.integer >= 0 && assignment.integer < PT_NUM && sim.elements[assignment.integer].Enabled))
		Fail("Invalid element");
	if (format == FormatFloat)
	{
		// Positions outside the field would address the maps outside them.
		const bool isX = property == "x", isY = property == "y";
		// Infinity and NaN are refused for each float field. The upper bound is exclusive: an x
		// equal to XRES is already outside.
		if (!std::isfinite(assignment.real) ||
			((isX || isY) && !(assignment.real >= 0.0f && assignment.real < float(isX ? XRES : YRES))))
			Fail("Invalid value for assignment");
	}

	// Counts only the particles the change reached: ChangeType may refuse one.
	auto change = [&](int i) -> int {
		ParticleRecord &part = sim.parts[i];
		if (format == FormatElement)
		{
			// The map entry is at the particle's rounded pixel, where ChangeType looks.
			int x = -1, y = -1;
			PixelOf(part, x, y);
			sim.ChangeType(i, x, y, assignment.integer);
			// A particle left with type 0, an empty slot, also counts as changed.
			return part.type == assignment.integer || part.type == 0;
		}
		char *field = reinterpret_cast<char *>(&part) + offset;
		if (format == FormatFloat)
			std::memcpy(field, &assignment.real, sizeof(float));
		else
			std::memcpy(field, &assignment.integer, sizeof(int));
		return 1;
	};

	int filter = -1; // -1: every particle
	switch (selector.Kind())
	{
	case ScriptValue::Number:
	{
		const int i = selector.NumberValue();
		// Type 0 marks an empty slot, so an index in range may still name no particle.
		if (i < 0 || i >= NUM_PARTS || !sim.parts[i].type)
			Fail("Invalid particle");
		return ScriptValue::MakeNumber(change(i));
	}
	case ScriptValue::Point:
		if (!LiesInField(selector.X(), selector.Y()))
			Fail("Invalid position");
		Fail("Invalid particle");
	case ScriptValue::Text:
		if (selector.TextValue() != String("all"))
		{
			filter = sim.ElementByName(selector.TextValue().EncodeUtf8().c_str());
			if (filter < 0)
				Fail("Invalid particle type");
			// Element 0 is the type of empty slots, which the loop below skips.
			if (filter == 0)
				Fail("Cannot set properties of particles that do not exist");
		}
		break;
	default:
		Fail("Invalid selector");
	}
	int count = 0;
	for (int i = 0; i < NUM_PARTS; ++i)
	{
		const int type = sim.parts[i].type;
		if (type && (filter < 0 || type == filter))
			count += change(i);
	}
	return ScriptValue::MakeNumber(count);
}

// The element comes as a number or a name, the position as a point or a text of the form "x,y".
// The result is what CreateParticle returns, passed on unchanged.
ScriptValue VLMScriptInterface::CommandCreate(WordQueue &words)
{
	const ScriptValue element = EvaluateNext(words);
	const ScriptValue position = EvaluateNext(words).ToPoint();
	Simulation &sim = CurrentSimulation();
	int number = -1;
	if (element.Kind() == ScriptValue::Number)
		number = element.NumberValue();
	else if (element.Kind() == ScriptValue::Text)
		number = sim.ElementByName(element.TextValue().EncodeUtf8().c_str());
	else
		Fail("Invalid type");
	// -1 has to stop here: the unpacking below would turn it into the type PT_NUM - 1.
	if (number == -1)
		Fail("Invalid particle type");
	if (!LiesInField(position.X(), position.Y()))
		Fail("Invalid position");
	int type = number, variant = -1;
	if (number < 0 || number >= PT_NUM)
	{
		// Packed as the maps pack a word: the element low, the variant above it.
		type = number & (PT_NUM - 1);
		variant = number >> PMAPBITS;
	}
	return ScriptValue::MakeNumber(sim.CreateParticle(-1, position.X(), position.Y(), type, variant));
}

// A point removes what is at that position, a number the particle of that index. A Text value is
// refused even in the form "x,y", because no ToPoint is applied here.
ScriptValue VLMScriptInterface::CommandDelete(WordQueue &words)
{
	const ScriptValue target = EvaluateNext(words);
	Simulation &sim = CurrentSimulation();
	if (target.Kind() == ScriptValue::Point)
	{
		if (!LiesInField(target.X(), target.Y()))
			Fail("Invalid position");
		sim.RemoveParticleAt(target.X(), target.Y());
		return Zero();
	}
	if (target.Kind() != ScriptValue::Number)
		Fail("Invalid particle reference");
	const int i = target.NumberValue();
	if (i < 0 || i >= NUM_PARTS)
		Fail("Invalid particle index");
	sim.RemoveParticle(i);
	return Zero();
}

ScriptValue VLMScriptInterface::CommandLoad(WordQueue &words)
{
	// A Float is cut to a whole number first: 2.9 opens 2, while 0.5 becomes 0 and is refused.
	const int id = EvaluateNext(words).ToNumber().NumberValue();
	if (id <= 0)
		Fail("Invalid save ID");
	// Only the preview opens: the user opens the save from there.
	controller->ShowSavePreview(id, 0, false);
	return Zero();
}

ScriptValue VLMScriptInterface::CommandReset(WordQueue &words)
{
	const ByteString what = EvaluateNext(words).ToString().TextValue().EncodeUtf8();
	Simulation &sim = CurrentSimulation();
	if (what == "pressure")
	{
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
				sim.pressure[y][x] = 0;
	}
	else if (what == "velocity")
	{
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
			{
				sim.velocityX[y][x] = 0;
				sim.velocityY[y][x] = 0;
			}
	}
	else if (what == "sparks")
		controller->ClearSparks();
	else if (what == "temp")
	{
		for (int i = 0; i < NUM_PARTS; ++i)
		{
			ParticleRecord &part = sim.parts[i];
			// The second test guards the index into elements; empty slots are passed over.
			if (part.type && IsElementNumber(part.type))
				part.temp = sim.elements[part.type].Temperature;
		}
	}
	else
		Fail("Unknown reset command");
	return Zero();
}

// Makes up to 31 soap particles on a circle of radius 18 and links them in a ring through tmp and
// tmp2. The result is 0 however many were made.
ScriptValue VLMScriptInterface::CommandBubble(WordQueue &words)
{
	constexpr int Count = 31;
	constexpr float Radius = 18;
	const ScriptValue centre = EvaluateNext(words).ToPoint();
	if (!LiesInField(centre.X(), centre.Y()))
		Fail("Invalid position");
	Simulation &sim = CurrentSimulation();
	// Only particles that were made are linked: the ring closes over the gaps where a
	// pixel was taken or outside the field.
	int made[Count];
	int madeCount = 0;
	for (int i = 0; i < Count; ++i)
	{
		// Steps of 0.2 radians put neighbours about 3.6 pixels apart. The last angle is 6.0, short
		// of the full turn of about 6.28, so the circle does not run past its first point.
		const float angle = float(i) * 0.2f;
		const int x = i == 0 ? centre.X() + 18 : int(float(centre.X()) + Radius * std::cos(angle));
		const int y = i == 0 ? centre.Y() : int(float(centre.Y()) + Radius * std::sin(angle));
		const int index = sim.CreateParticle(-1, x, y, PT_SOAP, -1);
		if (index >= 0)
			made[madeCount++] = index;
	}
	// A single particle has no neighbour to link to and stays as it was made.
	if (madeCount < 2)
		return Zero();
	for (int k = 0; k < madeCount; ++k)
	{
		ParticleRecord &part = sim.parts[made[k]];
		// With indices 5, 9 and 12 made, tmp leads from 5 to 9 to 12 and back to 5, and tmp2 leads
		// the other way round.
		const int next = made[(k + 1) % madeCount];
		part.ctype = 7;
		part.tmp = next;
		sim.parts[next].tmp2 = made[k];
	}
	return Zero();
}

// Takes no word from the queue; it only tells the engine to stop running.
ScriptValue VLMScriptInterface::CommandQuit(WordQueue &)
{
	ui::Engine::Instance().StopRunning();
	return Zero();
}
