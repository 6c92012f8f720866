#pragma once
#include "game/Brush.h"

class TriangleBrush : public Brush
{
public:
	explicit TriangleBrush(ui::XY radius);
	// The apex is the top centre pixel and the base fills the bottom row.
	void BuildMask() override;
};
