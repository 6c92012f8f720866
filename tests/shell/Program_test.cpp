// The real program under a virtual X screen (Xvfb), driven from outside with xdotool
// and signals, as a user and a desktop would.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <json/json.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>
#include "client/FakeService.h"
#include "client/ScratchDirectory.h"
#include "support/ChildRun.h"
#include "support/HugeFile.h"
#include "support/WaitFor.h"
#include "save/GameSave.h"
#include <sys/stat.h>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/ToolBarPointer.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "graphics/Canvas.h"
#include "simulation/Element.h"
#include "ui/Engine.h"

namespace
{
	const std::string Program = VELMORA_BINARY_DIR "/src/velmora";

	// Starts the program in the background with its data folder and arguments, waits for
	// its window and keeps the window id; a script continues from there.
	const std::string StartAndWait = std::string(R"script(
# The desktop utilities it may run are the test's stand-ins, which only log.
launch() { PATH="$DATA/bin:$PATH" "$VELMORA" ddir "$DATA" "$@" 2>"$DATA/stderr.txt" & pid=$!; }
launch "$@"
)script") + AwaitProgramWindow + R"script(
# SDL may replace the first window it opens when it sets up the renderer (more likely
# seen on a slow, sanitized start): the window to drive is the one that stays.
sleep 1
wid=$(xdotool search --name '^The Velmora$' | tail -n 1)
# Keys go to the window under the pointer and with the focus; there is no window manager.
xdotool mousemove --window "$wid" 20 20
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
)script";

	// Waits up to 60 s for the large-screen offer to be on the screen: its box's top edge, a
	// grey line exactly 250 logical pixels long, which the game screen alone never draws.
	// A key sent before the offer is up would reach the game screen instead.
	const char AwaitOffer[] = R"script(
for i in $(seq 600); do xdotool getwindowgeometry "$wid" | grep -q 'Geometry: 1258x848' && break; sleep 0.1; done
eval "$(xdotool getwindowgeometry --shell "$wid")"
/usr/bin/python3 - "$X" "$Y" <<'PYTHON' || { echo "no offer"; kill -9 $pid; exit 1; }
import sys, time
from PIL import ImageGrab
left, top = int(sys.argv[1]), int(sys.argv[2])
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    pixels = ImageGrab.grab().convert('RGB').load()
    for y in range(212):
        run = 0
        for x in range(630):
            if x < 629 and pixels[left + 2 * x, top + 2 * y] == (200, 200, 200):
                run += 1
                continue
            if run == 250:
                sys.exit(0)
            run = 0
    time.sleep(0.2)
sys.exit(1)
PYTHON
sleep 0.3
)script";

	const char QuitAndReport[] = R"script(
echo "geometry $(xdotool getwindowgeometry "$wid" | grep Geometry)"
kill -TERM $pid
wait $pid
echo "status=$?"
)script";

	// Waits up to 10 s for the program to end by itself.
	const char AwaitExit[] = R"script(
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill -9 $pid; fi
wait $pid
echo "status=$?"
)script";

	using Outcome = ChildOutcome;

	Outcome RunShell(const std::vector<std::string> &command)
	{
		return RunChild(command);
	}

	class ProgramTest : public ScratchDirectoryTest
	{
	protected:
		// The program asks the service at start-up; every run goes to this fake through
		// the proxy unless the test names a proxy of its own, so nothing leaves the machine.
		static void SetUpTestSuite()
		{
			ServiceHosts hosts = ServiceHosts::Defaults();
			service = new FakeService(hosts.api, hosts.staticContent, hosts.update);
		}

		static void TearDownTestSuite()
		{
			delete service;
			service = nullptr;
		}

		static FakeService *service;

		// Stand-ins for the xdg utilities, which log their words to utilities.log.
		void SetUp() override
		{
			ScratchDirectoryTest::SetUp();
			service->Reset();
			const std::string bin = directory + "/bin";
			ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
			for (const char *utility : { "xdg-mime", "xdg-desktop-menu", "xdg-icon-resource" })
			{
				std::string path = bin + "/" + utility;
				std::ofstream(path) << "#!/bin/sh\necho \"${0##*/} $*\" >> \"$DATA/utilities.log\"\n";
				chmod(path.c_str(), 0755);
			}
		}

		// Runs the script under a fresh virtual screen of the given size, 24 bits deep.
		Outcome UnderXvfb(const std::string &screen, const std::string &script, const std::vector<std::string> &arguments = {})
		{
			setenv("VELMORA", Program.c_str(), 1);
			setenv("DATA", directory.c_str(), 1);
			PrepareProgramEnvironment();
			std::vector<std::string> command = UnderVirtualScreen(screen, script);
			if (std::none_of(arguments.begin(), arguments.end(), [](const std::string &word) { return word.rfind("proxy:", 0) == 0; }))
				command.push_back("proxy:" + service->HostAndPort());
			command.insert(command.end(), arguments.begin(), arguments.end());
			return RunShell(command);
		}

		Json::Value Preferences()
		{
			Json::Value document;
			std::ifstream(directory + "/velmo.pref") >> document;
			return document;
		}

		void WritePreferences(const std::string &text)
		{
			std::ofstream(directory + "/velmo.pref") << text;
		}

		std::string FileText(const std::string &name)
		{
			std::ifstream file(directory + "/" + name, std::ios::binary);
			std::stringstream text;
			text << file.rdbuf();
			return text.str();
		}
	};

	FakeService *ProgramTest::service = nullptr;

	// The requests of a log that are not the start-up check's.
	Json::Value WithoutStartup(const Json::Value &requests)
	{
		Json::Value kept(Json::arrayValue);
		for (auto &request : requests)
			if (request["path"] != "/Startup.json" && request["path"] != "/VLM/Startup.json")
				kept.append(request);
		return kept;
	}
}

