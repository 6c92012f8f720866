/*
 * Checks the thumbnails that SaveRenderer makes from saves. Most tests place particles in the
 * fixture's simulation, turn it into a save, render that, and compare single pixels with the
 * element's own colour. One pixel of the picture stands for one particle position, so the
 * coordinates carry over unchanged. Others feed in a save without decoded data, bytes that are no
 * save, or a save larger than the field.
 */
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include "save/GameSave.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "graphics/SaveRenderer.h"
#include "simulation/Simulation.h"

namespace
{
class Thumbnails : public testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();

	std::unique_ptr<GameSave> Save()
	{
		return sim->SaveWhole(true);
	}

	// Takes ownership of the raw pointer that RenderThumbnail returns. A null result becomes an
	// empty unique_ptr, so tests can compare it with nullptr.
	static std::unique_ptr<PixelImage> Render(GameSave *save, bool decorations = true, bool fire = true)
	{
		return std::unique_ptr<PixelImage>(SaveRenderer::Ref().RenderThumbnail(save, decorations, fire));
	}

	// The top byte is masked off here and in Colour, so that only the three colour channels are
	// compared.
	static Pixel32 At(const PixelImage &picture, int x, int y)
	{
		return picture.Buffer[y * picture.Width + x] & 0xFFFFFF;
	}

	Pixel32 Colour(int type) const
	{
		return Pixel32(sim->elements[type].Colour) & 0xFFFFFF;
	}
};

TEST_F(Thumbnails, AFullFieldSaveGivesAPictureOfTheFullField)
{
	sim->CreateParticle(-1, 0, 0, PT_DMND, -1);
	// The field is 153 x 96 cells of 4 pixels, or 612 x 384, which makes (611, 383) its last
	// pixel.
	sim->CreateParticle(-1, 611, 383, PT_DMND, -1);
	sim->CreateParticle(-1, 300, 200, PT_DMND, -1);
	auto save = Save();
	ASSERT_EQ(save->widthCells, 153);
	auto picture = Render(save.get());
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->Width, 612);
	EXPECT_EQ(picture->Height, 384);
	EXPECT_EQ(At(*picture, 0, 0), Colour(PT_DMND));
	EXPECT_EQ(At(*picture, 611, 383), Colour(PT_DMND));
	EXPECT_EQ(At(*picture, 300, 200), Colour(PT_DMND));
	EXPECT_EQ(At(*picture, 301, 200), 0u);
	EXPECT_EQ(Render(nullptr), nullptr);
}

TEST_F(Thumbnails, AnUndecodedSaveIsUndecodedAgain)
{
	sim->CreateParticle(-1, 20, 20, PT_DMND, -1);
	const std::vector<char> bytes = Save()->EncodeToVector();
	GameSave save(bytes);
	// After this the render has to decode the save itself, and must leave it undecoded again. The
	// second save arrives decoded and must keep its data, so rendering restores whichever state it
	// found.
	save.DiscardDecoded();
	ASSERT_TRUE(save.NeedsDecode());
	auto picture = Render(&save);
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(At(*picture, 20, 20), Colour(PT_DMND));
	EXPECT_TRUE(save.NeedsDecode());

	GameSave decoded(bytes);
	ASSERT_FALSE(decoded.NeedsDecode());
	Render(&decoded);
	EXPECT_FALSE(decoded.NeedsDecode());
}

TEST_F(Thumbnails, WithoutDecorationsOnlyNearBlackShowsAsBlack)
{
	const int dark = sim->CreateParticle(-1, 10, 10, PT_DMND, -1);
	const int red = sim->CreateParticle(-1, 12, 10, PT_DMND, -1);
	// The colours must be set before the save is taken. Without decorations the near-black
	// particle, 3 in each channel, still shows as black, while the red one falls back to its
	// element's colour.
	sim->parts[dark].dcolour = 0xFF030303;
	sim->parts[red].dcolour = 0xFFFF0000;
	auto save = Save();
	auto plain = Render(save.get(), false);
	EXPECT_EQ(At(*plain, 10, 10), 0u);
	EXPECT_EQ(At(*plain, 12, 10), Colour(PT_DMND));
	auto decorated = Render(save.get(), true);
	EXPECT_EQ(At(*decorated, 12, 10), 0xFF0000u);
}

TEST_F(Thumbnails, FireDrawsWithoutErrorAndGlowsOnlyWhenAskedFor)
{
	for (int x = 100; x < 110; ++x)
		sim->CreateParticle(-1, x, 100, PT_FIRE, -1);
	auto save = Save();
	std::unique_ptr<PixelImage> burning, still;
	// Both pictures come from the same save, so the fire flag is the only difference between them.
	// The sampled pixel (104, 95) lies five pixels above the row of flames.
	ASSERT_NO_THROW(burning = Render(save.get(), true, true));
	ASSERT_NO_THROW(still = Render(save.get(), true, false));
	auto brightness = [](Pixel32 p) { return int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF); };
	// A few pixels above the flames: lit by the settled fire maps, dark without them.
	EXPECT_GT(brightness(At(*burning, 104, 95)), brightness(At(*still, 104, 95)) + 30);
}

TEST_F(Thumbnails, BytesThatAreNoSaveGiveACross)
{
	const char junk[] = "not a save at all";
	// sizeof counts the terminating zero too, so 18 bytes are passed.
	std::unique_ptr<PixelImage> cross(SaveRenderer::Ref().RenderThumbnailFromData(junk, int(sizeof(junk)), true, true));
	ASSERT_NE(cross, nullptr);
	EXPECT_EQ(cross->Width, 64);
	EXPECT_EQ(cross->Height, 64);
	// The lit pixels are only counted, so the cross may change its shape or colour without failing
	// the test.
	int lit = 0;
	for (int k = 0; k < 64 * 64; ++k)
		lit += (cross->Buffer[k] & 0xFFFFFF) != 0;
	EXPECT_GT(lit, 3);

	sim->CreateParticle(-1, 5, 5, PT_DMND, -1);
	const std::vector<char> bytes = Save()->EncodeToVector();
	std::unique_ptr<PixelImage> picture(
		SaveRenderer::Ref().RenderThumbnailFromData(bytes.data(), int(bytes.size()), true, true));
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->Width, 612);
}

TEST_F(Thumbnails, ASaveGrownPastTheFieldIsClipped)
{
	// 680 x 440 pixels: its copy out of the 629 x 424 canvas would run past it.
	GameSave grown(170, 110);
	auto picture = Render(&grown);
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->Width, 612);
	EXPECT_EQ(picture->Height, 384);
}

TEST_F(Thumbnails, AScriptGraphicsTypeNeverCallsTheHook)
{
	// The game's simulation has a script host's hook for diamonds; the thumbnail's own
	// simulation has none, so a save full of diamonds is drawn by their own graphics.
	static int hookCalls;
	// A captureless lambda can reach this counter because it is static. For the same reason it
	// outlives the test, so it is set back to 0 in case the test runs again in one process.
	hookCalls = 0;
	sim->hooks.scriptGraphics.flags[PT_DMND] = 1;
	sim->hooks.scriptGraphics.hook = [](Renderer *, ParticleRecord *, int, int, int *, int *, int *, int *, int *,
										 int *, int *, int *, int *, int) {
		++hookCalls;
		return 0;
	};
	sim->CreateParticle(-1, 40, 40, PT_DMND, -1);
	auto save = Save();
	auto picture = Render(save.get());
	EXPECT_EQ(hookCalls, 0);
	EXPECT_EQ(At(*picture, 40, 40), Colour(PT_DMND));
}
}
