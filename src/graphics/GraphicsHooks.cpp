/*
 * Stores two function pointers in the engine's process-wide hooks under call_once, so concurrent
 * callers wait and return with both set.
 */
#include "graphics/GraphicsHooks.h"
#include <mutex>
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/ProcessHooks.h"

void InstallGraphicsHooks()
{
	static std::once_flag installed;
	std::call_once(installed, [] {
		processHooks.signTextWidth.store(&Canvas::TextWidth, std::memory_order_release);
		processHooks.wallIconPainter.store(&WallIcon, std::memory_order_release);
	});
}