TEST_F(ProgramTest, QuitsOnTermAndStoresScaleAndWindowPosition)
{
	WritePreferences("{}");
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("Geometry: 629x424"), std::string::npos) << run.output;
	Json::Value stored = Preferences();
	EXPECT_EQ(stored["Scale"], Json::Value(1));
	// Centred on the 1280 x 1024 screen, which has no window frames.
	EXPECT_EQ(stored["WindowX"], Json::Value((1280 - 629) / 2));
	EXPECT_EQ(stored["WindowY"], Json::Value((1024 - 424) / 2));

	// The stored position is where the next start opens.
	Json::Value moved = stored;
	moved["WindowX"] = 40;
	moved["WindowY"] = 30;
	WritePreferences(Json::writeString(Json::StreamWriterBuilder(), moved));
	run = UnderXvfb("1280x1024", std::string(StartAndWait) + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output;
	EXPECT_EQ(Preferences()["WindowX"], Json::Value(40));
	EXPECT_EQ(Preferences()["WindowY"], Json::Value(30));
}

TEST_F(ProgramTest, ScaleArgumentFollowsTheRangeRule)
{
	const std::pair<const char *, int> cases[] = { { "scale:2", 2 }, { "scale:20", 1 }, { "scale:abc", 1 } };
	for (auto [argument, scale] : cases)
	{
		WritePreferences("{\"Scale\": 3}");
		Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + QuitAndReport, { argument });
		ASSERT_NE(run.output.find("status=0"), std::string::npos) << argument << run.output << FileText("stderr.txt");
		std::string size = std::to_string(629 * scale) + "x" + std::to_string(424 * scale);
		EXPECT_NE(run.output.find("Geometry: " + size), std::string::npos) << argument << run.output;
		EXPECT_EQ(Preferences()["Scale"], Json::Value(scale)) << argument;
	}
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndLeavesThePreferences)
{
	const std::string stored = "{\"Scale\": 2, \"Proxy\": \"kept:1\"}";
	unsetenv("DISPLAY");
	// X without a display, a driver SDL does not have, and none named: SDL then falls
	// back to a driver that shows nothing, on which the program would run unseen.
	for (const char *driver : { "x11", "no-such-driver", "" })
	{
		WritePreferences(stored);
		if (*driver)
			setenv("SDL_VIDEODRIVER", driver, 1);
		Outcome run = RunShell({ "bash", "-c", "timeout 60 \"$0\" ddir \"$1\" kiosk scale:4 proxy:false 2>&1", Program, directory });
		unsetenv("SDL_VIDEODRIVER");
		EXPECT_EQ(run.status, 1) << driver;
		// The video drivers SDL tries may say why they cannot start before the program does.
		EXPECT_NE(run.output.find("Initializing SDL: "), std::string::npos) << driver << ": " << run.output;
		EXPECT_EQ(FileText("velmo.pref"), stored) << driver;
	}
}

TEST_F(ProgramTest, FirstRunOnALargeScreenOffersDoubleSize)
{
	// Escape cancels the offer: back to scale 1, and the window shrinks.
	Outcome run = UnderXvfb("1400x1000", std::string(StartAndWait) + AwaitOffer + "xdotool key Escape\nsleep 0.5\n" + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("Geometry: 629x424"), std::string::npos) << run.output;
	EXPECT_EQ(Preferences()["Scale"], Json::Value(1));

	// Return keeps it.
	std::remove((directory + "/velmo.pref").c_str());
	run = UnderXvfb("1400x1000", std::string(StartAndWait) + AwaitOffer + "xdotool key Return\nsleep 0.5\n" + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("Geometry: 1258x848"), std::string::npos) << run.output;
	EXPECT_EQ(Preferences()["Scale"], Json::Value(2));

	// Too small a screen for the rule: no offer, scale 1.
	std::remove((directory + "/velmo.pref").c_str());
	run = UnderXvfb("1288x1000", std::string(StartAndWait) + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("Geometry: 629x424"), std::string::npos) << run.output;
	EXPECT_EQ(Preferences()["Scale"], Json::Value(1));
}

namespace
{
	// The window's outer corner and size as "x,y wxh", from the report's geometry lines.
	std::string WindowBox(const std::string &output)
	{
		const std::size_t position = output.find("Position: ");
		const std::size_t geometry = output.find("Geometry: ");
		if (position == std::string::npos || geometry == std::string::npos)
			return "";
		const std::size_t positionEnd = output.find(' ', position + 10);
		const std::size_t geometryEnd = output.find_first_of(" \n", geometry + 10);
		return output.substr(position + 10, positionEnd - position - 10) + " " +
			output.substr(geometry + 10, geometryEnd - geometry - 10);
	}

	const char ReportBox[] = "echo \"$(xdotool getwindowgeometry \"$wid\")\"\n";
}

TEST_F(ProgramTest, AcceptedLargeScreenOfferKeepsTheWholeWindowOnTheScreen)
{
	// Opened centred at 645,328, the doubled window would reach y 1176 in place.
	Outcome run = UnderXvfb("1920x1080", std::string(StartAndWait) + AwaitOffer + "xdotool key Return\nsleep 0.5\n" + ReportBox + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(WindowBox(run.output), "331,116 1258x848") << run.output;
	EXPECT_EQ(Preferences()["Scale"], Json::Value(2));
}

TEST_F(ProgramTest, AScaleTooLargeForTheDesktopOpensAtTheLargestThatFitsAndIsKept)
{
	// Given on the command line and stored, or only stored: both open at 2 and keep 3.
	const std::vector<std::string> arguments[] = { { "scale:3" }, {} };
	for (const auto &given : arguments)
	{
		WritePreferences("{\"Scale\": 3}");
		Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + ReportBox + QuitAndReport, given);
		ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
		EXPECT_EQ(WindowBox(run.output), "11,88 1258x848") << run.output;
		EXPECT_EQ(Preferences()["Scale"], Json::Value(3));
		EXPECT_NE(FileText("stderr.txt").find("Scale 3 does not fit the usable desktop of 1280 x 1024: this run uses scale 2"),
			std::string::npos) << FileText("stderr.txt");
	}
}

TEST_F(ProgramTest, CtrlQAsksAndConfirmingEndsTheProgram)
{
	WritePreferences("{}");
	// The first answer is Escape: the program goes on; the second time it is confirmed.
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) +
		"xdotool key ctrl+q\nsleep 0.5\nxdotool key Escape\nsleep 0.5\n"
		"kill -0 $pid && echo 'alive after cancel'\n"
		"xdotool key ctrl+q\nsleep 0.5\nxdotool key Return\n" + AwaitExit);
	EXPECT_NE(run.output.find("alive after cancel"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(Preferences()["Scale"], Json::Value(1));
}

TEST_F(ProgramTest, LoadingErrorOnTopOfTheViewStillShutsDownCleanly)
{
	WritePreferences("{}");
	// A dialog is left on top when the window is closed.
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + QuitAndReport, { "open", "missing.svf" });
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
}

