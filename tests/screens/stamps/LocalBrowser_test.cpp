// The stamps browser on the headless engine with the scripted loop, over stamps the
// client stores in a scratch folder.
#include <fcntl.h>
#include <map>
#include <sys/inotify.h>
#include <unistd.h>
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "screens/GameModelScreenTest.h"
#include "screens/ScreenTestKit.h"
#include "screens/WindowTexts.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/stamps/RemoveSavesTask.h"
#include "ui/Button.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/SaveButton.h"
#include "ui/TaskWindow.h"
#include "ui/Textbox.h"

namespace
{
using screentest::CountingCallback;
using screentest::WindowTexts;
using ui::keys::KeyEscape;
using ui::keys::KeyReturn;

// Fake time shared by the tests in this file. Nothing sets it back, so a test may only add to it
// and judge by differences, never by the absolute value.
unsigned clockNow = 1000;
unsigned TestClock()
{
	return clockNow;
}

// The bytes go into a std::string by iterator range, so a NUL inside or at the end is kept. The
// index comparisons below depend on that, because the index ends in one.
std::string FileBytes(const std::string &path)
{
	const std::vector<char> bytes = Client::ReadFileBytes(path);
	return std::string(bytes.begin(), bytes.end());
}

// Writes of one file of a folder, counted from the kernel's notes: a replacement moves a
// finished temporary file onto the name, a plain write closes the file.
class WriteWatch
{
public:
	// Counting starts at construction. Build the watch after the setup has written its files and
	// just before the action under test, or the setup's own writes are counted too.
	WriteWatch(const char *folder, std::string name) : name(std::move(name))
	{
		// Without IN_NONBLOCK the read in Count would block once the queue is empty, instead of
		// failing and ending the loop.
		fd = inotify_init1(IN_NONBLOCK);
		inotify_add_watch(fd, folder, IN_MOVED_TO | IN_CLOSE_WRITE);
	}
	~WriteWatch() { close(fd); }
	int Count()
	{
		// The buffer is read through inotify_event pointers, so it needs that type's alignment.
		// One read can return several events.
		alignas(inotify_event) char buffer[8192];
		ssize_t length;
		while ((length = read(fd, buffer, sizeof buffer)) > 0)
			for (char *at = buffer; at < buffer + length;)
			{
				auto *event = reinterpret_cast<inotify_event *>(at);
				// An event about the folder itself carries no name and has len 0. Names are padded
				// with NULs, so the comparison as a C string stops at the real end.
				if (event->len && name == event->name)
					++count;
				// Records vary in length: the fixed header plus len bytes of padded name. Stepping
				// by the header alone would land inside the name.
				at += sizeof(inotify_event) + event->len;
			}
		// The total is kept in a field and read events are gone from the queue, so a second call
		// returns the old total plus whatever was written since.
		return count;
	}

private:
	int fd;
	std::string name;
	int count = 0;
};

// Holds one browser at a time, opened over the client's stamps. Tests act through real presses at
// tile positions or through FireAction, then compare the view, the model and the files on disk.
class StampsBrowserTest : public screentest::ScreenTest
{
protected:
	std::unique_ptr<LocalBrowserController> controller;
	// Raised through the CountingCallback that Open passes in. It runs on over several openings
	// unless a test sets it to 0.
	int finished = 0;

	void TearDown() override
	{
		// The controller was built on the client, so it goes before the base fixture is taken
		// down.
		controller.reset();
		ScreenTest::TearDown();
	}

	// Ids in index order, newest first.
	std::vector<ByteString> StoreStamps(int count)
	{
		// Widths run from 1 to 7 and heights from 1 to 5, so neighbouring stamps differ in size: i
		// = 8 gives 2 by 4. A count of 0 stores nothing and just returns the ids already there.
		for (int i = 0; i < count; ++i)
		{
			GameSave save(1 + i % 7, 1 + i % 5);
			EXPECT_FALSE(client->StoreStamp(&save).empty());
		}
		return client->StampIdRange(0, client->StampCount());
	}

	LocalBrowserView *Open()
	{
		controller = std::make_unique<LocalBrowserController>(*client, new CountingCallback(finished));
		// The clock is set before the view is shown, so that no tick of the shown window reads
		// real time.
		controller->GetView()->SetClock(&TestClock);
		Show(controller->GetView());
		return controller->GetView();
	}

