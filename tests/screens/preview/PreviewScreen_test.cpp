// The save preview as the user meets it: the real controller, model and window driven
// through the toolkit with scripted input, against the fake service.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "core/PixelImage.h"
#include "core/RandomGenerator.h"
#include "core/StandInOpener.h"
#include "game/ControllerCallback.h"
#include "graphics/Canvas.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "screens/Easing.h"
#include "screens/ScreenTestKit.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"
#include "screens/profile/ProfileActivity.h"
#include "ui/AvatarButton.h"
#include "ui/Button.h"
#include "ui/CopyTextButton.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"

namespace
{
using ui::keys::KeyBackspace;
using ui::keys::KeyEscape;
using ui::keys::KeyReturn;

// The id, session and key are those of the account added in SetUp, so a test can sign in through
// SetCurrentUser and the service takes its requests as if the sign-in window had been used.
const UserSession Alice = { 42, "alice", "sess-42", "key42", ElevationNone };
constexpr int SaveId = 777;
constexpr int W = PreviewView::Width;
constexpr int H = PreviewView::Height;

// A save with nothing in it, smaller than the thumbnail area, so the preview has to scale its
// picture up.
std::vector<char> SaveBytes()
{
	return GameSave(4, 4).EncodeToVector();
}

// The comments argument sets just the number in the details; the texts are stored apart, through
// AddSave or SetComments. Where page labels matter the tests give both the same number: 21
// comments at 20 a page read "Page 1 of 2".
Json::Value Info(int id, const char *owner = "bob", int comments = 0, int up = 0, int down = 0)
{
	Json::Value info;
	info["ID"] = id;
	info["Name"] = "Sand castle";
	info["Description"] = "A castle of sand";
	info["Username"] = owner;
	info["ScoreUp"] = up;
	info["ScoreDown"] = down;
	info["Date"] = 1234;
	info["DateCreated"] = 1000;
	info["Views"] = 56;
	info["Comments"] = comments;
	info["Tags"] = Json::Value(Json::arrayValue);
	return info;
}

// Texts are numbered from 0 and share one author. A list with mixed authors is put together from
// several calls, as the test of the name colours does.
Json::Value Comments(int count, const char *author = "carol")
{
	Json::Value comments(Json::arrayValue);
	for (int i = 0; i < count; ++i)
	{
		Json::Value comment;
		comment["UserID"] = "7";
		comment["Username"] = author;
		comment["FormattedUsername"] = author;
		comment["Text"] = "comment number " + std::to_string(i);
		comments.append(comment);
	}
	return comments;
}

// Counts the closings it hears and whether an open was asked for by then.
class Finished : public ControllerCallback
{
public:
	// The counter is held by reference and has to outlive the controller that gets this callback.
	// The function is a copy, so a later change to the fixture's onFinish does not reach a preview
	// that is already open.
	Finished(int &count, std::function<void()> also) : count(count), also(std::move(also)) {}
	void ControllerFinished() override
	{
		++count;
		if (also)
			also();
	}

private:
	int &count;
	std::function<void()> also;
};
}

// Transfers run on a worker and their results are taken in as frames run. Tests therefore open a
// preview, run frames until the model shows the state they need, and then act; checks made before
// the first such wait see the window as it is while loading.
class PreviewScreenTest : public screentest::ScreenTest
{
protected:
	void SetUp() override
	{
		ScreenTest::SetUp();
		// Typing this name and password signs in the same user as setting Alice directly.
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	}

	void TearDown() override
	{
		// The preview's window leaves the stack before it goes.
		if (controller)
			DismissDialogs();
		// Reset here because the member's own destructor would run after ScreenTest::TearDown, too
		// late for a preview that still uses the client.
		controller.reset();
		ScreenTest::TearDown();
	}

	// The callback takes onFinish as it stands now, so a test sets it before calling this. The
	// closings counter is not zeroed. A test that opens a second preview resets the controller
	// first, since the assignment builds the new controller before it deletes the old one.
	PreviewView *Open(int id = SaveId, bool instant = false)
	{
		controller = std::make_unique<PreviewController>(*client, id, instant, new Finished(finished, onFinish));
		Show(controller->GetWindow());
		return controller->GetWindow();
	}

	PreviewView *View() { return controller->GetWindow(); }
	PreviewModel *Model() { return controller->GetModel(); }
	// The details and the save data are separate transfers, so PreviewedSave can be there while
	// its Content is still null. Tests that hold the data back wait for the first alone.
	bool Loaded() { return Model()->PreviewedSave() && Model()->PreviewedSave()->Content(); }
	// Not for a preview that opens at once: that one asks for no comments, so its test waits for
	// other signs.
	bool Ready() { return Loaded() && Model()->CommentPageReady(); }

	// Frames until the test holds.
	bool TickUntil(const std::function<bool()> &done)
	{
		// A frame runs before every look at the condition, so a wait also draws what the last
		// transfer brought. Callers assert on the result, because the lines after it use the
		// loaded save without checking for null.
		return screentest::WaitFor([&] {
			Frames();
			return done();
		});
	}

	// With a count of 0 the service's comments are left untouched, whatever number the details
	// give.
	void AddSave(const Json::Value &info, int comments = 0, const char *author = "carol")
	{
		fake->AddSave(info, SaveBytes());
		if (comments)
			fake->SetComments(info["ID"].asInt(), Comments(comments, author));
	}

	// The path is compared without its parameters, and the matches keep the log's order, which
	// CommentStarts depends on to tell which page was asked for first.
	std::vector<Json::Value> RequestsOf(const std::string &path, const char *method = "GET")
	{
		std::vector<Json::Value> found;
		for (const Json::Value &request : Requests())
			if (request["path"].asString() == path && request["method"].asString() == method)
				found.push_back(request);
		return found;
	}