// A FIFO at either file held the start for ever, before the window opened: the open
// waited for a writer. And every file read at the start was taken whole: a sparse
// terabyte of stamp index ended the start on a failed allocation, a gigabyte of
// preferences took four.
TEST_F(ProgramTest, NoFileInPlaceOfThoseReadAtTheStartHoldsItUpEndsItOrSwellsIt)
{
	const auto fifo = [](const std::string &path) { return mkfifo(path.c_str(), 0644) == 0; };
	const auto gigabyte = [](const std::string &path) { return PlantSparseFile(path, OneGigabyte); };
	const auto terabyte = [](const std::string &path) { return PlantSparseFile(path, OneTerabyte); };
	struct Case
	{
		const char *name;
		bool (*plant)(const std::string &path);
		const char *said; // on standard error or output
	};
	const Case cases[] = {
		{ "velmo.pref", fifo, "Could not read the preferences: velmo.pref: a FIFO, not a regular file" },
		{ "stamps/stamps.def", fifo, "Could not read the stamp index: stamps/stamps.def: a FIFO, not a regular file" },
		{ "velmo.pref", gigabyte,
			"Could not read the preferences: velmo.pref: 1073741824 bytes, more than the 16777216 a preferences file may have" },
		{ "stamps/stamps.def", terabyte,
			"Could not read the stamp index: stamps/stamps.def: 1099511627776 bytes, more than the 1048576 a stamp index may have" },
		{ "Brushes/large.vlb", gigabyte, "Readfile: Brushes/large.vlb: 1073741824 bytes, more than the 67108864 a brush may have" },
		{ "autorun.lua", gigabyte, "autorun.lua: 1073741824 bytes, more than the 16777216 a script may have" },
	};
	ASSERT_EQ(mkdir((directory + "/stamps").c_str(), 0755), 0);
	ASSERT_EQ(mkdir((directory + "/Brushes").c_str(), 0755), 0);
	for (const Case &c : cases)
	{
		const std::string path = directory + "/" + c.name;
		std::remove((directory + "/velmo.pref").c_str());
		if (std::string(c.name) != "velmo.pref")
			WritePreferences("{}");
		ASSERT_TRUE(c.plant(path)) << c.name;
		Outcome run = UnderXvfb("1280x1024",
			std::string(StartAndWait) + "echo \"peak $(grep VmHWM /proc/$pid/status)\"\n" + QuitAndReport);
		ASSERT_NE(run.output.find("status=0"), std::string::npos) << c.name << run.output << FileText("stderr.txt");
		EXPECT_NE((FileText("stderr.txt") + run.output).find(c.said), std::string::npos) << run.output << FileText("stderr.txt");
		// About 180 MB at the start; the file is never taken into memory.
		long long peak = 0;
		const std::size_t at = run.output.find("VmHWM:");
		ASSERT_NE(at, std::string::npos) << run.output;
		std::istringstream(run.output.substr(at + 6)) >> peak;
		EXPECT_LT(peak, 1024 * 1024) << c.name << ": a peak of " << peak << " kB";
		// The settings of the run are kept all the same, in a file of their own.
		EXPECT_EQ(Preferences()["Scale"], Json::Value(1)) << c.name;
		std::remove(path.c_str());
	}
}

// How the program ends when it is not asked to: its display goes, its terminal closes, a
// script runs the stack out, or the window cannot be made.
TEST_F(ProgramTest, WhenTheDisplayGoesItEndsWithinSecondsWithThePreferencesWritten)
{
	WritePreferences("{}");
	// The virtual screen is a child of the script that runs this one.
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + R"script(
kill $(pgrep -P $PPID -x Xvfb)
for i in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill -9 $pid; fi
wait $pid
echo "status=$?"
)script", { "scale:2" });
	ASSERT_NE(run.output.find("status=1"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(FileText("stderr.txt").find("The connection to the display was lost"), std::string::npos) << FileText("stderr.txt");
	std::istringstream text(FileText("velmo.pref"));
	Json::Value stored;
	std::string errors;
	ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &stored, &errors)) << errors << FileText("velmo.pref");
	// Both are kept in memory until the end: the session's settings were written.
	EXPECT_EQ(stored["Scale"], Json::Value(2)) << FileText("velmo.pref");
	EXPECT_TRUE(stored["Renderer"].isMember("ColourMode")) << FileText("velmo.pref");
}

// Each recursion goes through the C stack (a library function or a resumed coroutine
// calling back into Lua) until it runs out; the crash screen then stays up until the
// window is closed, here by SIGTERM.
TEST_F(ProgramTest, AScriptThatRunsTheStackOutMeetsTheCrashScreen)
{
	const char *scripts[] = {
		"local function h(n) if n == 0 then return '' end return (string.gsub('a', 'a', function() return h(n - 1) end)) end "
		"print(pcall(h, 100000))\n",
		"local function f(n) if n == 0 then return 0 end return coroutine.wrap(function() return f(n - 1) end)() end "
		"print(pcall(f, 1000000))\n",
	};
	// The field's black under the screen's blue at 210 of 255.
	std::ofstream(directory + "/check.py") << R"python(
import sys, time
from PIL import ImageGrab
left, top, width, height = map(int, sys.argv[1:5])
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    picture = ImageGrab.grab((left, top, left + width, top + height)).convert('RGB')
    blue = sum(1 for r, g, b in picture.getdata() if abs(r - 14) <= 3 and abs(g - 94) <= 3 and abs(b - 139) <= 3)
    if blue > width * height // 2:
        print('crash screen up')
        sys.exit(0)
    time.sleep(0.2)
print('no crash screen')
)python";
	for (const char *script : scripts)
	{
		WritePreferences("{}");
		std::ofstream(directory + "/autorun.lua") << script;
		Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + R"script(
eval "$(xdotool getwindowgeometry --shell "$wid")"
/usr/bin/python3 "$DATA/check.py" "$X" "$Y" "$WIDTH" "$HEIGHT"
)script" + QuitAndReport);
		EXPECT_NE(run.output.find("crash screen up"), std::string::npos) << script << run.output << FileText("stderr.txt");
		EXPECT_NE(run.output.find("status=255"), std::string::npos) << script << run.output;
	}
}

