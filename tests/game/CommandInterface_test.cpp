// The script host's base interface: what it answers with no interpreter behind it, the
// log it writes into, and the particle fields scripts may name.
#include "game/GameModelTestSupport.h"
#include "game/CommandInterface.h"

namespace
{
using CommandInterfaceBase = GameModelTest;

// The Handle calls must answer true here because true means the event goes on, so a host without
// an interpreter swallows nothing.
TEST_F(CommandInterfaceBase, RunsNothingAndLetsEveryEventThrough)
{
	CommandInterface host(nullptr, &MakeModel());
	// The error text is read before and after the failed command: it starts empty, and the refused
	// run, answered with -1, is what fills it.
	EXPECT_EQ(host.LastError(), String());
	EXPECT_EQ(host.RunCommand("print(1)"), -1);
	EXPECT_EQ(host.LastError(), String("No interpreter"));
	EXPECT_EQ(host.HighlightCommand("sim.partCreate(-1, 5, 5, 1)"), String("sim.partCreate(-1, 5, 5, 1)"));
	EXPECT_TRUE(host.HandleToolSelection(0, nullptr));
	EXPECT_TRUE(host.HandleMouseMove(1, 2, 3, 4));
	EXPECT_TRUE(host.HandleMouseDown(1, 2, 1));
	EXPECT_TRUE(host.HandleMouseUp(1, 2, 1, 2));
	EXPECT_TRUE(host.HandleMouseWheel(1, 2, -1));
	EXPECT_TRUE(host.HandleKeyPress('a', 4, false, true, true, true));
	EXPECT_TRUE(host.HandleKeyRelease('a', 4, true, false, false, false));
	EXPECT_TRUE(host.HandleMouseTick());
}

TEST_F(CommandInterfaceBase, WriteLogReachesTheGameLogAndPrintsErrorsAndScriptOutput)
{
	CommandInterface host(nullptr, &MakeModel());
	const struct
	{
		int kind;
		const char *line;
		bool printed;
	} cases[] = {
		{ CommandInterface::LogError, "an error", true },
		{ CommandInterface::LogNotice, "Loaded autorun.lua", false },
		{ CommandInterface::LogScriptOutput, "script says hello", true },
		{ 7, "an unknown kind", false },
	};
	for (const auto &c : cases)
	{
		// Capture opens and closes inside the loop, because a second capture may not start while
		// one is running, and so each case sees just its own output.
		testing::internal::CaptureStdout();
		host.WriteLog(c.kind, Text(c.line));
		const std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_EQ(printed, c.printed ? std::string(c.line) + "\n" : "") << c.kind;
		// The newest line sits at the front of the log. Even kind 7, which prints nothing, must
		// arrive there.
		EXPECT_EQ(model->LogLines().front().EncodeUtf8(), c.line) << c.kind;
	}
}

TEST(CommandInterfaceFields, OffsetsAndFormatsOfTheScriptFields)
{
	const struct
	{
		const char *name;
		int offset;
		int format;
	} fields[] = {
		{ "type", 0, 4 }, { "life", 4, 0 }, { "ctype", 8, 0 }, { "x", 12, 3 }, { "y", 16, 3 },
		{ "vx", 20, 3 }, { "vy", 24, 3 }, { "temp", 28, 3 }, { "pavg0", 32, 3 }, { "pavg1", 36, 3 },
		{ "tmp", 44, 0 }, { "tmp2", 48, 0 }, { "dcolor", 52, 0 }, { "dcolour", 52, 0 },
	};
	for (const auto &field : fields)
	{
		// No field in the table has format -5, so finding it again after a failed lookup proves
		// that the output was left untouched.
		int format = -5;
		EXPECT_EQ(CommandInterface::ParticleFieldOffset(field.name, &format), field.offset) << field.name;
		EXPECT_EQ(format, field.format) << field.name;
	}
	// Names match exactly: a capital letter, a trailing space or an empty name gives -1.
	for (const char *unknown : { "Type", "flags", "", "dcolour ", "tmp3" })
	{
		int format = -5;
		EXPECT_EQ(CommandInterface::ParticleFieldOffset(unknown, &format), -1) << unknown;
		EXPECT_EQ(format, -5) << unknown;
	}
}
}
