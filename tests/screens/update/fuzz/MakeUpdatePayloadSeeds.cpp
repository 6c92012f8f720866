// Writes the update payload fuzzer's seed corpus: a program packed with bzip2 and signed
// by the test key, the same with the other key's signature, without one, cut short and
// with a wrong magic.
#include <bzlib.h>
#include <cstring>
#include <string>
#include <vector>
#include "fuzz/SeedCorpus.h"
#include "screens/update/fuzz/FuzzKeys.h"

namespace
{
// Lays out an eight-byte header, the magic and then the program's size with its lowest byte first,
// ahead of the bzip2 data. The 221-byte program gives the size bytes DD 00 00 00.
std::vector<unsigned char> Pack(const std::string &program)
{
	// Eight of the 700 spare bytes go to the header. The other 692 take up bzip2's growth on short
	// input, which is enough for programs up to roughly 9000 bytes.
	std::vector<char> packed(program.size() + 700);
	// Goes in as the room behind the header and comes back as the compressed size, which the final
	// resize relies on.
	unsigned length = unsigned(packed.size() - 8);
	BZ2_bzBuffToBuffCompress(packed.data() + 8, &length, const_cast<char *>(program.data()), unsigned(program.size()), 9, 0, 0);
	std::memcpy(packed.data(), "BuTT", 4);
	for (int i = 0; i < 4; ++i)
		packed[4 + i] = char((program.size() >> (8 * i)) & 0xFF);
	packed.resize(length + 8);
	return std::vector<unsigned char>(packed.begin(), packed.end());
}

std::vector<unsigned char> Signed(const std::string &program, const fuzzkeys::KeyPair &key)
{
	std::vector<unsigned char> input(1 + crypto_sign_BYTES);
	// Split reads n as n - 1 signature bytes, so 65 announces 64.
	input[0] = crypto_sign_BYTES + 1;
	// The signature covers the unpacked program and not the packed bytes, which is what the fuzz
	// target verifies.
	crypto_sign_detached(input.data() + 1, nullptr, reinterpret_cast<const unsigned char *>(program.data()),
		program.size(), key.secret.data());
	const std::vector<unsigned char> payload = Pack(program);
	input.insert(input.end(), payload.begin(), payload.end());
	return input;
}
}

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const std::string program = "\x7f" "ELF a small program " + std::string(200, 'p');
	const std::vector<unsigned char> signedByTest = Signed(program, fuzzkeys::TestKey());
	const std::vector<unsigned char> signedByOther = Signed(program, fuzzkeys::OtherKey());
	std::vector<unsigned char> unsigned_ = Pack(program);
	// A leading zero means no signature, so the payload starts at the second byte.
	unsigned_.insert(unsigned_.begin(), 0);
	std::vector<unsigned char> cut = Signed(program, fuzzkeys::TestKey());
	// Twelve payload bytes stay: the whole header, still announcing 221 bytes, and four of the
	// compressed stream.
	cut.resize(1 + crypto_sign_BYTES + 12);
	std::vector<unsigned char> magic = Signed(program, fuzzkeys::TestKey());
	// Turns the last magic byte from T into X; the signature still matches the program, so only
	// the magic is wrong.
	magic[1 + crypto_sign_BYTES + 3] = 'X';
	for (const auto &seed : { signedByTest, signedByOther, unsigned_, cut, magic })
		if (!corpus.Write(seed.data(), seed.size()))
			return 1;
	return 0;
}
