#pragma once
// How large a save may be: what its readers accept once decompressed, and so the largest
// file that can hold one, for whoever reads a save's file before parsing it.
#include <cstddef>

// The decompressed BSON document of an "SVF1" save, and the body of an old save.
constexpr unsigned LargestSaveDocument = 0x0C7FFFFF;
constexpr unsigned LargestLegacySaveBody = 0x0C800000;

// Both formats are a 12-byte header and a bzip2 stream, which is at most 1 % and 600
// bytes longer than what it holds: no save can be a larger file than this.
constexpr std::size_t LargestSaveFile = 12 + std::size_t(LargestLegacySaveBody) + LargestLegacySaveBody / 100 + 600;
static_assert(LargestSaveDocument < LargestLegacySaveBody);
