#pragma once
#include "game/Brush.h"

class EllipseBrush : public Brush
{
public:
	explicit EllipseBrush(ui::XY radius);
	// ((x - rx) ry)^2 + ((y - ry) rx)^2 <= (rx ry)^2, exactly; a zero component gives a
	// full one-pixel line.
	void BuildMask() override;
};
