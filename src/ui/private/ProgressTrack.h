#pragma once
// The orange fill of a progress track, shared by the progress bar and the task window:
// a share of the track, or for progress -1 a 40-pixel block that moves right with the
// sweep (0 to 100) and wraps around to the left end.
class Canvas;

namespace ui
{
void PaintProgressTrack(Canvas &canvas, int x, int y, int trackWidth, int height, int progress, float sweep);
}
