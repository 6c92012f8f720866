// The colour picker opened by the real game controller for its decoration colour: the
// opening colour in the boxes, the hex label and the markers; presses, drags and releases
// in the field and the strip; typed values; Done, Enter, Escape and a press outside;
// Tab's cycle; and alpha 0 letting the screen behind show through.
#include "screens/GameScreensTestKit.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "ui/KeyCodes.h"
#include "ui/Textbox.h"

using namespace ui::keys;

namespace
{
class ColourPickerTest : public GameScreensTest
{
protected:
	void TearDown() override
	{
		DeleteActivitiesLeftOpen();
		GameScreensTest::TearDown();
	}

	ColourPickerActivity *Open(ui::Colour colour)
	{
		Model().SetDecorationColour(colour);
		controller->OpenColourPicker();
		auto *picker = dynamic_cast<ColourPickerActivity *>(engine.CurrentWindow);
		engine.StepFrame();
		return picker;
	}

	static std::vector<std::string> Shown(ColourPickerActivity &picker)
	{
		std::vector<std::string> shown;
		for (ui::Label *label : std::initializer_list<ui::Label *>{ picker.RedBox(), picker.GreenBox(), picker.BlueBox(),
				 picker.AlphaBox(), picker.HexLabel() })
			shown.push_back(label->CurrentText().EncodeUtf8());
		return shown;
	}

	// A point of the field (lx, ly from its corner) on the screen.
	ui::XY Field(ColourPickerActivity &picker, int lx, int ly) { return picker.Position + ui::XY(5 + lx, 5 + ly); }

	Pixel32 PixelAt(ui::XY at) { return canvas.Buffer[at.y * WINDOWW + at.x] & 0xFFFFFF; }
	// The canvas blends with alpha 0 all but exactly to what lay there.
	static bool Behind(Pixel32 p)
	{
		const Pixel32 was = 0x336699;
		for (int shift : { 0, 8, 16 })
			if (std::abs(int((p >> shift) & 0xFF) - int((was >> shift) & 0xFF)) > 3)
				return false;
		return true;
	}
	static bool Grey(Pixel32 p) { return (p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF); }

	void Paint(ColourPickerActivity &picker)
	{
		std::fill(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH, Pixel32(0xFF336699));
		picker.DispatchDraw();
	}

