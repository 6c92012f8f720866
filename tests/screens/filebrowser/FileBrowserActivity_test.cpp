// The local save browser on the headless engine with the scripted loop, over saves our
// writer puts into a scratch folder.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "screens/ScreenTestKit.h"
#include "screens/WindowTexts.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/filebrowser/FileSelectedCallback.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/ScrollPanel.h"
#include "ui/Textbox.h"
#include "support/NotAFile.h"

namespace
{
using screentest::WindowTexts;
using ui::keys::KeyEscape;
using ui::keys::KeyReturn;

// Every file of the folder with its bytes.
using FolderBytes = std::map<std::string, std::string>;

// Keys are bare file names: the part after the last slash, or the whole path when there is none,
// as npos + 1 wraps to 0. The result can thus be compared directly with a table of expected names
// and bytes.
FolderBytes ReadFolder(const std::string &folder)
{
	FolderBytes files;
	for (const ByteString &path : Client::FindFilesWithExtensions(folder, "", {}))
	{
		const std::vector<char> bytes = Client::ReadFileBytes(path);
		files[path.substr(path.rfind('/') + 1)] = std::string(bytes.begin(), bytes.end());
	}
	return files;
}

// A small save of our writer; the width tells the saves apart.
std::string SaveBytes(int widthCells)
{
	const std::vector<char> bytes = GameSave(widthCells, 2).EncodeToVector();
	return std::string(bytes.begin(), bytes.end());
}

// A failed assertion here returns from this helper only; the calling test is marked failed but
// runs on.
void WriteFile(const std::string &path, const std::string &bytes)
{
	ASSERT_EQ(Client::WriteBytesToFile(std::vector<char>(bytes.begin(), bytes.end()), path), 0);
}

// Looks at the window's direct components in their order and gives null when none is a text box.
// For the rename prompt this finds the name field.
ui::Textbox *FirstTextbox(ui::Window *window)
{
	for (ui::Component *component : window->Components)
		if (auto *box = dynamic_cast<ui::Textbox *>(component))
			return box;
	return nullptr;
}

// What the callback saw, kept in the fixture because the callback dies with its browser and the
// tests look at the record afterwards.
struct Chosen
{
	// One entry per choice: the path, a space and the display name.
	std::vector<std::string> names;
	bool hadContent = false;
	bool deleted = false;
};

// Writes into a record it does not own, and marks its own destruction there, so a test can tell
// that the browser released the callback it was given.
class RecordingCallback : public FileSelectedCallback
{
public:
	explicit RecordingCallback(Chosen &chosen) : chosen(chosen) {}
	~RecordingCallback() override { chosen.deleted = true; }
	void FileChosen(SaveFile *file) override
	{
		// The callback is handed ownership of the file, so it is freed on return; everything worth
		// keeping is copied out first.
		std::unique_ptr<SaveFile> owned(file);
		chosen.names.push_back(file->FileName() + " " + file->DisplayName().EncodeUtf8());
		chosen.hadContent = file->Content() != nullptr;
	}

private:
	Chosen &chosen;
};

class FileBrowserTest : public screentest::ScreenTest
{
protected:
	Chosen chosen;
	// Kept past the tear-down, which waits for a listing still running.
	std::optional<HangBound> bound;

	void SetUp() override
	{
		ScreenTest::SetUp();
		// The paths in the tests are relative, so this folder lies in the working directory the
		// base fixture has set up.
		ASSERT_EQ(Client::CreateFolder("Saves"), 0);
	}

	// The reader is a parameter so that a test can hold up the listing in the middle of a file;
	// the others read from disk.
	FileBrowserActivity *Open(ReadSaveFile read = &Client::ReadFileBytes)
	{
		auto *browser = new FileBrowserActivity("Saves/", new RecordingCallback(chosen), std::move(read));
		// The first frame after the push takes no input.
		engine.StepFrame();
		return browser;
	}

	// Ticks until the listing is in and every button is in the grid.
	void Settle(FileBrowserActivity *browser)
	{
		// Loading has two stages: the listing ends first, then buttons are made one per frame
		// while the bar still shows. Waiting for the listing alone would find an empty grid. The
		// frames run inside the condition, since nothing advances without them.
		ASSERT_TRUE(WaitFor([&] {
			Frames();
			return !browser->Listing() && !browser->Progress()->Visible;
		}));
	}

