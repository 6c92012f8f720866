/*
 * Holds a two-dimensional map as a zero-initialised block of cells plus a table of row pointers
 * into it. Allocate replaces both together, and the copy and move operations keep them in step
 * with the size.
 */
#pragma once
// One value per 4 x 4-pixel cell of a save, indexed [y][x]. The rows share one block;
// copies are deep.
#include <algorithm>
#include <memory>
#include <utility>

template<class T>
class CellMap
{
public:
	CellMap() = default;
	CellMap(const CellMap &other) { *this = other; }
	CellMap(CellMap &&other) noexcept { *this = std::move(other); }
	CellMap &operator=(CellMap &&other) noexcept
	{
		// The row pointers stay valid because the cell block changes owner without moving. The
		// source is left empty with size 0.
		cells = std::move(other.cells);
		rows = std::move(other.rows);
		width = std::exchange(other.width, 0);
		height = std::exchange(other.height, 0);
		return *this;
	}
	CellMap &operator=(const CellMap &other)
	{
		// Without this test, Allocate would replace the cells with zeros before they were copied.
		if (this == &other)
			return *this;
		if (!other)
		{
			Free();
			return *this;
		}
		Allocate(other.width, other.height);
		std::copy_n(other.cells.get(), std::size_t(width) * std::size_t(height), cells.get());
		return *this;
	}

	// Zeroed; a negative size is taken as 0.
	void Allocate(int newWidth, int newHeight)
	{
		width = std::max(newWidth, 0);
		height = std::max(newHeight, 0);
		cells = std::make_unique<T[]>(std::size_t(width) * std::size_t(height));
		rows = std::make_unique<T *[]>(std::size_t(height));
		for (int y = 0; y < height; ++y)
			rows[y] = cells.get() + std::size_t(y) * std::size_t(width);
	}

	void Free()
	{
		rows.reset();
		cells.reset();
		width = 0;
		height = 0;
	}

	// Tells whether Allocate has run, not whether there are cells: a 0 x 0 map is still true.
	explicit operator bool() const { return bool(rows); }
	int Width() const { return width; }
	int Height() const { return height; }

	T *operator[](int y) { return rows[y]; }
	const T *operator[](int y) const { return rows[y]; }

private:
	std::unique_ptr<T[]> cells;
	std::unique_ptr<T *[]> rows;
	int width = 0;
	int height = 0;
};
