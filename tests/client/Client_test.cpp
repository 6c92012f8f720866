/*
 * Drives a Client through the file velmo.pref in the working directory: a test writes the file,
 * constructs a Client on it, reads or stores preferences, saves, and then checks the result. The
 * saved file is parsed with JsonCpp directly, or compared byte for byte, so a fault in Client's
 * reading cannot hide one in its writing. The tests count on a working directory that holds no
 * velmo.pref at the start. The last two tests concern listeners instead: these append to one
 * shared string, so that a single comparison shows who was called, for what and in which order.
 */
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <json/json.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "client/Client.h"
#include "client/PlantedLink.h"
#include "client/ScratchDirectory.h"

namespace
{
	std::string ReadFile(const char *name)
	{
		// Binary mode keeps the bytes as they are on disk, which the exact comparisons need. A
		// file that cannot be opened gives an empty string.
		std::ifstream file(name, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	void WriteFile(const char *name, const std::string &text, mode_t mode = 0644)
	{
		// The stream is a temporary, so the file is flushed and closed at the end of this
		// statement, before a Client opens it.
		std::ofstream(name, std::ios::binary) << text;
		// The mode given at creation is cut by the umask, and an existing file keeps its old one;
		// chmod sets exactly the mode asked for in both cases.
		chmod(name, mode);
	}

	Json::Value ReadJson(const char *name)
	{
		Json::Value value;
		// JsonCpp's stream operator throws on a syntax error, so a missing or damaged file fails
		// the test here instead of passing as a null value.
		std::ifstream(name) >> value;
		return value;
	}

	mode_t ModeOf(const char *name)
	{
		// Zeroed so that a failed stat yields mode 0, which matches none of the expected modes.
		struct stat info{};
		stat(name, &info);
		// Drops the file type bits: a regular file's 0100600 becomes 0600.
		return info.st_mode & 0777;
	}

	int EntriesInWorkingDirectory()
	{
		int count = 0;
		DIR *dir = opendir(".");
		// Skipping names with a leading dot leaves out "." and "..", so a directory holding just
		// velmo.pref counts as 1.
		while (dirent *entry = readdir(dir))
			if (entry->d_name[0] != '.')
				count++;
		closedir(dir);
		return count;
	}

	// Writes its tag and then a letter for the event: listener 'a' hearing a startup message adds
	// "am". The log is borrowed and has to outlive the listener.
	struct RecordingListener : public ClientListener
	{
		std::string *log;
		char tag;
		RecordingListener(std::string *log, char tag) : log(log), tag(tag) {}
		void NotifySessionChanged(Client *) override { *log += tag; *log += 's'; }
		void NotifyStartupMessage(Client *) override { *log += tag; *log += 'm'; }
		void NotifyUpdateAvailable(Client *) override { *log += tag; *log += 'u'; }
		// The second string of the notification serves as the event letter, so a test picks a
		// short one such as "n" or "L".
		void NotifyNewNotification(Client *, std::pair<String, ByteString> notification) override
		{
			*log += tag;
			*log += notification.second;
		}
	};

	// Does what it is given from inside each notification, after writing it down.
	struct ActingListener : public RecordingListener
	{
		using RecordingListener::RecordingListener;
		// Starts as a function that does nothing, because calling an empty std::function would
		// throw.
		std::function<void()> act = [] {};
		// The comma operator fixes the order: the call is logged before act can attach or detach
		// listeners.
		void NotifySessionChanged(Client *c) override { RecordingListener::NotifySessionChanged(c), act(); }
		void NotifyStartupMessage(Client *c) override { RecordingListener::NotifyStartupMessage(c), act(); }
		void NotifyUpdateAvailable(Client *c) override { RecordingListener::NotifyUpdateAvailable(c), act(); }
		void NotifyNewNotification(Client *c, std::pair<String, ByteString> n) override
		{
			RecordingListener::NotifyNewNotification(c, n), act();
		}
	};
}

using ClientTest = ScratchDirectoryTest;

TEST_F(ClientTest, FirstRunWithoutAFile)
{
	Client client;
	EXPECT_TRUE(client.StartedWithoutPrefs());
	EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 1);
	EXPECT_EQ(client.CurrentUser().userId, 0);
	EXPECT_EQ(client.CurrentMessageOfTheDay(), String("Fetching the message of the day..."));
	// Close has to write the file by itself here, since SavePreferences is not called.
	client.Close();
	EXPECT_EQ(ModeOf("velmo.pref"), 0600u);
	Json::Value saved = ReadJson("velmo.pref");
	EXPECT_TRUE(saved.isMember("User"));
	EXPECT_TRUE(saved["User"].isNull());
	// Pins the layout too: tab indentation, a space on both sides of the colon and no newline at
	// the end.
	EXPECT_EQ(ReadFile("velmo.pref"), "{\n\t\"User\" : null\n}");
}

TEST_F(ClientTest, TypedReadsWithDefaults)
{
	WriteFile("velmo.pref", R"({
		"Scale": 2, "Ratio": 1.5, "Flag": true, "Word": "caf\u00e9", "Raw": "\u00ff",
		"Nothing": null, "Renderer": 5, "Negative": -3, "Text": "12",
		"Simulation": { "EdgeMode": 1, "Deep": { "Er": "x" } }, "a": { "": { "b": 7 } }
	})");
	Client client;
	EXPECT_FALSE(client.StartedWithoutPrefs());

	EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 2);
	EXPECT_EQ(client.ReadIntegerPref("Missing", 9), 9);
	EXPECT_EQ(client.ReadIntegerPref("Nothing", 9), 0);      // present null reads as zero, not the default
	EXPECT_EQ(client.ReadIntegerPref("Flag", 9), 1);         // a boolean read as a number
	EXPECT_EQ(client.ReadIntegerPref("Text", 9), 9);         // a string is not a number
	EXPECT_EQ(client.ReadIntegerPref("Simulation.EdgeMode", 0), 1);
	EXPECT_EQ(client.ReadIntegerPref("a..b", 0), 7);         // an empty segment names the member ""
	EXPECT_EQ(client.ReadIntegerPref("Renderer.ColourMode", 4), 4); // a path through a number
	EXPECT_EQ(client.ReadIntegerPref("Simulation.Deep.Er.More", 4), 4);
	// -3 has no unsigned value, so the default is returned rather than a wrapped number.
	EXPECT_EQ(client.ReadUnsignedPref("Negative", 8u), 8u);
	EXPECT_EQ(client.ReadUnsignedPref("Scale", 8u), 2u);
	EXPECT_DOUBLE_EQ(client.ReadNumberPref("Ratio", 0), 1.5);
	EXPECT_DOUBLE_EQ(client.ReadNumberPref("Word", 0.25), 0.25);
	EXPECT_TRUE(client.ReadBoolPref("Flag", false));
	EXPECT_TRUE(client.ReadBoolPref("Scale", false));        // a number read as a flag
	EXPECT_FALSE(client.ReadBoolPref("Nothing", true));
	EXPECT_TRUE(client.ReadBoolPref("Word", true));
	EXPECT_EQ(client.ReadByteStringPref("Scale", "d"), "2");  // a number read as text
	EXPECT_EQ(client.ReadByteStringPref("Nothing", "d"), "");
	// An object has no text form, unlike the number and the null just above, so the default comes
	// back.
	EXPECT_EQ(client.ReadByteStringPref("Simulation", "d"), "d");
	EXPECT_EQ(client.ReadStringPref("Word", String("d")), String(U"caf\u00e9"));
	EXPECT_EQ(client.ReadStringPref("Missing", String(U"\u00e9")), String(U"\u00e9"));
	// The character U+00FF comes back as its two UTF-8 bytes, not as the single byte 0xFF.
	EXPECT_EQ(client.ReadByteStringPref("Raw", "d"), "\xc3\xbf");
}

TEST_F(ClientTest, StringsThatAreNotUtf8GiveTheDefault)
{
	// Not a raw string this time: the bytes 0xFF and 0xFE go into the file themselves, and neither
	// can occur in UTF-8.
	WriteFile("velmo.pref", "{\"Bad\": \"\xff\xfe\", \"BadList\": [\"ok\", \"\xff\"]}");
	Client client;
	EXPECT_EQ(client.ReadStringPref("Bad", String("d")), String("d"));
	EXPECT_EQ(client.ReadByteStringPref("Bad", "d"), "\xff\xfe");
	// One undecodable element empties the whole list, although "ok" is fine. The byte string list
	// below does no decoding and keeps both.
	EXPECT_TRUE(client.ReadStringListPref("BadList").empty());
	EXPECT_EQ(client.ReadByteStringListPref("BadList").size(), 2u);
}

