#pragma once
// The upload dialog's two help texts, in the canvas's colour codes.
#include "core/String.h"

namespace SaveHelpTexts
{
// "Publishing Info": the two privacy levels and what each means.
String Publishing();
// "Save Uploading Rules": the community's rules in three sections.
String UploadRules();
}
