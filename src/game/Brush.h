#pragma once
// The shape the drawing tools apply around a point, with the outline the game view
// draws as its preview. Brush itself is the square brush; the other shapes derive from it.
#include <memory>
#include "simulation/BrushShape.h"
#include "ui/Point.h"

class Renderer;

class Brush : public BrushShape
{
public:
	// Same layout as the mask; 255 where the outline is drawn. Null until first built.
	std::unique_ptr<unsigned char[]> outline;

	// Builds the square mask and its outline. Negative components count as 0.
	explicit Brush(ui::XY radius);
	~Brush() override = default;

	// A radius whose mask cannot be made is refused: the brush keeps its old size.
	virtual void ChangeRadius(ui::XY radius);

	ui::XY Size() const
	{
		return ui::XY(width, height);
	}
	ui::XY Radius() const
	{
		return ui::XY(radiusX, radiusY);
	}

	// A pixel of the mask is on the outline when it is set and lies on the edge of the
	// size or next to an unset pixel (left, right, above, below).
	void UpdateOutline();

	// The previews draw contrast pixels into the renderer's frame, clipped to the field.
	// The outline centred on the point (built first when there is none yet).
	virtual void PreviewAt(Renderer *renderer, ui::XY point);
	virtual void PreviewLine(Renderer *renderer, ui::XY first, ui::XY second);
	// The rectangle's edges, each pixel once.
	virtual void PreviewBox(Renderer *renderer, ui::XY first, ui::XY second);
	// Four short strokes towards the point, which stays clear.
	virtual void PreviewFillCursor(Renderer *renderer, ui::XY point);
};