TEST_F(ClientTest, StoresUnderDottedPaths)
{
	WriteFile("velmo.pref", R"({"Renderer": 5, "Keep": "me"})");
	Client client;
	// "Renderer" holds a number, so the path cannot go through it. The store is dropped and the 5
	// survives, both in memory and in the saved file.
	client.StorePref("Renderer.ColourMode", Json::Value(3));
	EXPECT_EQ(client.ReadIntegerPref("Renderer", 0), 5);
	client.StorePref("Simulation.Deep.Value", Json::Value(12));
	client.StorePref("Simulation.Deep.Other", Json::Value(true));
	client.StorePref("Top", Json::Value("t"));
	client.StoreStringPref("Decoration.Name", String(U"\u00e9t\u00e9"));
	String beyondUnicode;
	// One past 0x10FFFF, the last Unicode code point, so it has no UTF-8 form.
	beyondUnicode.push_back(char32_t(0x110000));
	client.StoreStringPref("Broken", beyondUnicode); // not encodable: nothing stored
	// Stores are visible to reads at once, before anything is saved.
	EXPECT_EQ(client.ReadIntegerPref("Simulation.Deep.Value", 0), 12);
	ASSERT_TRUE(client.SavePreferences());

	Json::Value saved = ReadJson("velmo.pref");
	EXPECT_EQ(saved["Renderer"], Json::Value(5));
	EXPECT_EQ(saved["Keep"], Json::Value("me"));
	EXPECT_EQ(saved["Simulation"]["Deep"]["Value"], Json::Value(12));
	EXPECT_EQ(saved["Simulation"]["Deep"]["Other"], Json::Value(true));
	EXPECT_EQ(saved["Top"], Json::Value("t"));
	EXPECT_EQ(saved["Decoration"]["Name"].asString(), "\xc3\xa9t\xc3\xa9");
	EXPECT_FALSE(saved.isMember("Broken"));

	// A second Client has just the file to go by, which shows that the encoded text also decodes
	// back to the same characters.
	Client reloaded;
	EXPECT_EQ(reloaded.ReadStringPref("Decoration.Name", String()), String(U"\u00e9t\u00e9"));
}

TEST_F(ClientTest, ListsAreTakenWholeOrNotAtAll)
{
	WriteFile("velmo.pref", R"({"Ints": [1, 2, 3], "Mixed": [1, "x"], "Object": {"a": 1}, "Scalar": 4,
		"Flags": [true, false], "Texts": ["a", "\u00e9"], "Numbers": [0.5, 2]})");
	Client client;
	EXPECT_EQ(client.ReadIntegerListPref("Ints"), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_EQ(client.ReadUnsignedListPref("Ints"), (std::vector<unsigned int>{ 1, 2, 3 }));
	EXPECT_TRUE(client.ReadIntegerListPref("Mixed").empty());
	EXPECT_TRUE(client.ReadIntegerListPref("Object").empty());
	EXPECT_TRUE(client.ReadIntegerListPref("Scalar").empty());
	EXPECT_TRUE(client.ReadIntegerListPref("Missing").empty());
	// The list refused as integers is accepted here, because the number 1 converts to "1" and so
	// all its elements can be read as text.
	EXPECT_EQ(client.ReadByteStringListPref("Mixed"), (std::vector<ByteString>{ "1", "x" }));
	EXPECT_EQ(client.ReadBoolListPref("Flags"), (std::vector<bool>{ true, false }));
	EXPECT_EQ(client.ReadStringListPref("Texts"), (std::vector<String>{ String("a"), String(U"\u00e9") }));
	EXPECT_EQ(client.ReadNumberListPref("Numbers"), (std::vector<double>{ 0.5, 2 }));

	client.StoreListPref("Stored", { Json::Value(4), Json::Value(5) });
	EXPECT_EQ(client.ReadIntegerListPref("Stored"), (std::vector<int>{ 4, 5 }));
	// An empty list is stored as null, not as []. The member and its parent "Console" are still
	// created, and the null reads back as an empty list.
	client.StoreListPref("Console.History", {});
	EXPECT_TRUE(client.ReadIntegerListPref("Console.History").empty());
	ASSERT_TRUE(client.SavePreferences());
	Json::Value saved = ReadJson("velmo.pref");
	EXPECT_TRUE(saved["Console"].isMember("History"));
	EXPECT_TRUE(saved["Console"]["History"].isNull());
}

