// Writes the property value fuzzer's seed corpus: the typical values of each field kind
// (hexadecimal, element names, decimals, Celsius and Fahrenheit), each behind the byte
// that chooses the field.
#include <string>
#include <utility>
#include <vector>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	// Field numbers in the record's list: 0 type, 2 ctype, 7 temp, 8 flags, 9 tmp, 11 dcolour, 14 a text field.
	const std::vector<std::pair<int, std::string>> seeds = {
		{ 9, "0x1A" }, { 9, "#1A" }, { 9, "0x1G" }, { 11, "#ff0000ff" }, { 11, "4278190335" }, { 2, "dust" },
		{ 1, "dust" }, { 8, "dust" }, { 7, "100C" }, { 7, "212F" }, { 7, "373.15" }, { 7, "100c" }, { 0, "600" },
		{ 0, "-1" }, { 0, "0x200" }, { 0, "WATR" }, { 7, "1e39" }, { 7, "1e39C" }, { 5, "-2.5e3F" }, { 14, "1" },
		{ 9, "-2147483648" }, { 8, "18446744073709551615" },
	};
	for (const auto &[field, text] : seeds)
		if (!corpus.Write(std::string(1, char(field)) + text))
			return 1;
	return 0;
}
