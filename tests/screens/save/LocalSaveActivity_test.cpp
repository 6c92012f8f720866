// The save-to-computer dialog on the headless engine, writing into the test's own
// working folder; files are read back with the save format's own reader.
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include "core/PixelImage.h"
#include "save/SaveFile.h"
#include "screens/save/LocalSaveActivity.h"
#include "screens/save/SaveDialogKit.h"
#include "support/FileText.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Textbox.h"

namespace
{
// Saves a sand scene through the save-to-computer dialog and checks the files left on disk, the
// message on top and the calls to the callback. Open shows the dialog, and SaveAs types a name and
// presses Enter. A name that works leaves a file, one recorded call and a closed dialog; one that
// fails leaves an error message with the dialog still open beneath it. The callback writes into
// the fixture's calls list, which loops that count calls clear for each case. Paths are relative,
// so the tests depend on the working folder being their own.
class CountingCallback : public FileSavedCallback
{
public:
	explicit CountingCallback(std::vector<std::string> &calls) : calls(calls) {}
	void FileWritten(SaveFile *file) override
	{
		// Joins the path, the shown name and the title stored inside the save, so one string
		// comparison covers all three.
		calls.push_back(file->FileName() + " as " + file->DisplayName().EncodeUtf8() + " with " +
			file->Content()->authors["title"].asString());
	}

private:
	// Refers to the fixture's list, so the calls can still be read after the dialog has gone.
	std::vector<std::string> &calls;
};

// Every path below the folder, sorted, folders marked with a trailing "/".
void ListInto(const std::string &folder, const std::string &prefix, std::vector<std::string> &out)
{
	DIR *listing = opendir(folder.c_str());
	// A folder that can't be opened adds nothing to the list.
	if (!listing)
		return;
	while (dirent *entry = readdir(listing))
	{
		const std::string name = entry->d_name;
		// Following these two entries would make the recursion go round without end.
		if (name == "." || name == "..")
			continue;
		struct stat info;
		// lstat describes a link itself, so a link to a folder is listed as a plain entry and not
		// entered.
		lstat((folder + "/" + name).c_str(), &info);
		if (S_ISDIR(info.st_mode))
		{
			out.push_back(prefix + name + "/");
			ListInto(folder + "/" + name, prefix + name + "/", out);
		}
		else
			out.push_back(prefix + name);
	}
	closedir(listing);
	// readdir promises no order. Each level sorts the whole list so far, and the outermost call,
	// sorting last, settles the final order.
	std::sort(out.begin(), out.end());
}

class LocalSaveActivityTest : public savetest::SaveDialogTest
{
protected:
	// The dialog is deleted once it closes, so after that the returned pointer is good only for
	// comparing, as Holds does.
	LocalSaveActivity *Open(const String &displayName = String())
	{
		// The extra parentheses matter: without them this line would declare a function named
		// file.
		SaveFile file((ByteString()));
		file.ChangeDisplayName(displayName);
		// The scene is made paused, which the authorship test looks for in the file it reads back.
		file.SetContent(savetest::SandScene(true).release());
		auto *dialog = new LocalSaveActivity(*client, file, new CountingCallback(calls));
		EXPECT_EQ(engine.CurrentWindow, dialog);
		return dialog;
	}

	std::vector<std::string> Listing()
	{
		std::vector<std::string> out;
		ListInto(".", "", out);
		return out;
	}

	// Types the name into the dialog's box and presses Enter.
	void SaveAs(const std::string &name)
	{
		TypeText(name);
		Enter();
	}

	static std::unique_ptr<GameSave> ReadBack(const std::string &path)
	{
		const std::vector<char> bytes = Client::ReadFileBytes(path);
		auto save = std::make_unique<GameSave>(bytes);
		// The tests look at paused and authors only after the bytes have been decoded.
		save->Decode();
		return save;
	}