TEST_F(ClientTest, UserBlockRoundTrip)
{
	{
		// The first Client is gone before the file is examined, so the user seen by the second one
		// comes from disk.
		Client client;
		UserSession session;
		session.userId = 42;
		session.username = "someone";
		session.sessionId = "sid";
		// '+', '&' and '=' all have a meaning in a query string. They are saved unchanged and
		// escaped by QueryKey alone, as %2B, %26 and %3D.
		session.sessionKey = "key+&=";
		session.elevation = ElevationModerator;
		client.SetCurrentUser(session);
		ASSERT_TRUE(client.SavePreferences());
	}
	Json::Value saved = ReadJson("velmo.pref");
	EXPECT_EQ(saved["User"]["ID"], Json::Value(42));
	// The elevation is saved as a word, not as the number of its enumerator.
	EXPECT_EQ(saved["User"]["Elevation"], Json::Value("Mod"));
	EXPECT_EQ(saved["User"]["SessionKey"], Json::Value("key+&="));

	Client reloaded;
	UserSession user = reloaded.CurrentUser();
	EXPECT_EQ(user.userId, 42);
	EXPECT_EQ(user.username, "someone");
	EXPECT_EQ(user.sessionId, "sid");
	EXPECT_EQ(user.sessionKey, "key+&=");
	EXPECT_EQ(user.elevation, ElevationModerator);
	// In a query the key can never start a parameter of its own.
	EXPECT_EQ(user.QueryKey(), "key%2B%26%3D");

	// Signing out writes a null "User".
	reloaded.SetCurrentUser(UserSession());
	ASSERT_TRUE(reloaded.SavePreferences());
	EXPECT_TRUE(ReadJson("velmo.pref")["User"].isNull());
}

TEST_F(ClientTest, UserBlocksThatSignNobodyIn)
{
	// The first two rows do sign user 5 in: absent fields are tolerated, and the unknown elevation
	// "Boss" falls back to none. A field of the wrong type, as in the next two, discards the whole
	// user, leaving id 0.
	struct Case
	{
		const char *file;
		int userId;
		ElevationLevel elevation;
	} cases[] = {
		{ R"({"User": {"ID": 5, "Username": "u", "SessionID": "s", "SessionKey": "k", "Elevation": "Admin"}})", 5, ElevationAdmin },
		{ R"({"User": {"ID": 5, "Elevation": "Boss"}})", 5, ElevationNone },
		{ R"({"User": {"ID": "five", "Username": "u"}})", 0, ElevationNone },
		{ R"({"User": {"ID": 5, "Username": {"a": 1}}})", 0, ElevationNone },
		{ R"({"User": 3})", 0, ElevationNone },
		{ R"([1, 2])", 0, ElevationNone },
		{ R"({"User": {"ID": 5, "Username": "u")", 0, ElevationNone }, // syntax error
	};
	for (auto &test : cases)
	{
		WriteFile("velmo.pref", test.file);
		Client client;
		// A file that exists but cannot be used still counts as found; this flag is about absence
		// alone.
		EXPECT_FALSE(client.StartedWithoutPrefs()) << test.file;
		EXPECT_EQ(client.CurrentUser().userId, test.userId) << test.file;
		EXPECT_EQ(client.CurrentUser().elevation, test.elevation) << test.file;
	}
}

