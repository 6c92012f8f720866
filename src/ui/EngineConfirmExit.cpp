// The engine's quit question lives beside the dialog it opens, not in the engine's core.
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"

namespace ui
{
void Engine::ConfirmExit()
{
	// Not blocking: the main loop ends after the frame in which the answer came.
	class ExitConfirmation : public ConfirmDialogueCallback
	{
	public:
		void Answered(int result) override
		{
			if (result == 1)
				Engine::Instance().StopRunning();
		}
	};
	new ConfirmPrompt("You are about to quit", "Are you sure you want to exit the game?", new ExitConfirmation());
}
}
