#pragma once
// The channels of a packed 0xRRGGBB colour, as the element, wall and tool tables give
// them.
inline int RedOf(unsigned colour)
{
	return int((colour >> 16) & 0xFF);
}
inline int GreenOf(unsigned colour)
{
	return int((colour >> 8) & 0xFF);
}
inline int BlueOf(unsigned colour)
{
	return int(colour & 0xFF);
}
