#pragma once
// Integer positions and sizes on the surface, in windows and inside panels.

namespace ui
{
struct XY
{
	int x = 0;
	int y = 0;

	constexpr XY() = default;
	constexpr XY(int x, int y) : x(x), y(y) {}

	constexpr XY operator+(const XY &other) const { return XY(x + other.x, y + other.y); }
	constexpr XY operator-(const XY &other) const { return XY(x - other.x, y - other.y); }
	constexpr XY &operator+=(const XY &other)
	{
		x += other.x;
		y += other.y;
		return *this;
	}
	constexpr XY &operator-=(const XY &other)
	{
		x -= other.x;
		y -= other.y;
		return *this;
	}
	constexpr bool operator==(const XY &other) const = default;
};
}