	// The comment pages asked for, by their first comment.
	std::vector<std::string> CommentStarts()
	{
		// Posted comments share this path but are left out, as RequestsOf looks for GET by
		// default. Pages hold 20 comments, so pages 1, 2 and 3 show as "0", "20" and "40".
		std::vector<std::string> starts;
		for (const Json::Value &request : RequestsOf("/Browse/Comments.json"))
			starts.push_back(request["params"]["Start"].asString());
		return starts;
	}

	// The dialogs over the game screen's stand-in, but for the preview itself.
	std::vector<std::string> Dialogs() const { return DialogTexts(controller ? controller->GetWindow() : nullptr); }

	// The transfers reach the service on the download worker: waits for the log to show
	// those pages, and no more.
	bool StartsAre(const std::vector<std::string> &starts)
	{
		// The list covers the log since the service was last reset, so a later check in the same
		// test repeats the earlier entries. No frames run while it waits: a page whose transfer
		// has ended is still not taken in by the model.
		return screentest::WaitFor([&] { return CommentStarts() == starts; });
	}

	// Escape on each dialog above the preview; a window just pushed takes keys from the
	// next frame on.
	void DismissDialogs()
	{
		// Needs a live controller, as View() goes through it; TearDown checks for that first. Ten
		// rounds are the limit, so a dialog that ignores Escape cannot hang the test.
		for (int i = 0; i < 10 && engine.CurrentWindow != View() && engine.CurrentWindow != base; ++i)
		{
			engine.StepFrame();
			Key(KeyEscape);
		}
	}

	int SignInWindows() const
	{
		// The current window is held apart from the stack of windows beneath it, so it is counted
		// on its own before the loop.
		int count = dynamic_cast<LoginView *>(engine.CurrentWindow) != nullptr;
		for (ui::Window *window : engine.Windows)
			count += dynamic_cast<LoginView *>(window) != nullptr;
		return count;
	}

	// Takes screen coordinates, not the preview's own, so callers add the window's position. There
	// is no range check. The result may carry bits above the colour, which callers mask off with
	// 0xFFFFFF.
	Pixel32 PixelAt(int x, int y) const { return canvas.Buffer[y * WINDOWW + x]; }

	// The right and bottom edges are not included: left 252 with width 50 looks at x = 252 to 301.
	// The colour is compared after the mask, so it must be given without a top byte.
	bool AnyPixelIn(int left, int top, int width, int height, Pixel32 colour) const
	{
		for (int y = top; y < top + height; ++y)
			for (int x = left; x < left + width; ++x)
				if ((PixelAt(x, y) & 0xFFFFFF) == colour)
					return true;
		return false;
	}

	// The "Loading save..." box's text colour, where the box is drawn.
	bool LoadingDrawn()
	{
		const ui::XY p = View()->Position;
		return AnyPixelIn(p.x + W / 2 - 100, p.y + H / 2 - 25, 200, 50, 0x8C8CFF);
	}

	// Keys go to the focused component, so the focus comes first. A user must be signed in, since
	// without one CommentBox() is null.
	void TypeComment(const String &text)
	{
		View()->GiveFocus(View()->CommentBox());
		Type(text);
	}

	// Declared before the controller and so destroyed after it, because the controller's callback
	// writes to it by reference.
	int finished = 0;
	std::function<void()> onFinish;
	std::unique_ptr<PreviewController> controller;
};

TEST_F(PreviewScreenTest, TheSaveAndItsFirstPageFillTheWindow)
{
	// Without avatars the owner's avatar is never made, which the null check below relies on.
	client->StorePref("ShowAvatars", false);
	// 21 is one more than a page holds: the smallest count that gives a second page while the
	// first shows 20.
	AddSave(Info(SaveId, "bob", 21, 3, 0), 21);
	PreviewView *view = Open();
	// From here to the wait nothing has loaded: the title is empty and the page label counts a
	// single page, but the id is known already because it was passed in.
	EXPECT_EQ(view->Position, ui::XY((WINDOWW - W) / 2, (WINDOWH - H) / 2));
	EXPECT_EQ(view->TitleLabel()->Text, String());
	EXPECT_EQ(view->PageLabel()->Text, String("Page 1 of 1"));
	EXPECT_EQ(view->OpenButton()->Position, ui::XY(0, H - 19));
	EXPECT_EQ(view->WebPageButton()->Position, ui::XY(199, H - 19));
	EXPECT_EQ(view->CommentPanel()->Size, ui::XY(208, 322));
	EXPECT_FALSE(view->FavouriteButton()->Enabled) << "nobody is signed in";
	EXPECT_FALSE(view->ReportButton()->Enabled);
	EXPECT_EQ(view->CommentButton()->Text, String("Login to comment"));
	EXPECT_EQ(view->OwnerAvatar(), nullptr);
	// The id row lies below the window.
	EXPECT_EQ(view->IdButton()->Text, String("777"));
	EXPECT_GT(view->IdButton()->Position.y, H);

	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	EXPECT_EQ(view->TitleLabel()->Text, String("Sand castle"));
	// Finding the text at position 0 tests the start of the byline; the date that follows is left
	// unchecked.
	EXPECT_EQ(view->BylineLabel()->Text.EncodeUtf8().rfind("\bgAuthor:\bw bob \bgUpdated: \bw", 0), 0u)
		<< view->BylineLabel()->Text.EncodeUtf8();
	EXPECT_EQ(view->ViewCountLabel()->Text, String("\bgViews:\bw 56"));
	EXPECT_EQ(view->DescriptionLabel()->Text, String("A castle of sand"));
	EXPECT_EQ(view->PageLabel()->Text, String("Page 1 of 2"));
	EXPECT_EQ(view->CommentTexts().size(), 20u);
	// The 16 x 16 cell save renders at 64 x 64 and grows to fill the height.
	ASSERT_NE(view->Thumbnail(), nullptr);
	// The area is 306 x 192. Growing 64 x 64 three times reaches 192 in height first, so the width
	// stops at 192 too.
	EXPECT_EQ(view->Thumbnail()->Width, 192);
	EXPECT_EQ(view->Thumbnail()->Height, 192);
	for (const char *path : { "/777.svf", "/Browse/View.json", "/Browse/Comments.json" })
		EXPECT_EQ(RequestsOf(path).size(), 1u) << path;

	// Three up and none down: a green bar of 15 pixels ending at x = 302, no red one.
	const ui::XY p = view->Position;
	EXPECT_EQ(PixelAt(p.x + 301, p.y + 198) & 0xFFFFFF, 0x39BB39u);
	// The bar's leftmost pixel: 302 - 15 = 287. The next check looks one pixel further left, so a
	// bar that is too long fails as well as one that is too short.
	EXPECT_EQ(PixelAt(p.x + 287, p.y + 198) & 0xFFFFFF, 0x39BB39u);
	EXPECT_NE(PixelAt(p.x + 286, p.y + 198) & 0xFFFFFF, 0x39BB39u);
	EXPECT_FALSE(AnyPixelIn(p.x + 252, p.y + 203, 50, 3, 0xBB3939));
	EXPECT_FALSE(LoadingDrawn());
}

