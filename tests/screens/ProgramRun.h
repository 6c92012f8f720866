#pragma once
// The real program under a virtual X screen (Xvfb), reaching the fake online service
// through its "proxy:" argument, with a temporary data folder ("ddir") and a stand-in
// for "xdg-open" first on PATH that only logs its arguments. A run is one bash script:
// it starts the program, waits for its window and the game screen, and goes on with the
// test's steps; `probe X Y ...` looks at the window through window_probe.py (PIL's
// grabber) and grabs it as a PNG.
#include <atomic>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>
#include "client/FakeService.h"
#include "client/ScratchDirectory.h"
#include "client/ServiceHosts.h"
#include "support/ChildRun.h"
#include "support/FileText.h"

namespace screentest
{
using ProgramOutcome = ChildOutcome;

// Starts the program, waits for its window, focuses it and waits for the game screen;
// "$wid", "$pid", "$X" and "$Y" are set for the steps after it.
inline const std::string ProgramStart = std::string(R"script(
launch() { PATH="$DATA/bin:$PATH" "$VELMORA" ddir "$DATA" "$@" >"$DATA/stdout.txt" 2>"$DATA/stderr.txt" & pid=$!; }
launch "$@"
)script") + AwaitProgramWindow + R"script(
# SDL may replace the first window it opens when it sets up its renderer.
sleep 1
wid=$(xdotool search --name '^The Velmora$' | tail -n 1)
xdotool mousemove --window "$wid" 20 20
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$wid")"
probe() { /usr/bin/python3 "$PROBE" "$X" "$Y" "$@"; }
probe wait-drawn || { echo "no game screen"; kill -9 $pid; exit 1; }
# A click at a point of the window (scale 1); the pointer then moves back to a corner
# of the empty field, so that no hovered widget looks different in a later picture.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1 mousemove --window "$wid" 20 20; }
)script";

// Ends the program as the desktop would and reports how it ended.
// With VELMORA_SHOTS naming a folder, the run's pictures are copied there to be looked at.
inline const char ProgramQuit[] = R"script(
if [ -n "$VELMORA_SHOTS" ]; then cp "$DATA"/*.png "$VELMORA_SHOTS"/ 2>/dev/null; fi
kill -TERM $pid
wait $pid
echo "status=$?"
)script";

const char AwaitAsked[] = "for i in $(seq 600); do [ -e \"$DATA/asked\" ] && break; sleep 0.1; done\n"
						  "[ -e \"$DATA/asked\" ] || echo 'never asked'\n";
// Before the quitting step; AwaitQuickExit counts from here.
const char StartClock[] = "start=$(/usr/bin/python3 -c 'import time; print(time.monotonic())')\n";
// The program must be gone within 15 s of the monotonic clock (a request someone waits
// on may take a minute); otherwise it is killed, as a desktop that gave up would.
const char AwaitQuickExit[] = R"script(
/usr/bin/python3 - "$pid" "$start" <<'PYTHON'
import os, sys, time
pid, start = int(sys.argv[1]), float(sys.argv[2])
def ended():
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True
while not ended():
    if time.monotonic() - start > 15:
        print("still running after 15 s")
        os.kill(pid, 9)
        sys.exit(0)
    time.sleep(0.05)
print("ended after %.1f s" % (time.monotonic() - start))
PYTHON
)script";

class ProgramRunTest : public ScratchDirectoryTest
{
protected:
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

	static inline FakeService *service = nullptr;
	// The program the run starts; a test may start a copy of it instead.
	std::string program = VELMORA_BINARY_DIR "/src/velmora";

	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		service->Reset();
		const std::string bin = directory + "/bin";
		ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
		const std::string opener = bin + "/xdg-open";
		std::ofstream(opener) << "#!/bin/sh\necho \"xdg-open $*\" >> \"$DATA/opened.log\"\n";
		chmod(opener.c_str(), 0755);
	}

	// The start, the steps, then the quit, under a fresh 1280 x 1024 screen.
	ProgramOutcome Run(const std::string &steps, const std::vector<std::string> &arguments = {})
	{
		setenv("VELMORA", program.c_str(), 1);
		setenv("DATA", directory.c_str(), 1);
		setenv("PROBE", VELMORA_SOURCE_DIR "/tests/screens/window_probe.py", 1);
		PrepareProgramEnvironment();
		const std::string script = std::string(ProgramStart) + steps + ProgramQuit;
		std::vector<std::string> command = UnderVirtualScreen("1280x1024", script);
		command.push_back("proxy:" + service->HostAndPort());
		command.insert(command.end(), arguments.begin(), arguments.end());
		return RunChild(command);
	}

	// The requests of one path, in order.
	std::vector<Json::Value> Of(const std::string &path)
	{
		return service->RequestsOf(path);
	}

	// Runs the steps while the test watches the service: once each of the paths has been
	// asked for, the file "asked" appears in the data folder (AwaitAsked waits for it).
	screentest::ProgramOutcome RunUntilAsked(const std::string &steps, const std::vector<std::string> &paths)
	{
		screentest::ProgramOutcome run;
		std::atomic<bool> ended{ false };
		std::thread program([&] {
			run = Run(steps);
			ended = true;
		});
		for (bool asked = false; !asked && !ended; usleep(100000))
		{
			asked = true;
			for (const std::string &path : paths)
				asked = asked && !Of(path).empty();
			if (asked)
				WriteFile("asked", "");
		}
		program.join();
		return run;
	}

	std::string FileText(const std::string &name) { return ReadFileText(directory + "/" + name); }
	void WriteFile(const std::string &name, const std::string &text) { WriteFileText(directory + "/" + name, text); }
};
}