	static std::vector<ui::SaveButton *> Tiles(FileBrowserActivity *browser)
	{
		std::vector<ui::SaveButton *> tiles;
		for (ui::Component *child : browser->ItemList()->Children)
			tiles.push_back(dynamic_cast<ui::SaveButton *>(child));
		return tiles;
	}

	// Takes the path with its folder, as in "Saves/notes.svf". Callers use the result at once, so
	// the save has to be listed already; a missing one is recorded as a failure and gives null.
	static ui::SaveButton *TileOf(FileBrowserActivity *browser, const std::string &path)
	{
		for (ui::SaveButton *tile : Tiles(browser))
			if (tile->File->FileName() == path)
				return tile;
		ADD_FAILURE() << "no tile for " << path;
		return nullptr;
	}

	// The next dialog's texts go to the log, then the answer frame runs.
	void AnswerDialog(std::vector<std::string> &seen, std::function<void()> answer)
	{
		// Must be called before the action that opens the dialog, because that action runs the
		// dialog's loop itself and uses up the frames queued here. The log is captured by
		// reference and has to outlive that loop.
		frontend.Idle().Frame([&seen] { seen.push_back(WindowTexts(ui::Engine::Instance().CurrentWindow)); });
		frontend.Frame(std::move(answer));
	}
};

TEST_F(FileBrowserTest, SavesAreListedInNameOrderOnTheGridAndDamagedOnesLeftOut)
{
	// Names differing in case sort together; "my.old" shows as "my".
	for (auto [name, width] : { std::pair{ "b", 1 }, { "A", 2 }, { "c", 3 }, { "my.old", 4 }, { "E", 5 } })
		WriteFile("Saves/" + std::string(name) + ".svf", SaveBytes(width));
	WriteFile("Saves/broken.svf", "not a save at all");
	// A good save under another extension, so only its name can keep it out of the list; the file
	// before it has the right name and wrong contents.
	WriteFile("Saves/notes.txt", SaveBytes(6));
	// A FIFO held the listing, and the browser's close after it, for ever.
	ASSERT_TRUE(PlantFifo("Saves/fifo.svf"));
	bound.emplace(240);
	FileBrowserActivity *browser = Open();
	EXPECT_EQ(browser->Size, ui::XY(450, 300));
	EXPECT_EQ(browser->Position, ui::XY((WINDOWW - 450) / 2, (WINDOWH - 300) / 2));
	EXPECT_TRUE(browser->HasFocusOn(browser->SearchBox()));
	EXPECT_EQ(browser->SearchBox()->Placeholder, String("[search]"));
	EXPECT_FALSE(browser->ItemList()->Visible);
	EXPECT_FALSE(browser->InfoLabel()->Visible);
	EXPECT_EQ(browser->Progress()->GetStatus(), String("Loading files"));

	// The listing ends on a tick that also makes the first button, one per frame after.
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return !browser->Listing();
	}));
	EXPECT_TRUE(browser->ItemList()->Visible);
	// Each of the five buttons is worth 20 percent. The first already exists when the listing
	// ends, so the bar starts at 20 and reaches 100 with the grid still empty; one more frame
	// fills the grid and hides the bar.
	for (int made = 1; made <= 5; ++made)
	{
		EXPECT_EQ(browser->Progress()->GetStatus(), String("Rendering thumbnails"));
		EXPECT_EQ(browser->Progress()->GetProgress(), made * 20);
		EXPECT_EQ(browser->ItemList()->ChildCount(), 0u) << "buttons go into the grid together";
		Frames();
	}
	EXPECT_FALSE(browser->Progress()->Visible);

	const std::vector<ui::SaveButton *> tiles = Tiles(browser);
	ASSERT_EQ(tiles.size(), 5u);
	const char *names[] = { "A", "b", "c", "E", "my" };
	// Tiles are 106 by 78 with gaps of 4, so columns lie 110 apart (2, 112, 222, 332). Four fill a
	// row, and the fifth wraps to y = 2 + 78 + 4 = 84.
	const ui::XY positions[] = { { 2, 2 }, { 112, 2 }, { 222, 2 }, { 332, 2 }, { 2, 84 } };
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(tiles[i]->File->DisplayName(), ByteString(names[i]).DecodeUtf8(false));
		EXPECT_EQ(tiles[i]->Position, positions[i]) << names[i];
		EXPECT_EQ(tiles[i]->Size, ui::XY(106, 78));
	}
	EXPECT_EQ(tiles[4]->File->FileName(), "Saves/my.old.svf");
	// Two rows of 78 + 4 pixels each.
	EXPECT_EQ(browser->ItemList()->InnerSize.y, 164);
	browser->Finish();
}

