/*
 * Checks the text and pixels a game view paints and the files its paints write. The sample-text
 * tests call static functions with hand-built samples and a fake name source, so they need no
 * fixture. The others drive a view attached to a real model: ticks wear down the info tip and the
 * introduction, while paints age the log and carry out screenshots and recording. Recording tests
 * queue a key before they ask, because the prompt is answered inside the call.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "client/ScratchDirectory.h"
#include "core/Composer.h"
#include "game/GameViewTestSupport.h"
#include "simulation/Element.h"
#include "ui/ScriptedFrontend.h"

namespace
{
// Names as "N<type>/<ctype>", so a test sees which arguments the line asked for.
class FakeNames : public GameView::SampleNames
{
public:
	void AppendName(StringComposer &text, int type, int ctype) override
	{
		text.AppendString("N").AppendInt(type).AppendString("/").AppendInt(ctype);
	}
	bool IsValidElement(int type) override
	{
		return type > 0 && type < 200;
	}
	bool HasProperty(int type, int mask) override
	{
		return mask == TYPE_SOLID && type == 9; // one solid element
	}
	void AppendWallName(StringComposer &text, int wall) override
	{
		text.AppendString(wall == 1 ? String("WALL") : String("?"));
	}
};

// Takes Celsius and stores kelvin, so 20 becomes 293.15 and has to come back as "20.00 C". The
// fixed pressure gives the "Pressure: 1.50" of the particle cases.
PointSample Particle(int type, int ctype, float celsius)
{
	PointSample sample;
	sample.inside = true;
	sample.particle.type = type;
	sample.particle.ctype = ctype;
	sample.particle.temp = celsius + 273.15f;
	sample.pressure = 1.5f;
	return sample;
}

// A ctype of -1 in the fake names shows that a plain name was asked for. In the pipe case the pipe
// itself is N99/-1, while its contents N4/7 take their type from ctype and their ctype from pavg1.
TEST(GameViewSampleText, NamesWhatLiesUnderTheCursor)
{
	FakeNames names;
	PointSample outside;
	PointSample inside;
	inside.inside = true;
	inside.pressure = -2.25f;
	PointSample wall = inside;
	wall.wall = 1;
	// Type 6 reads as molten only with a ctype: 5 gives Molten N5/-1, while ctype 0 keeps the name
	// N6/0.
	PointSample lavaRock = Particle(6, 5, 1000);
	PointSample broken = Particle(9, 3, 20);
	broken.particle.tmp2 = 1000;
	PointSample pipe = Particle(99, 4, 20);
	pipe.particle.pavg1 = 7;
	PointSample filt = Particle(125, 0, 20);
	filt.particle.tmp = 29;
	PointSample filtMode = Particle(125, 0, 20);
	filtMode.particle.tmp = 7;
	PointSample photon = Particle(31, 0x3FF, 20);
	// Two values share this ctype: 3 * 512 + 12 = 1548. The debug text shows the raw number in
	// N85/1548 and the split pair in N12/3, low nine bits first.
	PointSample converter = Particle(85, (3 << 9) | 12, 20);
	converter.particle.tmp = 0;
	struct Case
	{
		const char *what;
		PointSample sample;
		bool debug;
		const char *text;
	} cases[] = {
		{"outside the field", outside, false, "Empty"},
		{"empty inside", inside, false, "Empty, Pressure: -2.25"},
		{"a wall", wall, false, "WALL, Pressure: -2.25"},
		{"lava without ctype", Particle(6, 0, 1500), false, "N6/0, Temp: 1500.00 C, Pressure: 1.50"},
		{"molten", lavaRock, false, "Molten N5/-1, Temp: 1000.00 C, Pressure: 1.50"},
		{"broken solid", broken, true,
			"Broken N9/3 (N3/-1), Temp: 20.00 C, Life: 0, Tmp: 0, Pressure: 1.50"},
		{"pipe", pipe, false, "N99/-1 with N4/7, Temp: 20.00 C, Pressure: 1.50"},
		{"life", Particle(78, 2, 20), false, "N78/2, Temp: 20.00 C, Pressure: 1.50"},
		{"filter unknown mode", filt, true,
			"N125/0 (unknown mode), Temp: 20.00 C, Life: 0, Tmp: 29, Pressure: 1.50"},
		{"filter XOR", filtMode, true, "N125/0 (XOR), Temp: 20.00 C, Life: 0, Tmp: 7, Pressure: 1.50"},
		{"photon", photon, true, "N31/1023 (1023), Temp: 20.00 C, Life: 0, Tmp: 0, Pressure: 1.50"},
		{"converter", converter, true,
			"N85/1548 (N12/3), Temp: 20.00 C, Life: 0, Tmp: N0/0, Tmp2: 0, Pressure: 1.50"},
		{"no ctype in debug", Particle(1, 0, 20), true, "N1/0 (), Temp: 20.00 C, Life: 0, Tmp: 0, Pressure: 1.50"},
		{"refrigerant without tmp", Particle(183, 0, 20), true, "N183/0 (), Temp: 20.00 C, Life: 0, Pressure: 1.50"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(GameView::SampleText(c.sample, c.debug, names).EncodeUtf8(), ByteString(c.text)) << c.what;
}

TEST(GameViewSampleText, TheDebugLineGivesIndexPositionGravityAndAmbientHeat)
{
	PointSample sample = Particle(1, 0, 20);
	sample.particleIndex = 42;
	sample.x = 10;
	sample.y = 20;
	EXPECT_EQ(GameView::SampleDebugText(sample, false).EncodeUtf8(), ByteString("#42, X:10 Y:20"));
	sample.gravityMagnitude = 1;
	sample.gravityX = 0.5f;
	sample.gravityY = -1;
	sample.ambientHeat = 273.15f + 22;
	EXPECT_EQ(GameView::SampleDebugText(sample, true).EncodeUtf8(),
		ByteString("#42, X:10 Y:20, GX: 0.50 GY: -1.00, AHeat: 22.00 C"));
	// The index is still 42, but without a particle type the text leaves out "#42, ". Ambient heat
	// goes because the flag is false.
	sample.particle.type = 0;
	EXPECT_EQ(GameView::SampleDebugText(sample, false).EncodeUtf8(), ByteString("X:10 Y:20, GX: 0.50 GY: -1.00"));
}

TEST_F(GameViewTest, TheLogShowsTheNewestTwentyLinesForTwoHundredPaints)
{
	for (int i = 0; i < 25; ++i)
		model->AddLogLine(String("line"), false);
	ASSERT_EQ(view->ShownLog().size(), 20u);
	for (int paint = 0; paint < 115; ++paint)
		view->OnDraw();
	EXPECT_EQ(view->ShownLog().front().life, 255); // the 116th paint is still at full strength
	for (int paint = 115; paint < 200; ++paint)
		view->OnDraw();
	EXPECT_EQ(view->ShownLog().size(), 20u);
	// 200 paints have run so far, 115 and then 85; this one is the 201st and empties the log.
	view->OnDraw();
	EXPECT_TRUE(view->ShownLog().empty());
}

TEST_F(GameViewTest, AnInfoTipIsStrongWhileItsFadeRunsDownToFiftyAndThenFades)
{
	model->ShowInfoTip(String("Gravity: Off"));
	EXPECT_EQ(view->InfoTipShown().fade, 120);
	EXPECT_EQ(view->InfoTipShown().text, String("Gravity: Off"));
	for (int tick = 0; tick < 70; ++tick)
		view->OnTick(1.0f);
	EXPECT_EQ(view->InfoTipShown().fade, 50);
	// Ten ticks more than the remaining 50 need, so this also checks that the fade stops at 0.
	for (int tick = 0; tick < 60; ++tick)
		view->OnTick(1.0f);
	EXPECT_EQ(view->InfoTipShown().fade, 0);
}

TEST_F(GameViewTest, TheIntroductionFadesByTheFrameTimeAndCoversTheScreen)
{
	// From 2048, a tick takes off the frame time within limits: 0.5 still takes 1 (2047 to 2046),
	// 3.0 takes 3, and 10.0 takes only 5 (2043 to 2038).
	const std::pair<float, int> steps[] = {{1.0f, 2047}, {0.5f, 2046}, {3.0f, 2043}, {10.0f, 2038}};
	for (const auto &[dt, counter] : steps)
	{
		view->OnTick(dt);
		EXPECT_EQ(view->IntroCounter(), counter) << dt;
	}
	EXPECT_NE(GameView::IntroductionText().find(String("The Velmora - Version 93.3 - ")), String::npos);
	const auto introPixels = [&] {
		view->OnDraw();
		int lit = 0;
		for (int y = 40; y < 60; ++y)
			for (int x = 16; x < 400; ++x)
				lit += At(x, y) != 0;
		return lit;
	};
	EXPECT_GT(introPixels(), 100);
	while (view->IntroCounter())
		view->OnTick(1.0f);
	EXPECT_EQ(introPixels(), 0);
}

TEST_F(GameViewTest, TheBottomRowsAndTheRightColumnAreBlackedBeforeTheButtons)
{
	// White everywhere first, so a black pixel afterwards must have been painted. The points lie
	// outside the 612 by 384 field, below it or to its right.
	std::fill_n(canvas.Buffer, WINDOWW * WINDOWH, 0xFFFFFFu);
	view->OnDraw();
	for (const auto &[x, y] : {std::pair{0, 384}, {300, 400}, {628, 423}, {613, 2}, {628, 383}, {620, 200}})
		EXPECT_EQ(At(x, y), 0u) << x << "," << y;
}

TEST_F(GameViewTest, ScreenshotsAreNumberedAndNeverOverwriteAFile)
{
	// Takes number 0 beforehand, so the two requests must move on to 1 and 2, leaving 3 as the
	// next number.
	std::ofstream("screenshot_000000.png") << "keep me";
	view->RequestScreenshot();
	view->OnDraw();
	view->RequestScreenshot();
	view->OnDraw();
	std::ifstream kept("screenshot_000000.png");
	std::string content;
	std::getline(kept, content);
	EXPECT_EQ(content, "keep me");
	EXPECT_TRUE(std::filesystem::exists("screenshot_000001.png"));
	EXPECT_TRUE(std::filesystem::exists("screenshot_000002.png"));
	EXPECT_EQ(view->ScreenshotCounter(), 3);
	const std::string command =
		"/usr/bin/python3 -c \"from PIL import Image; print(Image.open('screenshot_000001.png').size)\"";
	FILE *pipe = popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	char line[64] = {};
	// popen starts a shell, so it succeeds even where Python or its PIL package is missing;
	// nothing then reaches standard output and fgets returns null.
	ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
	pclose(pipe);
	EXPECT_EQ(std::string(line), "(612, 384)\n");
}

TEST_F(GameViewTest, AScreenshotThatCannotBeWrittenIsLoggedAndNotCounted)
{
	// The file is written by the paint, not by the request, so OnDraw has to run under the limit.
	// A failed write may leave neither a partial file nor a raised counter.
	WithSmallFileLimit([&] {
		view->RequestScreenshot();
		view->OnDraw();
	});
	EXPECT_EQ(view->ScreenshotCounter(), 0);
	EXPECT_FALSE(std::filesystem::exists("screenshot_000000.png"));
	ASSERT_FALSE(model->LogLines().empty());
	EXPECT_EQ(model->LogLines().front(), String("Could not write the screenshot screenshot_000000.png"));
}

// Adds scripted keys and a started engine for the prompt that SetRecording opens. Base set-up runs
// first because it gives the engine its Surface; base tear-down runs last because it deletes the
// view and clears that Surface.
class GameViewRecordingTest : public GameViewTest
{
protected:
	uitest::ScriptedFrontend frontend;

	void SetUp() override
	{
		GameViewTest::SetUp();
		ui::Engine::Instance().Start(WINDOWW, WINDOWH);
	}
	void TearDown() override
	{
		ui::Engine &engine = ui::Engine::Instance();
		while (!engine.PopWindow())
		{
		}
		GameViewTest::TearDown();
	}
};

TEST_F(GameViewRecordingTest, EveryPaintWhileRecordingWritesTheNextFrame)
{
	frontend.Idle().Key(13);
	const int folder = view->SetRecording(true);
	ASSERT_NE(folder, 0);
	EXPECT_EQ(view->SetRecording(true), folder);
	view->OnDraw();
	view->OnDraw();
	const std::string base = "recordings/" + std::to_string(folder) + "/frame_";
	EXPECT_TRUE(std::filesystem::exists(base + "000000.ppm"));
	EXPECT_TRUE(std::filesystem::exists(base + "000001.ppm"));
	EXPECT_EQ(view->RecordingFrameCounter(), 2);
	// The header holds "P6", "612 384" and "255" with a line break after each, 3 + 8 + 4 = 15
	// bytes; three bytes a pixel follow, 705039 in all.
	EXPECT_EQ(std::filesystem::file_size(base + "000000.ppm"), 15u + 612u * 384u * 3u);
	EXPECT_EQ(view->SetRecording(false), 0);
	EXPECT_FALSE(view->IsRecording());
}

TEST_F(GameViewRecordingTest, RecordingStaysOffWhenItsFolderCannotBeMade)
{
	std::ofstream("recordings") << "a file in the way";
	frontend.Idle().Key(13);
	EXPECT_EQ(view->SetRecording(true), 0);
	EXPECT_FALSE(view->IsRecording());
	ASSERT_FALSE(model->LogLines().empty());
	EXPECT_TRUE(model->LogLines().front().EncodeUtf8().starts_with("Could not make the folder recordings/"));
}

TEST_F(GameViewRecordingTest, AFolderThatCannotBeLookedIntoTakesNoFrameAndSaysSo)
{
	frontend.Idle().Key(13);
	const int folder = view->SetRecording(true);
	ASSERT_NE(folder, 0);
	// A link to itself in place of the folder: every look-up inside fails, with an error
	// other than "not there" (and unlike a folder without rights, also when run as root).
	const std::filesystem::path path = "recordings/" + std::to_string(folder);
	// remove deletes a directory only when it is empty, so the swap has to come before a paint
	// writes a frame.
	ASSERT_TRUE(std::filesystem::remove(path));
	// The relative target is resolved from the link's own folder, so the bare file name leads back
	// to the link.
	std::filesystem::create_directory_symlink(path.filename(), path);
	view->OnDraw();
	EXPECT_EQ(view->RecordingFrameCounter(), 0);
	ASSERT_EQ(model->LogLines().size(), 1u);
	EXPECT_TRUE(model->LogLines().front().EncodeUtf8().starts_with(
		"Could not look for a free name at " + path.string() + "/frame_000000.ppm: "))
		<< model->LogLines().front().EncodeUtf8();
	view->SetRecording(false);
}

TEST_F(GameViewRecordingTest, DecliningThePromptLeavesRecordingOff)
{
	// Key 27 declines the prompt, where 13 accepts it in the tests above.
	frontend.Idle().Key(27);
	EXPECT_EQ(view->SetRecording(true), 0);
	EXPECT_FALSE(view->IsRecording());
}
}
