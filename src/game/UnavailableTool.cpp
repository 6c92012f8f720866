/*
 * Answers points, lines, boxes and floods with one log line and never touches the simulation.
 * Clicks keep the base class's empty handling, and no icon maker is passed, so MakeIcon gives
 * null.
 */
#include "game/UnavailableTool.h"
#include <utility>
#include "game/GameModel.h"

UnavailableTool::UnavailableTool(GameModel *model, String notice, ByteString name, String description, int red,
	int green, int blue, ByteString identifier) :
	Tool(0, std::move(name), std::move(description), red, green, blue, std::move(identifier)), model(model),
	notice(std::move(notice))
{
}

void UnavailableTool::ApplyAt(Simulation *, Brush *, ui::XY)
{
	Report();
}

void UnavailableTool::ApplyAlongLine(Simulation *, Brush *, ui::XY, ui::XY, bool dragging)
{
	// Segments drawn while dragging stay silent; a finished line reports once.
	if (!dragging)
		Report();
}

void UnavailableTool::ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY)
{
	Report();
}

void UnavailableTool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
	Report();
}

void UnavailableTool::Report()
{
	model->AddLogLine(notice, false);
}