	LocalBrowserModel &Model() { return *controller->GetModel(); }

	static std::vector<ByteString> ShownIds(LocalBrowserView *view)
	{
		std::vector<ByteString> ids;
		for (ui::SaveButton *button : view->StampButtons())
			ids.push_back(button->File->FileName());
		return ids;
	}

	// A left click on the tile's selection box.
	void ToggleSelection(ui::SaveButton *button)
	{
		// The box is aimed at 12 pixels in from the right edge and 12 down. For the first tile,
		// 121 wide at (2, 52), that is the point (111, 64).
		const ui::XY at = button->Position + ui::XY(button->Size.x - 12, 12);
		uitest::PressAt(engine, at.x, at.y);
		uitest::ReleaseAt(engine, at.x, at.y);
	}

	void ClickTile(ui::SaveButton *button)
	{
		// Far enough from the right edge to miss the selection box, so the press picks the stamp
		// instead of selecting it.
		const ui::XY at = button->Position + ui::XY(30, 30);
		uitest::PressAt(engine, at.x, at.y);
		uitest::ReleaseAt(engine, at.x, at.y);
	}

	bool PageControlsShown(LocalBrowserView *view)
	{
		// Box, label and count must appear and vanish together. The box's state stands for all
		// three, and a mismatch fails here rather than in the caller.
		const bool box = view->PageBox()->Visible;
		EXPECT_EQ(view->PageLabel()->Visible, box);
		EXPECT_EQ(view->PageCountLabel()->Visible, box);
		return box;
	}
};

// A page holds 20 tiles, so 45 stamps split into 20, 20 and 5.
TEST_F(StampsBrowserTest, FortyFiveStampsMakeThreePagesPagedByButtonsAndWheel)
{
	const std::vector<ByteString> ids = StoreStamps(45);
	LocalBrowserView *view = Open();
	EXPECT_EQ(view->Size, ui::XY(WINDOWW, WINDOWH));
	EXPECT_EQ(Model().GetPageCount(), 3);
	ASSERT_EQ(view->StampButtons().size(), 20u);
	EXPECT_EQ(ShownIds(view), std::vector<ByteString>(ids.begin(), ids.begin() + 20));
	EXPECT_EQ(view->StampButtons()[0]->Position, ui::XY(2, 52));
	// Tiles run five to a row, 125 apart across and 89 down. Index 6 is column 1 of row 1: 2 + 125
	// = 127 and 52 + 89 = 141. Index 19 is column 4 of row 3: 2 + 500 = 502 and 52 + 267 = 319.
	EXPECT_EQ(view->StampButtons()[6]->Position, ui::XY(127, 141));
	EXPECT_EQ(view->StampButtons()[19]->Position, ui::XY(502, 319));
	EXPECT_EQ(view->StampButtons()[0]->Size, ui::XY(121, 85));
	EXPECT_EQ(view->StampButtons()[0]->File->DisplayName(), ids[0].DecodeUtf8(false));
	EXPECT_EQ(view->PageCountLabel()->Text, String("of 3"));
	EXPECT_EQ(view->PageBox()->CurrentText(), String("1"));
	EXPECT_TRUE(PageControlsShown(view));
	EXPECT_FALSE(view->PreviousButton()->Visible);
	EXPECT_TRUE(view->NextButton()->Visible);
	EXPECT_FALSE(view->DeleteButton()->Visible);

	struct Step
	{
		const char *what;
		std::function<void()> act;
		int page;
	};
	// The order matters: each step starts on the page the one before it left. The wheel steps at
	// either end must leave the page where it is, and a turn of three from page 2 must stop at
	// page 1.
	const Step steps[] = {
		{ "Next", [&] { view->NextButton()->FireAction(); }, 2 },
		{ "Next", [&] { view->NextButton()->FireAction(); }, 3 },
		{ "wheel up", [&] { engine.WheelTurned(300, 200, 1); }, 2 },
		{ "wheel down", [&] { engine.WheelTurned(300, 200, -1); }, 3 },
		{ "wheel down at the end", [&] { engine.WheelTurned(300, 200, -1); }, 3 },
		{ "Prev", [&] { view->PreviousButton()->FireAction(); }, 2 },
		{ "wheel up by three", [&] { engine.WheelTurned(300, 200, 3); }, 1 },
		{ "wheel up at the start", [&] { engine.WheelTurned(300, 200, 1); }, 1 },
	};
	for (const Step &step : steps)
	{
		step.act();
		EXPECT_EQ(Model().GetPageNum(), step.page) << step.what;
		// Page 3 starts at index 2 * 20 = 40 and has the remaining 5 ids, 40 to 44.
		const std::size_t first = std::size_t(step.page - 1) * 20;
		const std::size_t count = step.page == 3 ? 5 : 20;
		EXPECT_EQ(ShownIds(view), std::vector<ByteString>(ids.begin() + first, ids.begin() + first + count)) << step.what;
		EXPECT_EQ(view->PreviousButton()->Visible, step.page != 1) << step.what;
		EXPECT_EQ(view->NextButton()->Visible, step.page != 3) << step.what;
		EXPECT_EQ(view->PageBox()->CurrentText(), ByteString(std::to_string(step.page)).DecodeUtf8(false));
	}
	// The last step ended on page 1, so two presses lead to page 3.
	view->NextButton()->FireAction();
	view->NextButton()->FireAction();
	for (std::size_t i = 0; i < 5; ++i)
		EXPECT_EQ(view->StampButtons()[i]->Position, ui::XY(2 + int(i) * 125, 52)) << "page 3 fills row 0";
}

// Typing corrects the text at once, but the page is loaded only by a later tick, when the fake
// clock has moved far enough.
TEST_F(StampsBrowserTest, ThePageBoxIsCorrectedWhileTypingAndLoadedAfterItsDelay)
{
	StoreStamps(45);
	LocalBrowserView *view = Open();
	view->GiveFocus(view->PageBox());
	view->PageBox()->ChangeText(String());
	// There are three pages, so 7 is cut down to 3 in the box itself.
	Type("7");
	EXPECT_EQ(view->PageBox()->CurrentText(), String("3"));
	// Exactly 600 is still too early; the one added below makes 601, the first value that loads.
	// The frames are needed because the check happens in a tick.
	clockNow += 600;
	Frames();
	EXPECT_EQ(Model().GetPageNum(), 1) << "not before the delay has passed";
	clockNow += 1;
	Frames();
	EXPECT_EQ(Model().GetPageNum(), 3);

	// Typing the page shown loads nothing.
	const std::vector<ui::SaveButton *> before = view->StampButtons();
	view->PageBox()->ChangeText(String());
	Type("3");
	clockNow += 601;
	Frames();
	// This compares pointers, so it asks for the same tile objects and not merely tiles with the
	// same ids.
	EXPECT_EQ(view->StampButtons(), before);
	// An empty box asks for page 0, which is ignored.
	view->PageBox()->ChangeText(String());
	// No key is typed here, so the handler is called directly to make the view take in the empty
	// text.
	view->textChanged();
	clockNow += 601;
	Frames();
	EXPECT_EQ(Model().GetPageNum(), 3);
}

// With 25 stamps there is a second page of five to visit. While anything is selected, Delete takes
// the place of the page controls.
TEST_F(StampsBrowserTest, ASelectionShowsDeleteAndSurvivesPaging)
{
	const std::vector<ByteString> ids = StoreStamps(25);
	LocalBrowserView *view = Open();
	ToggleSelection(view->StampButtons()[0]);
	EXPECT_EQ(Model().GetSelected(), std::vector<ByteString>{ ids[0] });
	EXPECT_TRUE(view->StampButtons()[0]->Selected);
	EXPECT_TRUE(view->DeleteButton()->Visible);
	EXPECT_FALSE(PageControlsShown(view));

	struct Row
	{
		std::size_t selected;
		const char *question;
	};
	// The second row builds on the first: stamp 0 is still selected after the cancelled question,
	// so adding stamp 3 makes two. The rows also cover the singular and the plural wording.
	for (const Row &row : { Row{ 1, "Are you sure you want to delete 1 stamp?" },
			 Row{ 2, "Are you sure you want to delete 2 stamps?" } })
	{
		if (row.selected == 2)
			ToggleSelection(view->StampButtons()[3]);
		ASSERT_EQ(Model().GetSelected().size(), row.selected);
		view->DeleteButton()->FireAction();
		ASSERT_NE(engine.CurrentWindow, view);
		const std::string texts = WindowTexts(engine.CurrentWindow);
		EXPECT_NE(texts.find("Delete stamps|"), std::string::npos) << texts;
		// WindowTexts separates the texts with bars. Asking for one on both sides makes the
		// question match as a whole text, not as part of a longer one.
		EXPECT_NE(texts.find(std::string("|") + row.question + "|"), std::string::npos) << texts;
		engine.StepFrame();
		KeyWith(KeyEscape, false);
		engine.StepFrame();
		EXPECT_EQ(engine.CurrentWindow, view);
		EXPECT_EQ(client->StampCount(), 25) << "a cancelled question deletes nothing";
	}

	// The selection rule holds on the next page and back on the first.
	view->NextButton()->FireAction();
	EXPECT_TRUE(view->DeleteButton()->Visible);
	EXPECT_FALSE(PageControlsShown(view));
	view->PreviousButton()->FireAction();
	EXPECT_TRUE(view->DeleteButton()->Visible);
	EXPECT_FALSE(PageControlsShown(view));
	// The tiles are fetched from the view again after paging. Pointers taken before it must not be
	// relied on.
	EXPECT_TRUE(view->StampButtons()[0]->Selected);
	EXPECT_FALSE(view->StampButtons()[1]->Selected);
	EXPECT_TRUE(view->StampButtons()[3]->Selected);

	// A frame passes between two inputs, as in the program.
	Frames();
	ToggleSelection(view->StampButtons()[0]);
	ToggleSelection(view->StampButtons()[3]);
	EXPECT_TRUE(Model().GetSelected().empty());
	EXPECT_FALSE(view->DeleteButton()->Visible);
	EXPECT_TRUE(PageControlsShown(view));
}

// Taking 3 of 25 leaves 22, still enough to fill the first page when it is loaded again.
TEST_F(StampsBrowserTest, RemovalRunsUnderItsTaskWindowAndWritesTheIndexOnce)
{
	const std::vector<ByteString> ids = StoreStamps(25);
	LocalBrowserView *view = Open();
	for (std::size_t i : { 0u, 2u, 4u })
		ToggleSelection(view->StampButtons()[i]);
	// Created after StoreStamps, so the index writes of the 25 stores are not in the count.
	WriteWatch watch("stamps", "stamps.def");
	view->DeleteButton()->FireAction();
	engine.StepFrame();
	KeyWith(KeyReturn, false);
	// The index is the worker's only while its window is on top: the browser does not tick.
	ASSERT_TRUE(dynamic_cast<TaskWindow *>(engine.CurrentWindow));
	EXPECT_TRUE(engine.HoldsWindow(view));
	// Every try runs frames, as the task window needs ticks to take over the worker's result and
	// close. Waiting without them would run into the timeout.
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return engine.CurrentWindow == view;
	}));

	std::vector<ByteString> left;
	for (std::size_t i = 0; i < ids.size(); ++i)
		if (i != 0 && i != 2 && i != 4)
			left.push_back(ids[i]);
	EXPECT_EQ(client->StampIdRange(0, 100), left);
	for (std::size_t i : { 0u, 2u, 4u })
		EXPECT_FALSE(Client::AnythingAtPath("stamps/" + ids[i] + ".stm"));
	// The index is the ids one after another with no separator, closed by a single NUL. With 22
	// ids of ten characters that is 221 bytes.
	std::string index;
	for (const ByteString &id : left)
		index += id;
	index.push_back('\0');
	EXPECT_EQ(FileBytes("stamps/stamps.def"), index);
	// Three stamps went but the index was written once, so the removal is one batch and not one
	// rewrite per stamp.
	EXPECT_EQ(watch.Count(), 1);
	EXPECT_TRUE(Model().GetSelected().empty());
	EXPECT_FALSE(view->DeleteButton()->Visible);
	EXPECT_EQ(ShownIds(view), std::vector<ByteString>(left.begin(), left.begin() + 20)) << "the page is loaded again";
}