TEST_F(FileBrowserTest, SearchMatchesTheWholePathAndNoMatchSaysSo)
{
	WriteFile("Saves/alpha.svf", SaveBytes(1));
	WriteFile("Saves/beta.svf", SaveBytes(2));
	FileBrowserActivity *browser = Open();
	Settle(browser);
	struct Row
	{
		const char *typed;
		std::size_t tiles;
	};
	// Each row types into the box after what the rows before it left there.
	for (const Row &row : { Row{ "s", 2 }, Row{ "AVES/", 2 }, Row{ "B", 1 }, Row{ "x", 0 } })
	{
		Type(ByteString(row.typed).DecodeUtf8(false));
		// Each change of the text starts a new listing, so the old tiles say nothing until it has
		// settled.
		EXPECT_TRUE(browser->Listing()) << row.typed;
		Settle(browser);
		EXPECT_EQ(Tiles(browser).size(), row.tiles) << row.typed;
		EXPECT_EQ(browser->InfoLabel()->Visible, row.tiles == 0) << row.typed;
		EXPECT_EQ(browser->ItemList()->Visible, row.tiles != 0) << row.typed;
	}
	EXPECT_EQ(browser->InfoLabel()->Text, String("No saves found"));
	browser->Finish();
}

TEST_F(FileBrowserTest, AFolderWithoutSavesSaysSo)
{
	// Removes the folder SetUp made, so the browser meets a missing folder and must treat it like
	// an empty one.
	ASSERT_EQ(rmdir("Saves"), 0);
	FileBrowserActivity *browser = Open();
	Settle(browser);
	EXPECT_TRUE(browser->InfoLabel()->Visible);
	EXPECT_FALSE(browser->ItemList()->Visible);
	browser->Finish();
}

TEST_F(FileBrowserTest, ASearchTypedWhileLoadingIsDropped)
{
	WriteFile("Saves/alpha.svf", SaveBytes(1));
	WriteFile("Saves/beta.svf", SaveBytes(2));
	WriteFile("Saves/zzz.svf", "not a save");
	// The listing reads this one first and waits in it until the test lets it go on.
	std::mutex mutex;
	std::condition_variable changed;
	// Both flags are guarded by the mutex: the reader sets the first and waits for the second, the
	// test does the reverse.
	bool entered = false, released = false;
	auto read = [&](const ByteString &path) {
		if (path == "Saves/zzz.svf")
		{
			std::unique_lock<std::mutex> lock(mutex);
			entered = true;
			changed.notify_all();
			// Waiting gives up the mutex, so the test can see that the reader has entered and can
			// later set the release flag.
			changed.wait(lock, [&] { return released; });
		}
		return Client::ReadFileBytes(path);
	};
	// May run more than once: the test calls it, and the guard below calls it again at the end of
	// the scope.
	auto release = [&] {
		std::lock_guard<std::mutex> lock(mutex);
		released = true;
		changed.notify_all();
	};
	// Let go whatever happens below, or the browser's close would wait for ever.
	struct LetGo
	{
		std::function<void()> release;
		~LetGo() { release(); }
	} const letGo{ release };
	FileBrowserActivity *browser = Open(read);
	{
		std::unique_lock<std::mutex> lock(mutex);
		// The condition is checked before waiting, so a reader that got there first is not missed;
		// the time limit turns a listing that never reads the file into a failure.
		ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return entered; }));
	}
	Frames();
	EXPECT_EQ(browser->Progress()->GetStatus(), String("Loading files"));
	EXPECT_TRUE(browser->Progress()->Visible);
	EXPECT_FALSE(browser->ItemList()->Visible);
	// The text stays in the box, but no second listing is queued. A search for "alpha" would leave
	// one tile, while the running listing gives both saves.
	Type("alpha");
	EXPECT_EQ(browser->SearchBox()->CurrentText(), String("alpha"));

	release();
	Settle(browser);
	EXPECT_EQ(Tiles(browser).size(), 2u) << "the running listing's result, not the search's";
	browser->Finish();
}