TEST_F(ClientTest, MalformedFileIsReplacedByTheDocumentInMemory)
{
	// What was read before the fault is dropped too: a broken file means defaults.
	for (const char *broken : { "{\"Scale\": 2,, oops", "{\"Scale\": ", "{\"Renderer\": {\"ColourMode\": 3}, \"Scale\" 2}" })
	{
		SCOPED_TRACE(broken);
		WriteFile("velmo.pref", broken);
		Client client;
		EXPECT_FALSE(client.StartedWithoutPrefs());
		EXPECT_EQ(client.ReadIntegerPref("Fullscreen", 7), 7);
		// In the first input "Scale": 2 stands complete before the doubled comma, yet the default
		// 1 has to come back. In the third, "Renderer" is complete before the fault and is dropped
		// likewise.
		EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 1);
		EXPECT_EQ(client.ReadIntegerPref("Renderer.ColourMode", 0), 0);
		client.StorePref("Decoration.Red", Json::Value(3));
		// Saving over a malformed file is allowed, and what goes out is the value stored since,
		// without remains of the old text.
		ASSERT_TRUE(client.SavePreferences());
		Json::Value saved = ReadJson("velmo.pref");
		EXPECT_EQ(saved["Decoration"]["Red"], Json::Value(3));
		EXPECT_FALSE(saved.isMember("Scale"));
		EXPECT_FALSE(saved.isMember("Renderer"));
	}
}

TEST_F(ClientTest, DocumentThatIsNotAnObjectIsLeftAlone)
{
	// This parses, but its root is an array with no place for named members. Unlike a malformed
	// file it is not replaced: the store has no effect and the save is refused.
	WriteFile("velmo.pref", "[1, 2]");
	Client client;
	client.StorePref("Scale", Json::Value(3));
	EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 1);
	::testing::internal::CaptureStderr();
	EXPECT_FALSE(client.SavePreferences());
	// The refusal has to name the file on stderr. Fetching the text also ends the capture.
	EXPECT_NE(::testing::internal::GetCapturedStderr().find("velmo.pref"), std::string::npos);
	EXPECT_EQ(ReadFile("velmo.pref"), "[1, 2]");
}

TEST_F(ClientTest, FileIsOwnerOnlyAndReplacedWhole)
{
	WriteFile("velmo.pref", "{\"Scale\": 2}", 0644);
	// With no umask in force, the 0600 checked below must come from the save itself and not from
	// the mask of whoever runs the tests.
	mode_t oldMask = umask(0);
	{
		Client client;
		ASSERT_TRUE(client.SavePreferences());
	}
	// The umask belongs to the whole process, so it is put back for the tests that follow.
	umask(oldMask);
	EXPECT_EQ(ModeOf("velmo.pref"), 0600u);
	EXPECT_EQ(ReadJson("velmo.pref")["Scale"], Json::Value(2));
	EXPECT_EQ(EntriesInWorkingDirectory(), 1); // no temporary file left behind
}

TEST_F(ClientTest, ALinkInPlaceOfTheFileIsReplacedOwnerOnlyAndItsTargetLeftAlone)
{
	for (bool dangling : { false, true })
	{
		SCOPED_TRACE(dangling ? "dangling" : "to a file");
		// Clears the name for the new link, since the first round leaves a saved file there. In
		// that first round there is nothing to remove and the failure does not matter.
		unlink("velmo.pref");
		const PlantedLink link("velmo.pref", dangling);
		Client client;
		client.StorePref("Scale", Json::Value(4));
		ASSERT_TRUE(client.SavePreferences());
		link.ExpectReplaced();
		// ModeOf and ReadJson follow links, so by themselves they could not tell a replaced link
		// from one that was written through. That is why ExpectReplaced is called as well.
		EXPECT_EQ(ModeOf("velmo.pref"), 0600u);
		EXPECT_EQ(ReadJson("velmo.pref")["Scale"], Json::Value(4));
	}
}

TEST_F(ClientTest, FailedWriteLeavesTheOldFileAndIsReported)
{
	std::string old = "{\"Scale\": 2, \"Keep\": \"all of this\"}";
	WriteFile("velmo.pref", old, 0600);
	Client client;
	UserSession session;
	session.userId = 1;
	session.sessionKey = "very-secret-key";
	client.SetCurrentUser(session);
	// The 4096 characters make the new document far larger than the old one, so that it cannot fit
	// under the limit.
	client.StorePref("Padding", Json::Value(std::string(4096, 'x')));

	// The new document is larger than the files allowed now.
	bool written = true;
	// The flag starts as true, so the false expected below has to come from SavePreferences.
	std::string diagnostics = WithSmallFileLimit([&] { written = client.SavePreferences(); });

	EXPECT_FALSE(written);
	// Comparing the raw text shows that the old file was neither truncated nor partly overwritten;
	// the count after it shows that no partial file stays beside it.
	EXPECT_EQ(ReadFile("velmo.pref"), old);
	EXPECT_EQ(EntriesInWorkingDirectory(), 1);
	EXPECT_NE(diagnostics.find("Could not save velmo.pref"), std::string::npos);
	// The report may name the file but must not quote the document, which contains the session
	// key.
	EXPECT_EQ(diagnostics.find("very-secret-key"), std::string::npos);

	// With room again, the same document goes out.
	ASSERT_TRUE(client.SavePreferences());
	EXPECT_EQ(ReadJson("velmo.pref")["User"]["SessionKey"], Json::Value("very-secret-key"));
}