// Notes each post before handing it on, so the base task still behaves as usual while the test
// gets the exact order of texts and percentages.
class RecordingRemoval : public RemoveSavesTask
{
public:
	using RemoveSavesTask::RemoveSavesTask;
	std::vector<std::string> posts; // written by the worker, read after it was joined
	void PostStatus(String text) override
	{
		posts.push_back(text.EncodeUtf8());
		RemoveSavesTask::PostStatus(text);
	}
	void PostProgress(int value) override
	{
		posts.push_back(std::to_string(value));
		RemoveSavesTask::PostProgress(value);
	}
};

TEST_F(StampsBrowserTest, TheRemovalTaskPostsEachStampAndItsShare)
{
	const std::vector<ByteString> ids = StoreStamps(3);
	LocalBrowserModel model(*client);
	// One of the stamps to be removed is selected beforehand, to show that the removal also takes
	// it out of the model's selection.
	model.SelectSave(ids[1]);
	RecordingRemoval task(*client, model, ids);
	task.Launch();
	// No window drives this task, so the test has to call SyncFromWorker itself or IsFinished
	// might not turn true.
	ASSERT_TRUE(WaitFor([&] {
		task.SyncFromWorker();
		return task.IsFinished();
	}));
	// The share is posted after each stamp and cut to a whole number: 1 of 3 gives 33, 2 of 3
	// gives 66, 3 of 3 gives 100.
	const std::vector<std::string> expected = {
		"Deleting stamp [" + ids[0] + "] ...", "33",
		"Deleting stamp [" + ids[1] + "] ...", "66",
		"Deleting stamp [" + ids[2] + "] ...", "100",
	};
	EXPECT_EQ(task.posts, expected);
	EXPECT_TRUE(task.Succeeded());
	EXPECT_EQ(client->StampCount(), 0);
	EXPECT_TRUE(model.GetSelected().empty());
	// An empty index is not an empty file: the closing NUL remains.
	EXPECT_EQ(FileBytes("stamps/stamps.def"), std::string(1, '\0'));
}