TEST_F(FileBrowserTest, AClickHandsACopyToTheCallbackAndCloses)
{
	WriteFile("Saves/alpha.svf", SaveBytes(1));
	FileBrowserActivity *browser = Open();
	Settle(browser);
	// A tile counts from the list and the list from the window, so three positions add up to the
	// screen point. The offset of 40 and 30 is well inside a tile.
	const ui::XY tile = browser->Position + browser->ItemList()->Position + Tiles(browser)[0]->Position;
	uitest::PressAt(engine, tile.x + 40, tile.y + 30);
	uitest::ReleaseAt(engine, tile.x + 40, tile.y + 30);
	EXPECT_EQ(chosen.names, std::vector<std::string>{ "Saves/alpha.svf alpha" });
	// The file handed over carries its save data, not just a name.
	EXPECT_TRUE(chosen.hadContent);
	EXPECT_EQ(engine.CurrentWindow, base);
	EXPECT_TRUE(chosen.deleted) << "the browser went, and its callback with it";
}

TEST_F(FileBrowserTest, EscapeAndAPressOutsideCloseWithoutAChoice)
{
	WriteFile("Saves/alpha.svf", SaveBytes(1));
	const ui::XY corner((WINDOWW - 450) / 2, (WINDOWH - 300) / 2);
	struct Row
	{
		const char *what;
		std::function<void()> act;
	};
	// The third row presses the leftmost column of the window itself: the frame counts as outside
	// and closes the browser too.
	const Row rows[] = {
		{ "Escape", [&] { KeyWith(KeyEscape, false); } },
		{ "press outside", [&] { uitest::PressAt(engine, 5, 5); } },
		{ "press on the frame", [&] { uitest::PressAt(engine, corner.x, corner.y + 100); } },
	};
	for (const Row &row : rows)
	{
		// Clears the deletion mark of the row before, which would otherwise make the last check
		// pass by itself. The old callback is gone by then.
		chosen = Chosen();
		FileBrowserActivity *browser = Open();
		Settle(browser);
		row.act();
		engine.StepFrame();
		EXPECT_EQ(engine.CurrentWindow, base) << row.what;
		EXPECT_TRUE(chosen.names.empty()) << row.what;
		EXPECT_TRUE(chosen.deleted) << row.what;
	}
}

