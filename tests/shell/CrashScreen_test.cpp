#include <gtest/gtest.h>
#include <SDL.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <thread>
#include "shell/Frontend.h"
#include "graphics/Canvas.h"
#include "ui/Engine.h"
#include "ui/Window.h"

// Each case runs in a child process that starts the window (dummy video driver), arms
// the crash screen and then meets its fault. A watcher thread in the child looks at
// the screen, presses keys on it and closes the window; the parent sees the exit status
// and what the child wrote on standard error.
namespace
{
	const char ReportText[] =
		"An unrecoverable fault has occurred, please report the error by visiting the website below\n"
		VELMORA_REPORT_ADDRESS;

	// The last frame: a white band across a black surface.
	void DrawLastFrame(Canvas &canvas)
	{
		canvas.Blank();
		canvas.FillRect(0, 300, WINDOWW, 40, 255, 255, 255, 255);
	}

	// The picture the crash screen must leave, drawn from its description.
	bool ShowsCrashScreen(const Canvas &shown, const char *reason)
	{
		Canvas expected;
		DrawLastFrame(expected);
		expected.FillRect(0, 0, WINDOWW, WINDOWH, 17, 114, 169, 210);
		String report = ByteString(ReportText).DecodeLatin1();
		int reportWidth = 0, reportHeight = 0;
		Canvas::TextSize(report, reportWidth, reportHeight); // its widest line
		int x = WINDOWW / 2 - reportWidth / 2, y = WINDOWH / 2 - 100;
		expected.DrawText(x, y, "ERROR", 255, 255, 255, 255);
		expected.DrawText(x, y + 14, String("Details: ") + ByteString(reason).DecodeUtf8(true), 255, 255, 255, 255);
		expected.DrawText(x, y + 28, report, 255, 255, 255, 255);
		return std::memcmp(expected.Buffer, shown.Buffer, sizeof(Pixel32) * WINDOWW * WINDOWH) == 0;
	}

	Canvas *StartUp()
	{
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		if (Frontend::OpenWindow() != 0)
			std::abort();
		auto *canvas = new Canvas();
		DrawLastFrame(*canvas);
		ui::Engine &engine = ui::Engine::Instance();
		engine.Surface = canvas;
		Frontend::SetEngine(&engine);
		engine.Start(WINDOWW, WINDOWH);
		Frontend::Install(Frontend::SdlServices());
		Frontend::InstallFatalSignalHandlers();
		return canvas;
	}

	void Push(Uint32 type, SDL_Keycode key = 0)
	{
		SDL_Event event{};
		event.type = type;
		event.key.keysym.sym = key;
		SDL_PushEvent(&event);
	}

	// Once the screen is up: keys and clicks change nothing, then the window is closed,
	// or a second fault meets the main thread.
	enum class Then
	{
		CloseTheWindow,
		FaultAgain,
	};

	void WatchTheCrashScreen(const Canvas *canvas, const char *reason, Then then)
	{
		pthread_t mainThread = pthread_self();
		std::thread([=] {
			std::this_thread::sleep_for(std::chrono::milliseconds(300));
			Push(SDL_KEYDOWN, SDLK_ESCAPE);
			Push(SDL_KEYDOWN, SDLK_RETURN);
			Push(SDL_MOUSEBUTTONDOWN);
			Push(SDL_MOUSEBUTTONUP);
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
			std::fprintf(stderr, ShowsCrashScreen(*canvas, reason) ? "[crash screen shown]\n" : "[screen differs]\n");
			if (then == Then::CloseTheWindow)
				Push(SDL_QUIT);
			else
				pthread_kill(mainThread, SIGFPE);
		}).detach();
	}

	class ThrowingWindow : public ui::Window
	{
	public:
		ThrowingWindow() : Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)) {}
		void OnTick(float) override { throw std::runtime_error("The tick went wr\xc3\xb6ng"); }
		void OnDraw() override { DrawLastFrame(*DrawingCanvas()); }
	};

	class CrashScreenTest : public ::testing::Test
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};
}

TEST_F(CrashScreenTest, SegmentationFaultShowsTheScreenUntilTheWindowIsClosed)
{
	EXPECT_EXIT(
		{
			Canvas *canvas = StartUp();
			WatchTheCrashScreen(canvas, "Memory read/write error", Then::CloseTheWindow);
			raise(SIGSEGV);
			std::fprintf(stderr, "[handler returned]\n");
			std::exit(0);
		},
		::testing::ExitedWithCode(255), "Fatal error: Memory read/write error\n(.|\n)*\\[crash screen shown\\]");
}

TEST_F(CrashScreenTest, ExceptionEscapingTheMainLoopShowsItsText)
{
	EXPECT_EXIT(
		{
			Canvas *canvas = StartUp();
			ui::Engine::Instance().PushWindow(new ThrowingWindow());
			WatchTheCrashScreen(canvas, "The tick went wr\xc3\xb6ng", Then::CloseTheWindow);
			Frontend::RunGuarded([] { Frontend::RunMainLoop(); });
			std::exit(0);
		},
		::testing::ExitedWithCode(255), "Fatal error: The tick went wr\xc3\xb6ng\n(.|\n)*\\[crash screen shown\\]");
}

TEST_F(CrashScreenTest, FaultWhileTheScreenIsUpEndsAtOnce)
{
	EXPECT_EXIT(
		{
			Canvas *canvas = StartUp();
			WatchTheCrashScreen(canvas, "Unexpected program abort", Then::FaultAgain);
			raise(SIGABRT);
			std::exit(0);
		},
		::testing::ExitedWithCode(255), "\\[crash screen shown\\](.|\n)*Floating point exception");
}

TEST_F(CrashScreenTest, FaultOnAnotherThreadIsReportedWithoutDrawing)
{
	EXPECT_EXIT(
		{
			StartUp();
			// The worker never reaches the screen: it would wait there for a quit forever.
			std::thread([] { raise(SIGILL); }).join();
			std::exit(0);
		},
		::testing::ExitedWithCode(255), "Program execution exception");
}
