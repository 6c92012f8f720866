/*
 * Checks how a picture gets and owns its pixel buffer: filled with black, copied from an array,
 * copied or moved from another picture, or refused for a bad size. Pixels lie row by row, at y *
 * Width + x.
 */
#include "core/PixelImage.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(PixelImage, MadeBlackOrFromPixelsRowByRow)
{
	PixelImage black(4, 3);
	EXPECT_EQ(black.Width, 4);
	EXPECT_EQ(black.Height, 3);
	for (int i = 0; i < 12; ++i)
		EXPECT_EQ(black.Buffer[i], 0u);

	const Pixel32 pixels[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
	// A 3 by 2 picture takes the first six of the eight pixels, into a buffer of its own.
	PixelImage picture(pixels, 3, 2);
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
			EXPECT_EQ(picture.Buffer[y * picture.Width + x], pixels[y * 3 + x]);
	EXPECT_NE(picture.Buffer, pixels);
}

TEST(PixelImage, CopiesAreIndependent)
{
	const Pixel32 pixels[4] = { 0x112233, 0x445566, 0x778899, 0xAABBCC };
	PixelImage original(pixels, 2, 2);
	PixelImage copy(original);
	PixelImage fromPointer(&original);
	// Starting at a smaller size makes the assignment replace both dimensions and buffer.
	PixelImage assigned(1, 1);
	assigned = original;
	// Each copy changes a different pixel, so a buffer shared with the original would show in the
	// checks below.
	copy.Buffer[0] = 0xFFFFFF;
	fromPointer.Buffer[1] = 0;
	assigned.Buffer[2] = 0;
	EXPECT_EQ(original.Buffer[0], 0x112233u);
	EXPECT_EQ(original.Buffer[1], 0x445566u);
	EXPECT_EQ(original.Buffer[2], 0x778899u);
	EXPECT_EQ(assigned.Width, 2);
	EXPECT_EQ(assigned.Buffer[3], 0xAABBCCu);

	PixelImage moved(std::move(copy));
	EXPECT_EQ(moved.Buffer[0], 0xFFFFFFu);
	EXPECT_EQ(copy.Buffer, nullptr);
}

TEST(PixelImage, BadSizesThrow)
{
	EXPECT_THROW(PixelImage(-1, 5), std::bad_array_new_length);
	// Two negative sides must not pass as a positive pixel count.
	EXPECT_THROW(PixelImage(-2, -3), std::bad_array_new_length);
	EXPECT_THROW(PixelImage(nullptr, 2, 2), std::invalid_argument);
	EXPECT_THROW(PixelImage(static_cast<const PixelImage *>(nullptr)), std::invalid_argument);
	// Null pixels are accepted when there are none to copy: 0 * 7 = 0.
	PixelImage empty(nullptr, 0, 7);
	EXPECT_EQ(empty.Height, 7);
}
