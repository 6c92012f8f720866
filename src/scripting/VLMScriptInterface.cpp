/*
 * Runs one console line by cutting it into a queue of words and evaluating from the front until
 * nothing is left. A command word hands that same queue to its handler, so the front of the queue
 * is the only reading position there is. Errors travel as exceptions up to RunCommand, which turns
 * them into a status and a text.
 */
#include "scripting/VLMScriptInterface.h"

#include "game/GameModel.h"

VLMScriptInterface::VLMScriptInterface(GameController *controller, GameModel *model) :
	CommandInterface(controller, model)
{
}

Simulation &VLMScriptInterface::CurrentSimulation() const
{
	return *model->CurrentSimulation();
}

int VLMScriptInterface::RunCommand(String command)
{
	lastError.clear();
	const std::vector<String> split = SplitWords(command);
	WordQueue words(split.begin(), split.end());
	std::deque<ScriptValue> values;
	try
	{
		while (!words.empty())
			values.push_back(EvaluateNext(words));
		if (values.empty())
			return -1;
		lastError = values.front().ToString().TextValue();
	}
	// An error in any expression ends the line as a failure, whatever came before it;
	// what the earlier expressions changed stays.
	catch (const GeneralException &error)
	{
		lastError = error.Message();
		return -1;
	}
	return 0;
}

String VLMScriptInterface::HighlightCommand(String command)
{
	return HighlightWords(command);
}

ScriptValue VLMScriptInterface::EvaluateNext(WordQueue &words)
{
	if (words.empty())
		return ScriptValue();
	const String word = std::move(words.front());
	words.pop_front();
	const int kind = ClassifyWord(word);
	if (kind != ScriptValue::Function)
		return WordValue(word, kind);
	const ByteString name = word.EncodeUtf8();
	if (name == "set")
		return CommandSet(words);
	if (name == "create")
		return CommandCreate(words);
	if (name == "delete" || name == "kill")
		return CommandDelete(words);
	if (name == "load")
		return CommandLoad(words);
	if (name == "reset")
		return CommandReset(words);
	if (name == "bubble")
		return CommandBubble(words);
	// Only quit is left here, since ClassifyWord calls just the listed words a Function; a command
	// added to that list needs its own test above.
	return CommandQuit(words);
}
