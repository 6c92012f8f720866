// libFuzzer target: any bytes and any signature through the update payload's check and
// unpacking. A program is handed back only when the signature verifies under the key the
// check was given, so never under two keys at once and never without a key; it is never
// longer than announced, and a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include "screens/update/UpdatePayload.h"
#include "screens/update/fuzz/FuzzKeys.h"

namespace
{
void Check(bool condition)
{
	if (!condition)
		std::abort();
}

constexpr unsigned MaxSize = 1 << 20;

bool Unpacks(const fuzzkeys::Input &input, const UpdateKey &key)
{
	const UnpackedUpdate update = UnpackUpdate(input.payload, input.length, input.signature, key, MaxSize);
	if (!update.unpacked)
	{
		Check(!update.reason.empty() && update.program.empty());
		return false;
	}
	Check(update.reason.empty());
	Check(input.signature && input.signature->size() == crypto_sign_BYTES);
	Check(crypto_sign_verify_detached(input.signature->data(),
			  reinterpret_cast<const unsigned char *>(update.program.data()), update.program.size(), key.data()) == 0);
	const auto *header = reinterpret_cast<const unsigned char *>(input.payload);
	Check(update.program.size() <= (header[4] | header[5] << 8 | header[6] << 16 | unsigned(header[7]) << 24));
	return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	const fuzzkeys::Input input = fuzzkeys::Split(data, size);
	const bool underTestKey = Unpacks(input, fuzzkeys::TestKey().publicKey);
	const bool underOtherKey = Unpacks(input, fuzzkeys::OtherKey().publicKey);
	Check(!(underTestKey && underOtherKey));
	Check(!UnpackUpdate(input.payload, input.length, input.signature, std::nullopt, MaxSize).unpacked);
	return 0;
}
