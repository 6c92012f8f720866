// The four developer overlays of the game screen.
#include <algorithm>
#include <cstdlib>
#include "game/DebugLines.h"
#include "game/DebugParts.h"
#include "game/ElementPopulationDebug.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/ParticleDebug.h"
#include "game/private/ColourChannels.h"
#include "graphics/Canvas.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
constexpr int KeyF = 'f';
// Room for any of the overlays' texts from the start, so that a longer number in a later
// frame does not grow them.
constexpr std::size_t TextRoom = 64;
}

Canvas *DebugInfo::Surface()
{
	return ui::Engine::Instance().Surface;
}

DebugParts::DebugParts(Simulation *sim) : DebugInfo(Bit), sim(sim)
{
	composer.Reserve(TextRoom);
	text.reserve(TextRoom);
}

void DebugParts::DrawOverlay()
{
	Canvas *canvas = Surface();
	if (!canvas)
		return;
	const int n = sim->highestIndex;
	composer.Clear();
	composer.flags = std::ios_base::dec;
	composer.AppendInt(n).AppendCString("/").AppendInt(NUM_PARTS).AppendCString(" (");
	composer.flags = std::ios_base::fixed;
	composer.precision = 2;
	composer.AppendFloat(float(n) * (100.0f / float(NUM_PARTS))).AppendCString("%)");
	composer.CopyTo(text);

	for (int j = 0; j < NUM_PARTS; ++j)
	{
		// Unused slots add zero and leave the picture as it was. Slot j sits in column j % XRES of
		// row j / XRES, so slot XRES + 3 lights pixel (3, 1); the cross below uses the same
		// mapping.
		const int level = sim->parts[j].type ? 255 : 0;
		canvas->DrawPixelAdditive(j % XRES, j / XRES, level, level, level, 180);
	}
	const int xn = n % XRES, yn = n / XRES;
	canvas->DrawLine(0, yn, XRES, yn, 0, 255, 120, 255);
	canvas->DrawLine(xn, 0, xn, YRES, 0, 255, 120, 255);
	canvas->DrawPixelAdditive(xn, yn, 255, 50, 50, 220);
	canvas->DrawPixelAdditive(xn + 1, yn, 255, 50, 50, 120);
	canvas->DrawPixelAdditive(xn - 1, yn, 255, 50, 50, 120);
	canvas->DrawPixelAdditive(xn, yn + 1, 255, 50, 50, 120);
	canvas->DrawPixelAdditive(xn, yn - 1, 255, 50, 50, 120);
	canvas->FillRect(7, YRES - 26, Canvas::TextWidth(text) + 5, 14, 0, 0, 0, 180);
	canvas->DrawText(10, YRES - 22, text, 255, 255, 255, 255);
}

ElementPopulationDebug::ElementPopulationDebug(Simulation *sim) : DebugInfo(Bit), sim(sim)
{
	composer.Reserve(TextRoom);
	maxText.reserve(TextRoom);
	halfText.reserve(TextRoom);
}

