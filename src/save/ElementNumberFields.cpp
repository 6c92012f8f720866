/*
 * Decides by element type whether a particle's ctype, tmp or tmp2 holds an element number, with a
 * range test on the ctype and tmp2 values.
 */
#include "save/ElementNumberFields.h"

#include "records/ElementNumbers.h"

namespace
{
constexpr unsigned LargestElementNumber = 511;
}

bool CtypeIsElementNumber(int type, int ctype)
{
	// As unsigned, a negative ctype becomes huge, so one comparison rejects both ends.
	if (unsigned(ctype) > LargestElementNumber)
		return false;
	switch (type)
	{
	case PT_LAVA:
	case PT_CLNE:
	case PT_SPRK:
	case PT_STKM:
	case PT_PCLN:
	case PT_STOR:
	case PT_CONV:
	case PT_BCLN:
	case PT_PIPE:
	case PT_STKM2:
	case PT_PBCN:
	case PT_FIGH:
	case PT_PPIP:
	case PT_DTEC:
	case PT_CRAY:
	case PT_PSTN:
	case PT_DRAY:
	case PT_LDTC:
		return true;
	}
	return false;
}

bool TmpIsElementNumber(int type)
{
	return type == PT_STOR;
}

bool Tmp2IsElementNumber(int type, int tmp2)
{
	return (type == PT_VIRS || type == PT_VRSS || type == PT_VRSG) && unsigned(tmp2) <= LargestElementNumber;
}
