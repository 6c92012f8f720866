#include <gtest/gtest.h>
#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "client/http/Http.h"
#include "shell/Frontend.h"
#include "ui/Engine.h"

// Each case runs in a child process, over SDL's own handlers of SIGTERM and SIGINT (its
// event loop started, no window): the signal comes twice, a request under way each time.
namespace
{
// One line per signal: whether SDL queued its quit event and whether the request ended.
void SignalTwice(int signal, bool fastQuit)
{
	if (SDL_Init(SDL_INIT_EVENTS) != 0)
		std::_Exit(2);
	ui::Engine::FastQuit = fastQuit;
	Frontend::InstallCloseSignalHandlers();
	std::string seen;
	for (int round = 0; round < 2; ++round)
	{
		Http::Setup(nullptr);
		HttpConnection *request = Http::StartRequest(nullptr, "http://127.0.0.1:9/", nullptr, 0, 0);
		raise(signal);
		const bool ended = Http::Step(request) == 1;
		int status = 0;
		Http::Abort(request);
		std::free(Http::Finish(request, &status, nullptr));
		SDL_PumpEvents();
		const bool quit = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
		SDL_FlushEvent(SDL_QUIT);
		seen += quit ? "quit" : "no quit";
		seen += ended && status == HttpNetworkNotAvailable ? ", ended;" : ", running;";
	}
	std::fputs(seen.c_str(), stderr);
	std::_Exit(0);
}

TEST(CloseSignals, SdlStillQueuesTheQuitAndWithFastQuitEveryRequestEnds)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const struct
	{
		int signal;
		bool fastQuit;
		const char *seen;
	} cases[] = {
		{ SIGTERM, true, "^quit, ended;quit, ended;$" },
		{ SIGINT, true, "^quit, ended;quit, ended;$" },
		// The terminal closed: as SIGTERM, though SDL has no handler of it.
		{ SIGHUP, true, "^quit, ended;quit, ended;$" },
		// A close request then closes only the top screen: the program goes on.
		{ SIGTERM, false, "^quit, running;quit, running;$" },
	};
	for (const auto &test : cases)
		EXPECT_EXIT(SignalTwice(test.signal, test.fastQuit), testing::ExitedWithCode(0), test.seen)
			<< strsignal(test.signal) << (test.fastQuit ? " with FastQuit" : " without FastQuit");
}
}
