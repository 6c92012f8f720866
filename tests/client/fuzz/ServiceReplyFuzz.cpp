// libFuzzer target: any bytes as a reply of the service, judged by the reply check and
// read by every reader and parser the calls and the broker use. Nothing may crash or
// leak; a parser's result is null or whole; the check answers 0 or 1.
// Input: one byte choosing the status and the kind of check, then the reply text.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

#include "client/Client.h"
#include "client/ReplyParsers.h"
#include "client/ReplyReaders.h"
#include "save/OnlineSave.h"

namespace
{
void Check(bool condition)
{
	if (!condition)
		std::abort();
}

template<class Read>
void Guarded(Read read)
{
	try
	{
		read();
	}
	catch (const std::exception &)
	{
	}
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	char folder[] = "/tmp/velmora-reply-fuzz-XXXXXX";
	if (!mkdtemp(folder) || chdir(folder) != 0)
		std::abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1)
		return 0;
	static Client client;
	static const int statuses[] = { 200, 200, 200, 302, 404, 603 };
	const int status = statuses[(data[0] >> 1) % 6];
	const bool json = data[0] & 1;
	// The HTTP client hands bodies on zero-terminated.
	const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
	const char *body = text.c_str();

	const int verdict = client.CheckServerReply(body, status, json);
	Check(verdict == 0 || verdict == 1);
	Check(verdict == 1 || client.GetLastError().empty());

	Guarded([&] {
		Json::Value root = ReplyReaders::ReadDocument(body);
		Guarded([&] { ReplyReaders::ReadSaveInfo(root); });
		Guarded([&] { ReplyReaders::ReadTags(root); });
		Guarded([&] {
			std::vector<std::pair<ByteString, int>> tags;
			int total = 0;
			ReplyReaders::ReadPopularTags(root, tags, total);
		});
		Guarded([&] {
			std::vector<OnlineSave *> saves;
			int count = 0;
			try
			{
				ReplyReaders::ReadSaveList(root, saves, count);
			}
			catch (const std::exception &)
			{
			}
			for (OnlineSave *save : saves)
			{
				Check(save != nullptr);
				delete save;
			}
		});
		Guarded([&] { ReplyReaders::ReadSignIn(root, "user", [](std::pair<String, ByteString>) {}); });
		Guarded([&] { ReplyReaders::ReadUserInfo(root); });
		Guarded([&] {
			// The comments read before an error stay, each one whole.
			std::vector<SaveComment> comments;
			try
			{
				ReplyReaders::ReadComments(root, "Velmora", comments);
			}
			catch (const std::exception &)
			{
			}
			Check(comments.size() <= root.size());
		});
	});
	Guarded([&] { Check(ReplyReaders::ReadUploadedSaveId(body) != 0); });

	StatusParser status1;
	void *result = status1.Parse(body, int(text.size()));
	Check(!result || result == reinterpret_cast<void *>(1));
	status1.FreeResult(result);
	UserInfoParser profile;
	profile.FreeResult(profile.Parse(body, int(text.size())));
	SaveInfoParser details;
	details.FreeResult(details.Parse(body, int(text.size())));
	CommentsParser comments("Velmora");
	auto *list = static_cast<std::vector<SaveComment *> *>(comments.Parse(body, int(text.size())));
	if (list)
		for (SaveComment *comment : *list)
			Check(comment != nullptr);
	comments.FreeResult(list);
	return 0;
}