TEST_F(ProgramTest, ADataFolderThatCannotBeEnteredIsNamedAndTheStartFolderUsed)
{
	std::ofstream(directory + "/a-file") << "";
	const std::pair<const char *, const char *> cases[] = {
		{ "missing", "Could not enter the data folder missing (No such file or directory): using " },
		{ "a-file", "Could not enter the data folder a-file (Not a directory): using " },
	};
	unsetenv("DISPLAY");
	setenv("SDL_VIDEODRIVER", "x11", 1);
	for (auto [folder, said] : cases)
	{
		// Without a display the program ends before it writes anything.
		Outcome run = RunShell({ "bash", "-c", "timeout 60 \"$0\" ddir \"$1\" proxy:false 2>&1", Program, folder });
		EXPECT_EQ(run.status, 1) << folder << run.output;
		EXPECT_NE(run.output.find(std::string(said) + directory + " instead\n"), std::string::npos) << folder << ": " << run.output;
	}
	unsetenv("SDL_VIDEODRIVER");
}

TEST_F(ProgramTest, AWindowThatCannotBeMadeIsReportedAndThePreferencesKept)
{
	const std::string stored = "{\"Scale\": 2}";
	WritePreferences(stored);
	// SDL looks for an X visual of that id for the window, and this screen has none.
	Outcome run = UnderXvfb("1280x1024", R"script(
for try in 1 2 3; do
  SDL_VIDEO_X11_WINDOW_VISUALID=0x7fffffff timeout 120 "$VELMORA" ddir "$DATA" "$@" 2>"$DATA/stderr.txt"
  status=$?
  grep -q "no display could be reached" "$DATA/stderr.txt" || break
done
echo "status=$status"
)script");
	EXPECT_NE(run.output.find("status=1"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(FileText("stderr.txt").find("Creating the window: "), std::string::npos) << FileText("stderr.txt");
	EXPECT_EQ(FileText("velmo.pref"), stored);
}

// The display is a listener that takes the connection and never answers, so the program
// waits in SDL's start, before its window, when it meets the fault.
TEST_F(ProgramTest, AFatalFaultBeforeTheWindowSaysWhatItWas)
{
	const int listener = socket(AF_INET, SOCK_STREAM, 0);
	ASSERT_GE(listener, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	int display = 100;
	for (; display < 1000; ++display)
	{
		address.sin_port = htons(uint16_t(6000 + display));
		if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
			break;
	}
	ASSERT_LT(display, 1000);
	ASSERT_EQ(listen(listener, 1), 0);
	const char *before = std::getenv("DISPLAY");
	const std::string displayBefore = before ? before : "";
	setenv("DISPLAY", ("127.0.0.1:" + std::to_string(display)).c_str(), 1);
	setenv("SDL_VIDEODRIVER", "x11", 1);
	setenv("DATA", directory.c_str(), 1);
	Outcome run;
	std::thread program([&] {
		run = RunShell({ "bash", "-c", "\"$0\" ddir \"$DATA\" proxy:false 2>\"$DATA/stderr.txt\" & echo $! >\"$DATA/pid\"; "
			"wait $!; echo \"status=$?\"", Program });
	});
	// The X client's first bytes, its set-up request, show that it waits for the reply.
	pollfd waiting{ listener, POLLIN, 0 };
	int connection = -1;
	char setUp[12];
	if (poll(&waiting, 1, 120000) == 1)
		connection = accept(listener, nullptr, nullptr);
	const bool asked = connection >= 0 && recv(connection, setUp, sizeof(setUp), MSG_WAITALL) == ssize_t(sizeof(setUp));
	WaitFor([&] { return FileText("pid").find('\n') != std::string::npos; });
	const pid_t child = std::atoi(FileText("pid").c_str());
	if (child > 0)
		kill(child, asked ? SIGSEGV : SIGKILL);
	program.join();
	if (connection >= 0)
		close(connection);
	close(listener);
	unsetenv("SDL_VIDEODRIVER");
	if (before)
		setenv("DISPLAY", displayBefore.c_str(), 1);
	else
		unsetenv("DISPLAY");
	EXPECT_TRUE(asked);
	EXPECT_NE(run.output.find("status=255"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(FileText("stderr.txt").find("Fatal error: Memory read/write error"), std::string::npos) << FileText("stderr.txt");
}

TEST_F(ProgramTest, SandPickedFromTheToolBarAndDrawnFallsAndShowsInTheScreenshot)
{
	// The powders' tool bar, as the game screen shows it after start-up.
	int menu = -1;
	const std::vector<ByteString> bar = StartingToolBar(&menu);
	EXPECT_EQ(menu, SC_POWDERS);
	const int toolX = PointerOverTool(bar, "DEFAULT_PT_SAND");
	ASSERT_GE(toolX, 0);

	WritePreferences("{}");
	std::ostringstream script;
	script << StartAndWait;
	script << SandStroke(toolX);
	script << "xdotool mousemove --window \"$wid\" 620 200\nsleep 0.2\nxdotool key p\nsleep 1\n";
	script << QuitAndReport;
	Outcome run = UnderXvfb("1280x1024", script.str());
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");

	const std::string check = R"python(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
print('size', image.size[0], image.size[1])
w, h = image.size
def sand(p):
    return abs(p[0] - 0xFF) < 24 and abs(p[1] - 0xD0) < 24 and abs(p[2] - 0x90) < 24
found = [(x, y) for y in range(h) for x in range(w) if sand(image.getpixel((x, y)))]
print('above', sum(1 for x, y in found if y < 50))
# Along the stroke: every 50 pixels of its width has grains at or below it.
print('slices', sum(1 for left in range(200, 400, 50) if any(left <= x < left + 50 for x, y in found)))
)python";
	std::ofstream(directory + "/check.py") << check;
	Outcome read = RunShell({"/usr/bin/python3", directory + "/check.py", directory + "/screenshot_000000.png"});
	ASSERT_NE(read.output.find("size 612 384"), std::string::npos) << read.output << run.output;
	EXPECT_NE(read.output.find("above 0\n"), std::string::npos) << read.output;
	EXPECT_NE(read.output.find("slices 4\n"), std::string::npos) << read.output;
}

namespace
{
	// Run inside the virtual screen: waits (up to 60 s) for what the program shows,
	// grabbing the screen, instead of sleeping a fixed time.
	//   shows|gone WX WY X0 Y0 X1 Y1 R G B TOLERANCE LEAST: at least LEAST pixels of the
	//     colour in the window's rectangle, or fewer;
	//   file PATH: a picture that opens whole;
	//   save WX WY PATH: the window's 629 x 424 pixels into a file.
	const char Poller[] = R"python(
import sys, time
from PIL import Image, ImageGrab
mode = sys.argv[1]
deadline = time.monotonic() + 60
if mode == 'file':
    while time.monotonic() < deadline:
        try:
            Image.open(sys.argv[2]).load()
            sys.exit(0)
        except Exception:
            time.sleep(0.1)
    print('timed out waiting for', sys.argv[2])
    sys.exit(1)
wx, wy = int(sys.argv[2]), int(sys.argv[3])
if mode == 'save':
    ImageGrab.grab(xdisplay='').crop((wx, wy, wx + 629, wy + 424)).save(sys.argv[4])
    sys.exit(0)
x0, y0, x1, y1, r, g, b, tolerance, least = map(int, sys.argv[4:13])
while time.monotonic() < deadline:
    area = ImageGrab.grab(xdisplay='').convert('RGB').crop((wx + x0, wy + y0, wx + x1, wy + y1))
    count = sum(1 for p in area.getdata()
                if abs(p[0] - r) <= tolerance and abs(p[1] - g) <= tolerance and abs(p[2] - b) <= tolerance)
    if (count >= least) == (mode == 'shows'):
        sys.exit(0)
    time.sleep(0.1)
print('timed out:', ' '.join(sys.argv[1:]))
sys.exit(1)
)python";

	// The y of the menu's button in the column at the right.
	int MenuButtonY(const std::vector<Menu *> &menus, int menu)
	{
		int y = 376;
		for (int i = int(menus.size()) - 1; i >= 0; --i)
		{
			if (!menus[std::size_t(i)]->Visible())
				continue;
			if (i == menu)
				return y;
			y -= 16;
		}
		return -1;
	}

	std::vector<ByteString> Identifiers(const std::vector<Tool *> &tools)
	{
		std::vector<ByteString> identifiers;
		for (Tool *tool : tools)
			identifiers.push_back(tool->Identifier());
		return identifiers;
	}
}

TEST_F(ProgramTest, TheSampleThePropertyAndTheSignToolsAtWork)
{
	int sandX, waterX, signX, liquidsY, toolsY;
	{
		Canvas canvas;
		ui::Engine::Instance().Surface = &canvas;
		Client client;
		GameModel model(client);
		const std::vector<Menu *> menus = model.Menus();
		sandX = PointerOverTool(Identifiers(menus[SC_POWDERS]->Tools()), "DEFAULT_PT_SAND");
		waterX = PointerOverTool(Identifiers(menus[SC_LIQUID]->Tools()), "DEFAULT_PT_WATR");
		signX = PointerOverTool(Identifiers(menus[SC_TOOL]->Tools()), "DEFAULT_UI_SIGN");
		liquidsY = MenuButtonY(menus, SC_LIQUID);
		toolsY = MenuButtonY(menus, SC_TOOL);
		ui::Engine::Instance().Surface = nullptr;
	}
	ASSERT_GE(std::min({ sandX, waterX, signX, liquidsY, toolsY }), 0);
	std::ofstream(directory + "/poll.py") << Poller;

	WritePreferences("{}");
	std::ostringstream script;
	script << StartAndWait;
	script << "eval $(xdotool getwindowgeometry --shell \"$wid\")\n"
			  "poll() { /usr/bin/python3 \"$DATA/poll.py\" \"$@\" || echo \"poll failed\"; }\n"
			  "at() { xdotool mousemove --window \"$wid\" \"$1\" \"$2\"; }\n"
			  "stroke() { xdotool mousemove --window \"$wid\" 200 \"$1\" mousedown 1";
	for (int x = 210; x <= 400; x += 10)
		script << " mousemove --window \"$wid\" " << x << " \"$1\" sleep 0.01";
	script << " mouseup 1; }\n";
	// Past the introduction, paused, so that what is drawn stays where it is.
	script << "at 300 200; xdotool click 1 key space\n";
	// Sand drawn; water picked from the liquids once they show in the tool bar; the
	// middle button samples the sand, and the next stroke is sand again.
	script << "at " << sandX << " 393; at " << sandX << " 394; xdotool click 1\n";
	script << "stroke 60\n";
	script << "at 620 " << liquidsY + 7 << "; at " << waterX << " 394\n";
	script << "poll shows $X $Y " << waterX - 2 << " 387 " << waterX + 3 << " 389 32 48 208 12 6\n";
	script << "xdotool click 1\nat 300 60; xdotool click 2\n";
	script << "stroke 120\n";
	script << "at 620 200; xdotool key p\npoll file \"$DATA/screenshot_000000.png\"\n";
	// The property window: type WATR, Enter, and a drag turns the second stroke to water.
	script << "xdotool key ctrl+p\npoll shows $X $Y 214 168 414 255 140 140 255 8 10\n";
	script << "xdotool type WATR\nxdotool key Return\npoll gone $X $Y 214 168 414 255 140 140 255 8 10\n";
	script << "stroke 120\n";
	script << "at 620 200; xdotool key p\npoll file \"$DATA/screenshot_000001.png\"\n";
	// A sign: the tool from the tools menu, a click on the field, a text and Enter.
	script << "at 620 " << toolsY + 7 << "; at " << signX << " 394\n";
	script << "poll shows $X $Y " << signX - 2 << " 387 " << signX + 3 << " 388 159 159 159 3 3\n";
	script << "xdotool click 1\nat 450 300; xdotool click 1\n";
	script << "poll shows $X $Y 189 168 439 255 140 140 255 8 10\n";
	script << "xdotool type 'Hello sign'\npoll save $X $Y \"$DATA/sign_window.png\"\n";
	script << "xdotool key Return\npoll gone $X $Y 189 168 439 255 140 140 255 8 10\n";
	script << "at 620 200; xdotool key p\npoll file \"$DATA/screenshot_000002.png\"\n";
	script << QuitAndReport;
	Outcome run = UnderXvfb("1280x1024", script.str());
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(run.output.find("poll failed"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("timed out"), std::string::npos) << run.output;

	const std::string check = R"python(
import sys
from PIL import Image
def near(p, colour, tolerance):
    return all(abs(p[i] - colour[i]) <= tolerance for i in range(3))
def count(image, colour, tolerance, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if near(image.getpixel((x, y)), colour, tolerance))
sand, water, frame = (0xFF, 0xD0, 0x90), (0x20, 0x30, 0xD0), (192, 192, 192)
for n in range(3):
    image = Image.open(sys.argv[1] + '/screenshot_%06d.png' % n).convert('RGB')
    print('shot', n, 'size', image.size[0], image.size[1],
          'sand60', count(image, sand, 24, 200, 50, 400, 70),
          'sand120', count(image, sand, 24, 200, 110, 400, 130),
          'water', count(image, water, 40, 0, 0, 612, 384),
          'water120', count(image, water, 40, 200, 110, 400, 130),
          'frame', count(image, frame, 0, 380, 270, 520, 310),
          'white', count(image, (255, 255, 255), 0, 380, 270, 520, 310))
)python";
	std::ofstream(directory + "/check.py") << check;
	Outcome read = RunShell({ "/usr/bin/python3", directory + "/check.py", directory });
	std::istringstream lines(read.output);
	std::string line;
	int shots = 0;
	while (std::getline(lines, line))
	{
		std::istringstream words(line);
		std::string word;
		int shot = -1, width = 0, height = 0, sand60 = 0, sand120 = 0, water = 0, water120 = 0, frame = 0, white = 0;
		words >> word >> shot >> word >> width >> height >> word >> sand60 >> word >> sand120 >> word >> water >> word >>
			water120 >> word >> frame >> word >> white;
		++shots;
		EXPECT_EQ(width * height, 612 * 384) << line;
		EXPECT_GT(sand60, 1000) << "the first stroke stays sand: " << line;
		if (shot == 0)
		{
			EXPECT_GT(sand120, 1000) << "the sampled sand drew the second stroke: " << line;
			EXPECT_EQ(water, 0) << line;
		}
		else
		{
			EXPECT_GT(water120, 1000) << "the property tool made it water: " << line;
			EXPECT_LT(sand120, 50) << line;
		}
		EXPECT_EQ(frame > 20 && white > 10, shot == 2) << "the sign's box and text: " << line;
	}
	EXPECT_EQ(shots, 3) << read.output << run.output;
}

TEST_F(ProgramTest, ASaveLinkIsFetchedThroughTheProxy)
{
	ServiceHosts hosts = ServiceHosts::Defaults();
	FakeService fake(hosts.api, hosts.staticContent, hosts.update);
	Json::Value info;
	info["ID"] = 42;
	info["Username"] = "bob";
	info["Name"] = "Bridge";
	GameSave save(4, 4);
	fake.AddSave(info, save.EncodeToVector());
	WritePreferences("{}");
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + QuitAndReport,
		{ "proxy:" + fake.HostAndPort(), "vlsave", "vlsave:42" });
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	Json::Value requests = WithoutStartup(fake.Requests());
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0]["host"].asString(), hosts.api);
	EXPECT_EQ(requests[0]["target"].asString(), "/Browse/View.json?ID=42");
	EXPECT_EQ(requests[1]["host"].asString(), hosts.staticContent);
	EXPECT_EQ(requests[1]["target"].asString(), "/42.svf");
}

