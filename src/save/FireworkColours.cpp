#include "save/FireworkColours.h"

#include <atomic>

namespace
{
// Saves are parsed on several threads; the table is installed once, before any of them.
std::atomic<const unsigned char *> installedTable{ nullptr };
}

void InstallFireworkColourTable(const unsigned char *table)
{
	installedTable.store(table, std::memory_order_release);
}

const unsigned char *InstalledFireworkColourTable()
{
	return installedTable.load(std::memory_order_acquire);
}
