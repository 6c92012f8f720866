#pragma once
// Runs a command as a child process and collects its standard output and exit status,
// for tests that drive the real program or other tools from outside.
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ChildOutcome
{
	std::string output;
	int status = -1; // -1 when the child did not exit by itself
};

inline ChildOutcome RunChild(const std::vector<std::string> &command)
{
	ChildOutcome run;
	int pipeEnds[2];
	if (pipe(pipeEnds) != 0)
		return run;
	pid_t child = fork();
	if (child == 0)
	{
		dup2(pipeEnds[1], STDOUT_FILENO);
		close(pipeEnds[0]);
		close(pipeEnds[1]);
		std::vector<char *> argv;
		for (auto &word : command)
			argv.push_back(const_cast<char *>(word.c_str()));
		argv.push_back(nullptr);
		execvp(argv[0], argv.data());
		_exit(127);
	}
	close(pipeEnds[1]);
	char buffer[4096];
	ssize_t count;
	while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
		run.output.append(buffer, std::size_t(count));
	close(pipeEnds[0]);
	int status = 0;
	waitpid(child, &status, 0);
	run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	return run;
}

// Before starting the real program under a virtual screen. Under AddressSanitizer: SDL
// unloads Mesa's software driver before the leak check runs, which then cannot name the
// driver's own leaks to suppress them; kept loaded, it can.
inline void PrepareProgramEnvironment()
{
#ifdef __SANITIZE_ADDRESS__
	const char mesaSoftwareDriver[] = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
	if (access(mesaSoftwareDriver, R_OK) == 0)
		setenv("LD_PRELOAD", mesaSoftwareDriver, 1);
#endif
}

// Runs a script (its words after it) under a virtual X screen of its own, which Xvfb
// opens on a display number it finds free itself and names once it takes connections
// (-displayfd). A number chosen beforehand (xvfb-run -n) raced with runs side by side,
// and with the server of the run before, which xvfb-run does not wait for: the program
// then reached no display. The screen ends, and is waited for, with the script.
inline const char VirtualScreenScript[] = R"script(
screen=$1 script=$2
shift 2
rm -f "$DATA/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${screen}x24" 3>"$DATA/display" >"$DATA/xvfb.log" 2>&1 </dev/null &
xvfb=$!
for i in $(seq 1200); do
  [ -s "$DATA/display" ] || ! kill -0 $xvfb 2>/dev/null && break
  sleep 0.1
done
if [ ! -s "$DATA/display" ]; then echo "no virtual screen"; cat "$DATA/xvfb.log"; kill $xvfb 2>/dev/null; exit 1; fi
DISPLAY=:$(head -n 1 "$DATA/display")
export DISPLAY
unset XAUTHORITY
bash -c "$script" bash "$@"
status=$?
kill $xvfb
wait $xvfb
exit $status
)script";

// The command that runs the script, with bash, under a virtual screen of that size
// ("1280x1024"); the script's words follow it.
inline std::vector<std::string> UnderVirtualScreen(const std::string &screen, const std::string &script)
{
	return { "bash", "-c", VirtualScreenScript, "bash", screen, script };
}

// Script lines that wait for the window of the program started as "$pid" (by the
// script's function "launch", with the script's words) and keep its id in "$wid": for as
// long as the program runs, up to five minutes, as a loaded machine may take that long to
// start it. A program that ended, or no window by then, ends the script.
// Now and then, with other virtual screens starting and ending beside it, a new screen
// refuses SDL's first connections although it takes others (seen with a bare SDL_Init
// too, about once in a few hundred starts on a loaded machine); the program then says it
// reached no display and is started again, twice at most.
inline const char AwaitProgramWindow[] = R"script(
wid=
for try in 1 2 3; do
  for i in $(seq 3000); do
    wid=$(xdotool search --name '^The Velmora$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] || ! kill -0 $pid 2>/dev/null && break
    sleep 0.1
  done
  [ -z "$wid" ] && ! kill -0 $pid 2>/dev/null && grep -q "no display could be reached" "$DATA/stderr.txt" || break
  wait $pid
  launch "$@"
done
if [ -z "$wid" ]; then echo "no window"; kill -9 $pid 2>/dev/null; wait $pid; echo "status=$?"; exit 1; fi
)script";