TEST_F(PreviewScreenTest, ThumbnailsFitTheAreaAndVoteBarsScale)
{
	struct Fit
	{
		// The picture is scaled to the 306 x 192 area with its proportions kept, then centred from
		// (1, 1) with halves rounded down. 200 x 100 becomes 306 x 153, leaving 39 rows, so y = 1
		// + 19 = 20. 48 x 48 becomes 192 x 192, leaving 114 columns, so x = 1 + 57 = 58.
		int width, height, fittedWidth, fittedHeight, x, y;
	};
	for (const Fit &c : { Fit{ 612, 384, 306, 192, 1, 1 }, Fit{ 306, 192, 306, 192, 1, 1 },
			 Fit{ 200, 100, 306, 153, 1, 20 }, Fit{ 48, 48, 192, 192, 58, 1 },
			 // A side never shrinks to nothing, which would leave the picture at its full size.
			 Fit{ 3, 65535, 1, 192, 153, 1 }, Fit{ 65535, 3, 306, 1, 1, 96 } })
	{
		PixelImage picture(c.width, c.height);
		picture.Buffer[0] = 0x123456;
		// Kept to tell afterwards whether the pixels were replaced: a resampled picture has
		// another buffer, an untouched one still has this.
		const Pixel32 *before = picture.Buffer;
		PreviewView::FitThumbnail(picture);
		EXPECT_EQ(picture.Width, c.fittedWidth) << c.width << " x " << c.height;
		EXPECT_EQ(picture.Height, c.fittedHeight) << c.width << " x " << c.height;
		EXPECT_EQ(PreviewView::ThumbnailOffset(picture.Width, picture.Height), ui::XY(c.x, c.y));
		// One of the exact size is not resampled.
		EXPECT_EQ(picture.Buffer == before, c.width == 306 && c.height == 192) << c.width;
	}

	struct Bars
	{
		// Up to ten votes count five pixels each, so 3 gives 15. Beyond that the larger number
		// fills 50 pixels and the other follows in proportion, rounded down: 100 and 50 give 50
		// and 25, while 1000 and 10 give 50 and 0.
		int up, down, upLength, downLength;
	};
	for (const Bars &c : { Bars{ 3, 0, 15, 0 }, Bars{ 100, 50, 50, 25 }, Bars{ 1000, 10, 50, 0 }, Bars{ 10, 10, 50, 50 },
			 Bars{ 0, 1, 0, 5 } })
	{
		// Starting at -1 makes a length that was never written fail, even where 0 is expected.
		int up = -1, down = -1;
		PreviewView::VoteBarLengths(c.up, c.down, up, down);
		EXPECT_EQ(up, c.upLength) << c.up << " up " << c.down << " down";
		EXPECT_EQ(down, c.downLength) << c.up << " up " << c.down << " down";
	}
}

TEST_F(PreviewScreenTest, NoVotesDrawNoBarsAndNoSaveLeavesTheAreaBlack)
{
	// Holding the data file keeps the preview half loaded: the details arrive, the content does
	// not. This has to be set before Open starts the transfers.
	fake->Behave("/777.svf", "hold", [] {
		Json::Value extra;
		extra["data"] = FakeService::Base64(SaveBytes());
		return extra;
	}());
	fake->AddSave(Info(SaveId), SaveBytes());
	PreviewView *view = Open();
	// Ready() would not come true here, because the content stays away until the release at the
	// end.
	ASSERT_TRUE(TickUntil([&] { return Model()->PreviewedSave() != nullptr; }));
	Frames();
	const ui::XY p = view->Position;
	EXPECT_FALSE(AnyPixelIn(p.x + 251, p.y + 195, 53, 13, 0x808080)) << "no outline of the bars";
	EXPECT_EQ(PixelAt(p.x + 150, p.y + 96) & 0xFFFFFF, 0u) << "the thumbnail area stays black";
	EXPECT_EQ(view->Thumbnail(), nullptr);
	// Lets the held transfer finish before the teardown.
	fake->Release("/777.svf");
}

