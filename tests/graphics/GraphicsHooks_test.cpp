#include <thread>
#include <gtest/gtest.h>
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "simulation/ProcessHooks.h"
#include "records/Sign.h"

namespace
{
TEST(GraphicsHooks, SignBoxesAreMeasuredInTheInterfaceFont)
{
	// Installed from two threads at once: the first call wins, both see it.
	std::thread other(InstallGraphicsHooks);
	InstallGraphicsHooks();
	other.join();
	const Sign sign(String(U"Hello"), 100, 100, Sign::Left);
	int x0 = 0, y0 = 0, w = 0, h = 0;
	sign.ScreenBox(sign.text, x0, y0, w, h);
	EXPECT_EQ(w, Canvas::TextWidth(sign.text) + 5);
	EXPECT_EQ(h, 15);
}
}
