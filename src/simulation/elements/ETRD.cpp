#include <algorithm>
#include <cstdlib>
#include <mutex>
#include "simulation/ElementClasses.h"

std::vector<Element_ETRD::SearchOffset> Element_ETRD::SearchOffsets;

Element_ETRD::Element_ETRD()
{
	Identifier = "DEFAULT_PT_ETRD";
	Name = "ETRD";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	BuildSearchOffsets();
}

bool Element_ETRD::CloserOffset(const SearchOffset &a, const SearchOffset &b)
{
	return a.distance < b.distance;
}

void Element_ETRD::BuildSearchOffsets()
{
	// Element lists are also made on the thumbnail and save-loading threads while sparks on
	// the main thread walk this table. Its contents never change, so it is filled only once
	// and never rewritten under a reader.
	static std::once_flag built;
	std::call_once(built, [] {
		SearchOffsets.clear();
		SearchOffsets.reserve(SearchOffsetCount);
		for (int dy = -SearchReach; dy <= SearchReach; ++dy)
		{
			for (int dx = -SearchReach; dx <= SearchReach; ++dx)
			{
				int distance = std::abs(dx) + std::abs(dy);
				if (distance <= SearchReach)
					SearchOffsets.push_back({ dx, dy, distance });
			}
		}
		std::stable_sort(SearchOffsets.begin(), SearchOffsets.end(), CloserOffset);
	});
}
