/*
 * Copies the state of a running simulation into a new Snapshot and writes such a copy back. Cell
 * maps pass through one pair of helpers that flatten and refill them in the same row order, while
 * particles, portal records, wireless channels, stick figures and signs each have their own
 * handling. Restoring puts the particle records in place before RebuildMaps runs, and recounts the
 * fighters once their records are back.
 */
#include <algorithm>
#include <iterator>
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"

namespace
{
constexpr std::size_t cellCount = std::size_t(XCELLS) * YCELLS;

// A cell map as one flat array, row by row.
template<class T>
std::vector<T> CopyCells(const T (*map)[XCELLS])
{
	return std::vector<T>(&map[0][0], &map[0][0] + cellCount);
}

template<class T>
void RestoreCells(const std::vector<T> &saved, T (*map)[XCELLS])
{
	// The smaller size wins: a short or empty vector overwrites just the leading cells and leaves
	// the others as they are, and a long one cannot run past the map.
	std::copy_n(saved.begin(), std::min(saved.size(), cellCount), &map[0][0]);
}
}

std::unique_ptr<Snapshot> Simulation::MakeSnapshot()
{
	auto snapshot = std::make_unique<Snapshot>();
	snapshot->pressure = CopyCells(pressure);
	snapshot->velocityX = CopyCells(velocityX);
	snapshot->velocityY = CopyCells(velocityY);
	snapshot->ambientHeat = CopyCells(ambientHeatMap);
	// The clamp keeps the range inside parts and copies at least slot 0. With highestIndex 41,
	// slots 0 to 41 are saved, 42 records.
	const int last = std::clamp(highestIndex, 0, NUM_PARTS - 1);
	snapshot->particles.assign(parts, parts + last + 1);
	snapshot->gravityX = CopyCells(forceX);
	snapshot->gravityY = CopyCells(forceY);
	snapshot->gravityMagnitude = CopyCells(magnitude);
	snapshot->gravityMass = CopyCells(mass);
	snapshot->walls = CopyCells(walls);
	snapshot->electricWalls = CopyCells(electricWalls);
	snapshot->fanVelocityX = CopyCells(fanVx);
	snapshot->fanVelocityY = CopyCells(fanVy);
	std::size_t held = 0;
	// A first pass only counts, so that the second fills the vector without reallocating.
	portalStore.ForEachHeld([&held](int, int, int, const ParticleRecord &) { ++held; });
	snapshot->portalStore.reserve(held);
	portalStore.ForEachHeld([&snapshot](int channel, int direction, int slot, const ParticleRecord &record) {
		snapshot->portalStore.push_back(
			{ std::uint16_t(channel), std::uint8_t(direction), std::uint8_t(slot), record });
	});
	snapshot->wireless.assign(&wireless[0][0], &wireless[0][0] + WIRELESS_CHANNELS * 2);
	snapshot->stickmen.reserve(MAX_FIGHTERS + 2);
	snapshot->stickmen.assign(std::begin(fighters), std::end(fighters));
	// After the 100 fighters, stickman2 lands at index 100 and stickman1 at 101; RestoreSnapshot
	// relies on this order when it reads them from the end.
	snapshot->stickmen.push_back(stickman2);
	snapshot->stickmen.push_back(stickman1);
	snapshot->signs = signs;
	return snapshot;
}

void Simulation::RestoreSnapshot(const Snapshot &snapshot)
{
	highestIndex = NUM_PARTS - 1;
	recountTypes = true;
	RestoreCells(snapshot.pressure, pressure);
	RestoreCells(snapshot.velocityX, velocityX);
	RestoreCells(snapshot.velocityY, velocityY);
	RestoreCells(snapshot.ambientHeat, ambientHeatMap);

	// The saved slots overwrite whole records; only the ones past them are emptied.
	const std::size_t saved = std::min<std::size_t>(snapshot.particles.size(), NUM_PARTS);
	std::copy_n(snapshot.particles.begin(), saved, parts);
	for (std::size_t i = saved; i < std::size_t(NUM_PARTS); ++i)
		parts[i].type = 0;
	// The full slot range counts as used, since restored particles may lie above the index that
	// was highest before.
	highestIndex = NUM_PARTS - 1;
	RebuildMaps(false);

	// The snapshot lists only records in use, so without clearing first, records stored since then
	// would survive the restore.
	portalStore.Clear();
	for (const StoredPortalRecord &stored : snapshot.portalStore)
		if (stored.channel < PORTAL_CHANNELS && stored.direction < PORTAL_DIRECTIONS && stored.slot < PORTAL_SLOTS)
			portalStore[stored.channel][stored.direction][stored.slot] = stored.record;
	std::copy_n(snapshot.wireless.begin(), std::min<std::size_t>(snapshot.wireless.size(), WIRELESS_CHANNELS * 2),
		&wireless[0][0]);
	// With Newtonian gravity off the field is not being computed: the current maps stay.
	if (gravityGrid->enabled)
	{
		RestoreCells(snapshot.gravityX, forceX);
		RestoreCells(snapshot.gravityY, forceY);
		RestoreCells(snapshot.gravityMagnitude, magnitude);
		RestoreCells(snapshot.gravityMass, mass);
	}
	gravityMaskDirty = true;
	RestoreCells(snapshot.walls, walls);
	RestoreCells(snapshot.electricWalls, electricWalls);
	RestoreCells(snapshot.fanVelocityX, fanVx);
	RestoreCells(snapshot.fanVelocityY, fanVy);

	const std::size_t figures = snapshot.stickmen.size();
	// With fewer than 102 records no figure is touched, neither fighter nor player.
	if (figures >= MAX_FIGHTERS + 2)
	{
		std::copy_n(snapshot.stickmen.begin(), MAX_FIGHTERS, fighters);
		stickman1 = snapshot.stickmen[figures - 1];
		stickman2 = snapshot.stickmen[figures - 2];
	}
	// The fighter records came back as they were; the count of those in use must match
	// them, or creation would refuse fighters (or hand out records twice).
	fighterCount = (unsigned char)std::count_if(
		std::begin(fighters), std::end(fighters), [](const StickmanState &f) { return f.present != 0; });
	signs = snapshot.signs;
}
