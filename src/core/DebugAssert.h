#pragma once
// VELMORA_ASSERT(condition) states an invariant of our own code (a map entry agrees with
// its particle, the free list is well formed): checked in debug builds, where a broken
// one stops the program at once with its place, and compiled out of optimised ones.
// Data from outside (files, scripts, the network, particle fields a script can write) is
// never checked this way: those checks stay in every build and fail with a clear error.
#include <cstdio>
#include <cstdlib>

#ifdef NDEBUG
#define VELMORA_DEBUG_CHECKS 0
#else
#define VELMORA_DEBUG_CHECKS 1
#endif

[[noreturn]] inline void FailInvariant(const char *condition, const char *file, int line)
{
	std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
	std::abort();
}

#if VELMORA_DEBUG_CHECKS
#define VELMORA_ASSERT(condition) ((condition) ? (void)0 : FailInvariant(#condition, __FILE__, __LINE__))
#else
// Still compiled, never evaluated: the condition cannot rot unseen.
#define VELMORA_ASSERT(condition) ((void)sizeof(!(condition)))
#endif
