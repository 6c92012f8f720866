// Opening the window where SDL's video cannot start: in process, so no display is needed.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "shell/Frontend.h"

TEST(OpenWindow, AVideoDriverThatCannotStartIsReportedOnOneLine)
{
	setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
	testing::internal::CaptureStderr();
	const int result = Frontend::OpenWindow();
	const std::string said = testing::internal::GetCapturedStderr();
	unsetenv("SDL_VIDEODRIVER");
	EXPECT_EQ(result, 1);
	EXPECT_EQ(said.rfind("Initializing SDL: ", 0), 0u) << said;
	EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}
