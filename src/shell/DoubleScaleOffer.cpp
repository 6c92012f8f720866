/*
 * Asks, once a large desktop has led to double size, whether to keep it. The main loop calls
 * OfferDoubleScale after a frame; confirming changes nothing, any other answer puts the scale back
 * to 1.
 */
#include "client/Client.h"
#include "core/Composer.h"
#include "shell/private/DoubleScaleOffer.h"
#include "shell/private/FrontendState.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"

namespace Frontend
{
String DoubleScaleOfferMessage(int usableWidth, int usableHeight)
{
	StringComposer message;
	message.AppendCString("Switching to double size mode since your screen was determined to be large enough: ");
	message.AppendInt(usableWidth).AppendCString("x").AppendInt(usableHeight);
	message.AppendCString(" detected, ").AppendInt(1258).AppendCString("x").AppendInt(848).AppendCString(" required");
	message.AppendCString("\nTo undo this, hit Cancel. You can toggle double size mode in settings at any time.");
	return message.ToString();
}

void OfferDoubleScale()
{
	State &state = FrontendState();
	String message = DoubleScaleOfferMessage(state.usableWidth, state.usableHeight);
	if (ConfirmPrompt::Blocking("Large screen detected", message, "Confirm"))
		return;
	// The window-mode check of the next iteration shrinks the window.
	Client::Instance().StorePref("Scale", 1);
	// The preference serves later starts; this field serves the running program, whose loop
	// compares it with the window's settings.
	state.engine->Scale = 1;
}
}