TEST_F(ClientTest, EveryListenerAttachedWhenABroadcastStartsHearsItOnce)
{
	// Pairs the letter a listener logs with the broadcast that causes it, so the same scenario
	// runs for all four kinds.
	const std::vector<std::pair<std::string, std::function<void(Client &)>>> broadcasts = {
		{ "s", [](Client &c) { c.BroadcastSessionChanged(); } },
		{ "m", [](Client &c) { c.BroadcastStartupMessage(); } },
		{ "u", [](Client &c) { c.BroadcastUpdateAvailable(); } },
		{ "n", [](Client &c) { c.BroadcastNotification({ String("Text"), "n" }); } },
	};
	for (const auto &[n, broadcast] : broadcasts)
	{
		std::string log;
		Client client;
		ActingListener a(&log, 'a');
		RecordingListener b(&log, 'b'), c(&log, 'c'), late(&log, 'd');
		client.AttachListener(&a);
		client.AttachListener(&b);
		client.AttachListener(&c);
		// Leaving in the middle of a broadcast, and bringing another in.
		a.act = [&] {
			client.DetachListener(&a);
			client.AttachListener(&late);
		};
		broadcast(client);
		// With "s" this is "asbscs": b is not skipped although a left the list during its own
		// call, and the listener attached meanwhile is not called yet.
		EXPECT_EQ(log, "a" + n + "b" + n + "c" + n);
		log.clear();
		broadcast(client);
		// Both changes count from the next broadcast: a is gone and the newcomer comes last,
		// giving "bscsds".
		EXPECT_EQ(log, "b" + n + "c" + n + "d" + n);

		// One detached by another before its turn is not called: it may be gone.
		ActingListener first(&log, 'f');
		first.act = [&] { client.DetachListener(&b); };
		// Detaching b and attaching it again after first moves it to the end. The order is now c,
		// d, f, b, so f runs before b's turn and can remove it.
		client.DetachListener(&b);
		client.AttachListener(&first);
		client.AttachListener(&b);
		log.clear();
		broadcast(client);
		EXPECT_EQ(log, "c" + n + "d" + n + "f" + n);
		log.clear();
		broadcast(client);
		// This time f detaches a listener that has already left, which changes nothing.
		EXPECT_EQ(log, "c" + n + "d" + n + "f" + n);
	}
}

TEST_F(ClientTest, ListenersAndMessages)
{
	std::string log;
	RecordingListener a(&log, 'a'), b(&log, 'b');
	Client client;
	client.AttachListener(&a);
	client.AttachListener(&b);
	// The same listener may be attached twice: the list is a, b, a. Detaching removes the front
	// entry and leaves b, a, which is why b comes first in the log.
	client.AttachListener(&a);
	client.DetachListener(&a); // only the first entry goes
	client.DetachListener(nullptr);

	// Announced even though nobody was signed in before and nobody is now.
	client.SetCurrentUser(UserSession());
	client.SetMessageOfTheDay(String("Hello"));
	client.PushNotification({ String("Text"), "L" });
	client.BroadcastUpdateAvailable();
	// Reads as bs as, bm am, bL aL, bu au: the two setters and PushNotification each broadcast by
	// themselves, in the order of the calls above.
	EXPECT_EQ(log, "bsasbmambLaLbuau");
	EXPECT_EQ(client.CurrentMessageOfTheDay(), String("Hello"));
	ASSERT_EQ(client.Notifications().size(), 1u);
	EXPECT_EQ(client.Notifications()[0].second, "L");
	// Broadcasting an update just tells the listeners; it does not fill in the pending update,
	// which keeps channel 0 and an empty file name.
	EXPECT_EQ(client.PendingUpdate().channel, 0);
	EXPECT_TRUE(client.PendingUpdate().file.empty());
}
