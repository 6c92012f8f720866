// libFuzzer target: any bytes as a start-up reply of the API server or the update
// server, applied by the client. Nothing may crash or leak; an announced update is one
// of the three channels.
// Input: one byte choosing the server, then the reply text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "client/Client.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	char folder[] = "/tmp/velmora-startup-fuzz-XXXXXX";
	if (!mkdtemp(folder) || chdir(folder) != 0)
		std::abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1)
		return 0;
	// A fresh client each time: what one reply applied must not hide the next one's faults.
	Client client;
	// The HTTP client hands bodies on zero-terminated.
	const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
	client.ApplyStartupReply(text.c_str(), data[0] & 1);
	AvailableUpdate update = client.PendingUpdate();
	if (update.channel < 0 || update.channel > 2)
		std::abort();
	if (update.channel == 2 && update.snapshot <= 2)
		std::abort();
	return 0;
}
