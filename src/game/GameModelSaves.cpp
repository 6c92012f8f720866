// The current save, loading it into the simulation, clearing, and the pause switch.
#include <json/json.h>
#include "client/Client.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "core/Composer.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

void GameModel::SetPauseState(bool paused)
{
	// A frame being advanced particle by particle is finished before the pause lifts.
	if (!paused && simulation->debugIndex > 0)
	{
		const int from = simulation->debugIndex;
		String line = StringComposer()
			.AppendCString("Updated particles from #")
			.AppendInt(from)
			.AppendCString(" to end due to unpause")
			.ToString();
		simulation->UpdateParticleRange(from, NUM_PARTS);
		simulation->AfterFrame();
		simulation->debugIndex = 0;
		AddLogLine(line, false);
	}
	simulation->paused = paused ? 1 : 0;
	Notify(&GameView::NotifyPauseStateChanged);
}

bool GameModel::IsPaused() const
{
	return simulation->paused != 0;
}

void GameModel::FrameStep(int frames)
{
	simulation->framesToRender += frames;
}

void GameModel::ApplyEdgeMode(int mode)
{
	// A hand-edited preference may name a mode the simulation does not have.
	if (!IsEdgeMode(mode))
		return;
	edgeMode = mode;
	simulation->ApplyEdgeMode(mode);
}

int GameModel::CurrentEdgeMode() const
{
	return edgeMode;
}

bool GameModel::ApplySave(GameSave *save, bool restartGravity)
{
	// A paused save pauses; a running one never resumes a paused simulation.
	SetPauseState(simulation->paused != 0 || save->paused);
	simulation->gravityMode = save->gravityMode;
	simulation->airGrid->airMode = save->airMode;
	// Straight into the simulation: the model's own edge mode stays the user's. The
	// clear below draws its border.
	simulation->edgeMode = save->edgeMode;
	simulation->legacyMode = save->legacyEnable;
	simulation->waterEqualisation = save->waterEEnabled;
	simulation->ambientHeat = save->aheatEnable;

	GravityGrid &gravity = *simulation->gravityGrid;
	if (restartGravity)
	{
		if (save->gravityEnable)
			gravity.StartWorker();
		else
			gravity.StopWorker();
	}
	else if (save->gravityEnable && !gravity.enabled)
		gravity.StartWorker();
	else if (!save->gravityEnable && gravity.enabled)
		gravity.StopWorker();

	simulation->Clear();
	renderer->ResetEffectBuffers();
	return simulation->LoadFromSaveAt(0, 0, save, true) == 0;
}

void GameModel::SettleOnlineAuthorship()
{
	class OnlineSave &save = *currentOnlineSave;
	Json::Value &authors = save.Content()->authors;
	if (authors.empty() || !authors.isObject())
	{
		authors = Json::Value(Json::objectValue);
		authors["type"] = "save";
		authors["id"] = save.id;
		authors["username"] = save.username;
		authors["title"] = save.name.EncodeUtf8();
		authors["description"] = save.description.EncodeUtf8();
		authors["published"] = save.published ? 1 : 0;
		authors["date"] = save.date;
	}
	else
	{
		// A member that is no number in range counts as missing: the record comes from
		// the save's data, and reading it must not throw.
		const Json::Value id = authors.get("id", -1);
		const int stored = id.isNumeric() && id.isConvertibleTo(Json::intValue) ? id.asInt() : -1;
		if (stored == 0 || stored == -1)
			authors["id"] = save.id;
	}
	client.SetAuthorship(authors);
}

void GameModel::UseOnlineSave(class OnlineSave *save)
{
	if (save != currentOnlineSave.get())
		currentOnlineSave.reset(save ? new class OnlineSave(*save) : nullptr);
	currentSaveFile.reset();

	if (currentOnlineSave && currentOnlineSave->Content())
	{
		if (ApplySave(currentOnlineSave->Content(), true))
			SettleOnlineAuthorship();
	}
	Notify(&GameView::NotifyCurrentSaveChanged);
	RefreshQuickOptions();
}

void GameModel::UseSaveFile(SaveFile *file)
{
	if (file != currentSaveFile.get())
		currentSaveFile.reset(file ? new SaveFile(*file) : nullptr);
	currentOnlineSave.reset();

	if (currentSaveFile && currentSaveFile->Content())
	{
		GameSave *save = currentSaveFile->Content();
		if (ApplySave(save, false))
			client.SetAuthorship(save->authors);
	}
	Notify(&GameView::NotifyCurrentSaveChanged);
	RefreshQuickOptions();
}

void GameModel::ClearSimulation()
{
	simulation->gravityMode = 0;
	simulation->airGrid->airMode = 0;
	simulation->legacyMode = 0;
	simulation->waterEqualisation = 0;
	simulation->ApplyEdgeMode(edgeMode);
	simulation->Clear();
	renderer->ResetEffectBuffers();
	client.ClearAuthorship();
	Notify(&GameView::NotifyCurrentSaveChanged);
	RefreshQuickOptions();
}
