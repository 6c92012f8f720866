#pragma once
#include "core/String.h"

namespace Frontend
{
// The text of the large-screen offer for a usable desktop of the given size.
String DoubleScaleOfferMessage(int usableWidth, int usableHeight);
}
