#pragma once
// A developer overlay of the game screen: drawn over the finished frame while its bit is
// set in the controller's debug flags, and asked about each key that reaches the
// controller. Overlays draw into the engine's canvas and keep what they compose, so a
// frame with them allocates nothing.
#include "ui/Point.h"

class Canvas;

class DebugInfo
{
public:
	// The overlay's bit in the debug flags.
	const int id;

	explicit DebugInfo(int id) : id(id) {}
	virtual ~DebugInfo() = default;
	DebugInfo(const DebugInfo &) = delete;
	DebugInfo &operator=(const DebugInfo &) = delete;

	virtual void DrawOverlay() = 0;
	// False when the overlay took the key. mouse: the view's pointer in window pixels.
	virtual bool HandleKey(int key, int scan, bool shift, bool ctrl, bool alt, ui::XY mouse)
	{
		(void)key, (void)scan, (void)shift, (void)ctrl, (void)alt, (void)mouse;
		return true;
	}

protected:
	// The surface the game screen is painted on; null when there is none.
	static Canvas *Surface();
};
