// The self-update's task on its own thread against the fake update server: it stores
// and writes the preferences while the main thread stores, reads and writes its own.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/http/Http.h"
#include "screens/update/UpdateDownloadTask.h"
#include "screens/update/UpdateTestKit.h"

namespace
{
// Runs an update that downloads a signed package and then fails at the install step, because the
// installer passed in returns 1. Until the task finishes, the main thread keeps storing, reading
// and saving preferences and polls the task, whose callbacks are counted here. Afterwards exactly
// one error and one finish must have been heard, and the preferences must still be readable and
// writable.
class Heard : public UpdateTaskOwner
{
public:
	int finished = 0, errors = 0;
	void NotifyFinished(Task *) override { ++finished; }
	void NotifyError(Task *) override { ++errors; }
};

// Nothing is installed: the test program stays itself.
int RefuseToInstall(const char *, unsigned)
{
	return 1;
}
}

TEST(UpdateThreads, TheTaskAndTheMainThreadShareThePreferences)
{
	char pattern[] = "/tmp/velmora_update_tsan_XXXXXX";
	ASSERT_NE(mkdtemp(pattern), nullptr);
	const std::string directory = pattern;
	ASSERT_EQ(chdir(directory.c_str()), 0);
	{
		FakeService fake("api.tsan.test", "static.tsan.test", "update.tsan.test");
		// The fake's address is given as the proxy, so the made-up update host needs no look-up.
		Http::Setup(fake.HostAndPort().c_str());
		const updatetest::TestKeys keys;
		const std::vector<char> program(200000, 'p');
		updatetest::ServeSignedByFake(fake, "/VLM/velmora.upd", updatetest::Pack(program), keys);
		Client client;
		ServiceHosts hosts = client.Hosts();
		hosts.update = "update.tsan.test";
		client.SetHosts(hosts);

		Heard heard;
		UpdateDownloadTask task(&heard, "http://update.tsan.test/VLM/velmora.upd", client,
			UpdateCheck{ keys.publicKey, 1 << 20, RefuseToInstall });
		task.Launch();
		for (int i = 0; !task.IsFinished(); ++i)
		{
			client.StorePref("Main.Counter", i);
			// Only this thread writes the counter, so it must read back the value just stored,
			// whatever the task is storing meanwhile.
			EXPECT_EQ(client.ReadIntegerPref("Main.Counter", -1), i);
			client.ReadBoolPref("version.update", false);
			// True for i = 0 as well, so the first pass already writes the file.
			if (i % 50 == 0)
				client.SavePreferences();
			task.SyncFromWorker();
		}
		EXPECT_EQ(heard.errors, 1);
		EXPECT_EQ(heard.finished, 1);
		EXPECT_EQ(task.ErrorText(), String("Update failed - try downloading a new version."));
		// The default is true, so this passes only if false was really stored.
		EXPECT_FALSE(client.ReadBoolPref("version.update", true));
		EXPECT_TRUE(client.SavePreferences());
		Http::Teardown();
	}
	// Leaves the directory before it is deleted.
	ASSERT_EQ(chdir("/"), 0);
	std::system(("rm -rf " + directory).c_str());
}
