#pragma once
// One entry of the game screen's tool menus, applied to the simulation with the mouse.
// The base class is also the class of the eight simulation tools: typeID is then the
// tool's number in the simulation's tool list. Tools keep no state of a stroke; every
// operation acts on the simulation at once.
#include <memory>
#include "core/String.h"
#include "ui/Point.h"

class Brush;
class PixelImage;
class Simulation;

// A new picture of the tool's button (owned by the caller), or null.
using ToolIconMaker = PixelImage *(*)(int typeID, int width, int height);

class Tool
{
public:
	ToolIconMaker iconMaker;
	// Element tools: the element in the low 9 bits, the creation variant above.
	int typeID;
	ByteString name;
	String description;
	// Set by the game controller before each apply.
	float strength = 1.0f;
	// The game view snaps the points and the outline of such a tool to wall cells.
	bool cellAligned = false;
	ByteString identifier;
	int colRed;
	int colGreen;
	int colBlue;

	Tool(int typeID, ByteString name, String description, int red, int green, int blue, ByteString identifier,
		ToolIconMaker iconMaker = nullptr);
	virtual ~Tool() = default;

	// Points are field pixels, already clamped and mapped through the zoom window.
	virtual void ApplyClick(Simulation *sim, Brush *brush, ui::XY point);
	virtual void ApplyAt(Simulation *sim, Brush *brush, ui::XY point);
	virtual void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging);
	virtual void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2);
	virtual void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point);

	// Null when the tool has no icon maker.
	std::unique_ptr<PixelImage> MakeIcon(int width, int height) const;

	ByteString Identifier() const
	{
		return identifier;
	}
	ByteString Name() const
	{
		return name;
	}
	String Description() const
	{
		return description;
	}
};
