#pragma once
// The boundary of the C-style form posts, apart from the request, so that its length
// limit can be reached in a test: grown from the empty string, a boundary of that length
// needs values of some 62^30 bytes, grown from a long prefix about a hundred kilobytes.
#include <cstddef>
#include <string_view>
#include <vector>
#include "core/String.h"

namespace Http
{
	// The longest boundary a form post may use.
	constexpr std::size_t FormBoundaryLimit = 31;

	// The boundary grown from prefix until it occurs in none of the values; empty when
	// it would need more than FormBoundaryLimit characters.
	ByteString FormBoundary(const std::vector<std::string_view> &values, ByteString prefix);
}