TEST_F(PreviewScreenTest, CommentsShorterThanFourCodePointsOrRefusedGoBackIntoTheBox)
{
	client->SetCurrentUser(Alice);
	// 41 comments make three pages of 20, 20 and 1, so the test can post from a page that is
	// neither the first nor the second.
	AddSave(Info(SaveId, "bob", 41), 41);
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	ASSERT_NE(view->CommentBox(), nullptr);
	EXPECT_EQ(view->CommentButton()->Text, String("Submit"));
	EXPECT_EQ(view->CommentBox()->Placeholder, String("Add Comment"));

	TypeComment(U"abc");
	view->CommentButton()->FireAction();
	EXPECT_EQ(Dialogs().back(), "Error / Comment is too short");
	EXPECT_EQ(view->CommentBox()->CurrentText(), String(U"abc"));
	// Differs from the first placeholder in one small letter, so this tells the text put back
	// after a refusal from the one the box began with.
	EXPECT_EQ(view->CommentBox()->Placeholder, String("Add comment"));
	EXPECT_TRUE(view->CommentButton()->Enabled);
	DismissDialogs();
	// Counted in code points: five bytes of UTF-8 are still three.
	EXPECT_FALSE(controller->SendComment(U"\u00e9t\u00e9"));
	EXPECT_EQ(Dialogs().back(), "Error / Comment is too short");
	DismissDialogs();
	view->CommentBox()->ChangeText(String());
	EXPECT_TRUE(RequestsOf("/Browse/Comments.json", "POST").empty());

	// On page 3, a posted comment asks for page 1 again and counts on the save.
	ASSERT_TRUE(controller->CommentPageForward());
	ASSERT_TRUE(TickUntil([&] { return Model()->CommentPageReady(); }));
	ASSERT_TRUE(controller->CommentPageForward());
	ASSERT_TRUE(TickUntil([&] { return Model()->CommentPageReady(); }));
	EXPECT_EQ(view->PageLabel()->Text, String("Page 3 of 3"));
	// The same three characters with one added: four is the shortest length that is sent.
	EXPECT_TRUE(controller->SendComment(U"\u00e9t\u00e9!"));
	EXPECT_TRUE(Dialogs().empty());
	EXPECT_EQ(view->CommentBox()->CurrentText(), String());
	// Checked without waiting, as the post has ended by the time SendComment returns. The page it
	// asks for again does need a wait.
	ASSERT_EQ(RequestsOf("/Browse/Comments.json", "POST").size(), 1u);
	EXPECT_EQ(Model()->PreviewedSave()->comments, 42);
	ASSERT_TRUE(TickUntil([&] { return Model()->CommentPageReady(); }));
	EXPECT_TRUE(StartsAre({ "0", "20", "40", "0" }));
	EXPECT_EQ(view->PageLabel()->Text, String("Page 1 of 3"));
	EXPECT_EQ(view->CommentTexts().size(), 20u);

	// A session the service no longer knows: refused, the text back.
	UserSession stale = Alice;
	// Everything but the session id stays as it was, so the box remains and the refusal comes from
	// the service, not from the length check.
	stale.sessionId = "gone";
	client->SetCurrentUser(stale);
	TypeComment(U"four or more");
	view->CommentButton()->FireAction();
	EXPECT_EQ(Dialogs().back(), "Error submitting comment / Not signed in");
	EXPECT_EQ(view->CommentBox()->CurrentText(), String(U"four or more"));
	// Still 41 + 1 from the accepted comment: a refused one is not counted.
	EXPECT_EQ(Model()->PreviewedSave()->comments, 42);
}

TEST_F(PreviewScreenTest, PagesTurnAtTheEndsOfTheListByWheelAndScrollStrip)
{
	AddSave(Info(SaveId, "bob", 50), 50);
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	ui::ScrollPanel *panel = view->CommentPanel();
	const ui::XY p = view->Position;
	const int inside = p.x + 400, middle = p.y + 100;
	// The panel starts at x = 307 and is 208 wide, so this is 510, five pixels inside its right
	// edge, where the strip lies. The other point, 400, is over the comments.
	const int strip = p.x + 307 + panel->Size.x - 5;
	// Scrolls to the end and reports whether the panel agrees: ScrollEndState is 1 at the end and
	// -1 at the top. The velocity is cleared before the move, or the next frame would carry the
	// panel on from there.
	auto atEnd = [&] {
		// The panel has measured its page and the wheel's own scrolling has stopped.
		Frames(2);
		panel->Velocity = 0;
		panel->ScrollTo(panel->MaxOffset);
		Frames();
		return panel->ScrollEndState() == 1;
	};

	// At the top of page 1: back is refused; neither wheel nor strip asks for anything.
	engine.WheelTurned(inside, middle, 1);
	engine.MouseButtonUp(strip, middle, 1);
	EXPECT_FALSE(controller->CommentPageBack());
	EXPECT_TRUE(StartsAre({ "0" }));

	// The wheel at the end of page 1 asks for page 2; nothing more while it loads.
	ASSERT_TRUE(atEnd());
	engine.WheelTurned(inside, middle, -1);
	EXPECT_TRUE(StartsAre({ "0", "20" }));
	// No frame has run since the wheel asked for page 2, so it still counts as loading and both
	// directions are refused.
	EXPECT_FALSE(controller->CommentPageForward());
	EXPECT_FALSE(controller->CommentPageBack());
	ASSERT_TRUE(TickUntil([&] { return Model()->CommentPageReady(); }));
	EXPECT_EQ(view->PageLabel()->Text, String("Page 2 of 3"));

	// The strip at the end of page 2 asks for page 3, the last: there the end turns nothing.
	ASSERT_TRUE(atEnd());
	engine.MouseButtonUp(strip, middle, 1);
	ASSERT_TRUE(TickUntil([&] { return Model()->CommentPageReady(); }));
	EXPECT_EQ(view->PageLabel()->Text, String("Page 3 of 3"));
	Frames();
	EXPECT_FALSE(controller->CommentPageForward());
	engine.WheelTurned(inside, middle, -1);
	EXPECT_TRUE(StartsAre({ "0", "20", "40" }));

	// The wheel at the top of page 3 opens page 2 at its end.
	panel->Velocity = 0;
	panel->ScrollTo(0);
	Frames();
	ASSERT_EQ(panel->ScrollEndState(), -1);
	engine.WheelTurned(inside, middle, 1);
	// The page being ready is not enough: the panel reaches its end in a frame of its own once the
	// new comments are laid out, so both are waited for.
	ASSERT_TRUE(TickUntil([&] { return Model()->CommentPageReady() && panel->ScrollEndState() == 1; }));
	EXPECT_EQ(view->PageLabel()->Text, String("Page 2 of 3"));
	// Page 2 is fetched a second time rather than kept from before.
	EXPECT_TRUE(StartsAre({ "0", "20", "40", "20" }));

	// With an open asked for, no page turns.
	controller->RequestOpen();
	EXPECT_FALSE(controller->CommentPageForward());
	EXPECT_FALSE(controller->CommentPageBack());
}

