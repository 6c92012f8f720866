/*
 * Runs a task window on the engine while a worker thread executes the test's lambda. The window's
 * constructor puts it on the engine and launches the task, and a frame with the window on top
 * polls the worker. Tests therefore wait for a pause or for the worker's end before they step,
 * which keeps thread timing out of the result. Bars and text are read back as canvas pixels. Once
 * the window has closed, it and its task are gone, and only taskDeleted and the engine's current
 * window may be looked at.
 */
#include "TaskTestSupport.h"
#include "UiTestHelpers.h"

#include "ui/KeyCodes.h"
#include "ui/Palette.h"
#include "ui/TaskWindow.h"

#include <stdexcept>

using tasktest::ScriptedTask;

namespace
{
constexpr Pixel32 Orange = 0xFFD820;

// A task window over a plain window; the task window deletes itself (and its task).
class TaskWindowTest : public uitest::EngineTest
{
protected:
	ui::Window *base = nullptr;
	// Set through the pointer that Open hands to the task, so it can still be read when window and
	// task are gone. A test that opens several windows clears it before each.
	bool taskDeleted = false;

	void SetUp() override
	{
		EngineTest::SetUp();
		base = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		Show(base);
	}

	void TearDown() override
	{
		// A task window still up deletes its task, which waits for its worker.
		if (auto *window = dynamic_cast<TaskWindow *>(engine.CurrentWindow))
		{
			// Popped before the delete, so that the engine holds no pointer to a dead window when
			// the base TearDown goes on popping.
			engine.PopWindow();
			delete window;
		}
		EngineTest::TearDown();
	}

	TaskWindow *Open(ScriptedTask *task, bool closeOnDone = true)
	{
		task->deleted = &taskDeleted;
		return new TaskWindow("Saving", task, closeOnDone);
	}

