// The current save and loading it, clearing, and the pause switch.
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/GameModelTestSupport.h"
#include "graphics/Renderer.h"
#include "simulation/FrameTestSupport.h"
#include "simulation/WallKind.h"

namespace
{
class GameModelSaves : public AttachedGameModelTest
{
protected:
	// A save of the whole field holding one DUST particle at (x, y).
	static std::unique_ptr<GameSave> SaveWithDustAt(int x, int y)
	{
		// A separate simulation is used so that making a save leaves the model's field untouched.
		auto scratch = std::make_unique<Simulation>();
		scratch->CreateParticle(-1, x, y, PT_DUST, -1);
		return scratch->SaveWhole(true);
	}

	// The quick option "N" as its listener last heard it.
	bool NewtonianButton() const
	{
		// Walks back from the newest call, so the last state reported wins; with no call for this
		// option the answer is false.
		for (auto call = calls.rbegin(); call != calls.rend(); ++call)
			if (call->option->Icon() == String("N"))
				return call->on;
		return false;
	}
};

TEST_F(GameModelSaves, ResumingFinishesAFrameSteppedParticleByParticle)
{
	// Particles 0 to 99 stand on row 100 from x 10 to 406, and 100 to 149 on row 140 from x 10 to
	// 206. The assertion ties i to the particle's index, on which the checks below rely.
	for (int i = 0; i < 150; ++i)
		ASSERT_EQ(Sim().CreateParticle(-1, 10 + 4 * (i % 100), 100 + 40 * (i / 100), PT_DUST, -1), i);
	model->SetPauseState(true);
	// This makes it look as if the frame had stopped before particle 100, so resuming has 100 to
	// 149 left to update.
	Sim().debugIndex = 100;
	record.clear();

	testing::internal::CaptureStdout();
	model->SetPauseState(false);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the line is not printed";
	ASSERT_EQ(model->LogLines().size(), 1u);
	EXPECT_EQ(model->LogLines().front(), String("Updated particles from #100 to end due to unpause"));
	EXPECT_EQ(record, (std::vector<std::string>{ "Log", "Pause" })) << "the frame ends before the pause lifts";
	EXPECT_EQ(Sim().debugIndex, 0);
	EXPECT_FALSE(model->IsPaused());
	for (int i = 0; i < 150; ++i)
	{
		// A particle counts as moved if it has gained speed or left its row; particle 120, for
		// one, started at y = 140.
		const bool moved = Sim().parts[i].vy != 0.0f || Sim().parts[i].y != float(100 + 40 * (i / 100));
		EXPECT_EQ(moved, i >= 100) << "particle " << i;
	}

	// Resuming with no frame under way logs nothing.
	model->SetPauseState(true);
	model->SetPauseState(false);
	EXPECT_EQ(model->LogLines().size(), 1u);
}

TEST_F(GameModelSaves, ASaveFileIsCopiedAppliedAndLoadedAtTheOrigin)
{
	std::unique_ptr<GameSave> content = SaveWithDustAt(40, 30);
	content->paused = true;
	content->gravityEnable = true;
	content->gravityMode = 2;
	content->airMode = 3;
	content->edgeMode = 1;
	content->legacyEnable = true;
	content->waterEEnabled = true;
	content->aheatEnable = true;
	content->authors["type"] = "localsave";
	content->authors["id"] = 0;
	SaveFile file("Saves/mine.vls");
	file.SetContent(content.release());
	// This particle lies away from the saved one and serves as a marker: it survives unless the
	// field is cleared before loading.
	Sim().CreateParticle(-1, 300, 300, PT_WATR, -1);

	model->UseSaveFile(&file);
	SaveFile *current = model->CurrentSaveFile();
	ASSERT_NE(current, nullptr);
	EXPECT_NE(current, &file) << "a copy";
	EXPECT_NE(current->Content(), file.Content()) << "a deep copy";
	EXPECT_EQ(current->FileName(), "Saves/mine.vls");
	EXPECT_EQ(model->OnlineSave(), nullptr);
	EXPECT_EQ(At(Sim(), 40, 30), PT_DUST) << "loaded where it was saved";
	EXPECT_EQ(At(Sim(), 300, 300), PT_NONE) << "the field was cleared first";
	EXPECT_TRUE(model->IsPaused());
	EXPECT_TRUE(model->NewtonianGravityEnabled());
	EXPECT_EQ(Sim().gravityMode, 2);
	EXPECT_EQ(Sim().airGrid->airMode, 3);
	EXPECT_EQ(Sim().edgeMode, 1);
	EXPECT_EQ(Sim().walls[0][0], WL_WALL);
	// The save changes the simulation's edge mode and not the model's, so the user's choice is
	// there to come back when the field is cleared.
	EXPECT_EQ(model->CurrentEdgeMode(), 0) << "the user's own edge mode stays";
	EXPECT_EQ(Sim().legacyMode, 1);
	EXPECT_EQ(Sim().waterEqualisation, 1);
	EXPECT_EQ(Sim().ambientHeat, 1);
	EXPECT_EQ(client->Authorship(), file.Content()->authors) << "a local save's authorship is taken unchanged";
	EXPECT_EQ(record, (std::vector<std::string>{ "Pause", "Save" }));
	EXPECT_TRUE(NewtonianButton()) << "the quick options were refreshed";

	// A reload loads the copy again; a running save leaves a paused simulation paused.
	current->Content()->paused = false;
	// The change is made in the model's copy while file still has both options on, so the result
	// shows which of the two was loaded.
	current->Content()->gravityEnable = false;
	Sim().CreateParticle(-1, 300, 300, PT_WATR, -1);
	// Here the argument is the very object the model holds, so it must stay alive through the load
	// and keep its address.
	model->UseSaveFile(current);
	EXPECT_EQ(model->CurrentSaveFile(), current);
	EXPECT_EQ(At(Sim(), 300, 300), PT_NONE);
	EXPECT_EQ(At(Sim(), 40, 30), PT_DUST);
	EXPECT_TRUE(model->IsPaused());
	EXPECT_FALSE(model->NewtonianGravityEnabled()) << "a save without Newtonian gravity stops it";
	EXPECT_FALSE(NewtonianButton());

	// Null drops the save and leaves the field as it is.
	record.clear();
	model->UseSaveFile(nullptr);
	EXPECT_EQ(model->CurrentSaveFile(), nullptr);
	EXPECT_EQ(At(Sim(), 40, 30), PT_DUST);
	EXPECT_EQ(record, std::vector<std::string>{ "Save" });
}

TEST_F(GameModelSaves, AnOnlineSaveSettlesItsAuthorship)
{
	struct Case
	{
		const char *what;
		Json::Value authors;
		Json::Value id;
	};
	Json::Value withId5, withId0, withoutId, withStringId;
	withId5["id"] = 5;
	withId5["username"] = "other";
	withId0["id"] = 0;
	withoutId["username"] = "other";
	withStringId["id"] = "5";
	// Traced through the loop: an id of 5 stays 5, while 0, a missing id and the string "5" each
	// become the save's own 1234.
	for (const Case &c : { Case{ "own id", withId5, 5 }, Case{ "id 0", withId0, 1234 },
			 Case{ "no id", withoutId, 1234 }, Case{ "an id that is no number", withStringId, 1234 } })
	{
		OnlineSave save(1234, 100, 200, 3, 1, "owner", "A title");
		std::unique_ptr<GameSave> content = SaveWithDustAt(8, 8);
		content->authors = c.authors;
		save.SetContent(content.release());
		model->UseOnlineSave(&save);
		const Json::Value authorship = client->Authorship();
		EXPECT_EQ(authorship["id"], c.id) << c.what;
		// get() turns a missing name into an empty string on both sides. With id 0 there is no
		// name, and the owner's must not be filled in.
		EXPECT_EQ(authorship.get("username", "").asString(), c.authors.get("username", "").asString()) << c.what;
		EXPECT_EQ(save.Content()->authors, c.authors) << c.what << ": the caller's save is untouched";
	}

	OnlineSave save(1234, 100, 200, 3, 1, "owner", U"T\u00eftle");
	save.description = "About it";
	save.published = true;
	save.SetContent(SaveWithDustAt(8, 8).release());
	model->UseOnlineSave(&save);
	Json::Value expected;
	expected["type"] = "save";
	expected["id"] = 1234;
	expected["username"] = "owner";
	// The UTF-32 title reaches the authorship as UTF-8, where U+00EF becomes the two bytes C3 AF.
	expected["title"] = "T\xC3\xAFtle";
	expected["description"] = "About it";
	// The flag is stored as the number 1; a JSON true would not compare equal.
	expected["published"] = 1;
	expected["date"] = 200;
	EXPECT_EQ(client->Authorship(), expected) << "an empty authorship gets the seven members";
	EXPECT_EQ(model->OnlineSave()->Content()->authors, expected);
	EXPECT_NE(model->OnlineSave(), &save);
}

TEST_F(GameModelSaves, OnlineSavesAndSaveFilesReplaceEachOther)
{
	SaveFile file("a.vls");
	file.SetContent(SaveWithDustAt(8, 8).release());
	OnlineSave save(7, 0, 0, 0, 0, "owner", "online");
	save.SetContent(SaveWithDustAt(20, 20).release());

	model->UseSaveFile(&file);
	model->UseOnlineSave(&save);
	EXPECT_EQ(model->CurrentSaveFile(), nullptr);
	ASSERT_NE(model->OnlineSave(), nullptr);
	model->UseSaveFile(&file);
	EXPECT_EQ(model->OnlineSave(), nullptr);

	model->UseOnlineSave(&save);
	// The pointer passed in is the model's own, which would dangle if the old save were dropped
	// before the new one was copied.
	model->UseOnlineSave(model->OnlineSave());
	EXPECT_NE(model->OnlineSave(), nullptr) << "a reload keeps the save";
	Sim().CreateParticle(-1, 100, 100, PT_WATR, -1);
	model->UseOnlineSave(model->OnlineSave());
	EXPECT_EQ(At(Sim(), 100, 100), 0) << "a reload loads the save afresh";
	EXPECT_EQ(At(Sim(), 20, 20), PT_DUST);
	Sim().CreateParticle(-1, 300, 300, PT_WATR, -1);
	record.clear();
	model->UseOnlineSave(nullptr);
	EXPECT_EQ(model->OnlineSave(), nullptr);
	EXPECT_EQ(model->CurrentSaveFile(), nullptr);
	EXPECT_EQ(At(Sim(), 300, 300), PT_WATR) << "null loads nothing";
	EXPECT_EQ(record, std::vector<std::string>{ "Save" });
}

TEST_F(GameModelSaves, ThePieceBeingPlacedIsTheModelsOwnCopy)
{
	std::unique_ptr<GameSave> stamp = SaveWithDustAt(3, 4);
	record.clear();
	model->SetPlaceSave(stamp.get());
	GameSave *held = model->PlaceSave();
	ASSERT_NE(held, nullptr);
	EXPECT_NE(held, stamp.get()) << "a deep copy";
	stamp.reset();
	// The field is emptied first so that the dust found at (3, 4) can come only from the held
	// copy.
	Sim().Clear();
	ASSERT_EQ(Sim().LoadFromSaveAt(0, 0, held, true), 0) << "the copy outlives the original";
	EXPECT_EQ(At(Sim(), 3, 4), PT_DUST);

	// Setting the piece to itself must not free it first. The call is announced all the same,
	// which accounts for three events from three calls.
	model->SetPlaceSave(held);
	EXPECT_EQ(model->PlaceSave(), held) << "handing back the piece held keeps it";
	model->SetPlaceSave(nullptr);
	EXPECT_EQ(model->PlaceSave(), nullptr);
	EXPECT_EQ(record, (std::vector<std::string>{ "PlaceSave", "PlaceSave", "PlaceSave" }));
}

TEST_F(GameModelSaves, NewtonianGravityFollowsEachKindOfSave)
{
	OnlineSave save(7, 0, 0, 0, 0, "owner", "online");
	save.SetContent(SaveWithDustAt(8, 8).release());
	SaveFile file("a.vls");
	file.SetContent(SaveWithDustAt(8, 8).release());
	// Eight cases in all. The running state is set anew before each load because the load before
	// it may have changed it: a running field with a save that does not enable gravity ends up
	// stopped.
	for (bool running : { false, true })
		for (bool enables : { false, true })
		{
			save.Content()->gravityEnable = enables;
			file.Content()->gravityEnable = enables;
			for (bool online : { true, false })
			{
				model->SetNewtonianGravity(running);
				if (online)
					model->UseOnlineSave(&save);
				else
					model->UseSaveFile(&file);
				const char *kind = online ? "online" : "file";
				EXPECT_EQ(model->NewtonianGravityEnabled(), enables) << kind << " running " << running << " enables "
																	 << enables;
			}
		}
	model->SetNewtonianGravity(false);
}

TEST_F(GameModelSaves, ASaveThatDoesNotLoadLeavesAnEmptyFieldWithItsOptions)
{
	// A plain string serves as the marker. The broken save brings an authorship of its own with an
	// id of 9, so an unchanged marker shows that it was not taken.
	client->SetAuthorship(Json::Value("before"));
	auto broken = std::make_unique<GameSave>();
	broken->particleCount = 3; // and no particles to go with them
	broken->edgeMode = 1;
	broken->airMode = 2;
	broken->authors["id"] = 9;
	SaveFile file("broken.vls");
	file.SetContent(broken.release());
	Sim().CreateParticle(-1, 300, 300, PT_WATR, -1);

	model->UseSaveFile(&file);
	// The water marker counts too: the field is cleared before the load is tried and stays empty
	// when it fails.
	EXPECT_EQ(Sim().liveCount + CountLive(Sim(), PT_WATR), 0);
	EXPECT_EQ(Sim().airGrid->airMode, 2);
	EXPECT_EQ(Sim().walls[0][5], WL_WALL);
	EXPECT_NE(model->CurrentSaveFile(), nullptr);
	EXPECT_EQ(client->Authorship(), Json::Value("before")) << "no authorship from a save that did not load";
	EXPECT_EQ(record.back(), "Save");
}

TEST_F(GameModelSaves, ClearingResetsTheModesButKeepsTheSwitches)
{
	model->ApplyEdgeMode(1);
	model->SetPauseState(true);
	model->SetAmbientHeat(true);
	Sim().gravityMode = 2;
	Sim().airGrid->airMode = 3;
	Sim().legacyMode = 1;
	Sim().waterEqualisation = 1;
	// The simulation's edge mode is set apart from the model's, 0 against 1, so the check after
	// clearing shows which of them is used.
	Sim().edgeMode = 0;
	Sim().CreateParticle(-1, 300, 300, PT_WATR, -1);
	client->SetAuthorship(Json::Value("someone's"));
	SaveFile file("a.vls");
	model->UseSaveFile(&file);
	record.clear();

	model->ClearSimulation();
	EXPECT_EQ(Sim().gravityMode, 0);
	EXPECT_EQ(Sim().airGrid->airMode, 0);
	EXPECT_EQ(Sim().legacyMode, 0);
	EXPECT_EQ(Sim().waterEqualisation, 0);
	EXPECT_EQ(Sim().edgeMode, 1) << "the model's edge mode again";
	EXPECT_EQ(Sim().walls[YCELLS - 1][3], WL_WALL);
	EXPECT_EQ(At(Sim(), 300, 300), PT_NONE);
	EXPECT_TRUE(client->Authorship().empty());
	EXPECT_TRUE(model->IsPaused());
	EXPECT_TRUE(model->AmbientHeatEnabled());
	EXPECT_NE(model->CurrentSaveFile(), nullptr);
	EXPECT_EQ(record, std::vector<std::string>{ "Save" });
	EXPECT_FALSE(calls.empty()) << "the quick options were refreshed";
}

TEST_F(GameModelSaves, TheEdgeModeHoldsParticlesInOrLetsThemGoThroughWholeFrames)
{
	for (int mode : { 0, 1 })
	{
		model->ApplyEdgeMode(mode);
		model->ClearSimulation();
		model->SetPauseState(false);
		// The dust starts 13 pixels above the last row, 383, so 60 frames of falling are enough to
		// take it to the edge.
		Sim().CreateParticle(-1, 100, 370, PT_DUST, -1);
		StepFrames(Sim(), 60);
		EXPECT_EQ(CountLive(Sim(), PT_DUST), mode == 1 ? 1 : 0) << "edge mode " << mode;
	}
}

TEST_F(GameModelSaves, TheLoadedAirModeAndLegacyHeatActThroughWholeFrames)
{
	auto scratch = std::make_unique<Simulation>();
	// The two particles are neighbours, so heat can pass between them: with equal shares both
	// would approach 650.
	const int hot = scratch->CreateParticle(-1, 100, 100, PT_TTAN, -1);
	const int cold = scratch->CreateParticle(-1, 101, 100, PT_TTAN, -1);
	scratch->parts[hot].temp = 1000.0f;
	scratch->parts[cold].temp = 300.0f;
	SaveFile file("scene.vls");
	file.SetContent(scratch->SaveWhole(true).release());
	scratch.reset();

	for (bool legacyAndStillAir : { true, false })
	{
		// The file's content can be changed between rounds because each load takes a new copy of
		// it.
		file.Content()->legacyEnable = legacyAndStillAir;
		file.Content()->airMode = legacyAndStillAir ? 4 : 0;
		model->UseSaveFile(&file);
		// The pressure is set after the load, because the load sets up the field afresh.
		Sim().pressure[50][50] = 50.0f;
		StepFrames(Sim(), 10);
		// The larger of the two is taken so the check does not depend on the order in which the
		// save stores them.
		const float hottest = std::max(Sim().parts[0].temp, Sim().parts[1].temp);
		if (legacyAndStillAir)
		{
			EXPECT_FLOAT_EQ(hottest, 1000.0f) << "legacy heat conducts nothing";
			EXPECT_EQ(Sim().pressure[50][51], 0.0f) << "still air spreads no pressure";
		}
		else
		{
			EXPECT_LT(hottest, 990.0f) << "the particles share their heat";
			EXPECT_NE(Sim().pressure[50][51], 0.0f) << "the pressure spreads";
		}
	}
}
}