TEST_F(PreviewScreenTest, OpeningAtOnceFetchesTwoThingsShowsLoadingAndClosesOnceTheSaveIsBuilt)
{
	Json::Value held;
	held["data"] = FakeService::Base64(SaveBytes());
	for (int date : { 0, 1234 })
	{
		// Names the date in any failure of this round. Date 0 means the current save and reads
		// /777.svf; 1234 reads /777_1234.svf.
		SCOPED_TRACE(date);
		// Clears the request log, so that the counts of one below hold for this round alone. The
		// account goes with it and is added again.
		fake->Reset();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
		const std::string dataPath = date ? "/777_1234.svf" : "/777.svf";
		fake->Behave(dataPath, "hold", held);
		AddSave(Info(SaveId), 3);
		finished = 0;
		bool openAtFinish = false;
		// Records the state at the moment of closing, when the owner of the callback would read
		// it: the open must be marked and the save present by then. The lambda refers to a local
		// of this round, so the controller is reset before the round ends.
		onFinish = [&] { openAtFinish = controller->OpenRequested() && controller->PreviewedSave(); };
		controller = date ? std::make_unique<PreviewController>(*client, SaveId, date, true, new Finished(finished, onFinish))
						  : std::make_unique<PreviewController>(*client, SaveId, true, new Finished(finished, onFinish));
		Show(View());
		// The details are in but the data is held, so the following frames prove that the preview
		// does not close on the details alone.
		ASSERT_TRUE(TickUntil([&] { return Model()->PreviewedSave() != nullptr; }));
		Frames(3);
		EXPECT_TRUE(LoadingDrawn());
		EXPECT_FALSE(controller->HasExited);
		fake->Release(dataPath);
		ASSERT_TRUE(TickUntil([&] { return controller->HasExited; }));
		EXPECT_TRUE(Loaded());
		EXPECT_EQ(finished, 1);
		EXPECT_TRUE(openAtFinish);
		EXPECT_FALSE(engine.HoldsWindow(View()));
		EXPECT_EQ(RequestsOf(dataPath).size(), 1u);
		EXPECT_EQ(RequestsOf("/Browse/View.json").size(), 1u);
		// An open at once skips the comments: the data and the details are the two transfers.
		EXPECT_TRUE(RequestsOf("/Browse/Comments.json").empty());
		controller.reset();
	}
}

TEST_F(PreviewScreenTest, OpenWaitsForTheDataAndAnUndecodableSaveNeverCloses)
{
	Json::Value held;
	held["data"] = FakeService::Base64(SaveBytes());
	fake->Behave("/777.svf", "hold", held);
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Model()->PreviewedSave() != nullptr; }));
	// Pressed while the data is held: the open is noted and the loading box shows, but the close
	// waits for the release.
	Key(KeyReturn);
	EXPECT_TRUE(controller->OpenRequested());
	Frames(3);
	EXPECT_FALSE(controller->HasExited);
	EXPECT_TRUE(LoadingDrawn());
	fake->Release("/777.svf");
	ASSERT_TRUE(TickUntil([&] { return controller->HasExited; }));
	EXPECT_EQ(finished, 1);
	EXPECT_FALSE(engine.HoldsWindow(view));
	controller.reset();

	// Bytes that are no save: the decoder's message, Open disabled, and no closing.
	Json::Value broken = Info(888);
	// Listed character by character, so the data is exactly these ten bytes with no zero at the
	// end.
	fake->AddSave(broken, std::vector<char>{ 'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e' });
	finished = 0;
	view = Open(888);
	// Openable turns false once decoding has failed, which makes it the sign to wait for: Loaded()
	// would not come true.
	ASSERT_TRUE(TickUntil([&] { return !Model()->Openable(); }));
	EXPECT_EQ(Dialogs().size(), 1u);
	EXPECT_EQ(Dialogs()[0].rfind("Error / ", 0), 0u);
	DismissDialogs();
	EXPECT_FALSE(view->OpenButton()->Enabled);
	Key(KeyReturn);
	EXPECT_FALSE(controller->OpenRequested()) << "a disabled Open is not pressed";
	// Goes past the disabled button straight to the controller. Even then nothing closes, since
	// there is no content to hand over.
	controller->RequestOpen();
	Frames(10);
	EXPECT_FALSE(controller->HasExited);
	EXPECT_EQ(finished, 0);
}

TEST_F(PreviewScreenTest, ReturnOpensUnlessTheCommentBoxHasTheFocus)
{
	client->SetCurrentUser(Alice);
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	view->GiveFocus(view->CommentBox());
	Key(KeyReturn);
	EXPECT_FALSE(controller->OpenRequested());
	// The second argument marks a repeat from a held key. It is tried with the box focused and
	// again without focus, so that holding Return from typing cannot open the save once the focus
	// leaves the box.
	KeyWith(KeyReturn, true);
	view->GiveFocus(nullptr);
	KeyWith(KeyReturn, true);
	EXPECT_FALSE(controller->OpenRequested()) << "a held key does not open";
	Key(KeyReturn);
	EXPECT_TRUE(controller->OpenRequested());
	ASSERT_TRUE(TickUntil([&] { return controller->HasExited; }));
}

