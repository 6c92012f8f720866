#pragma once
// The console's small prefix command language, for lines that begin with "!": words
// are numbers, floats, points, strings or one of eight commands, each command taking
// the words after it as its arguments, so commands nest. The line's first value is its
// result. Keeps nothing from one line to the next but the last result or error.
#include <deque>
#include <vector>
#include "core/String.h"
#include "game/CommandInterface.h"
#include "scripting/ScriptValue.h"

class Simulation;

class VLMScriptInterface : public CommandInterface
{
public:
	using WordQueue = std::deque<String>;

	VLMScriptInterface(GameController *controller, GameModel *model);

	// 0 with the first value's text as LastError, or -1 with the error (empty for a line
	// without words).
	int RunCommand(String command) override;
	String HighlightCommand(String command) override;

	// The words of a line: cut at blanks, empty pieces dropped.
	static std::vector<String> SplitWords(const String &line);
	// A kind number of ScriptValue: Number, Float, Point, Text or Function.
	static int ClassifyWord(const String &word);
	// The value of a word ClassifyWord calls a Number; "Not a number" otherwise.
	static int ParseNumber(const String &word);
	// The value of a word that is not a command word.
	static ScriptValue WordValue(const String &word, int kind);
	// The line's words with the colour of their class, each followed by one blank.
	static String HighlightWords(const String &line);

	// Takes the next word off the front (Null when none is left) and evaluates it; a
	// command word runs its command, which takes its arguments off the same queue.
	ScriptValue EvaluateNext(WordQueue &words);

	ScriptValue CommandSet(WordQueue &words);
	ScriptValue CommandCreate(WordQueue &words);
	ScriptValue CommandDelete(WordQueue &words);
	ScriptValue CommandLoad(WordQueue &words);
	ScriptValue CommandReset(WordQueue &words);
	ScriptValue CommandBubble(WordQueue &words);
	ScriptValue CommandQuit(WordQueue &words);

private:
	Simulation &CurrentSimulation() const;
};