void ElementPopulationDebug::DrawOverlay()
{
	Canvas *canvas = Surface();
	if (!canvas)
		return;
	int enabled = 0;
	// The floor of 255 also keeps maxAverage, the divisor below, away from zero.
	int largest = 255;
	for (int t = 0; t < PT_NUM; ++t)
		if (sim->elements[std::size_t(t)].Enabled)
		{
			++enabled;
			largest = std::max(largest, sim->typeCounts[t]);
		}
	// Each drawing moves the scale 1.5% of the way to the largest count: from 255 with a largest
	// of 1255 it becomes 251.175 + 18.825 = 270.
	maxAverage = maxAverage * 0.985f + float(largest) * 0.015f;
	const float factor = 255.0f / maxAverage;

	composer.flags = std::ios_base::dec;
	composer.precision = 6;
	composer.Clear();
	composer.AppendFloat(maxAverage);
	composer.CopyTo(maxText);
	composer.Clear();
	composer.AppendFloat(maxAverage / 2.0f);
	composer.CopyTo(halfText);

	const int bottom = YRES - 10; // 374, the foot of every bar
	canvas->FillRect(5, bottom - 263, enabled + 20 + Canvas::TextWidth(maxText), 268, 0, 0, 0, 180);
	int k = 0;
	for (int t = 0; t < PT_NUM; ++t)
	{
		const Element &element = sim->elements[std::size_t(t)];
		if (!element.Enabled)
			continue;
		// k advances for enabled elements alone, so disabled ones leave no gap; an element without
		// particles still keeps its column and colour tick.
		const int x = k++ + 10;
		const unsigned colour = unsigned(element.Colour);
		const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
		canvas->DrawLine(x, bottom + 3, x, bottom + 2, r, g, b, 255);
		const int count = sim->typeCounts[t];
		if (!count)
			continue;
		// A count equal to maxAverage gives int(254.5) = 254. The cast truncates toward zero, so a
		// tiny count gives 0, not -1.
		const int h = int(float(count) * factor - 0.5f);
		// At h = 256 the bar tops out at 118 and its white cap at 115, inside the box that starts
		// at 111; from 257 on the bar stays at 118 and the dots replace the cap.
		if (h <= 256)
		{
			canvas->DrawLine(x, bottom - 3 - h, x, bottom - 2 - h, 255, 255, 255, 180);
			canvas->DrawLine(x, bottom - h, x, bottom, r, g, b, 255);
		}
		else
		{
			// Far above the scale: three dots over a full bar.
			for (const int dot : { 115, 113, 111 })
				canvas->DrawPixel(x, dot, r, g, b, 255);
			canvas->DrawLine(x, 118, x, bottom, r, g, b, 255);
		}
	}
	// Each label starts 5 above the height it names: 374 gives 369, 374 - 127 gives 242 and 374 -
	// 255 gives 114.
	const int scaleX = enabled + 15;
	static const String zero("0");
	canvas->DrawText(scaleX, bottom - 5, zero, 255, 255, 255, 255);
	canvas->DrawText(scaleX, 242, halfText, 255, 255, 255, 255);
	canvas->DrawText(scaleX, 114, maxText, 255, 255, 255, 255);
}

DebugLines::DebugLines(GameView *view, GameController *controller) :
	DebugInfo(Bit), view(view), controller(controller)
{
	composer.Reserve(TextRoom);
	label.reserve(TextRoom);
}

// Every call overwrites the one kept label, so a returned text has to be drawn before the next
// call.
const String &DebugLines::Label(int first, int second)
{
	composer.Clear();
	composer.flags = std::ios_base::dec;
	composer.AppendInt(first);
	if (second >= 0)
		composer.AppendCString(" x ").AppendInt(second);
	composer.CopyTo(label);
	return label;
}

void DebugLines::DrawOverlay()
{
	Canvas *canvas = Surface();
	if (!canvas || view->CurrentDrawMode() != 1 || !view->MouseHeld())
		return;
	// The view keeps the start already mapped into the field.
	const ui::XY p1 = view->LineStart();
	ui::XY p2 = controller->ScreenToSimulation(view->MousePosition());
	if (view->LineSnapOn())
		p2 = GameView::SnapLine(p1, p2);
	const int x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
	canvas->DrawLine(0, y1, XRES, y1, 255, 255, 255, 120);
	canvas->DrawLine(x1, 0, x1, YRES, 255, 255, 255, 120);
	canvas->DrawLine(0, y2, XRES, y2, 255, 255, 255, 120);
	canvas->DrawLine(x2, 0, x2, YRES, 255, 255, 255, 120);

	auto draw = [&](int x, int y, const String &text) { canvas->DrawTextOutlined(x, y, text, 255, 255, 255, 200); };
	const String *text = &Label(x2, y2);
	int w = Canvas::TextWidth(*text);
	// Coordinates go on the outer side of each end: for a line from (100, 50) to (40, 80) this
	// label ends 3 left of 40 at y 83, and the start's begins at (103, 40).
	draw(x2 > x1 ? x2 + 3 : x2 - 3 - w, y2 >= y1 ? y2 + 3 : y2 - 10, *text);

	text = &Label(x1, y1);
	w = Canvas::TextWidth(*text);
	const int startX = x1 > x2 ? x1 + 3 : x1 - 2 - w;
	const int startY = y1 >= y2 ? y1 + 3 : y1 - 10;
	draw(startX, startY, *text);

	text = &Label(std::abs(x2 - x1), -1);
	w = Canvas::TextWidth(*text);
	draw((x1 + x2) / 2 - w / 2, startY, *text);

	text = &Label(std::abs(y2 - y1), -1);
	draw(startX, (y1 + y2) / 2 - 3, *text);
}