TEST_F(PreviewScreenTest, LoginToCommentSwapsInTheBoxAndSigningOutSwapsItBack)
{
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	EXPECT_EQ(view->CommentBox(), nullptr);
	view->CommentButton()->FireAction();
	auto *signIn = dynamic_cast<LoginView *>(engine.CurrentWindow);
	ASSERT_NE(signIn, nullptr);
	ASSERT_NE(controller->SignIn(), nullptr);
	engine.StepFrame();
	Type(U"alice");
	Key(ui::keys::KeyTab);
	Type(U"pw");
	Key(KeyReturn);
	// Checked with no wait: the sign-in has finished and its window is gone when the key press
	// returns.
	EXPECT_EQ(engine.CurrentWindow, view);
	EXPECT_EQ(client->CurrentUser().userId, 42);
	ASSERT_NE(view->CommentBox(), nullptr);
	EXPECT_EQ(view->CommentButton()->Text, String("Submit"));
	EXPECT_EQ(view->CommentButton()->Position, ui::XY(W - 40, H - 19));
	// The favourite and report buttons keep the state they had.
	EXPECT_FALSE(view->ReportButton()->Enabled);
	Frames();
	EXPECT_EQ(controller->SignIn(), nullptr) << "the ended sign-in screen is collected";
	EXPECT_FALSE(controller->HasExited);

	// An empty session means signed out. The preview hears of the change at once, so the box is
	// gone before another frame runs.
	client->SetCurrentUser(UserSession());
	EXPECT_EQ(view->CommentBox(), nullptr);
	EXPECT_EQ(view->CommentNotice(), nullptr);
	EXPECT_EQ(view->CommentButton()->Text, String("Login to comment"));
	EXPECT_EQ(view->CommentButton()->Size, ui::XY(W - 306, 19));
}

// The controller keeps at most one sign-in screen. Opening another deletes the earlier one
// wherever it is in the stack, and so does deleting the preview.
TEST_F(PreviewScreenTest, AKeptSignInScreenIsDeletedWhenOpenedAgainAndWithThePreview)
{
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	controller->OpenSignIn();
	EXPECT_EQ(engine.CurrentWindow, controller->SignIn()->GetView());
	controller->OpenSignIn();
	EXPECT_EQ(engine.CurrentWindow, controller->SignIn()->GetView());
	EXPECT_EQ(engine.Windows.back(), view) << "the first one left the stack";
	EXPECT_EQ(SignInWindows(), 1);

	// Under a dialog, the kept one still leaves the stack when another is opened.
	auto *dialog = new ErrorMessage("Over", "the sign-in window", nullptr);
	// The message put itself on top when it was made, so the old sign-in window now lies in the
	// middle of the stack and has to be taken out from there.
	controller->OpenSignIn();
	EXPECT_EQ(engine.CurrentWindow, controller->SignIn()->GetView());
	EXPECT_EQ(engine.Windows.back(), dialog);
	EXPECT_EQ(SignInWindows(), 1);
	// Taken off the stack before it is deleted, so the engine is not left with a pointer to it.
	engine.RemoveWindow(dialog, false);
	delete dialog;

	// With the three transfers still running, the kept one goes with the preview.
	fake->Behave("/777.svf", "hold");
	controller.reset();
	EXPECT_EQ(SignInWindows(), 0);
	EXPECT_EQ(engine.CurrentWindow, base);
	fake->Release("/777.svf");
}

TEST_F(PreviewScreenTest, FavouritesNeedASignedInUserAndARefusalShowsItsText)
{
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	controller->ToggleFavourite();
	EXPECT_TRUE(RequestsOf("/Browse/Favourite.json").empty());
	EXPECT_FALSE(view->FavouriteButton()->Enabled);
	controller.reset();

	// Signed in before opening, because the favourite button takes its state when the preview is
	// made and a later sign-in does not change it.
	client->SetCurrentUser(Alice);
	view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	EXPECT_TRUE(view->FavouriteButton()->Enabled);
	view->FavouriteButton()->FireAction();
	EXPECT_EQ(view->FavouriteButton()->Text, String("Unfav"));
	EXPECT_TRUE(Model()->PreviewedSave()->favourite);
	Json::Value refusal;
	refusal["body"] = "{\"Status\": 0, \"Error\": \"Favourites are closed\"}";
	fake->Behave("/Browse/Favourite.json", "body", refusal);
	view->FavouriteButton()->FireAction();
	EXPECT_EQ(Dialogs().back(), "Error / Error, could not unfav. the save: Favourites are closed");
	// The flag and the button text change on success alone, so after a refused removal both still
	// say favourite.
	EXPECT_TRUE(Model()->PreviewedSave()->favourite);
	EXPECT_EQ(view->FavouriteButton()->Text, String("Unfav"));
	for (const Json::Value &request : RequestsOf("/Browse/Favourite.json"))
		EXPECT_EQ(request["params"]["Key"].asString(), "key42");
	EXPECT_EQ(Dialogs().back().find("key42"), std::string::npos);
}