TEST_F(StampsBrowserTest, RescanFindsAStampAddedToTheFolder)
{
	const std::vector<ByteString> ids = StoreStamps(2);
	const std::string bytes = FileBytes("stamps/" + ids[0] + ".stm");
	// A copy of a real stamp under another ten-character id, written past the client, so the index
	// knows nothing of it.
	ASSERT_EQ(Client::WriteBytesToFile(std::vector<char>(bytes.begin(), bytes.end()), "stamps/aaaaaaaaaa.stm"), 0);
	LocalBrowserView *view = Open();
	// Still two tiles: the browser lists what the index holds, not what lies in the folder.
	EXPECT_EQ(view->StampButtons().size(), 2u);
	view->RescanButton()->FireAction();
	const std::string texts = WindowTexts(engine.CurrentWindow);
	EXPECT_NE(texts.find("Rescan|Rescanning the stamps folder can find stamps"), std::string::npos) << texts;
	engine.StepFrame();
	KeyWith(KeyReturn, false);
	engine.StepFrame();
	EXPECT_EQ(engine.CurrentWindow, view);
	EXPECT_EQ(client->StampCount(), 3);
	// The open view shows the new tile without being closed and opened again.
	EXPECT_EQ(view->StampButtons().size(), 3u);
}

TEST_F(StampsBrowserTest, APickClosesAtTheNextTickWithCtrlDecidingTheMove)
{
	struct Row
	{
		const char *what;
		bool ctrl;
		bool moveToFront;
	};
	for (const Row &row : { Row{ "plain", false, true }, Row{ "Ctrl held", true, false } })
	{
		SCOPED_TRACE(row.what);
		// The second row stores nothing and gets the same three ids back, since a pick here does
		// not reorder or remove stamps. Moving to the front is left to whoever reads the
		// controller.
		const std::vector<ByteString> ids = StoreStamps(row.ctrl ? 0 : 3);
		finished = 0;
		LocalBrowserView *view = Open();
		if (row.ctrl)
			engine.KeyPressed(ui::keys::KeyLeftCtrl, 0, false, false, true, false);
		ClickTile(view->StampButtons()[1]);
		EXPECT_EQ(finished, 0) << "the pick is seen at the next tick";
		Frames();
		EXPECT_EQ(finished, 1);
		EXPECT_TRUE(controller->HasExited);
		EXPECT_EQ(engine.CurrentWindow, base);
		// The result is read from the controller after it has exited, so it must be read before
		// the reset at the end of the loop.
		ASSERT_TRUE(controller->SelectedStamp());
		EXPECT_EQ(controller->SelectedStamp()->FileName(), ids[1]);
		EXPECT_TRUE(controller->SelectedStamp()->Content());
		EXPECT_EQ(controller->ShouldMoveToFront(), row.moveToFront);
		controller.reset();
	}
	// Releasing Ctrl gives the move back.
	Open();
	// The right Ctrl key counts as the left one does. The state is asked for directly here,
	// without a pick.
	engine.KeyPressed(ui::keys::KeyRightCtrl, 0, false, false, true, false);
	EXPECT_FALSE(controller->ShouldMoveToFront());
	engine.KeyReleased(ui::keys::KeyRightCtrl, 0, false, false, false, false);
	EXPECT_TRUE(controller->ShouldMoveToFront());
}

