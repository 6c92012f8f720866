#pragma once
// Which particle fields hold element numbers, so that they can be translated through a
// save's palette and the writer can tell when a save needs a newer reader.

bool CtypeIsElementNumber(int type, int ctype);
bool TmpIsElementNumber(int type);
bool Tmp2IsElementNumber(int type, int tmp2);