TEST_F(ProgramTest, TheStartUpCheckSignsOutAUserWhoseSessionIsGone)
{
	// A user stored from an earlier run, whose session the service no longer knows.
	service->AddAccount("alice", "pw", 42, "sess-42", "key42");
	WritePreferences("{\"User\": {\"ID\": 42, \"Username\": \"alice\", \"SessionID\": \"sess-42\", "
		"\"SessionKey\": \"key42\", \"Elevation\": \"None\"}}");
	// The program steps each start-up request once a second; the test lets it run until
	// both have reached the service and then gives it five more polls to apply the replies
	// (nothing outside the program shows the sign-out before it exits; two polls were too
	// few for a loaded machine's sanitized build).
	const char awaitQuitFile[] = "for i in $(seq 600); do [ -e \"$DATA/quit\" ] && break; sleep 0.1; done\n";
	Outcome run;
	std::thread program([&] { run = UnderXvfb("1280x1024", std::string(StartAndWait) + awaitQuitFile + QuitAndReport); });
	Json::Value api, update;
	for (int i = 0; i < 600 && (api.isNull() || update.isNull()); i++)
	{
		for (auto &request : service->Requests())
			if (request["path"] == "/Startup.json")
				api = request;
			else if (request["path"] == "/VLM/Startup.json")
				update = request;
		usleep(100000);
	}
	usleep(5000000);
	std::ofstream(directory + "/quit") << "";
	program.join();
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	ASSERT_FALSE(api.isNull());
	ASSERT_FALSE(update.isNull());
	EXPECT_EQ(api["headers"]["x-auth-user-id"], "42");
	EXPECT_EQ(api["headers"]["x-auth-session-key"], "sess-42");
	EXPECT_EQ(update["headers"]["x-auth-user"], "alice");
	EXPECT_FALSE(update["headers"].isMember("x-auth-session-key"));
	EXPECT_TRUE(Preferences()["User"].isNull()) << FileText("velmo.pref");
}

