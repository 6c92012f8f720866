#pragma once
// "PROP": writes one chosen particle field, with one chosen value, into the particles it
// is drawn over. The property window makes the choice; until its first successful
// commit the tool writes nothing.
#include <cstddef>
#include <cstdint>
#include "game/Tool.h"

class PropertyTool : public Tool
{
public:
	// FieldDescriptor kinds: 0, 2 and 3 store an int, 4 a float; -1 (none chosen yet) and
	// any other kind store nothing.
	int chosenKind = -1;
	// The four bytes stored, whichever kind they are read as.
	std::uint32_t chosenValue = 0;
	// Of the field inside ParticleRecord.
	std::size_t chosenOffset = 0;

	PropertyTool();

	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;

	// The particle at the pixel (the position map's, else the photon's) gets the value;
	// nothing outside the field or on an empty pixel.
	virtual void WriteProperty(Simulation *sim, ui::XY point);

private:
	bool Writes() const;
};