	std::vector<std::string> calls;
};

TEST_F(LocalSaveActivityTest, ATypedNameGivesTheFileOrTheMessageAndNothingOutsideSaves)
{
	struct Case
	{
		std::string name;
		std::vector<std::string> made;  // what is in the working folder afterwards
		std::string message;            // the message on top; empty: the dialog closed
	};
	// A missing subfolder is not created, though Saves itself is. The names that lead out of
	// Saves, and the one with a backslash, are refused before even Saves is made.
	const std::vector<Case> cases = {
		{ "", {}, "Error / You must specify a filename." },
		{ "   ", { "Saves/", "Saves/   .svf" }, "" },
		{ "plain", { "Saves/", "Saves/plain.svf" }, "" },
		{ "sub/inner", { "Saves/", "Saves/sub/", "Saves/sub/inner.svf" }, "" },
		{ "missing/inner", { "Saves/" }, "Error / Unable to write save file." },
		{ "..", {}, "Error / Unable to write save file." },
		{ "../outside", {}, "Error / Unable to write save file." },
		{ "sub/../../outside", {}, "Error / Unable to write save file." },
		{ "/tmp/outside", {}, "Error / Unable to write save file." },
		{ "back\\slash", {}, "Error / Unable to write save file." },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE("name \"" + c.name + "\"");
		// Each case starts without the folder, so the listing shows only what that case made.
		std::system("rm -rf Saves");
		// A prefix test. The message condition leaves out sub/../../outside, which needs no folder
		// and expects an empty listing.
		if (c.name.rfind("sub/", 0) == 0 && c.message.empty())
		{
			ASSERT_EQ(system("mkdir -p Saves/sub"), 0);
		}
		calls.clear();
		LocalSaveActivity *dialog = Open();
		SaveAs(c.name);
		EXPECT_EQ(Listing(), c.made);
		if (c.message.empty())
		{
			EXPECT_FALSE(Holds(dialog));
			ASSERT_EQ(calls.size(), 1u);
			const std::string path = "Saves/" + c.name + ".svf";
			// For plain this is: Saves/plain.svf as plain with Saves/plain.svf.
			EXPECT_EQ(calls[0], path + " as " + c.name + " with " + path);
		}
		else
		{
			EXPECT_EQ(TopMessage(), c.message);
			EXPECT_TRUE(calls.empty());
			// The first key closes the message, and only then does Escape reach the dialog.
			Enter();
			EXPECT_EQ(engine.CurrentWindow, dialog) << "the dialog stays open";
			Escape();
			EXPECT_FALSE(Holds(dialog));
		}
	}
	// Listing sees just the working folder, so the absolute path is looked up separately.
	EXPECT_FALSE(Client::AnythingAtPath("/tmp/outside.svf"));
}

TEST_F(LocalSaveActivityTest, ANameWithAControlCharacterIsRefusedAndReplacesNothing)
{
	// Such a name comes in with the save, as the name the box starts with.
	for (const ByteString &name : { ByteString("keep\0", 5), ByteString("keep\nmore"), ByteString("keep\x7F") })
	{
		SCOPED_TRACE(name);
		// Taken as a C string, a path holding keep and a null byte would end at Saves/keep. A file
		// stands there to show that it isn't replaced.
		std::system("rm -rf Saves && mkdir Saves && echo kept > Saves/keep");
		calls.clear();
		LocalSaveActivity *dialog = Open(name.DecodeUtf8(true));
		Enter();
		EXPECT_EQ(TopMessage(), "Error / Unable to write save file.");
		EXPECT_TRUE(calls.empty());
		EXPECT_EQ(Listing(), (std::vector<std::string>{ "Saves/", "Saves/keep" }));
		EXPECT_EQ(ReadFileText("Saves/keep"), "kept\n");
		Enter();
		Escape();
		EXPECT_FALSE(Holds(dialog));
	}
}

TEST_F(LocalSaveActivityTest, TheFileCarriesThePauseAndTheLocalSaveAuthorship)
{
	// The work on screen was another user's save, which joins the links.
	const Json::Value loaded = savetest::SaveRecordOf("bob", 7);
	// Set once for both passes: neither the signed-out user nor alice is bob, so each file must
	// link to bob's save.
	client->SetAuthorship(loaded);
	for (bool signedIn : { false, true })
	{
		SCOPED_TRACE(signedIn ? "signed in" : "signed out");
		client->SetCurrentUser(signedIn ? savetest::User("alice") : UserSession());
		const std::string name = signedIn ? "in" : "out";
		// The stored date is in whole seconds, so it is checked to lie between two clock readings,
		// ends included.
		const auto before = std::uint64_t(std::time(nullptr));
		Open();
		SaveAs(name);
		const auto after = std::uint64_t(std::time(nullptr));
		std::unique_ptr<GameSave> read = ReadBack("Saves/" + name + ".svf");
		EXPECT_TRUE(read->paused);
		const Json::Value &authors = read->authors;
		EXPECT_EQ(authors["type"].asString(), "localsave");
		EXPECT_EQ(authors["username"].asString(), signedIn ? "alice" : "");
		EXPECT_EQ(authors["title"].asString(), "Saves/" + name + ".svf");
		EXPECT_GE(authors["date"].asUInt64(), before);
		EXPECT_LE(authors["date"].asUInt64(), after);
		ASSERT_EQ(authors["links"].size(), 1u);
		EXPECT_EQ(authors["links"][0]["username"].asString(), "bob");
		EXPECT_EQ(authors["links"][0]["id"].asInt(), 7);
	}
	// The user's own work passes its links on instead of linking itself.
	Json::Value own = loaded;
	// alice is still signed in from the loop's last pass, so this record counts as her own. The
	// one link left must be bob's, not hers.
	own["username"] = "alice";
	own["links"].append(loaded);
	client->SetAuthorship(own);
	Open();
	SaveAs("own");
	std::unique_ptr<GameSave> read = ReadBack("Saves/own.svf");
	ASSERT_EQ(read->authors["links"].size(), 1u);
	EXPECT_EQ(read->authors["links"][0]["username"].asString(), "bob");
}

TEST_F(LocalSaveActivityTest, AnythingAtThePathAsksBeforeItIsReplaced)
{
	ASSERT_EQ(Client::CreateFolder("Saves"), 0);
	WriteFileText("Saves/kept.svf", "old bytes");
	WriteFileText("Saves/locked.svf", "locked bytes");
	// Mode 0 and a link to nowhere are both cases where trying to open the file would fail
	// although something is at the path.
	chmod("Saves/locked.svf", 0);
	ASSERT_EQ(symlink("nowhere.svf", "Saves/dangling.svf"), 0);
	for (const std::string name : { "kept", "locked", "dangling" })
	{
		SCOPED_TRACE(name);
		calls.clear();
		LocalSaveActivity *dialog = Open();
		SaveAs(name);
		auto *prompt = dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow);
		ASSERT_NE(prompt, nullptr);
		EXPECT_EQ(TopMessage(), "Overwrite file / Are you sure you wish to overwrite\nSaves/" + name + ".svf");
		// Cancel: nothing written, the dialog open with the name as typed.
		Escape();
		EXPECT_EQ(engine.CurrentWindow, dialog);
		EXPECT_EQ(dialog->NameBox()->CurrentText().EncodeUtf8(), name);
		EXPECT_TRUE(calls.empty());
		// Only this one can be compared: the second can't be read by an ordinary user and the
		// third leads to no file.
		if (name == "kept")
		{
			EXPECT_EQ(ReadFileText("Saves/kept.svf"), "old bytes");
		}
		// Okay: written, told once, closed and deleted.
		Enter();
		// The first Enter asks again, as cancelling gave no lasting consent; the second one
		// confirms.
		ASSERT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
		Enter();
		EXPECT_FALSE(Holds(dialog));
		EXPECT_EQ(calls.size(), 1u);
	}
	EXPECT_EQ(ReadFileText("Saves/kept.svf").substr(0, 4), "SVF1");
	// An ordinary user can't open a file of mode 0, so reading it back also shows that the old
	// mode is gone.
	EXPECT_EQ(ReadBack("Saves/locked.svf")->authors["type"].asString(), "localsave");
}