TEST_F(PreviewScreenTest, AFiledReportClosesThePreviewFirstAndARefusedOneStays)
{
	client->SetCurrentUser(Alice);
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	Json::Value refusal;
	refusal["body"] = "{\"Status\": 0, \"Error\": \"Reports are closed\"}";
	fake->Behave("/Browse/Report.json", "body", refusal);
	// Sent straight to the controller, without the prompt, as this part is about the answer. The
	// refused report leaves the preview open.
	controller->SendReport(U"refused reason");
	EXPECT_EQ(Dialogs().back(), "Error / Unable to file report: Reports are closed");
	EXPECT_FALSE(controller->HasExited);
	DismissDialogs();
	// Drops the scripted refusal along with the account and the save, so the latter two are added
	// again for the accepted report.
	fake->Reset();
	fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	AddSave(Info(SaveId));

	std::vector<std::string> dialogsAtFinish;
	// Notes which dialogs are up when the preview closes. An empty list shows that the close comes
	// before the message, which would otherwise be put on top of a window about to leave.
	onFinish = [&] { dialogsAtFinish = Dialogs(); };
	controller.reset();
	view = Open();
	view->ReportButton()->FireAction();
	auto *prompt = dynamic_cast<TextPrompt *>(engine.CurrentWindow);
	ASSERT_NE(prompt, nullptr);
	engine.StepFrame();
	Type(U"it is stolen");
	// A click, so that the prompt goes at the end of its own dispatch.
	const ui::XY okay = prompt->Position + prompt->OkayButton->Position + ui::XY(3, 3);
	Click(okay.x, okay.y);
	EXPECT_TRUE(controller->HasExited);
	EXPECT_FALSE(engine.HoldsWindow(view));
	EXPECT_TRUE(dialogsAtFinish.empty()) << "the preview closes before the message shows";
	auto *information = dynamic_cast<InformationMessage *>(engine.CurrentWindow);
	ASSERT_NE(information, nullptr);
	EXPECT_EQ(Dialogs().size(), 1u);
	// DialogTexts yields an empty text for this kind of message, so its words are gathered from
	// the labels inside its panels.
	std::string texts;
	for (ui::Component *component : information->Components)
		if (auto *panel = dynamic_cast<ui::Panel *>(component))
			for (ui::Component *child : panel->Children)
				if (auto *label = dynamic_cast<ui::Label *>(child))
					texts += label->Text.EncodeUtf8();
	EXPECT_EQ(Dialogs()[0], " / Information");
	EXPECT_EQ(texts, "Report submitted");
	ASSERT_EQ(RequestsOf("/Browse/Report.json", "POST").size(), 1u);
	EXPECT_EQ(fake->Saves()["777"]["reports"][0].asString(), "it is stolen");
}

TEST_F(PreviewScreenTest, NoticesFollowTheOwnerTheWordsAndTheGenerator)
{
	struct Case
	{
		const char *owner;
		const char32_t *text;
		const char *notice; // "stolen", "swear", the exact text, or null for none
	};
	// Alice is signed in. The stolen notice is for saves of others, the vote notice for her own,
	// and capitals make no difference. Some swear words need a space before or after them: at the
	// very start or end of the text they pass, and so do longer words that contain them.
	const Case cases[] = {
		{ "bob", U"this was COPIED", "stolen" },
		{ "bob", U"Stolen from me", "stolen" },
		{ "alice", U"this was copied", nullptr },
		{ "alice", U"please VOTE", "Do not ask for votes" },
		{ "bob", U"please vote", nullptr },
		{ "bob", U"what a dick here", "swear" },
		{ "bob", U"what a dick", nullptr },
		{ "bob", U"dickens wrote", nullptr },
		{ "bob", U"you retard", "swear" },
		{ "bob", U"retard at the start", nullptr },
		{ "bob", U"SHIT", "swear" },
	};
	client->SetCurrentUser(Alice);
	for (const Case &c : cases)
	{
		SCOPED_TRACE(String(c.text).EncodeUtf8());
		fake->AddSave(Info(SaveId, c.owner), SaveBytes());
		// The old preview goes first; the save, stored again under the same id with this case's
		// owner, is then read afresh.
		controller.reset();
		PreviewView *view = Open();
		ASSERT_TRUE(TickUntil([&] { return Ready(); }));
		GlobalRandom().Reseed(77);
		// A copy of the reseeded generator gives the number the view will draw next without using
		// it up. Its lowest bit picks one of two wordings. Anything that drew from the global
		// generator between here and the typing would break the forecast.
		RandomGenerator copy = GlobalRandom();
		const bool odd = copy.NextUInt() % 2;
		TypeComment(c.text);
		EXPECT_EQ(view->NoticeShown(), c.notice != nullptr);
		if (!c.notice)
			continue;
		std::string expected = c.notice;
		if (expected == "stolen")
			expected = odd ? "Stolen? Report the save instead" : "Please report stolen saves";
		else if (expected == "swear")
			expected = odd ? "Please do not swear" : "Bad language may be deleted";
		EXPECT_EQ(view->CommentNotice()->Text.EncodeUtf8(), expected);
		// The box grows to the full width above the Submit button and the notice shows
		// once the box has risen.
		EXPECT_EQ(view->CommentBoxTarget(2), float(W - 314));
		ASSERT_TRUE(TickUntil([&] { return view->CommentNotice()->Visible; }));
		// A further edit keeps the wording.
		Type(U" x");
		EXPECT_EQ(view->CommentNotice()->Text.EncodeUtf8(), expected);
		// Cleared, the notice goes at once and the box returns to one line.
		view->CommentBox()->ChangeText(String(U"a"));
		// The caret goes behind the one letter so that Backspace has something to delete. Emptying
		// the box with a key makes it a user's edit, the kind the notice follows.
		view->CommentBox()->Cursor = 1;
		Key(KeyBackspace);
		EXPECT_FALSE(view->NoticeShown());
		EXPECT_FALSE(view->CommentNotice()->Visible);
		EXPECT_EQ(view->CommentBoxTarget(1), float(H - 19));
		EXPECT_EQ(view->CommentBoxTarget(2), float(W - 354));
	}
}

