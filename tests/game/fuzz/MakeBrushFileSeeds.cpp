// Writes the brush-file fuzzer's seed corpus: square bitmaps of a few sides (odd, even,
// one pixel) with discs and stripes, and files of lengths that are not squares, each
// behind the two radius bytes the target reads first.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	std::vector<std::vector<unsigned char>> files;
	for (int side : { 1, 2, 5, 8, 17, 40 })
	{
		std::vector<unsigned char> disc(std::size_t(side) * side), stripes(disc.size());
		for (int y = 0; y < side; ++y)
			for (int x = 0; x < side; ++x)
			{
				const double dx = x - (side - 1) / 2.0, dy = y - (side - 1) / 2.0;
				disc[std::size_t(y) * side + x] = std::sqrt(dx * dx + dy * dy) <= side / 2.0 ? 255 : 0;
				stripes[std::size_t(y) * side + x] = (x / 2) % 2 ? 200 : 100;
			}
		files.push_back(disc);
		files.push_back(stripes);
	}
	files.push_back(std::vector<unsigned char>(7, 255));
	files.push_back({});
	for (const auto &file : files)
	{
		const int number = corpus.Count() + 1;
		std::string bytes{ char(number * 7), char(number * 13) };
		bytes.append(file.begin(), file.end());
		if (!corpus.Write(bytes))
			return 1;
	}
	return 0;
}
