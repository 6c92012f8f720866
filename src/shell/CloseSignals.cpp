#include <cerrno>
#include <csignal>
#include <cstring>
#include "client/http/Http.h"
#include "shell/Frontend.h"
#include "ui/Engine.h"

namespace Frontend
{
namespace
{
static_assert(decltype(ui::Engine::FastQuit)::is_always_lock_free, "read in a signal handler");

constexpr int CloseSignals[] = { SIGTERM, SIGINT };
// The handlers ours replaced (SDL's, which queue the quit event), in the order of
// CloseSignals; written before ours is installed, read only by ours.
struct sigaction replaced[2];
struct sigaction ours;

int IndexOf(int signal)
{
	return signal == CloseSignals[0] ? 0 : 1;
}

bool IsFunction(const struct sigaction &action)
{
	return (action.sa_flags & SA_SIGINFO) || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void OnCloseSignal(int signal, siginfo_t *info, void *context)
{
	const int savedErrno = errno;
	const struct sigaction &before = replaced[IndexOf(signal)];
	if (before.sa_flags & SA_SIGINFO)
		before.sa_sigaction(signal, info, context);
	else
		before.sa_handler(signal);
	// SDL's handler puts itself back in place with signal(); ours goes back in front.
	sigaction(signal, &ours, nullptr);
	// A main-thread request would keep the quit event waiting for up to a minute. With
	// FastQuit off the close request only closes the top screen, so requests go on.
	if (ui::Engine::FastQuit.load(std::memory_order_relaxed))
		Http::EndAllRequests();
	errno = savedErrno;
}

// The terminal the program was started from closed: it ends as on SIGTERM, which SDL
// turns into its quit event (it has no handler of SIGHUP), so the preferences are written.
void OnHangUp(int, siginfo_t *info, void *context)
{
	OnCloseSignal(SIGTERM, info, context);
}
}

void InstallCloseSignalHandlers()
{
	std::memset(&ours, 0, sizeof(ours));
	ours.sa_sigaction = OnCloseSignal;
	ours.sa_flags = SA_SIGINFO | SA_RESTART;
	sigemptyset(&ours.sa_mask);
	for (int signal : CloseSignals)
		sigaddset(&ours.sa_mask, signal);
	sigaddset(&ours.sa_mask, SIGHUP);
	for (int signal : CloseSignals)
	{
		struct sigaction current;
		sigaction(signal, nullptr, &current);
		// The default ends the program at once anyway, and an ignored signal stays so.
		if (!IsFunction(current) || ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnCloseSignal))
			continue;
		replaced[IndexOf(signal)] = current;
		sigaction(signal, &ours, nullptr);
	}
	// Only where SIGTERM reaches SDL's handler through ours; an ignored SIGHUP (nohup)
	// stays ignored.
	struct sigaction hangUp;
	sigaction(SIGHUP, nullptr, &hangUp);
	if (IsFunction(replaced[IndexOf(SIGTERM)]) && hangUp.sa_handler == SIG_DFL && !(hangUp.sa_flags & SA_SIGINFO))
	{
		hangUp = ours;
		hangUp.sa_sigaction = OnHangUp;
		sigaction(SIGHUP, &hangUp, nullptr);
	}
}
}