TEST_F(PreviewScreenTest, TheBoxEasesUpAndThePanelEndsAboveIt)
{
	client->SetCurrentUser(Alice);
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	ui::Textbox *box = view->CommentBox();
	EXPECT_EQ(box->Position, ui::XY(310, H - 19));
	EXPECT_EQ(box->Size, ui::XY(W - 354, 17));
	EXPECT_EQ(view->CommentAreaInset(), 20);
	TypeComment(U"a comment long enough to need more than one line of the box for sure");
	// The four targets are x, y, width and height. The box moves towards them frame by frame,
	// while the targets themselves are set as soon as the text changes.
	const float target[4] = { view->CommentBoxTarget(0), view->CommentBoxTarget(1), view->CommentBoxTarget(2),
		view->CommentBoxTarget(3) };
	EXPECT_EQ(target[2], float(W - 314));
	EXPECT_LT(target[1], float(H - 19));
	// The inset is the target height plus 22 and the box's top lies at H minus the height minus
	// 21, so the panel ends one pixel above the box.
	EXPECT_EQ(view->CommentAreaInset(), int(target[3]) - 2 + 24);
	EXPECT_EQ(target[1], float(H) - (target[3] - 2 + 23));
	// Follows the box with the same easing, one step a frame on whole numbers, and compares after
	// every frame. The limit of 100 keeps a box that never arrives from looping on; the check
	// after the loop then fails.
	int y = box->Position.y, width = box->Size.x;
	for (int tick = 0; tick < 100 && (y != int(target[1]) || width != int(target[2])); ++tick)
	{
		y += EaseStep(int(target[1]) - y);
		width += EaseStep(int(target[2]) - width);
		Frames();
		ASSERT_EQ(box->Position.y, y) << tick;
		ASSERT_EQ(box->Size.x, width) << tick;
		EXPECT_EQ(view->CommentPanel()->Size.y, box->Position.y - 1);
	}
	EXPECT_EQ(y, int(target[1]));
}

TEST_F(PreviewScreenTest, NamesAreColouredByAuthorAndCommentsSeparated)
{
	client->SetCurrentUser(Alice);
	fake->AddSave(Info(SaveId, "bob", 3), SaveBytes());
	Json::Value comments(Json::arrayValue);
	for (const char *author : { "alice", "bob", "carol" })
		comments.append(Comments(1, author)[0]);
	fake->SetComments(SaveId, comments);
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	// Three widgets a comment, avatars being on by default here. The name is the second of each
	// three, hence i * 3 + 1 below.
	ASSERT_EQ(view->CommentWidgets().size(), 9u);
	struct Colour
	{
		int red, green, blue;
	};
	// In the order of the authors above: the signed-in user yellow, the owner of the save red,
	// others white.
	const Colour colours[] = { { 255, 255, 100 }, { 255, 100, 100 }, { 255, 255, 255 } };
	for (int i = 0; i < 3; ++i)
	{
		auto *name = dynamic_cast<ui::Label *>(view->CommentWidgets()[i * 3 + 1]);
		ASSERT_NE(name, nullptr);
		EXPECT_EQ(name->TextColour.Red, colours[i].red) << i;
		EXPECT_EQ(name->TextColour.Green, colours[i].green) << i;
		EXPECT_EQ(name->TextColour.Blue, colours[i].blue) << i;
	}
	Frames();
	const ui::XY p = view->Position;
	for (ui::Component *text : view->CommentTexts())
	{
		// The separator lies four pixels below the text. Any grey passes, as long as it is not
		// black, which would mean no line was drawn.
		const int lineY = text->Position.y + text->Size.y + 4;
		const Pixel32 pixel = PixelAt(p.x + 480, p.y + lineY) & 0xFFFFFF;
		EXPECT_NE(pixel, 0u) << lineY;
		EXPECT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF) << "grey";
	}
}

TEST_F(PreviewScreenTest, TheIdRowCopiesAndTheBrowserButtonOpensTheSavesPage)
{
	StandInOpener opener(directory);
	AddSave(Info(SaveId));
	PreviewView *view = Open();
	// The id row is below the window's bottom edge, so this also shows that a click outside the
	// window's own area reaches the button. Nothing has to be loaded for it.
	const ui::XY at = view->Position + view->IdButton()->Position + ui::XY(3, 3);
	Click(at.x, at.y);
	EXPECT_EQ(frontend.clipboard, "777");
	EXPECT_EQ(view->CopyHintLabel()->Text, String("Copied!"));
	view->WebPageButton()->FireAction();
	EXPECT_EQ(opener.Opened(), "[http://api.screens.test/Browse/View.html?ID=777]\n");
}

TEST_F(PreviewScreenTest, ALoadErrorShowsABlockingDialogThenCloses)
{
	// No such save: the details come back with 404.
	PreviewView *view = Open(555);
	std::vector<std::string> shown;
	// The error dialog blocks inside a frame until it is answered, so the test cannot act while it
	// is up. The input is queued beforehand: an idle step, a look at the dialogs, then Return to
	// close it.
	frontend.Idle().Frame([&] { shown = Dialogs(); }).Key(KeyReturn);
	ASSERT_TRUE(TickUntil([&] { return controller->HasExited; }));
	ASSERT_EQ(shown.size(), 1u);
	EXPECT_EQ(shown[0].rfind("Error loading save / HTTP Error 404", 0), 0u) << shown[0];
	// The message gives the status but must not show the address that was asked for.
	EXPECT_EQ(shown[0].find("http://"), std::string::npos);
	EXPECT_FALSE(engine.HoldsWindow(view));
	EXPECT_EQ(finished, 1);
}

TEST_F(PreviewScreenTest, AnAvatarOpensItsUsersProfile)
{
	AddSave(Info(SaveId, "bob", 1), 1);
	PreviewView *view = Open();
	ASSERT_TRUE(TickUntil([&] { return Ready(); }));
	// Avatars are left on here, and the wait comes first because the owner's name is part of the
	// details.
	ASSERT_NE(view->OwnerAvatar(), nullptr);
	EXPECT_EQ(view->OwnerAvatar()->UserName, "bob");
	const ui::XY at = view->Position + view->OwnerAvatar()->Position + ui::XY(5, 5);
	Click(at.x, at.y);
	EXPECT_NE(dynamic_cast<ProfileActivity *>(engine.CurrentWindow), nullptr);
}
