/*
 * Checks the blocking forms of ConfirmPrompt, ErrorMessage and TextPrompt, which run a nested main
 * loop and return once the dialog is answered or the engine stops. A test queues its frames in the
 * scripted frontend first, then makes the call that plays them. Nested loops draw on the same
 * script, so its order decides which dialog gets which input. FramesLeft shows how much of the
 * script the loops left, and deepest how far they nested.
 */
#include "ScriptedFrontend.h"

#include "ui/Button.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace
{
constexpr int Return = 13, Escape = 27;

using UiBlockingTest = uitest::FrontendTest;

TEST_F(UiBlockingTest, EachFormReturnsItsAnswerOnceTheDialogIsGone)
{
	// The first frame after a push drops input, as the real loop does.
	frontend.Idle().Key(Return);
	EXPECT_TRUE(ConfirmPrompt::Blocking("Title", "Sure?", "Go"));
	EXPECT_EQ(engine.CurrentWindow, base);

	frontend.Idle().Key(Escape);
	EXPECT_FALSE(ConfirmPrompt::Blocking("Title", "Sure?", "Go"));

	frontend.Idle().Key(Return);
	ErrorMessage::Blocking("Error", "Broken");
	EXPECT_EQ(engine.CurrentWindow, base);

	// Text typed in separate steps adds up: "ab" and "c" give "abc".
	frontend.Idle().Type("ab").Type("c").Key(Return);
	EXPECT_EQ(TextPrompt::Blocking("Name", "Your name", "", "name", false), String("abc"));

	frontend.Idle().Type("ab").Key(Escape);
	// Escape drops both the given "x" and the typed "ab". The empty string it returns looks the
	// same as an empty answer.
	EXPECT_EQ(TextPrompt::Blocking("Name", "Your name", "x", "", false), String());
	EXPECT_EQ(engine.CurrentWindow, base);
	EXPECT_EQ(frontend.FramesLeft(), 0u);
	EXPECT_TRUE(engine.Running);
	EXPECT_FALSE(engine.LoopExitRequested) << "the loop clears the request it ends on";
}

TEST_F(UiBlockingTest, AStoppedEngineEndsTheWaitWithoutAnAnswer)
{
	frontend.Idle().Stop();
	EXPECT_FALSE(ConfirmPrompt::Blocking("Title", "Sure?", "Go"));

	// Stop leaves Running false, so it is set again before the next form needs its loop.
	engine.Running = true;
	frontend.Idle().Type("typed").Stop();
	EXPECT_EQ(TextPrompt::Blocking("Name", "Your name", "first", "", false), String());

	engine.Running = true;
	// No idle frame this time: the engine stops in the very first frame of the dialog's loop.
	frontend.Stop();
	ErrorMessage::Blocking("Error", "Broken"); // returns
	EXPECT_EQ(frontend.FramesLeft(), 0u);
}

// Tells when the dialog it was added to is deleted.
class DeletionWitness : public ui::Component
{
	// Must outlive the dialog, which may be deleted only in a frame after the blocking call has
	// returned.
	bool &deleted;

public:
	explicit DeletionWitness(bool &deleted) : Component(ui::XY(0, 0), ui::XY(1, 1)), deleted(deleted) {}
	~DeletionWitness() override { deleted = true; }
};

TEST_F(UiBlockingTest, AClosingRequestAnswersEachFormAsItsCancelAndThenClosesAsFastQuitSays)
{
	struct Form
	{
		const char *name;
		std::function<std::string()> ask; // the form's answer, written out
		std::string cancelled;
	};
	// The answers are turned into strings so that one table covers every form. Passing true as the
	// fourth argument makes a close count as a yes; the text form gives up both "first" and what
	// was typed.
	const Form forms[] = {
		{ "confirm", [] { return ConfirmPrompt::Blocking("Title", "Sure?", "Go") ? "yes" : "no"; }, "no" },
		{ "confirm that a close confirms",
			[] { return ConfirmPrompt::Blocking("Title", "Sure?", "Go", true) ? "yes" : "no"; }, "yes" },
		{ "error", [] { ErrorMessage::Blocking("Error", "Broken"); return "returned"; }, "returned" },
		{ "text", [] { return TextPrompt::Blocking("Name", "Your name", "first", "", false).EncodeUtf8(); }, "" },
	};
	// The setting belongs to the engine and not to a dialog, so the former value is put back after
	// the loops.
	const bool fastQuitBefore = engine.FastQuit;
	for (const bool fastQuit : { false, true })
		for (const Form &form : forms)
		{
			SCOPED_TRACE(std::string(form.name) + (fastQuit ? ", FastQuit" : ", no FastQuit"));
			// As a new run finds it: a stopped loop leaves the answer's exit request set.
			engine.Running = true;
			engine.LoopExitRequested = false;
			engine.FastQuit = fastQuit;
			bool deleted = false;
			// Without an answer the nested loop would run on; the script's end bounds it.
			frontend.Idle()
				.Type("typed")
				.Frame([&] { engine.CurrentWindow->AddComponent(new DeletionWitness(deleted)); })
				.Frame([&] { engine.CloseRequested(); });
			EXPECT_EQ(form.ask(), form.cancelled);
			EXPECT_EQ(frontend.FramesLeft(), 0u);
			EXPECT_EQ(engine.CurrentWindow, base) << "the dialog is gone, and only the dialog";
			EXPECT_TRUE(engine.Windows.empty());
			// With FastQuit the close request also stops the engine; without it, only the dialog
			// is answered and the program goes on.
			EXPECT_EQ(engine.Running, !fastQuit);
			// The flag is read only after this step, as the dialog may leave the stack before it
			// is deleted.
			engine.StepFrame(); // the next frame of the loop below
			EXPECT_TRUE(deleted);
		}
	engine.FastQuit = fastQuitBefore;
}

TEST_F(UiBlockingTest, WithoutAMainLoopNothingIsShownAndTheCallerLearnsWhy)
{
	// An empty frontend has no main loop to run, so a form could never get its answer.
	Frontend::Install({});
	const std::function<void()> forms[] = {
		[] { ConfirmPrompt::Blocking("Title", "Sure?", "Go"); },
		[] { ErrorMessage::Blocking("Error", "Broken"); },
		[] { TextPrompt::Blocking("Name", "Your name", "", "", false); },
	};
	for (const auto &form : forms)
	{
		EXPECT_THROW(form(), std::logic_error);
		// The form must throw before it pushes its window, or a dialog would stay on the stack
		// with no loop to close it.
		EXPECT_EQ(engine.CurrentWindow, base);
		EXPECT_TRUE(engine.Windows.empty());
	}
}

// Records what its blocking question returned.
class AskAgain : public ConfirmDialogueCallback
{
public:
	String &answer;
	bool &deleted;
	AskAgain(String &answer, bool &deleted) : answer(answer), deleted(deleted) {}
	~AskAgain() override { deleted = true; }
	// Blocks inside the callback: Answered does not return to the prompt until the text prompt's
	// own loop has ended. The answer it was called with is not used.
	void Answered(int) override { answer = TextPrompt::Blocking("Again", "Once more", "", "", false); }
};

TEST_F(UiBlockingTest, AFormOpenedFromACallbackReturnsToThatCallback)
{
	String answer;
	bool promptDeleted = false;
	// The outer loop stands for the program's own; the prompt is not blocking.
	frontend.Frame([&] { new ConfirmPrompt("First", "Go on?", new AskAgain(answer, promptDeleted)); })
		.Idle()
		.Key(Return) // answers the prompt; its callback waits for the text prompt
		.Idle()
		.Type("x")
		.Key(Return)
		.Frame([&] {
			EXPECT_EQ(answer, String("x")) << "back in the callback before the next frame";
			EXPECT_TRUE(promptDeleted) << "the prompt went at the end of the dispatch it was answered in";
			EXPECT_EQ(engine.CurrentWindow, base);
			engine.RequestLoopExit();
		})
		.Idle();
	// This loop is depth 1 and takes the script up to the first Return. The callback's loop is
	// depth 2 and takes the idle frame, the "x" and the second Return; the checking frame then
	// falls to the outer loop again.
	Frontend::RunMainLoop();
	EXPECT_EQ(answer, String("x"));
	EXPECT_EQ(frontend.deepest, 2);
	EXPECT_EQ(frontend.FramesLeft(), 1u) << "the request ends the loop at the start of the next frame";
}

TEST_F(UiBlockingTest, AFormOpenedInsideAnotherReturnsToItsOwnCaller)
{
	std::vector<std::string> order;
	ui::Window *outer = nullptr;
	frontend.Idle()
		.Frame([&] {
			outer = engine.CurrentWindow;
			// Runs a loop within this scripted frame: the next idle frame and Return go to the
			// inner prompt, and only then does the lambda carry on. The frames after those answer
			// the outer one.
			const bool inner = ConfirmPrompt::Blocking("Inner", "Sure?", "Yes");
			order.push_back(inner ? "inner yes" : "inner no");
			EXPECT_EQ(engine.CurrentWindow, outer) << "the outer question is on top again";
		})
		.Idle()
		.Key(Return) // the inner prompt's
		.Idle()
		.Type("y")
		.Key(Return); // the outer prompt's
	const String text = TextPrompt::Blocking("Outer", "Type", "", "", false);
	order.push_back("outer " + text.EncodeUtf8());
	// The inner answer is recorded first, because the outer call cannot return while a frame of
	// its loop is still running.
	EXPECT_EQ(order, (std::vector<std::string>{"inner yes", "outer y"}));
	EXPECT_EQ(frontend.deepest, 2);
	EXPECT_EQ(engine.CurrentWindow, base);
}

TEST_F(UiBlockingTest, ConfirmExitAsksBeforeTheEngineStops)
{
	// ConfirmExit does not wait for the answer, so the prompt can be looked at in the next frame
	// of the same loop.
	frontend.Frame([&] { engine.ConfirmExit(); }).Frame([&] {
		auto *prompt = dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow);
		// A failed ASSERT leaves only this lambda; the remaining frames still play.
		ASSERT_NE(prompt, nullptr);
		auto *title = dynamic_cast<ui::Label *>(prompt->Components[0]);
		auto *panel = dynamic_cast<ui::ScrollPanel *>(prompt->Components[1]);
		ASSERT_TRUE(title && panel);
		EXPECT_EQ(title->Text, String("You are about to quit"));
		EXPECT_EQ(static_cast<ui::Label *>(panel->Children[0])->Text, String("Are you sure you want to exit the game?"));
		EXPECT_EQ(prompt->OkayButton->Text, String("Continue"));
		EXPECT_EQ(prompt->Size.y, 35 + 27 + 4 + 12) << "the prompt without button text, two lines of message";
	});
	frontend.Key(Escape).Frame([&] {
		EXPECT_TRUE(engine.Running) << "cancelled";
		EXPECT_EQ(engine.CurrentWindow, base);
		// Asks a second time, now to be answered with Return.
		engine.ConfirmExit();
	});
	// The three idle frames must remain unplayed. Here the stopped engine ends the loop, with no
	// exit request made by the script.
	frontend.Idle().Key(Return).Idle(3);
	Frontend::RunMainLoop();
	EXPECT_FALSE(engine.Running);
	EXPECT_EQ(frontend.FramesLeft(), 3u) << "the loop ends after the frame the answer came in";
	EXPECT_EQ(engine.CurrentWindow, base);
}
}
