#pragma once
// One value of the console's command language: a Number, Float, Point or String, or
// Null for a missing argument, and the language's own errors.
#include "core/String.h"

class GeneralException
{
public:
	explicit GeneralException(String message) : message(std::move(message)) {}
	const String &Message() const { return message; }

private:
	String message;
};

class InvalidConversionException : public GeneralException
{
public:
	InvalidConversionException(int from, int to);
};

class ScriptValue
{
public:
	// Kind numbers; the names in messages are those of KindName.
	static constexpr int Number = 0;
	static constexpr int Float = 1;
	static constexpr int Point = 2;
	static constexpr int Text = 3; // "String"
	static constexpr int Null = 4;
	static constexpr int Function = 5;

	static const char *KindName(int kind);

	ScriptValue() = default;
	static ScriptValue MakeNumber(int value);
	static ScriptValue MakeFloat(float value);
	static ScriptValue MakePoint(int x, int y);
	static ScriptValue MakeString(String text);

	int Kind() const { return kind; }
	int NumberValue() const { return number; }
	float FloatValue() const { return real; }
	int X() const { return x; }
	int Y() const { return y; }
	const String &TextValue() const { return text; }

	// Each gives a new value of the wanted kind or throws InvalidConversionException.
	ScriptValue ToNumber() const;
	ScriptValue ToFloat() const;
	ScriptValue ToPoint() const;
	ScriptValue ToString() const;

	// A double narrowed to float, infinite beyond the float range rather than undefined.
	static float NarrowToFloat(double value);
	// A text of the whole form "x,y" (either integer with an optional sign); each
	// coordinate the low 32 bits of what was read. False when the text is not of it.
	static bool ReadPoint(const String &text, int &x, int &y);

private:
	int kind = Null;
	int number = 0;
	float real = 0;
	int x = 0, y = 0;
	String text;
};