TEST_F(ProgramTest, TheFirstRunOffersTheDesktopInstallationOnce)
{
	// Cancelled: nothing runs.
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + "xdotool key Escape\nsleep 0.5\n" + QuitAndReport);
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(FileText("utilities.log"), "");

	// Confirmed on another first run: the ten commands run.
	std::remove((directory + "/velmo.pref").c_str());
	run = UnderXvfb("1280x1024", std::string(StartAndWait) + "xdotool key Return\nsleep 1\n" + QuitAndReport);
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	std::string log = FileText("utilities.log");
	EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 10) << log;

	// With preferences there is no offer: Return reaches no prompt.
	std::remove((directory + "/utilities.log").c_str());
	run = UnderXvfb("1280x1024", std::string(StartAndWait) + "xdotool key Return\nsleep 1\n" + QuitAndReport);
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(FileText("utilities.log"), "");
}

// The script host in the real program: "autorun.lua" from the data folder at start-up,
// key functions that swallow the game's keys, the time-out prompt, and the console with
// its history across runs.
TEST_F(ProgramTest, AKeyFunctionReturningFalseKeepsTheGameFromItsKey)
{
	WritePreferences("{}");
	// P takes a screenshot; the function swallows it and notes that it saw it.
	std::ofstream(directory + "/autorun.lua") << R"lua(
vlm.register_keypress(function(c, key, mods, event)
  if key == string.byte('p') then
    local f = io.open('seen.txt', 'a') f:write(event, '\n') f:close()
    return false
  end
end)
)lua";
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) +
		"xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\nxdotool key p\nsleep 0.5\n" + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(FileText("seen.txt"), "1\n2\n") << "the press and the release";
	EXPECT_FALSE(std::ifstream(directory + "/screenshot_000000.png").good()) << "the game took no screenshot";
}

