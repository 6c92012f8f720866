/*
 * Applies the sign rules shared by the save formats: text is cleaned before it is cut, and signs
 * are appended one at a time, so a dropped sign uses up no place.
 */
#include "save/SaveSigns.h"

#include <cstdio>

#include "save/GameSave.h"
#include "core/TextHelpers.h"

String CleanSignText(const ByteString &bytes)
{
	String text = SanitizeText(bytes.DecodeUtf8(true), true, true, true, false);
	if (text.size() > std::size_t(MaxSignTextLength))
		text.resize(MaxSignTextLength);
	return text;
}

bool SignLiesInSave(const GameSave &save, const Sign &sign)
{
	return sign.x >= 0 && sign.x <= save.widthCells * CELL && sign.y >= 0 && sign.y <= save.heightCells * CELL;
}

void AddSignsRead(GameSave &save, const std::vector<Sign> &signsRead)
{
	for (const Sign &sign : signsRead)
	{
		// Signs already in the save count too: one that holds 15 takes one more.
		if (save.signs.size() >= std::size_t(MaxSaveSigns))
			break;
		if (!SignLiesInSave(save, sign) || sign.justification < Sign::Left || sign.justification > Sign::None)
		{
			std::fprintf(stderr, "Sign out of range dropped: position %d, %d, justification %d\n", sign.x, sign.y,
				sign.justification);
			continue;
		}
		save.signs.push_back(sign);
	}
}
