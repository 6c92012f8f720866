// Paints the widgets of the save browsers, the task window and the small controls into
// one picture, toolkit_look.png in the build folder, for a person to look at; the real
// PNG reader confirms that the file is a whole picture of the surface.
#include "TaskTestSupport.h"
#include "UiTestHelpers.h"

#include "core/ImageEncoders.h"
#include "core/PixelImage.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "ui/AvatarButton.h"
#include "ui/ProgressBar.h"
#include "ui/RichLabel.h"
#include "ui/SaveButton.h"
#include "ui/Slider.h"
#include "ui/Spinner.h"
#include "ui/TaskWindow.h"

#include <cstdio>
#include <fstream>

namespace
{
// Red grows from left to right and green from top to bottom over a fixed blue, so a mirrored or
// turned picture shows at a glance. With 153 columns the last one gets 152 * 255 / 153 = 253 of
// red.
PixelImage Pattern(int width, int height)
{
	PixelImage picture(width, height);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			picture.Buffer[y * width + x] = Pixel32((x * 255 / width) << 16 | (y * 255 / height) << 8 | 0x60);
	return picture;
}

class ToolkitLook : public uitest::EngineTest
{
};

// Passes when the file decodes at the right size; how the widgets look is not asserted. The small
// widgets are not added to the window: they stand at (0, 0), and the point given to Paint places
// them.
TEST_F(ToolkitLook, EveryWidgetPaintedIntoOnePicture)
{
	auto *base = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
	Show(base);
	canvas.Blank();

	auto *popular = new OnlineSave(1201, 0, 0, 57, 12, "alice", "Volcano island");
	popular->SetPublished(true);
	auto *secret = new OnlineSave(1202, 0, 0, 3, 9, "bob", "A private save with a long name");
	ui::SaveButton online(ui::XY(0, 0), ui::XY(155, 121), popular);
	ui::SaveButton privateSelected(ui::XY(0, 0), ui::XY(155, 121), secret);
	auto *file = new SaveFile("Saves/Castle.vlsav");
	file->ChangeDisplayName("Castle");
	file->SetContent(new GameSave(4, 4));
	ui::SaveButton fileTile(ui::XY(0, 0), ui::XY(155, 121), file);
	// Gets a name but no content and is left out of the thumbnails below, so its tile is painted
	// without either.
	auto *broken = new SaveFile("Saves/Broken.vlsav");
	broken->ChangeDisplayName("Broken");
	ui::SaveButton brokenTile(ui::XY(0, 0), ui::XY(155, 121), broken);
	for (ui::SaveButton *tile : { &online, &privateSelected, &fileTile })
		tile->ReceiveThumbnail(new PixelImage(Pattern(153, 96)));
	online.ShowVotes = privateSelected.ShowVotes = true;
	privateSelected.Selectable = privateSelected.Selected = privateSelected.Hovered = true;
	privateSelected.OverHistory = true;
	// Four tiles of 155 pixels stand side by side at 5, 160, 315 and 470, ending at 625 on a
	// surface 629 wide.
	online.Paint(ui::XY(5, 5));
	privateSelected.Paint(ui::XY(160, 5));
	fileTile.Paint(ui::XY(315, 5));
	brokenTile.Paint(ui::XY(470, 5));

	ui::AvatarButton avatar(ui::XY(0, 0), ui::XY(40, 40), "alice");
	avatar.SetAvatar(new PixelImage(Pattern(40, 40)));
	avatar.Paint(ui::XY(5, 140));

	ui::Slider slider(ui::XY(0, 0), ui::XY(150, 16), 10);
	slider.ChangeValue(6);
	slider.Paint(ui::XY(60, 140));
	ui::Slider colours(ui::XY(0, 0), ui::XY(150, 20), 255);
	colours.SetColour(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
	colours.ChangeValue(64);
	colours.Paint(ui::XY(60, 160));

	ui::Spinner spinner(ui::XY(0, 0), ui::XY(20, 20));
	for (int i = 0; i < 9; ++i)
		spinner.Step(1);
	spinner.Paint(ui::XY(225, 150));

	ui::ProgressBar loading(ui::XY(0, 0), ui::XY(150, 16), 40, "Loading");
	loading.Paint(ui::XY(270, 140));
	ui::ProgressBar busy(ui::XY(0, 0), ui::XY(150, 16), -1, "Busy");
	busy.SweepPosition = 90;
	busy.Paint(ui::XY(270, 162));
	ui::ProgressBar nearlyDone(ui::XY(0, 0), ui::XY(150, 16), 75, "Nearly done");
	nearlyDone.Paint(ui::XY(430, 140));

	ui::RichLabel link(ui::XY(0, 0), ui::XY(300, 16), "Visit {a:https://velmora.invalid/|our page} now");
	link.Paint(ui::XY(5, 200));
	// The markup breaks off before its text and closing brace, which shows how a label treats a
	// malformed link.
	ui::RichLabel bad(ui::XY(0, 0), ui::XY(300, 16), "Visit {a:https://velmora.invalid/");
	bad.Paint(ui::XY(5, 220));

	auto *task = new tasktest::ScriptedTask([](tasktest::ScriptedTask &self) {
		self.PostStatus("Uploading the save");
		self.PostProgress(60);
		self.Pause();
		return true;
	});
	auto *window = new TaskWindow("Publishing", task, true);
	// Both posts have been made once the worker pauses, so a single frame brings the status and
	// the 60 to the window.
	task->AwaitPause();
	engine.StepFrame();
	// Moved from the centre to a free corner: 240 by 60 from (380, 340) ends at (620, 400).
	window->Position = ui::XY(380, 340);
	window->DispatchDraw();
	task->Resume();
	// Still up: it deletes its task, which waits for the resumed worker.
	if (engine.CurrentWindow == window)
		engine.PopWindow();
	delete window;

	const std::string path = std::string(VELMORA_BINARY_DIR) + "/toolkit_look.png";
	const std::vector<char> png = EncodePng(canvas.CaptureImage());
	// The temporary stream is destroyed at the end of the statement, which flushes and closes the
	// file before the reader opens it.
	std::ofstream(path, std::ios::binary).write(png.data(), std::streamsize(png.size()));
	// Opening an image with this library reads little more than its header; load() decodes the
	// pixels, so a damaged file raises an error and gives a non-zero exit status.
	const std::string check = "/usr/bin/python3 -c \"from PIL import Image; i = Image.open('" + path +
	                          "'); i.load(); print(i.size)\"";
	FILE *reader = popen(check.c_str(), "r");
	ASSERT_TRUE(reader);
	char line[64] = {};
	ASSERT_TRUE(std::fgets(line, sizeof line, reader));
	EXPECT_EQ(pclose(reader), 0);
	EXPECT_EQ(std::string(line), "(629, 424)\n");
}
}
