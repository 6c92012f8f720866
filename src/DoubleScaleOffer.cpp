#include <cstdio>
#include "core/Composer.h"
#include "private/FrontendState.h"
#include "private/DoubleScaleOffer.h"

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
	// The confirmation dialog that asks the question is not built yet; until it is, the
	// window stays at double size and says so.
	std::fprintf(stderr, "Large screen detected: the window opens at double size (the prompt to undo it is not built yet)\n");
}
}
