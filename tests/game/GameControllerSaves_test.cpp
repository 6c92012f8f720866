// The game controller's undo history, clipboard, stamps, reloading, clearing and saving
// over the open file, and what the other screens hand back, by what the user then finds
// on the field, in the files and on the screen.
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <json/json.h>
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/GameControllerTestSupport.h"
#include "simulation/AirGrid.h"
#include "simulation/Snapshot.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"

namespace
{
// Adds what the saving tests share on top of the common controller fixture: reading and removing
// error dialogs, and building small saves and authorship records. The tests call the controller
// directly and then look for the result in Sim(), Model(), the client or the files on disk.
class GameControllerSavesTest : public GameControllerTest
{
protected:
	std::pair<std::string, std::string> ShownError() { return uitest::ShownError(engine); }
	// The dialogs shown are the test's to delete once taken off.
	void DismissErrors()
	{
		// Pops until the top window is something other than an ErrorMessage; with no window left
		// the cast gives null and the loop ends too. Each dialog leaves the engine before it is
		// deleted, so the engine is not left pointing at a dead window.
		while (auto *dialog = dynamic_cast<ErrorMessage *>(engine.CurrentWindow))
		{
			engine.PopWindow();
			delete dialog;
		}
	}
	// Dialogs a test left open go first, before the base class takes its own things down.
	void TearDown() override
	{
		DismissErrors();
		GameControllerTest::TearDown();
	}

	// A field with one DMND particle at the point, saved the way our writer saves it.
	static std::unique_ptr<GameSave> SaveWithDiamondAt(int x, int y)
	{
		// A separate simulation builds the save, so the field under test keeps its particles and
		// its history.
		auto scratch = std::make_unique<Simulation>();
		scratch->CreateParticle(-1, x, y, PT_DMND, -1);
		return scratch->SaveWhole(true);
	}