TEST_F(LocalSaveActivityTest, AFailedWriteKeepsTheDialogAndWhatWasThere)
{
	// The write fails by its path, whoever runs it: a file where the folder should be,
	// and a folder with content at the path itself (asked about, then not replaced).
	ASSERT_EQ(system("mkdir -p Saves/dir.svf && echo inner > Saves/dir.svf/inner"), 0);
	WriteFileText("Saves/notfolder", "a file");
	for (const std::string name : { "notfolder/name", "dir" })
	{
		SCOPED_TRACE(name);
		LocalSaveActivity *dialog = Open();
		SaveAs(name);
		// Saves/dir.svf exists and brings up the prompt first. Nothing can exist below the plain
		// file notfolder, so that name goes straight to the error.
		if (name == "dir")
		{
			ASSERT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
			Enter();
		}
		EXPECT_EQ(TopMessage(), "Error / Unable to write save file.");
		Enter();
		EXPECT_EQ(engine.CurrentWindow, dialog) << "open for another attempt";
		Escape();
	}
	// The list is not cleared between the two names, so this covers both.
	EXPECT_TRUE(calls.empty());
	EXPECT_EQ(ReadFileText("Saves/notfolder"), "a file");
	EXPECT_EQ(ReadFileText("Saves/dir.svf/inner"), "inner\n");
	EXPECT_EQ(Listing(), (std::vector<std::string>{ "Saves/", "Saves/dir.svf/", "Saves/dir.svf/inner", "Saves/notfolder" }));
}

TEST_F(LocalSaveActivityTest, TheNameBoxStartsWithTheCurrentNameAndTheThumbnailArrives)
{
	LocalSaveActivity *dialog = Open("current one");
	EXPECT_EQ(dialog->NameBox()->CurrentText(), String("current one"));
	// The thumbnail comes through the request broker, whose finished work has to be delivered
	// while waiting.
	ASSERT_TRUE(DeliveredUntil([&] { return dialog->Thumbnail() != nullptr; }));
	EXPECT_EQ(dialog->Thumbnail()->Width, 204);
	EXPECT_EQ(dialog->Thumbnail()->Height, 128);
	engine.StepFrame();
	engine.PaintFrame();
	// The frame around the thumbnail: 8 from the dialog's left edge, 45 below its top.
	const ui::XY corner = dialog->Position + ui::XY(8, 45);
	EXPECT_EQ(At(corner.x, corner.y), Pixel32(0xB4B4B4));
	// The last pixel of a 204 x 128 frame lies 203 and 127 from its first.
	EXPECT_EQ(At(corner.x + 203, corner.y + 127), Pixel32(0xB4B4B4));
	Escape();
	EXPECT_FALSE(Holds(dialog));
	EXPECT_TRUE(calls.empty());
	// A cancelled dialog doesn't leave even an empty folder.
	EXPECT_FALSE(Client::AnythingAtPath("Saves"));
}
}