	void TypeInto(ui::Textbox *box, const String &text, int backspaces = 0)
	{
		box->FocusAndSelectAll();
		for (int i = 0; i < backspaces; ++i)
			engine.KeyPressed(KeyBackspace, 0, false, false, false, false);
		if (!text.empty())
			engine.TextTyped(text);
	}
};

TEST_F(ColourPickerTest, OpensOnTheDecorationColourInBoxesHexAndMarkers)
{
	ColourPickerActivity *picker = Open(ui::Colour(255, 0, 0, 255));
	ASSERT_NE(picker, nullptr);
	EXPECT_EQ(Shown(*picker), (std::vector<std::string>{ "255", "0", "0", "255", "FFFF0000" }));
	EXPECT_EQ(picker->Hue(), 0);
	EXPECT_EQ(picker->Saturation(), 255);
	EXPECT_EQ(picker->Value(), 255);
	EXPECT_EQ(picker->Size, ui::XY(266, 175));
	Paint(*picker);
	const ui::XY corner = picker->Position;
	// The cross on the field's left column and top row, its centre left free.
	EXPECT_FALSE(Grey(PixelAt(Field(*picker, 0, 0))));
	for (int d = 1; d <= 5; ++d)
	{
		EXPECT_TRUE(Grey(PixelAt(Field(*picker, 0, d)))) << d;
		EXPECT_TRUE(Grey(PixelAt(Field(*picker, d, 0)))) << d;
	}
	// The value marker capped at 254: two lines at x + 259 and x + 260.
	EXPECT_FALSE(Grey(PixelAt(corner + ui::XY(258, 140))));
	EXPECT_TRUE(Grey(PixelAt(corner + ui::XY(259, 140))));
	EXPECT_TRUE(Grey(PixelAt(corner + ui::XY(260, 140))));
	picker->Finish();

	picker = Open(ui::Colour(128, 128, 128, 200));
	EXPECT_EQ(Shown(*picker), (std::vector<std::string>{ "128", "128", "128", "200", "C8808080" }));
	EXPECT_EQ(picker->Hue(), 0);
	EXPECT_EQ(picker->Saturation(), 0);
	EXPECT_EQ(picker->Value(), 128);
}

TEST_F(ColourPickerTest, PressesAndDragsSetTheColourWithinItsRangesAndAReleaseMovesOnlyTheMarkers)
{
	ColourPickerActivity *picker = Open(ui::Colour(0, 0, 255, 255));
	struct Step
	{
		const char *name;
		char what; // d: press, m: move, u: release
		int lx, ly;
		int hue, saturation, value;
	};
	const Step steps[] = {
		{ "press at the right column", 'd', 255, 0, 359, 255, 255 },
		{ "drag past the right and the top", 'm', 400, -50, 359, 255, 255 },
		{ "drag past the left and the bottom", 'm', -20, 300, 0, 0, 255 },
		{ "drag inside", 'm', 100, 20, 140, 215, 255 },
		{ "release elsewhere", 'u', 50, 10, 70, 235, 255 },
		{ "a move after the release", 'm', 200, 100, 70, 235, 255 },
		{ "press on the last row below the field", 'd', 10, 128, 14, 0, 255 },
		{ "release there", 'u', 10, 128, 14, 0, 255 },
		{ "press in the gap above the strip", 'd', 30, 130, 14, 0, 255 },
		{ "release in the gap", 'u', 30, 130, 14, 0, 255 },
		{ "press on the strip", 'd', 100, 135, 14, 0, 100 },
		{ "drag the strip past the left", 'm', -10, 135, 14, 0, 0 },
		{ "drag the strip past the right", 'm', 999, 200, 14, 0, 255 },
		{ "release on the strip", 'u', 40, 137, 14, 0, 40 },
	};
	std::vector<std::string> boxesBefore;
	for (const Step &s : steps)
	{
		SCOPED_TRACE(s.name);
		const ui::XY at = Field(*picker, s.lx, s.ly);
		boxesBefore = Shown(*picker);
		if (s.what == 'd')
			uitest::PressAt(engine, at.x, at.y);
		else if (s.what == 'm')
			engine.MouseMovedTo(at.x, at.y);
		else
			// Without a move to the point first, so that only the release lands there.
			engine.MouseButtonUp(at.x, at.y, 1);
		EXPECT_EQ(picker->Hue(), s.hue);
		EXPECT_EQ(picker->Saturation(), s.saturation);
		EXPECT_EQ(picker->Value(), s.value);
		EXPECT_EQ(engine.CurrentWindow, picker);
	}
	// The last release moved the value to 40; the boxes still show the value of 255 from
	// before it, and Done hands those on.
	EXPECT_EQ(Shown(*picker), (std::vector<std::string>{ "255", "255", "255", "255", "FFFFFFFF" }));
	engine.KeyPressed(KeyReturn, 0, false, false, false, false);
	EXPECT_EQ(Model().DecorationColour(), ui::Colour(255, 255, 255, 255));
}

TEST_F(ColourPickerTest, TypedValuesAreNormalisedAndDoneHandsTheBoxesToTheDecorationColour)
{
	ColourPickerActivity *picker = Open(ui::Colour(10, 20, 30, 40));
	TypeInto(picker->RedBox(), "300");
	EXPECT_EQ(Shown(*picker), (std::vector<std::string>{ "255", "20", "30", "40", "28FF141E" }));
	TypeInto(picker->GreenBox(), String(), 2);
	EXPECT_EQ(Shown(*picker), (std::vector<std::string>{ "255", "0", "30", "40", "28FF001E" }));
	TypeInto(picker->AlphaBox(), "99");
	EXPECT_EQ(picker->Alpha(), 99);
	EXPECT_EQ(picker->Value(), 255);
	EXPECT_EQ(picker->Hue(), 352);
	const ui::XY done = picker->Position + ui::XY(230, 160);
	uitest::PressAt(engine, done.x, done.y);
	uitest::ReleaseAt(engine, done.x, done.y);
	engine.StepFrame();
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(Model().DecorationColour(), ui::Colour(255, 0, 30, 99));
}

TEST_F(ColourPickerTest, EscapeAndAPressOutsideCloseWithoutAnAnswer)
{
	const ui::Colour start(1, 2, 3, 4);
	for (bool escape : { true, false })
	{
		SCOPED_TRACE(escape ? "escape" : "press outside");
		ColourPickerActivity *picker = Open(start);
		TypeInto(picker->RedBox(), "200");
		if (escape)
			engine.KeyPressed(KeyEscape, 0, false, false, false, false);
		else
			uitest::PressAt(engine, picker->Position.x - 20, picker->Position.y - 20);
		engine.StepFrame();
		EXPECT_EQ(engine.CurrentWindow, &View());
		EXPECT_EQ(Model().DecorationColour(), start);
	}
}

TEST_F(ColourPickerTest, TabCyclesTheBoxesSelectingTheirTextAndDoesNotRepeat)
{
	ColourPickerActivity *picker = Open(ui::Colour(1, 2, 3, 4));
	engine.KeyPressed(KeyTab, 0, false, false, false, false);
	EXPECT_EQ(picker->FocusedComponent, nullptr) << "nothing has the focus at first";
	picker->RedBox()->FocusAndSelectAll();
	ui::Textbox *const order[] = { picker->GreenBox(), picker->BlueBox(), picker->AlphaBox(), picker->RedBox() };
	for (ui::Textbox *next : order)
	{
		engine.KeyPressed(KeyTab, 0, false, false, false, false);
		EXPECT_EQ(picker->FocusedComponent, next);
	}
	engine.KeyPressed(KeyTab, 0, true, false, false, false);
	EXPECT_EQ(picker->FocusedComponent, picker->RedBox());
	// The selected text is replaced by what is typed.
	engine.TextTyped("7");
	EXPECT_EQ(picker->RedBox()->CurrentText(), String("7"));
}

TEST_F(ColourPickerTest, AlphaZeroShowsWhatLiesBehindButKeepsTheFrames)
{
	ColourPickerActivity *picker = Open(ui::Colour(255, 0, 0, 0));
	Paint(*picker);
	const ui::XY corner = picker->Position;
	EXPECT_TRUE(Behind(PixelAt(Field(*picker, 100, 60)))) << "the field";
	EXPECT_TRUE(Behind(PixelAt(corner + ui::XY(100, 142)))) << "the strip";
	EXPECT_TRUE(Behind(PixelAt(corner + ui::XY(2, 100)))) << "the background";
	EXPECT_EQ(PixelAt(corner + ui::XY(0, 100)), 0xFFFFFFu) << "the window frame";
	EXPECT_EQ(PixelAt(corner + ui::XY(4, 100)), 0xB4B4B4u) << "the field's frame";
}
}