	// An authorship value that differs for each n, so comparing it with Record(count) shows which
	// state was restored.
	Json::Value Record(int n)
	{
		Json::Value record(Json::objectValue);
		record["n"] = n;
		return record;
	}
};

// Runs each list of steps on a fresh controller and checks field, authorship, history size,
// position and redo snapshot after every step. A snapshot is taken before its stroke, so after six
// strokes under limit 5 the history holds the states with 1 to 5 particles.
TEST_F(GameControllerSavesTest, UndoAndRedoWalkTheHistoryWithinItsLimit)
{
	// A stroke takes its snapshot and then adds one DMND particle; the work's authorship
	// then counts the strokes, so after any step it must match the particles present.
	enum Kind { Stroke, Undo, Redo, Change, Frames };
	// One action and the state expected right after it. Steps build on each other, so inserting
	// one changes the numbers of those that follow.
	struct Step
	{
		Kind kind;
		int particles;
		std::size_t history;
		// Counts from 0 to the history size. After an undo to position 4 the field is snapshot 4,
		// the one with 5 particles; a redo that reaches the size restores the redo snapshot
		// instead, here the one with 6.
		unsigned position;
		bool redoHeld;
	};
	struct Case
	{
		const char *what;
		// Goes into the UndoHistoryLimit preference. The second case shows that 0 still keeps one
		// snapshot: after three strokes an undo gives 2 particles, and a further undo stays there.
		int limit;
		std::vector<Step> steps;
	} cases[] = {
		{"limit 5", 5,
			{
				{Stroke, 1, 1, 1, false}, {Stroke, 2, 2, 2, false}, {Stroke, 3, 3, 3, false},
				{Stroke, 4, 4, 4, false}, {Stroke, 5, 5, 5, false},
				{Stroke, 6, 5, 5, false}, // six strokes keep five snapshots
				{Undo, 5, 5, 4, true}, {Undo, 4, 5, 3, true}, {Undo, 3, 5, 2, true}, {Undo, 2, 5, 1, true},
				{Undo, 1, 5, 0, true}, // the state before the second stroke
				{Undo, 1, 5, 0, true}, // past the oldest: the same again
				{Redo, 2, 5, 1, true}, {Redo, 3, 5, 2, true}, {Redo, 4, 5, 3, true}, {Redo, 5, 5, 4, true},
				{Redo, 6, 5, 5, true}, // the redo snapshot: the state of the first undo
				{Change, 7, 5, 5, true}, {Frames, 7, 5, 5, true},
				{Redo, 6, 5, 5, true}, // the same state again, whatever ran since
				{Undo, 5, 5, 4, true}, {Undo, 4, 5, 3, true},
				{Stroke, 5, 4, 4, false}, // the two undone snapshots are gone
				{Redo, 5, 4, 4, false},
			}},
		{"limit 0", 0,
			{
				{Stroke, 1, 1, 1, false}, {Stroke, 2, 1, 1, false}, {Stroke, 3, 1, 1, false},
				{Undo, 2, 1, 0, true}, {Undo, 2, 1, 0, true}, {Redo, 3, 1, 1, true},
			}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new controller for each case starts with an empty history and reads the limit from
		// these preferences; the assertion below stops the test if the limit did not arrive.
		MakeController("{\"Simulation\":{\"UndoHistoryLimit\":" + std::to_string(c.limit) + "}}");
		ASSERT_EQ(Model().UndoLimit(), unsigned(c.limit));
		Sim().Clear();
		Model().SetPauseState(false);
		// Matches the empty field, so that authorship and particle count agree from the first
		// snapshot on.
		client->SetAuthorship(Record(0));
		// Counts creations and is never lowered by an undo, so each particle gets a column of its
		// own. The last stroke of the first case is the eighth creation and lands at x = 10 + 5 *
		// 7 = 45, although only 4 particles are present then.
		int made = 0;
		for (std::size_t i = 0; i < c.steps.size(); ++i)
		{
			const Step &step = c.steps[i];
			SCOPED_TRACE(i);
			switch (step.kind)
			{
			case Stroke:
			case Change:
				// Change makes the same edit without a snapshot, which lets a later redo show that
				// it restores a stored state and not the field as it was last seen. For a stroke
				// the snapshot must come before the particle, or an undo would bring the particle
				// back.
				if (step.kind == Stroke)
					controller->PushUndoSnapshot();
				Sim().CreateParticle(-1, 10 + 5 * made, 100, PT_DMND, -1);
				client->SetAuthorship(Record(CountOf(PT_DMND)));
				++made;
				break;
			case Undo:
				controller->UndoStep();
				break;
			case Redo:
				controller->RedoStep();
				break;
			case Frames:
				for (int f = 0; f < 3; ++f)
					controller->AdvanceFrame();
				break;
			}
			EXPECT_EQ(CountOf(PT_DMND), step.particles);
			// Authorship has to travel with the field through undo and redo; a snapshot of the
			// particles alone would fail here.
			EXPECT_EQ(client->Authorship(), Record(step.particles));
			EXPECT_EQ(Model().HistorySize(), step.history);
			EXPECT_EQ(Model().HistoryPosition(), step.position);
			EXPECT_EQ(Model().RedoSnapshot() != nullptr, step.redoHeld);
		}
	}
}

TEST_F(GameControllerSavesTest, UndoWithoutHistoryDoesNothing)
{
	Sim().CreateParticle(-1, 50, 50, PT_DMND, -1);
	controller->UndoStep();
	controller->RedoStep();
	EXPECT_EQ(CountOf(PT_DMND), 1);
	// The undo had nothing to go back to, so it must not leave a redo snapshot behind either.
	EXPECT_EQ(Model().RedoSnapshot(), nullptr);
}

// The expected result is true exactly when flag and preference are equal: a true flag follows the
// preference, a false one reverses it. With the preference off and the flag false, pressure is
// carried.
TEST_F(GameControllerSavesTest, ThePressureFlagFollowsOrInvertsThePreference)
{
	enum Op { Copy, Cut, Stamp, Paste };
	struct Case
	{
		Op op;
		bool preference, flag, carried;
	} cases[] = {
		{Copy, true, true, true}, {Copy, true, false, false}, {Copy, false, true, false}, {Copy, false, false, true},
		{Cut, true, true, true}, {Cut, false, false, true}, {Cut, false, true, false},
		{Stamp, true, true, true}, {Stamp, true, false, false}, {Stamp, false, false, true},
		{Paste, true, true, true}, {Paste, true, false, false}, {Paste, false, true, false},
		{Paste, false, false, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.op << c.preference << c.flag);
		// Pasting is governed by the preference for loading pressure, the three ways of taking a
		// region by the one for including it.
		client->StorePref(c.op == Paste ? "Simulation.LoadPressure" : "Simulation.IncludePressure", c.preference);
		Sim().Clear();
		// A cell is 4 pixels wide, so the region starting at pixel 32 starts at cell 8, and cell
		// 10 of the field becomes cell 2 of the piece. That is where the stamp and paste cases
		// look for it.
		Sim().airGrid->pressure[10][10] = 20.0f;
		Sim().CreateParticle(-1, 42, 42, PT_DMND, -1);
		const ui::XY a(32, 32), b(55, 55);
		bool carried = false;
		switch (c.op)
		{
		case Copy:
			controller->CopyRegionToClipboard(a, b, c.flag);
			carried = Model().Clipboard()->airMapsPresent;
			break;
		case Cut:
			controller->CutRegion(a, b, c.flag);
			carried = Model().Clipboard()->airMapsPresent;
			break;
		case Stamp:
		{
			const ByteString id = controller->SaveRegionAsStamp(a, b, c.flag);
			ASSERT_FALSE(id.empty());
			// The loaded stamp belongs to the test, which frees it through the pointer. Asking for
			// more than 10 of the original 20 checks that the pressure arrived without demanding
			// the exact value.
			std::unique_ptr<SaveFile> stamp(client->LoadStamp(id));
			carried = stamp->Content()->airMapsPresent && stamp->Content()->pressMap[2][2] > 10.0f;
			break;
		}
		case Paste:
		{
			// The piece is always saved with its pressure and the field is then cleared, so
			// pressure found afterwards can only come from the paste, and only the flag and the
			// preference decide it.
			std::unique_ptr<GameSave> piece = Sim().SaveArea(a.x, a.y, b.x, b.y, true);
			Sim().Clear();
			Model().SetPlaceSave(piece.get());
			controller->PasteAt(ui::XY(0, 0), c.flag);
			carried = Sim().airGrid->pressure[2][2] > 10.0f;
			break;
		}
		}
		EXPECT_EQ(carried, c.carried);
	}
}

TEST_F(GameControllerSavesTest, ACopyCarriesTheClipboardAuthorshipAndThePauseState)
{
	UserSession user;
	user.userId = 9;
	user.username = "maker";
	client->SetCurrentUser(user);
	Model().SetPauseState(true);
	Sim().CreateParticle(-1, 20, 20, PT_DMND, -1);
	// The copy is dated from the clock while it is made, so the date is held between two readings
	// instead of compared with one; a second may pass in between.
	const Json::Value::Int64 before = std::time(nullptr);
	controller->CopyRegionToClipboard(ui::XY(10, 10), ui::XY(30, 30), true);
	const Json::Value::Int64 after = std::time(nullptr);
	const GameSave &copy = *Model().Clipboard();
	EXPECT_TRUE(copy.paused);
	EXPECT_EQ(copy.authors["type"].asString(), "clipboard");
	EXPECT_EQ(copy.authors["username"].asString(), "maker");
	EXPECT_FALSE(copy.authors.isMember("title"));
	EXPECT_GE(copy.authors["date"].asInt64(), before);
	EXPECT_LE(copy.authors["date"].asInt64(), after);
	EXPECT_EQ(TypeAt(20, 20), PT_DMND) << "a copy leaves the field as it was";
}

TEST_F(GameControllerSavesTest, CutClearsWhatItCopiedWithTheCornersInAnyOrder)
{
	// All four pairs name the rectangle from (40, 40) to (80, 70). Two particles lie in it, one of
	// them exactly on a corner, and the third at x = 120 lies outside.
	const struct
	{
		ui::XY first, second;
	} cases[] = {
		{{40, 40}, {80, 70}},
		{{80, 70}, {40, 40}},
		{{80, 40}, {40, 70}},
		{{40, 70}, {80, 40}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.first.x << "," << c.first.y);
		Sim().Clear();
		Sim().CreateParticle(-1, 60, 55, PT_DMND, -1);
		Sim().CreateParticle(-1, 40, 40, PT_DMND, -1);
		Sim().CreateParticle(-1, 120, 55, PT_DMND, -1);
		controller->CutRegion(c.first, c.second, true);
		EXPECT_EQ(TypeAt(60, 55), 0);
		EXPECT_EQ(TypeAt(40, 40), 0) << "the corner belongs to the rectangle";
		EXPECT_EQ(TypeAt(120, 55), PT_DMND);
		int copied = 0;
		// The clipboard must hold the two particles that were cut and not the one left on the
		// field.
		for (int k = 0; k < Model().Clipboard()->particleCount; ++k)
			copied += Model().Clipboard()->particles[k].type == PT_DMND;
		EXPECT_EQ(copied, 2);
	}
}

TEST_F(GameControllerSavesTest, PastingAPausedPiecePausesAndARunningOneNeverResumes)
{
	// The world ends up paused if either the piece or the world was paused before; a running piece
	// leaves a paused world paused.
	const struct
	{
		bool piecePaused, worldPaused, after;
	} cases[] = {
		{true, false, true},
		{false, true, true},
		{false, false, false},
		{true, true, true},
	};
	for (const auto &c : cases)
	{
		std::unique_ptr<GameSave> piece = SaveWithDiamondAt(2, 2);
		piece->paused = c.piecePaused;
		Model().SetPauseState(c.worldPaused);
		Model().SetPlaceSave(piece.get());
		// Read anew for each case because the pastes pile up in one history. The size grows by one
		// only while the history is below its limit, which matters if many cases are added.
		const std::size_t history = Model().HistorySize();
		controller->PasteAt(ui::XY(100, 100), true);
		EXPECT_EQ(Model().IsPaused(), c.after) << c.piecePaused << c.worldPaused;
		EXPECT_EQ(Model().HistorySize(), history + 1) << "a paste is one undo step";
	}
	Model().SetPlaceSave(nullptr);
	const std::size_t history = Model().HistorySize();
	controller->PasteAt(ui::XY(100, 100), true);
	EXPECT_EQ(Model().HistorySize(), history) << "nothing to place, no snapshot";
}

TEST_F(GameControllerSavesTest, APastedPieceBringsItsAuthorshipIn)
{
	std::unique_ptr<GameSave> piece = SaveWithDiamondAt(2, 2);
	piece->authors["type"] = "save";
	piece->authors["id"] = 1234;
	piece->authors["username"] = "elsewhere";
	// Emptied first, so the id found after the paste can only have come from the piece.
	client->ClearAuthorship();
	Model().SetPlaceSave(piece.get());
	controller->PasteAt(ui::XY(100, 100), true);
	EXPECT_EQ(client->Authorship()["id"].asInt(), 1234);
}

TEST_F(GameControllerSavesTest, MovedTurnedAndFlippedPiecesLandWhereTheyWereMoved)
{
	// A piece of 2 by 1 cells: DMND at its left end only.
	auto scratch = std::make_unique<Simulation>();
	scratch->CreateParticle(-1, 0, 0, PT_DMND, -1);
	// The corners are inclusive: 0 to 7 by 0 to 3 is 8 by 4 pixels, which is 2 by 1 cells.
	std::unique_ptr<GameSave> piece = scratch->SaveArea(0, 0, 7, 3, true);
	// Landing points are the paste point plus the particle's place in the changed piece. The flip
	// sends x to 7 - x, so 0 becomes 7 and lands at 107. The turn maps (x, y) to (y, 7 - x), so
	// (0, 0) becomes (0, 7) and lands at (100, 107).
	const struct
	{
		const char *what;
		std::vector<Mat2> transforms;
		ui::XY moves;
		ui::XY landed;
	} cases[] = {
		{"as it is", {}, {0, 0}, {100, 100}},
		{"moved", {}, {4, 8}, {104, 108}},
		{"flipped left to right", {Mat2{-1, 0, 0, 1}}, {0, 0}, {107, 100}},
		{"turned", {Mat2{0, 1, -1, 0}}, {0, 0}, {100, 107}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Sim().Clear();
		// Loads the unchanged piece again, so the transforms and moves of one case do not carry
		// over to the next.
		controller->LoadStamp(piece.get());
		for (const Mat2 &m : c.transforms)
			controller->TransformSave(m);
		if (c.moves.x || c.moves.y)
			controller->TranslateSave(c.moves);
		controller->PasteAt(ui::XY(100, 100), true);
		// Must be fatal: with no DMND on the field the loop below would check nothing and the case
		// would pass.
		ASSERT_EQ(CountOf(PT_DMND), 1);
		for (int i = 0; i <= Sim().highestIndex; ++i)
			if (Sim().parts[i].type == PT_DMND)
			{
				EXPECT_EQ(ui::XY(int(Sim().parts[i].x), int(Sim().parts[i].y)), c.landed);
			}
	}
}

TEST_F(GameControllerSavesTest, StampsAreStoredAndTheNewestIsPlacedWithL)
{
	// False means there was no stamp to deal with. A stamp that exists but cannot be read still
	// gives true, as the next test shows.
	EXPECT_FALSE(controller->LoadNewestStamp()) << "no stamp yet: K's browser instead";
	Sim().CreateParticle(-1, 20, 20, PT_DMND, -1);
	const ByteString id = controller->SaveRegionAsStamp(ui::XY(10, 10), ui::XY(30, 30), true);
	ASSERT_FALSE(id.empty());
	EXPECT_EQ(client->StampIdRange(0, 1), std::vector<ByteString>{ id });
	EXPECT_TRUE(controller->LoadNewestStamp());
	ASSERT_NE(Model().PlaceSave(), nullptr);
	// The piece to place is already decoded when the controller hands it to the model.
	EXPECT_FALSE(Model().PlaceSave()->NeedsDecode());
	EXPECT_EQ(ShownError(), (std::pair<std::string, std::string>()));
}

TEST_F(GameControllerSavesTest, StampErrorsSayWhatWentWrong)
{
	// The folder is a file: no stamp can be written.
	std::ofstream("stamps") << "in the way";
	EXPECT_EQ(controller->SaveRegionAsStamp(ui::XY(10, 10), ui::XY(30, 30), true), "");
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Could not create stamp"), std::string("Error serializing save file")));
	DismissErrors();
	// The blocking file has to go before a stamp can be stored for the second half.
	std::remove("stamps");

	// The newest stamp does not read: L says so with the reader's words and places nothing.
	const ByteString id = controller->SaveRegionAsStamp(ui::XY(10, 10), ui::XY(30, 30), true);
	ASSERT_FALSE(id.empty());
	// Overwrites the stored stamp in place, so its id is still listed as the newest while its
	// content is unreadable.
	std::ofstream("stamps/" + std::string(id.c_str()) + ".stm", std::ios::binary | std::ios::trunc) << "not a save";
	EXPECT_TRUE(controller->LoadNewestStamp());
	const auto shown = ShownError();
	EXPECT_EQ(shown.first, "Error loading stamp");
	// The wording comes from the save reader and is not fixed here; it only has to say something.
	EXPECT_FALSE(shown.second.empty());
	EXPECT_EQ(Model().PlaceSave(), nullptr);
}

TEST_F(GameControllerSavesTest, ReloadAndClearTakeASnapshotAndReloadWithNothingDoesNothing)
{
	controller->ReloadSimulation();
	EXPECT_EQ(Model().HistorySize(), 0u);

	std::unique_ptr<GameSave> save = SaveWithDiamondAt(40, 30);
	SaveFile file("Saves/mine.vls");
	// The released save passes to the file object, so the test must not delete it.
	file.SetContent(save.release());
	controller->UseSaveFile(&file);
	ASSERT_EQ(TypeAt(40, 30), PT_DMND);
	Sim().CreateParticle(-1, 90, 90, PT_DMND, -1);
	controller->ReloadSimulation();
	EXPECT_EQ(TypeAt(90, 90), 0);
	EXPECT_EQ(TypeAt(40, 30), PT_DMND);
	// Exactly one snapshot, taken by the reload: opening the file through UseSaveFile added none.
	EXPECT_EQ(Model().HistorySize(), 1u);

	controller->ClearSimulation();
	EXPECT_EQ(CountOf(PT_DMND), 0);
	// Clearing also lets go of the open file, so a later save no longer has a file to write over.
	EXPECT_EQ(Model().CurrentSaveFile(), nullptr);
	EXPECT_EQ(Model().HistorySize(), 2u);
	controller->UndoStep();
	EXPECT_EQ(TypeAt(40, 30), PT_DMND) << "a clear undoes";
}

// Adds a save file that really exists on disk and is open in the controller, which the tests of
// the save button need.
class SavingOverTheOpenFile : public GameControllerSavesTest
{
protected:
	// A member, because the controller is given a plain pointer to it and the tests go on using
	// the controller after OpenOurFile returns.
	std::unique_ptr<SaveFile> file;

	void OpenOurFile()
	{
		ASSERT_EQ(Client::CreateFolder("Saves"), 0);
		std::unique_ptr<GameSave> save = SaveWithDiamondAt(40, 30);
		ASSERT_EQ(Client::WriteBytesToFile(save->EncodeToVector(), "Saves/mine.vls"), 0);
		file = std::make_unique<SaveFile>("Saves/mine.vls");
		// The content is read back from disk, so what is open has been through encoding and
		// decoding like a file the user picked.
		file->SetContent(new GameSave(Client::ReadFileBytes("Saves/mine.vls")));
		controller->UseSaveFile(file.get());
	}
};

TEST_F(SavingOverTheOpenFile, TheButtonWritesTheFileItCameFrom)
{
	OpenOurFile();
	Sim().CreateParticle(-1, 90, 90, PT_DMND, -1);
	controller->OpenLocalSaveWindow(true);
	EXPECT_EQ(Model().InfoTip(), String("Saved Successfully"));
	// Reads the file afresh and loads it into a second simulation, so the check rests on the bytes
	// written and not on what the model remembers.
	GameSave written(Client::ReadFileBytes("Saves/mine.vls"));
	auto check = std::make_unique<Simulation>();
	ASSERT_EQ(check->LoadFromSave(&written, true), 0);
	// The map is indexed by row first: pmap[30][40] is the particle made at x = 40, y = 30.
	EXPECT_EQ(TYP(check->pmap[90][90]), PT_DMND);
	EXPECT_EQ(TYP(check->pmap[30][40]), PT_DMND);
	EXPECT_EQ(written.authors["type"].asString(), "localsave");
	EXPECT_EQ(written.authors["title"].asString(), "Saves/mine.vls");
	EXPECT_EQ(Model().CurrentSaveFile()->FileName(), ByteString("Saves/mine.vls"));
}

TEST_F(SavingOverTheOpenFile, AFailedWriteKeepsTheOldFile)
{
	OpenOurFile();
	// The whole old file, kept for a byte by byte comparison after the failed write.
	const std::vector<char> before = Client::ReadFileBytes("Saves/mine.vls");
	// Particles of scattered heat, so the save cannot squeeze under the file size limit.
	std::mt19937 noise(5);
	// The fixed seed makes the same field on each run. Random temperatures, from 0 to just under
	// 3000, compress badly and keep the save large.
	for (int i = 0; i < 3000; ++i)
	{
		const int index = Sim().CreateParticle(-1, int(noise() % XRES), int(noise() % YRES), PT_DMND, -1);
		// Creation can fail, for instance on a spot already taken, and a negative index must not
		// be used on parts.
		if (index >= 0)
			Sim().parts[index].temp = float(noise() % 9000) / 3.0f;
	}
	WithSmallFileLimit([&] { controller->OpenLocalSaveWindow(true); });
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Error"), std::string("Unable to write save file.")));
	EXPECT_EQ(Client::ReadFileBytes("Saves/mine.vls"), before);
}

TEST_F(SavingOverTheOpenFile, WithNoSaveDialogsInstalledTheSaveButtonsLogThatAndWriteNothing)
{
	// Asking to write over the open file while none is open falls back to the dialog.
	controller->OpenLocalSaveWindow(true);
	EXPECT_TRUE(Logged("No save-to-computer dialog is installed")) << "no open file";
	OpenOurFile();
	Model().AddLogLine(String("-"), false);
	controller->OpenLocalSaveWindow(false);
	EXPECT_TRUE(Logged("No save-to-computer dialog is installed"));
	// The request for a dialog must not have begun a write next to the open file.
	EXPECT_FALSE(Client::PathExists("Saves/mine.vls.tmp"));
	// Uploading checks for a signed-in user first; only after the sign-in below does the request
	// get as far as the missing dialog.
	controller->OpenSaveWindow();
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Error"), std::string("You need to login to upload saves.")));
	DismissErrors();
	UserSession user;
	user.userId = 3;
	user.username = "someone";
	client->SetCurrentUser(user);
	controller->SaveAsCurrent();
	EXPECT_TRUE(Logged("No upload dialog is installed"));
}

TEST_F(GameControllerSavesTest, WhatTheScreensHandBackIsActedOn)
{
	// A chosen save loads behind one undo step.
	Sim().CreateParticle(-1, 90, 90, PT_DMND, -1);
	OnlineSave chosen(55, 0, 0, 0, 0, "author", String("A save"));
	chosen.SetContent(SaveWithDiamondAt(40, 30).release());
	EXPECT_TRUE(controller->OpenChosenSave(&chosen));
	EXPECT_EQ(TypeAt(40, 30), PT_DMND);
	EXPECT_EQ(TypeAt(90, 90), 0);
	// One undo brings back the field from before the load, which shows that the snapshot was taken
	// first.
	controller->UndoStep();
	EXPECT_EQ(TypeAt(90, 90), PT_DMND);
	EXPECT_FALSE(controller->OpenChosenSave(nullptr));

	// A preview closed without Open changes nothing.
	const std::size_t history = Model().HistorySize();
	// The same save is handed over, but false says it was not opened, so neither field nor history
	// may change.
	controller->PreviewFinished(false, &chosen);
	EXPECT_EQ(Model().HistorySize(), history);
	EXPECT_EQ(TypeAt(90, 90), PT_DMND);

	// A chosen file undoes in one step.
	auto file = std::make_unique<SaveFile>("Saves/other.vls");
	file->SetContent(SaveWithDiamondAt(10, 10).release());
	// Ownership moves to the controller here; file is empty afterwards.
	controller->LocalFileChosen(std::move(file));
	EXPECT_EQ(TypeAt(10, 10), PT_DMND);
	controller->UndoStep();
	EXPECT_EQ(TypeAt(10, 10), 0);
	EXPECT_EQ(TypeAt(90, 90), PT_DMND);

	// A colour sets the decoration colour and the active preset.
	Model().SetActiveColourPreset(2);
	controller->ColourChosen(ui::Colour(1, 2, 3, 255));
	EXPECT_EQ(Model().DecorationColour(), ui::Colour(1, 2, 3, 255));
	EXPECT_EQ(Model().ColourPresets()[2], ui::Colour(1, 2, 3, 255));

	// Options done writes the preferences file at once.
	client->StorePref("Marker", 7);
	controller->OptionsFinished();
	Json::Value written;
	// Read straight from disk, because asking the client would give 7 even if nothing had been
	// written.
	std::ifstream("velmo.pref") >> written;
	EXPECT_EQ(written["Marker"].asInt(), 7);
}

TEST_F(GameControllerSavesTest, AChosenStampShowsItsErrorStillPlacesAndMayMoveToTheFront)
{
	const ByteString older = controller->SaveRegionAsStamp(ui::XY(0, 0), ui::XY(20, 20), true);
	const ByteString newer = controller->SaveRegionAsStamp(ui::XY(0, 0), ui::XY(40, 40), true);
	// Ids are listed newest first; this order is the starting point for the move below.
	ASSERT_EQ(client->StampIdRange(0, 2), (std::vector<ByteString>{ newer, older }));
	std::unique_ptr<SaveFile> stamp(client->LoadStamp(older));
	// The second argument asks for the stamp to move to the front, which swaps the two ids.
	controller->StampChosen(stamp.get(), true);
	EXPECT_EQ(client->StampIdRange(0, 2), (std::vector<ByteString>{ older, newer }));
	EXPECT_NE(Model().PlaceSave(), nullptr);

	// A stamp can carry an error text and still have content; the controller then shows the text
	// and does not refuse the stamp.
	stamp->SetErrorText(String("Half a stamp"));
	controller->StampChosen(stamp.get(), true);
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Error loading stamp"), std::string("Half a stamp")));
	EXPECT_NE(Model().PlaceSave(), nullptr) << "still placed";
}

TEST_F(GameControllerSavesTest, TheOpenersKeepTheirOwnChecks)
{
	// Nothing is open and nobody is signed in, so each opener meets its own condition: an error
	// for tags, the sign-in screen for the profile, and no request at all for the preview.
	controller->OpenTags();
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Error"), std::string("No save open")));
	DismissErrors();
	controller->OpenProfile();
	EXPECT_TRUE(Logged("No sign-in screen is installed")) << "signed out goes the sign-in way";
	controller->OpenSavePreview();
	EXPECT_FALSE(Logged("No save preview is installed")) << "only with an online save";
}
}