	// The orange runs of the bar's last row, below the text, as (offset from the
	// window's left, width).
	std::vector<std::pair<int, int>> BarRuns(const TaskWindow &window) const
	{
		std::vector<std::pair<int, int>> runs;
		const int row = window.Position.y + window.Size.y - 3;
		for (int i = 0; i < window.Size.x; ++i)
			if (At(window.Position.x + i, row) == Orange)
			{
				// A pixel that touches the end of the last run extends it: after {2, 3} the pixel
				// at 5 gives {2, 4}, while one at 9 starts {9, 1}.
				if (!runs.empty() && runs.back().first + runs.back().second == i)
					++runs.back().second;
				else
					runs.emplace_back(i, 1);
			}
		return runs;
	}
};

TEST_F(TaskWindowTest, ShowsItselfCentredWithTitleAndStatus)
{
	auto *task = new ScriptedTask([](ScriptedTask &self) {
		self.PostStatus("Step one");
		self.Pause();
		return true;
	});
	TaskWindow *window = Open(task);
	EXPECT_EQ(engine.CurrentWindow, window);
	// Centred on the 629 by 424 surface: (629 - 240) / 2 is 194 in whole numbers, (424 - 60) / 2
	// is 182.
	EXPECT_EQ(window->Position, ui::XY(194, 182));
	EXPECT_EQ(window->Size, ui::XY(240, 60));
	ASSERT_EQ(window->ComponentCount(), 2u);
	auto *title = dynamic_cast<ui::Label *>(window->ComponentAt(0));
	ASSERT_TRUE(title);
	EXPECT_EQ(title->Text, String("Saving"));
	EXPECT_EQ(title->Position, ui::XY(4, 5));
	EXPECT_EQ(title->Size, ui::XY(232, 15));
	EXPECT_EQ(title->TextColour, ui::Palette::Orange);
	EXPECT_EQ(title->Style.HorizontalAlign, 0);
	EXPECT_EQ(window->statusLabel, window->ComponentAt(1));
	EXPECT_EQ(window->statusLabel->Position, ui::XY(4, 23));
	EXPECT_EQ(window->statusLabel->Style.HorizontalAlign, 0);
	EXPECT_EQ(window->progressText, String("0%"));
	task->AwaitPause();
	engine.StepFrame();
	EXPECT_EQ(window->statusLabel->Text, String("Step one"));
	// Lets the body return; the deletion in TearDown waits for the worker and could not end while
	// it is paused.
	task->Resume();
}

TEST_F(TaskWindowTest, ProgressTextBarAndTextColourAsDrawn)
{
	auto *task = new ScriptedTask([](ScriptedTask &self) {
		self.Pause();
		return true;
	});
	TaskWindow *window = Open(task);
	using Runs = std::vector<std::pair<int, int>>;
	struct Case
	{
		int progress;
		const char *text;
		Runs bar;
		bool whiteText;
	};
	// A full bar is 236 pixels, the window's 240 less two at each side, so 49 gives 236 * 49 / 100
	// = 115, and 150 is held at 236 though its text stays "150%". The text is black from 50 on,
	// where the bar reaches the middle. The value -1 draws a moving block of 40; -5 shares its
	// text but draws no bar.
	const Case cases[] = {
		{-1, "Please wait...", {{2, 40}}, true},
		{-5, "Please wait...", {}, true},
		{0, "0%", {}, true},
		{49, "49%", {{2, 115}}, true},
		{50, "50%", {{2, 118}}, false},
		{150, "150%", {{2, 236}}, false},
	};
	for (const Case &c : cases)
	{
		// Written directly and without a frame: the paused worker posts no progress, and no tick
		// moves the block from its start.
		task->progress = c.progress;
		window->NotifyTaskProgress(task);
		EXPECT_EQ(window->progressText.EncodeUtf8(), c.text);
		Fill(0x123456);
		window->OnDraw();
		const ui::XY p = window->Position;
		int white = 0, black = 0;
		for (int y = p.y + 45; y < p.y + 58; ++y)
			for (int x = p.x + 1; x < p.x + 239; ++x)
			{
				white += At(x, y) == 0xFFFFFFu;
				// The background is black too, so black counts as text only where the bar lies
				// behind it.
				black += At(x, y) == 0u && c.bar.size() == 1 && x >= p.x + 2 && x < p.x + 2 + c.bar[0].second;
			}
		EXPECT_EQ(BarRuns(*window), c.bar) << c.progress;
		EXPECT_EQ(white > 0, c.whiteText) << c.progress;
		if (!c.whiteText)
		{
			EXPECT_GT(black, 0) << c.progress;
		}
		EXPECT_EQ(At(p.x, p.y), 0xFFFFFFu);
		EXPECT_EQ(At(p.x + 120, p.y + 43), 0xFFFFFFu) << "the line over the bar";
		EXPECT_EQ(At(p.x - 1, p.y - 1), 0u) << "erased around the window";
		EXPECT_EQ(At(p.x - 2, p.y - 2), 0x123456u);
	}
	EXPECT_EQ(window->progress, 100) << "drawn as 100";
	// The block starts at 2 + 236 * 90 / 100 = 214 and has 24 pixels left before 238; the other 16
	// of its 40 come in again at 2.
	window->intermediatePos = 90;
	task->progress = -1;
	window->NotifyTaskProgress(task);
	window->OnDraw();
	EXPECT_EQ(BarRuns(*window), (Runs{ {2, 16}, {214, 24} })) << "the block wraps around";
	task->AwaitPause();
	task->Resume();
}

TEST_F(TaskWindowTest, ClosesInTheFirstTickAfterTheWorkerEnds)
{
	for (bool closeOnDone : { true, false })
	{
		taskDeleted = false;
		auto *task = new ScriptedTask([](ScriptedTask &self) {
			self.PostProgress(30);
			self.Pause();
			return true;
		});
		TaskWindow *window = Open(task, closeOnDone);
		task->AwaitPause();
		engine.StepFrame();
		EXPECT_EQ(window->progressText, String("30%"));
		EXPECT_FLOAT_EQ(window->intermediatePos, 1.0f);
		task->Resume();
		task->AwaitWorkerEnd();
		engine.StepFrame();
		EXPECT_TRUE(taskDeleted) << closeOnDone;
		EXPECT_EQ(engine.CurrentWindow, base);
	}
}

TEST_F(TaskWindowTest, TheDefaultTaskShowsFakeProgressAndCloses)
{
	class CountedTask : public Task
	{
	public:
		bool *deleted;
		explicit CountedTask(bool *deleted) : deleted(deleted) {}
		~CountedTask() override { *deleted = true; }
	};
	auto *window = new TaskWindow("Demo", new CountedTask(&taskDeleted), true);
	std::string lastStatus, lastProgress;
	for (int frame = 0; frame < 1000000 && !taskDeleted; ++frame)
	{
		// Copied before the step, since the frame that sees the end of the work deletes the
		// window.
		lastStatus = window->statusLabel->Text.EncodeUtf8();
		lastProgress = window->progressText.EncodeUtf8();
		engine.StepFrame();
	}
	ASSERT_TRUE(taskDeleted);
	EXPECT_EQ(engine.CurrentWindow, base);
	EXPECT_TRUE(lastStatus.empty() || lastStatus == "Fake progress") << lastStatus;
	EXPECT_LE(std::stoi(lastProgress), 99);
}

// The task window stays under the error message and closes in its first tick after the
// message is dismissed.
void ExpectErrorThenClose(TaskWindowTest &test, ui::Engine &engine, ScriptedTask *task, const std::string &text,
	bool &deleted, ui::Window *base)
{
	task->AwaitWorkerEnd();
	engine.StepFrame();
	EXPECT_EQ(uitest::ShownError(engine), std::make_pair(std::string("Error"), text));
	// With the message on top the task window must not act on the ended work, however many frames
	// pass.
	for (int i = 0; i < 3; ++i)
		engine.StepFrame();
	EXPECT_FALSE(deleted);
	engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
	EXPECT_FALSE(deleted);
	EXPECT_TRUE(dynamic_cast<TaskWindow *>(engine.CurrentWindow));
	engine.StepFrame();
	EXPECT_TRUE(deleted);
	EXPECT_EQ(engine.CurrentWindow, base);
	(void)test;
}

TEST_F(TaskWindowTest, AnErrorShowsOverTheWindowWhichClosesOnceItIsDismissed)
{
	struct Case
	{
		std::function<bool(ScriptedTask &)> body;
		const char *error;
	};
	const Case cases[] = {
		{ [](ScriptedTask &self) {
			 self.PostError("No space left");
			 return false;
		 },
			"No space left" },
		{ [](ScriptedTask &) -> bool { throw std::runtime_error("boom"); }, "boom" },
	};
	for (const Case &c : cases)
	{
		taskDeleted = false;
		auto *task = new ScriptedTask(c.body);
		Open(task);
		ExpectErrorThenClose(*this, engine, task, c.error, taskDeleted, base);
	}
}

TEST_F(TaskWindowTest, AWorkerThatCannotStartEndsInTheErrorWindow)
{
	auto *task = new ScriptedTask([](ScriptedTask &) { return true; });
	task->startWorker = &tasktest::RefuseThread;
	Open(task);
	ExpectErrorThenClose(*this, engine, task, "Could not start the task", taskDeleted, base);
}
}