TEST_F(FileBrowserTest, RenameMovesOnlyWhatTheUserAskedFor)
{
	// Three different widths give three different contents, so the folder shows which save ended
	// up under which name, not merely that a name exists.
	const std::string notes = SaveBytes(1), older = SaveBytes(2), other = SaveBytes(3);
	// The dialog expected after the name prompt, and for a question also the answer given to it.
	enum class Then
	{
		Nothing,
		Error,
		QuestionNo,
		QuestionYes,
	};
	struct Row
	{
		const char *what;
		const char *file;
		const char *answer; // null: the prompt is cancelled; "=": Enter on the given name
		Then then;
		const char *text; // in the dialog that follows
		FolderBytes after;
		bool reloads;
	};
	const FolderBytes untouched{ { "notes.svf", notes }, { "notes.old.svf", older }, { "other.svf", other } };
	// "=" accepts the name the prompt offers, which is the display name. For notes.old.svf that is
	// "notes", so the target is the other save and a question follows; on yes, its bytes end up in
	// notes.svf. For notes.svf the same name is its own, so nothing happens. A cancelled prompt
	// ends like an empty name.
	const Row rows[] = {
		{ "a plain name", "other", "fresh", Then::Nothing, "",
			{ { "notes.svf", notes }, { "notes.old.svf", older }, { "fresh.svf", other } }, true },
		{ "an empty name", "other", "", Then::Error, "No save name given", untouched, false },
		{ "cancelled", "other", nullptr, Then::Error, "No save name given", untouched, false },
		{ "a .. segment", "other", "../other", Then::Error, "Could not rename file", untouched, false },
		{ "a leading /", "other", "/tmp/other", Then::Error, "Could not rename file", untouched, false },
		{ "a backslash", "other", "a\\b", Then::Error, "Could not rename file", untouched, false },
		{ "a control character", "other", "notes\x01", Then::Error, "Could not rename file", untouched, false },
		{ "onto another save, no", "notes.old", "=", Then::QuestionNo, "notes.svf", untouched, false },
		{ "onto another save, yes", "notes.old", "=", Then::QuestionYes, "notes.svf",
			{ { "notes.svf", older }, { "other.svf", other } }, true },
		{ "onto its own name", "notes", "=", Then::Nothing, "", untouched, false },
		{ "a failed move", "other", "missing/folder", Then::Error, "Could not rename file", untouched, false },
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.what);
		// Rows change the folder, so each one starts by emptying it and writing the three saves
		// afresh.
		for (const auto &[name, bytes] : ReadFolder("Saves"))
			std::remove(("Saves/" + name).c_str());
		for (const auto &[name, bytes] : untouched)
			WriteFile("Saves/" + name, bytes);
		FileBrowserActivity *browser = Open();
		Settle(browser);

		std::vector<std::string> seen;
		// The answers are queued first, because RenameSave returns only once its dialogs are done.
		AnswerDialog(seen, [&] {
			ui::Textbox *box = FirstTextbox(engine.CurrentWindow);
			ASSERT_TRUE(box);
			if (!row.answer)
				KeyWith(KeyEscape, false);
			else
			{
				if (std::string(row.answer) != "=")
					box->ChangeText(ByteString(row.answer).DecodeUtf8(false));
				KeyWith(KeyReturn, false);
			}
		});
		if (row.then != Then::Nothing)
			AnswerDialog(seen, [&] { KeyWith(row.then == Then::QuestionNo ? KeyEscape : KeyReturn, false); });
		browser->RenameSave(TileOf(browser, "Saves/" + std::string(row.file) + ".svf")->File);
		// A frame left over would mean that an expected dialog never opened.
		EXPECT_EQ(frontend.FramesLeft(), 0u);

		ASSERT_EQ(seen.size(), row.then == Then::Nothing ? 1u : 2u);
		EXPECT_NE(seen[0].find("Rename|Change save name|"), std::string::npos) << seen[0];
		if (row.then != Then::Nothing)
		{
			EXPECT_NE(seen[1].find(row.text), std::string::npos) << seen[1];
		}
		EXPECT_EQ(ReadFolder("Saves"), row.after);
		EXPECT_FALSE(Client::AnythingAtPath("other.svf")) << "nothing lands beside the folder";
		EXPECT_FALSE(Client::AnythingAtPath("/tmp/other.svf"));
		// Only a rename that moved a file lists the folder again; refused, cancelled and failed
		// ones keep the old tiles.
		EXPECT_EQ(browser->Listing(), row.reloads);
		Settle(browser);
		browser->Finish();
		engine.StepFrame();
	}
}

TEST_F(FileBrowserTest, DeleteAsksByTheFilesOwnName)
{
	WriteFile("Saves/notes.svf", SaveBytes(1));
	WriteFile("Saves/notes.old.svf", SaveBytes(2));
	struct Row
	{
		const char *file;
		bool confirm;
		const char *question;
	};
	// Both saves are displayed as "notes", so only the file name in the question tells the user
	// which one goes. The rows build on each other: the first keeps the save, the second deletes
	// it, and the third empties the folder.
	for (const Row &row : { Row{ "notes.old.svf", false, "Are you sure you want to delete notes.old.svf?" },
			 Row{ "notes.old.svf", true, "Are you sure you want to delete notes.old.svf?" },
			 Row{ "notes.svf", true, "Are you sure you want to delete notes.svf?" } })
	{
		SCOPED_TRACE(row.file);
		const FolderBytes before = ReadFolder("Saves");
		FileBrowserActivity *browser = Open();
		Settle(browser);
		std::vector<std::string> seen;
		AnswerDialog(seen, [&] { KeyWith(row.confirm ? KeyReturn : KeyEscape, false); });
		browser->DeleteSave(TileOf(browser, "Saves/" + std::string(row.file))->File);
		ASSERT_EQ(seen.size(), 1u);
		EXPECT_EQ(seen[0].substr(0, seen[0].find('|') + 1), "Delete Save|");
		// The bars on both sides are the separators between the dialog's texts, so the question
		// must match as a whole and not as part of a longer one.
		EXPECT_NE(seen[0].find(std::string("|") + row.question + "|"), std::string::npos) << seen[0];
		FolderBytes expected = before;
		if (row.confirm)
			expected.erase(row.file);
		EXPECT_EQ(ReadFolder("Saves"), expected);
		EXPECT_EQ(browser->Listing(), row.confirm);
		Settle(browser);
		// After the last row the folder is empty and the grid must have no tiles.
		EXPECT_EQ(Tiles(browser).size(), expected.size());
		browser->Finish();
		engine.StepFrame();
	}
}
}
