/*
 * Keeps a process-wide copy of the default temperatures, with an atomic count that tells lookups
 * how many entries they may use.
 */
#include "save/ElementTemperatures.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "records/ParticleRecord.h"

namespace
{
constexpr float BaseElementTemperature = 273.15f;

std::array<float, PT_NUM> temperatures;
// Written last when installing, so a reader on another thread sees whole entries.
std::atomic<int> installedCount{ 0 };
}

void InstallElementTemperatures(const float *table, int count)
{
	count = std::clamp(count, 0, PT_NUM);
	// Dropping the count first makes lookups that begin during the copy fall back to 273.15.
	installedCount.store(0, std::memory_order_release);
	std::copy_n(table, count, temperatures.begin());
	installedCount.store(count, std::memory_order_release);
}

bool ElementTemperaturesInstalled()
{
	return installedCount.load(std::memory_order_acquire) > 0;
}

float DefaultElementTemperature(int type)
{
	// The acquire pairs with the final release store, making the copied entries visible.
	if (type >= 0 && type < installedCount.load(std::memory_order_acquire))
		return temperatures[std::size_t(type)];
	return BaseElementTemperature;
}
