#pragma once
// The simulation tools act on what lies under the brush (particles, air, gravity)
// instead of placing particles. The simulation owns one instance of each; the position
// in its list is the tool's number.
#include <memory>
#include <vector>
#include "core/String.h"

class Simulation;
struct ParticleRecord;

class SimTool
{
public:
	ByteString Identifier = "DEFAULT_TOOL_INVALID";
	ByteString Name;
	unsigned Colour = 0xFFFFFF; // 0xRRGGBB
	String Description = "NULL Tool, does NOTHING";

	SimTool() = default;
	virtual ~SimTool() = default;

	// Applies the tool at a pixel inside the field: p is the particle there or null,
	// (fromX, fromY) the stroke's reference point. 0 when it found nothing to act on.
	virtual int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength);
};

// The simulation tools in number order; the caller owns them.
std::vector<std::unique_ptr<SimTool>> CreateToolList();