TEST_F(ProgramTest, AnAutorunWithASyntaxErrorIsReportedAndTheProgramGoesOn)
{
	WritePreferences("{}");
	std::ofstream(directory + "/autorun.lua") << "x = = 1\n";
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) +
		"xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\nxdotool key p\nsleep 0.5\n" + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("autorun.lua:1: unexpected symbol near '='"), std::string::npos) << run.output;
	EXPECT_TRUE(std::ifstream(directory + "/screenshot_000000.png").good()) << "the game still takes its keys";
}

TEST_F(ProgramTest, AnEndlessAutorunBringsThePromptAndStopEndsIt)
{
	WritePreferences("{}");
	std::ofstream(directory + "/autorun.lua") << "while true do end\n";
	// The prompt comes after three seconds; Return answers "Stop". Then a stroke of the
	// default tool and a screenshot show that the field runs and draws.
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) +
		"sleep 4\nxdotool key Return\nsleep 0.5\n"
		"xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\n"
		"xdotool mousemove --window \"$wid\" 200 60 mousedown 1 mousemove --window \"$wid\" 300 60 sleep 0.1 "
		"mousemove --window \"$wid\" 400 60 sleep 0.1 mouseup 1\nsleep 0.3\n"
		"xdotool mousemove --window \"$wid\" 620 200\nsleep 0.2\nxdotool key p\nsleep 1\n" + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("Error: Script not responding"), std::string::npos) << run.output;

	std::ofstream(directory + "/check.py") << R"python(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
print('drawn', sum(1 for y in range(image.size[1]) for x in range(image.size[0]) if image.getpixel((x, y)) != (0, 0, 0)))
)python";
	Outcome read = RunShell({ "/usr/bin/python3", directory + "/check.py", directory + "/screenshot_000000.png" });
	ASSERT_NE(read.output.find("drawn "), std::string::npos) << read.output << run.output;
	EXPECT_GT(std::stoi(read.output.substr(read.output.find("drawn ") + 6)), 50) << read.output;
}

TEST_F(ProgramTest, SigtermEndsTheProgramWhileAStepFunctionThatRegistersItselfAgainLoops)
{
	WritePreferences("{}");
	std::ofstream(directory + "/autorun.lua") << R"lua(
local f
f = function()
	vlm.register_step(f)
	io.open('looping', 'w'):close()
	while true do end
end
vlm.register_step(f)
)lua";
	// Within seconds: the prompt comes after three, and the signal's close request answers
	// it; no script runs after that.
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + R"script(
for i in $(seq 600); do [ -e "$DATA/looping" ] && break; sleep 0.1; done
[ -e "$DATA/looping" ] || echo "never looped"
kill -TERM $pid
for i in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill -9 $pid; fi
wait $pid
echo "status=$?"
)script");
	EXPECT_EQ(run.output.find("never looped"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	const Json::Value stored = Preferences();
	EXPECT_EQ(stored["Scale"], Json::Value(1)) << FileText("velmo.pref");
	EXPECT_TRUE(stored.isMember("WindowX")) << FileText("velmo.pref");
}

TEST_F(ProgramTest, AtExitThePreferencesAreWrittenBeforeAnythingCloses)
{
	WritePreferences("{}");
	// A finaliser that runs when the script host closes, among the last things at exit,
	// says so and then holds the exit up.
	std::ofstream(directory + "/autorun.lua") << R"lua(
local ffi = require("ffi")
ffi.cdef("unsigned int sleep(unsigned int seconds);")
keep = newproxy(true)
getmetatable(keep).__gc = function()
	io.open("closing", "w"):close()
	ffi.C.sleep(60)
end
)lua";
	// A line run in the console, which keeps it in its history.
	const std::string line = "io.open('typed.txt', 'w'):close()";
	setenv("LINE", line.c_str(), 1);
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) + R"script(
xdotool mousemove --window "$wid" 300 200 click 1
sleep 0.3
xdotool key grave
sleep 0.5
xdotool type --delay 20 "$LINE"
sleep 0.3
xdotool key Return
for i in $(seq 600); do [ -e "$DATA/typed.txt" ] && break; sleep 0.1; done
kill -TERM $pid
for i in $(seq 600); do [ -e "$DATA/closing" ] && break; sleep 0.1; done
[ -e "$DATA/closing" ] || echo "the host never closed"
cp "$DATA/velmo.pref" "$DATA/at-close.pref"
kill -KILL $pid
wait $pid
)script");
	EXPECT_EQ(run.output.find("the host never closed"), std::string::npos) << run.output << FileText("stderr.txt");
	std::istringstream text(FileText("at-close.pref"));
	Json::Value stored;
	std::string errors;
	ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &stored, &errors)) << errors << run.output;
	EXPECT_EQ(stored["Scale"], Json::Value(1)) << FileText("at-close.pref");
	EXPECT_TRUE(stored.isMember("WindowX")) << FileText("at-close.pref");
	// The game screen's and the console's own, which they store as they close.
	EXPECT_TRUE(stored["Renderer"].isMember("ColourMode")) << FileText("at-close.pref");
	EXPECT_TRUE(stored["Simulation"].isMember("EdgeMode")) << FileText("at-close.pref");
	ASSERT_EQ(stored["Console"]["History"].size(), 1u) << FileText("at-close.pref");
	EXPECT_EQ(stored["Console"]["History"][0].asString(), line);
}

