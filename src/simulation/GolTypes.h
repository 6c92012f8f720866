#pragma once
// The Game-of-Life types: a LIFE particle's ctype is an index into this list.
#include <vector>
#include "core/String.h"

struct GolTypeInfo
{
	ByteString name;
	unsigned colour; // 0xRRGGBB
	String description;
};

// The 24 types in type order.
std::vector<GolTypeInfo> CreateGolTypeList();
