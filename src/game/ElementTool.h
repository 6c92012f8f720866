#pragma once
// Particles of one element (the empty element NONE erases), painted under the
// simulation's replace flags. The tool's strength is not used.
#include "game/Tool.h"

class ElementTool : public Tool
{
public:
	using Tool::Tool;
	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;

protected:
	// The simulation's replace-mode flags.
	static constexpr int CurrentFlags = -1;
	// A flood takes its region from what lies under the start point.
	static constexpr int RegionUnderPoint = -1;
};
