/*
 * Passes text through SanitizeText and writes it to the clipboard as UTF-8.
 */
#include "ui/private/ClipboardText.h"

#include "core/TextHelpers.h"
#include "ui/Frontend.h"

namespace ui
{
void CopyPlainText(const String &text)
{
	Frontend::ClipboardWrite(SanitizeText(text, false, true, false, false).EncodeUtf8());
}
}
