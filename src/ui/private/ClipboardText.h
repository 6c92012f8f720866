#pragma once
// What the text widgets put on the system clipboard: the characters alone, without
// colour markup.
#include "core/String.h"

namespace ui
{
void CopyPlainText(const String &text);
}