TEST_F(StampsBrowserTest, EscapePicksNothing)
{
	StoreStamps(2);
	Open();
	// Unlike a pick, Escape ends the browser within the key press, so no frame is run before the
	// checks.
	KeyWith(KeyEscape, false);
	EXPECT_EQ(finished, 1);
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(controller->SelectedStamp(), nullptr);
	EXPECT_EQ(engine.CurrentWindow, base);
}

// The first three records contain slashes and must not become tiles or be turned into paths by the
// removal.
TEST_F(StampsBrowserTest, ACraftedIndexTouchesNothingOutsideTheStampsFolder)
{
	const std::vector<ByteString> ids = StoreStamps(1);
	std::string index;
	for (const char *id : { "../x", "/x", "a/b" })
	{
		std::string record(id);
		// Records are ten bytes wide, so the short ids are filled up with NULs. Without that the
		// real id after them would be read from the wrong offset.
		record.resize(10, '\0');
		index += record;
	}
	index += ids[0];
	index.push_back('\0');
	ASSERT_EQ(Client::WriteBytesToFile(std::vector<char>(index.begin(), index.end()), "stamps/stamps.def"), 0);
	ASSERT_EQ(Client::CreateFolder("a"), 0);
	// Files placed where those ids could lead, with and without the .stm ending: from inside the
	// stamps folder, "../x" plus the ending would reach x.stm.
	const std::map<std::string, std::string> outside = { { "x.stm", "one" }, { "x", "two" }, { "a/b", "three" },
		{ "a/b.stm", "four" } };
	for (const auto &[path, bytes] : outside)
		ASSERT_EQ(Client::WriteBytesToFile(std::vector<char>(bytes.begin(), bytes.end()), path), 0);
	// The client still holds the index from storing the stamp, so it has to read the replaced file
	// before the browser opens.
	client->LoadStampIndex();

	LocalBrowserView *view = Open();
	EXPECT_EQ(ShownIds(view), ids);
	for (ui::SaveButton *button : view->StampButtons())
		ToggleSelection(button);
	view->DeleteButton()->FireAction();
	engine.StepFrame();
	KeyWith(KeyReturn, false);
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return engine.CurrentWindow == view;
	}));
	// The contents are compared too, so a file that was overwritten fails as well as one that was
	// deleted.
	for (const auto &[path, bytes] : outside)
		EXPECT_EQ(FileBytes(path), bytes) << path;
	EXPECT_EQ(client->StampCount(), 0);
}

TEST_F(StampsBrowserTest, AStampWithoutItsFileStillGetsATile)
{
	const std::vector<ByteString> ids = StoreStamps(2);
	ASSERT_EQ(std::remove(("stamps/" + ids[1] + ".stm").c_str()), 0);
	LocalBrowserView *view = Open();
	ASSERT_EQ(view->StampButtons().size(), 2u);
	// A missing file shows as null content behind a valid file object. The tile can still be
	// picked, so a caller must check Content before using it.
	EXPECT_EQ(view->StampButtons()[1]->File->Content(), nullptr);
	ClickTile(view->StampButtons()[1]);
	Frames();
	ASSERT_TRUE(controller->SelectedStamp());
	EXPECT_EQ(controller->SelectedStamp()->FileName(), ids[1]);
	EXPECT_EQ(controller->SelectedStamp()->Content(), nullptr);
}
}
