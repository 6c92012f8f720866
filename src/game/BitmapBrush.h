#pragma once
// A brush drawn from a square bitmap of odd side (a custom brush file). It keeps its
// source for ever and rescales from it at every radius change, so shrinking and growing
// again loses nothing.
#include <iosfwd>
#include <memory>
#include <vector>
#include "core/String.h"
#include "game/Brush.h"

class BitmapBrush : public Brush
{
public:
	// side x side bytes, row by row; side is odd. The brush starts at the source's size.
	BitmapBrush(std::unique_ptr<unsigned char[]> source, int side);

	// A byte copy of the source at its own size, else the source resampled bilinearly
	// and cut at 128. Without a source the old mask stays.
	void BuildMask() override;

	ui::XY SourceSize() const
	{
		return ui::XY(sourceSide, sourceSide);
	}

private:
	std::unique_ptr<unsigned char[]> source;
	int sourceSide;
};

// The brush a custom brush file's bytes make: an N x N bitmap row by row, bytes of 128 or
// more set. Null for an unusable file, with its skip line ("Brushes: Skipping <path>.
// Could not open" / ". Invalid bitmap size") written to out.
std::unique_ptr<BitmapBrush> BitmapBrushFromFile(const ByteString &path, const std::vector<char> &bytes,
	std::ostream &out);
