/*
 * Keeps one set of front-end functions and forwards the toolkit's requests to it. A request copies
 * the set under the lock and calls the function after the lock is released, so a long call such as
 * the main loop blocks nobody, and a service may call back into this namespace. A missing service
 * gives a neutral result or a fallback clock, but a missing main loop throws.
 */
#include "ui/Frontend.h"
#include "core/Platform.h"

#include <mutex>
#include <stdexcept>

namespace Frontend
{
namespace
{
// Installed once on the main thread before the interface runs; the lock keeps a later
// install (tests swap their fakes) from tearing a read on any thread.
std::mutex servicesLock;
Services installed;

Services Current()
{
	std::lock_guard<std::mutex> lock(servicesLock);
	return installed;
}

std::logic_error NoMainLoop()
{
	return std::logic_error("No main loop is running to wait in");
}
}

void Install(const Services &services)
{
	std::lock_guard<std::mutex> lock(servicesLock);
	installed = services;
}

void ClipboardWrite(const ByteString &text)
{
	if (const Services services = Current(); services.clipboardWrite)
		services.clipboardWrite(text);
}

ByteString ClipboardRead()
{
	const Services services = Current();
	return services.clipboardRead ? services.clipboardRead() : ByteString();
}

int ModifiersDown()
{
	const Services services = Current();
	return services.modifiersDown ? services.modifiersDown() : 0;
}

int KeyModifierState()
{
	const Services services = Current();
	return services.keyModifiers ? services.keyModifiers() : 0;
}

unsigned int Milliseconds()
{
	if (const Services services = Current(); services.milliseconds)
		return services.milliseconds();
	// Set by the first call that finds no installed clock, so that call returns about 0. With a
	// 32-bit unsigned int the count wraps after about 49.7 days.
	static const std::int64_t start = Platform::MonotonicMilliseconds();
	return static_cast<unsigned int>(Platform::MonotonicMilliseconds() - start);
}

void RunMainLoop()
{
	const Services services = Current();
	if (!services.runMainLoop)
		throw NoMainLoop();
	services.runMainLoop();
}

void RequireMainLoop()
{
	if (!Current().runMainLoop)
		throw NoMainLoop();
}
}