TEST_F(ProgramTest, TheConsoleRunsATypedLineAndTheNextRunRunsItAgainFromTheHistory)
{
	WritePreferences("{}");
	const std::string line = "f = io.open('typed.txt', 'a') f:write('ran\\n') f:close()";
	setenv("LINE", line.c_str(), 1);
	Outcome run = UnderXvfb("1280x1024", std::string(StartAndWait) +
		"xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\n"
		"xdotool key grave\nsleep 0.5\nxdotool type --delay 20 \"$LINE\"\nsleep 0.3\nxdotool key Return\nsleep 0.5\n" +
		QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(FileText("typed.txt"), "ran\n");
	ASSERT_EQ(Preferences()["Console"]["History"].size(), 1u) << FileText("velmo.pref");
	EXPECT_EQ(Preferences()["Console"]["History"][0].asString(), line);

	run = UnderXvfb("1280x1024", std::string(StartAndWait) +
		"xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\n"
		"xdotool key grave\nsleep 0.5\nxdotool key Up\nsleep 0.2\nxdotool key Return\nsleep 0.5\n" + QuitAndReport);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(FileText("typed.txt"), "ran\nran\n");
}

TEST_F(ProgramTest, AStrokeIsUndoneRedoneStampedPlacedAndSavedOverTheOpenFile)
{
	std::vector<ByteString> bar;
	ui::XY saveButton;
	{
		Canvas canvas;
		ui::Engine::Instance().Surface = &canvas;
		Client client;
		GameController game(client);
		for (Tool *tool : game.Model()->ToolBar())
			bar.push_back(tool->Identifier());
		saveButton = game.View()->Bar().save->Position + ui::XY(5, 5);
		ui::Engine::Instance().Surface = nullptr;
	}
	const int toolX = PointerOverTool(bar, "DEFAULT_PT_SAND");
	ASSERT_GE(toolX, 0);

	// An empty field saved paused by our writer, so the stroke stays where it is drawn.
	ASSERT_EQ(mkdir((directory + "/Saves").c_str(), 0755), 0);
	{
		GameSave start(XRES / CELL, YRES / CELL);
		start.paused = true;
		const std::vector<char> bytes = start.EncodeToVector();
		std::ofstream(directory + "/Saves/start.vls", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
	}
	const std::string before = FileText("Saves/start.vls");
	WritePreferences("{}");

	// Each step waits for what it made: a screenshot, a stamp, the rewritten file.
	const char Waiting[] = R"script(
waitfor() { for i in $(seq 600); do [ -n "$(ls $1 2>/dev/null)" ] && return 0; sleep 0.1; done; echo "missing $1"; }
shot() { xdotool mousemove --window "$wid" 620 200; sleep 0.2; xdotool key p; waitfor "$DATA/screenshot_00000$1.png"; }
)script";
	std::ostringstream script;
	script << StartAndWait << Waiting;
	script << SandStroke(toolX) << "shot 0\n";
	script << "xdotool key ctrl+z\nshot 1\n";
	script << "xdotool key ctrl+y\nshot 2\n";
	script << "xdotool mousemove --window \"$wid\" 300 200\nsleep 0.2\nxdotool key s\nsleep 0.3\n"
			  "xdotool mousemove --window \"$wid\" 180 40 mousedown 1 mousemove --window \"$wid\" 300 60 sleep 0.1 "
			  "mousemove --window \"$wid\" 420 80 sleep 0.1 mouseup 1\n"
			  "waitfor \"$DATA/stamps/*.stm\"\n";
	script << "xdotool mousemove --window \"$wid\" 300 250\nsleep 0.2\nxdotool key l\nsleep 0.3\n"
			  "xdotool mousemove --window \"$wid\" 301 250\nsleep 0.2\nxdotool click 1\nsleep 0.3\nshot 3\n";
	script << "old=$(md5sum < \"$DATA/Saves/start.vls\")\n"
			  "xdotool mousemove --window \"$wid\" "
		   << saveButton.x << " " << saveButton.y
		   << "\nsleep 0.2\nxdotool click 1\n"
			  "for i in $(seq 600); do [ \"$(md5sum < \"$DATA/Saves/start.vls\")\" != \"$old\" ] && break; sleep 0.1; done\n";
	script << QuitAndReport;
	Outcome run = UnderXvfb("1280x1024", script.str(), { "open", "Saves/start.vls" });
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
	EXPECT_NE(FileText("Saves/start.vls"), before) << "the save button wrote the file";

	// The second run opens the written file and shows both strokes.
	std::ostringstream second;
	second << StartAndWait << Waiting << "xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\nshot 4\n"
		   << QuitAndReport;
	run = UnderXvfb("1280x1024", second.str(), { "open", "Saves/start.vls" });
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");

	// Grains in the band of the stroke (around y 60) and in that of the placed copy
	// (around y 250), screenshot by screenshot; the first click leaves a dot at y 200.
	const std::string check = R"python(
import sys
from PIL import Image
for n in range(5):
    image = Image.open('%s/screenshot_%06d.png' % (sys.argv[1], n)).convert('RGB')
    w, h = image.size
    def sand(p):
        return abs(p[0] - 0xFF) < 24 and abs(p[1] - 0xD0) < 24 and abs(p[2] - 0x90) < 24
    found = [(x, y) for y in range(h) for x in range(w) if sand(image.getpixel((x, y)))]
    stroke = sum(1 for x, y in found if 40 <= y < 80)
    copy = sum(1 for x, y in found if 220 <= y < 300)
    print('shot', n, 'stroke', 'yes' if stroke > 100 else 'no', 'copy', 'yes' if copy > 100 else 'no')
)python";
	std::ofstream(directory + "/check.py") << check;
	Outcome read = RunShell({ "/usr/bin/python3", directory + "/check.py", directory });
	EXPECT_EQ(read.output,
		"shot 0 stroke yes copy no\n"
		"shot 1 stroke no copy no\n"
		"shot 2 stroke yes copy no\n"
		"shot 3 stroke yes copy yes\n"
		"shot 4 stroke yes copy yes\n")
		<< run.output;
}
