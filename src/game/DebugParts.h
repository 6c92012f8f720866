#pragma once
// Overlay 1: one pixel per particle slot over the field (lit when the slot is used), a
// red cross at the highest used slot and its count as a share of all slots.
#include "core/Composer.h"
#include "game/DebugInfo.h"

class Simulation;

class DebugParts : public DebugInfo
{
public:
	static constexpr int Bit = 1;
	explicit DebugParts(Simulation *sim);
	void DrawOverlay() override;

	// The count line of the last drawing.
	const String &Text() const { return text; }

private:
	Simulation *sim;
	StringComposer composer;
	String text;
};
