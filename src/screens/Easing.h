#pragma once
// The screens' animated geometry moves towards its target a fifth of the remaining way
// each tick, and never less than a pixel.
inline int EaseStep(int difference)
{
	const int step = difference / 5;
	if (step)
		return step;
	return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}
