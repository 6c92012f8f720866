#pragma once
// Overlay 2: a bar per enabled element, its particle count against a scale that follows
// the largest count smoothly; a count far above the scale shows as three dots on top.
#include "core/Composer.h"
#include "game/DebugInfo.h"

class Simulation;

class ElementPopulationDebug : public DebugInfo
{
public:
	static constexpr int Bit = 2;
	explicit ElementPopulationDebug(Simulation *sim);
	void DrawOverlay() override;

	float MaximumAverage() const { return maxAverage; }

private:
	Simulation *sim;
	float maxAverage = 255.0f;
	StringComposer composer;
	String maxText;
	String halfText;
};