ParticleDebug::ParticleDebug(Simulation *sim, GameModel *model) : DebugInfo(Bit), sim(sim), model(model)
{
}

void ParticleDebug::DrawOverlay()
{
}

// Runs one piece of a paused frame. debugIndex is the first slot still to update and target the
// last of this piece; NUM_PARTS as target means the rest of the frame. With slots 0 and 5 used and
// no particles created meanwhile, three calls in mode 0 leave debugIndex at 1, 6 and 0.
void ParticleDebug::Step(int mode, int x, int y)
{
	const int start = sim->debugIndex;
	int target = NUM_PARTS;
	StringComposer line;
	if (mode == 0)
	{
		if (!sim->liveCount)
			return;
		int next = start;
		while (next < NUM_PARTS && !sim->parts[next].type)
			++next;
		if (next < NUM_PARTS)
		{
			target = next;
			line.AppendCString("Updated particle #").AppendInt(target);
		}
		else
			line.AppendCString("End of particles reached, updated sim");
	}
	else
	{
		// InField has to pass before pmap is indexed, row first. An empty entry, or a particle
		// whose slot lies before start and was passed already, makes the piece run to the end.
		const unsigned entry = InField(x, y) ? sim->pmap[y][x] : 0;
		if (entry && ID(entry) >= start)
		{
			target = ID(entry);
			line.AppendCString("Updated particles #").AppendInt(start).AppendCString(" through #").AppendInt(target);
		}
		else
			line.AppendCString("Updated particles from #").AppendInt(start).AppendCString(" to end, updated sim");
	}
	model->AddLogLine(line.ToString(), false);

	if (start == 0)
	{
		// A new stepped frame: its before-frame work runs although the simulation is paused.
		sim->framesToRender = 1;
		sim->BeforeFrame();
		sim->framesToRender = 0;
	}
	sim->UpdateParticleRange(start, target);
	// Slot NUM_PARTS - 1 closes the frame just as NUM_PARTS does, since target + 1 would name no
	// slot.
	if (target > NUM_PARTS - 2)
	{
		sim->AfterFrame();
		sim->debugIndex = 0;
	}
	else
		sim->debugIndex = target + 1;
}

// Returns false when the key was handled here. Alt is tested before shift and shift before ctrl;
// Ctrl+F pauses but is passed on. Plain F steps a whole frame, unless Step has left one half done.
bool ParticleDebug::HandleKey(int key, int, bool shift, bool ctrl, bool alt, ui::XY mouse)
{
	if (key != KeyF)
		return true;
	model->SetPauseState(true);
	if (alt)
	{
		Step(0, 0, 0);
		return false;
	}
	if (shift)
	{
		const ui::XY clamped(std::clamp(mouse.x, 0, XRES - 1), std::clamp(mouse.y, 0, YRES - 1));
		const ui::XY point = model->MapThroughZoom(clamped);
		Step(1, point.x, point.y);
		return false;
	}
	if (ctrl)
		return true;
	if (sim->debugIndex <= 0)
	{
		model->FrameStep(1);
		return false;
	}
	const int from = sim->debugIndex;
	// Step ran BeforeFrame when it began at slot 0, so just the remaining slots and AfterFrame are
	// due.
	sim->UpdateParticleRange(from, NUM_PARTS);
	sim->AfterFrame();
	model->AddLogLine(StringComposer()
						  .AppendCString("Updated particles from #")
						  .AppendInt(from)
						  .AppendCString(" to end, updated sim")
						  .ToString(),
		false);
	sim->debugIndex = 0;
	return false;
}
