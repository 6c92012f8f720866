/*
 * Shows a task's progress and drives it: each tick polls the task, whose notifications arrive as
 * calls back into this window and update the fields that OnDraw paints. The done flag makes later
 * ticks keep trying to close.
 */
#include "ui/TaskWindow.h"

#include "core/Composer.h"
#include "graphics/Canvas.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/Palette.h"
#include "ui/private/DialogParts.h"
#include "ui/private/ProgressTrack.h"

using namespace ui;

TaskWindow::TaskWindow(String title, Task *task, bool closeOnDone)
	: Window(XY(-1, -1), XY(240, 60)), task(task), title(title), closeOnDone(closeOnDone)
{
	dialog::AddLabel(*this, XY(4, 5), XY(Size.x - 8, 15), std::move(title), Palette::Orange);
	statusLabel = dialog::AddLabel(*this, XY(4, 23), XY(Size.x - 8, 15), String(), Palette::White);
	Present();
	// The label must exist by now: attaching announces the current status at once, and
	// NotifyTaskStatus writes it into statusLabel.
	task->AttachListener(this);
	task->Launch();
}

TaskWindow::~TaskWindow()
{
	delete task;
}

void TaskWindow::OnTick(float dt)
{
	intermediatePos += dt;
	if (intermediatePos > 100)
		intermediatePos = 0;
	task->SyncFromWorker();
	// Close does nothing while another window is on top, so after an error this retries each tick
	// until the message is gone.
	if (done)
		Close();
}

void TaskWindow::OnDraw()
{
	Canvas &g = *DrawingCanvas();
	const int x = Position.x, y = Position.y, w = Size.x, h = Size.y;
	g.EraseRect(x - 2, y - 2, w + 3, h + 3);
	g.DrawRect(x, y, w, h, 255, 255, 255, 255);
	g.DrawLine(x, y + h - 17, x + w - 1, y + h - 17, 255, 255, 255, 255);
	if (progress > 100)
		progress = 100;
	PaintProgressTrack(g, x + 2, y + h - 15, w - 4, 13, progress, intermediatePos);
	// The centred text is white up to 49 and black from 50.
	const int shade = progress > 49 ? 0 : 255;
	g.DrawText(x + (w - Canvas::TextWidth(progressText)) / 2, y + h - 13, progressText, shade, shade, shade, 255);
}

void TaskWindow::NotifyTaskStatus(Task *)
{
	statusLabel->ChangeText(task->StatusText());
}

void TaskWindow::NotifyTaskFinished(Task *)
{
	if (closeOnDone)
		Close();
	done = true;
}

void TaskWindow::NotifyTaskProgress(Task *)
{
	progress = task->CurrentProgress();
	if (progress < 0)
		progressText = "Please wait...";
	else
		progressText = StringComposer().AppendInt(progress).AppendString("%").ToString();
}

void TaskWindow::NotifyTaskError(Task *)
{
	new ErrorMessage("Error", task->ErrorText(), nullptr);
	done = true;
}

void TaskWindow::Close()
{
	if (DismissIfTop())
		ScheduleDestroy();
}
