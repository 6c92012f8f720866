#pragma once
// The pending pixels of the scan-line floods (sparks, particle properties, decoration):
// one entry per pixel of the field at most.
#include <cstdint>
#include <exception>
#include <memory>
#include "records/ParticleRecord.h"

// The run of a row around pixel x that a scan-line flood takes in one step: it grows
// while joins(next pixel) holds, but never into the outermost three columns.
constexpr int FLOOD_LEFT = 3;
constexpr int FLOOD_RIGHT = XRES - 4;

template<class Joins>
void ScanSpan(int x, Joins &&joins, int &x1, int &x2)
{
	x1 = x;
	if (x > FLOOD_LEFT)
	{
		while (x1 - 1 >= FLOOD_LEFT && joins(x1 - 1))
			x1--;
	}
	x2 = x;
	if (x < FLOOD_RIGHT)
	{
		while (x2 + 1 <= FLOOD_RIGHT && joins(x2 + 1))
			x2++;
	}
}

class CoordStackOverflowException : public std::exception
{
public:
	const char *what() const noexcept override
	{
		return "Maximum number of entries in the coordinate stack was exceeded";
	}
};

class CoordStack
{
public:
	static constexpr int capacity = NUM_PARTS;

	CoordStack() : entries(new Entry[capacity])
	{
	}

	int Size() const
	{
		return size;
	}

	bool Empty() const
	{
		return size == 0;
	}

	void Clear()
	{
		size = 0;
	}

	// Throws CoordStackOverflowException when every entry is already pending.
	void Push(int x, int y)
	{
		if (size >= capacity)
			throw CoordStackOverflowException();
		entries[size++] = Entry{ std::uint16_t(x), std::uint16_t(y) };
	}

	void Pop(int &x, int &y)
	{
		const Entry &entry = entries[--size];
		x = entry.x;
		y = entry.y;
	}

private:
	struct Entry
	{
		std::uint16_t x;
		std::uint16_t y;
	};
	std::unique_ptr<Entry[]> entries;
	int size = 0;
};
