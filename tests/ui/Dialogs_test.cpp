/*
 * Checks the layout, painting and answers of the message dialogs: confirm, error, information,
 * text and save id. A dialog puts itself on the engine's stack when it is made, so a test creates
 * one with new and finds it as the current window. An answer closes and deletes it, with its
 * callback, if it has one, called once; a dialog that was not answered has to be taken down with
 * Discard. Layout tests derive most expected sizes from the height of the wrapped label, and
 * answer tests read a log that the callbacks write.
 */
#include "ScriptedFrontend.h"

#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/ConfirmPrompt.h"
#include "ui/CopyTextButton.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/Label.h"
#include "ui/Palette.h"
#include "ui/SaveIDMessage.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int Return = 13, Escape = 27, KeypadEnter = 0x40000058;
const ui::Colour Orange = ui::Palette::Orange, Red = ui::Palette::Red, Blue = ui::Palette::Blue;

// 600 characters: wrapped in a small dialog, they reach the 206 pixels at which a scroll panel
// stops growing.
String LongMessage()
{
	String text;
	for (int i = 0; i < 120; ++i)
		text += String("word ");
	return text;
}

template<class T>
T *ComponentOf(ui::Window *window, unsigned index)
{
	auto *component = dynamic_cast<T *>(window->ComponentAt(index));
	// A function that returns a value cannot use ASSERT_NE, so a wrong type is recorded here and
	// the caller gets null to check for.
	EXPECT_NE(component, nullptr) << "component " << index;
	return component;
}

void ExpectPlace(const ui::Component *c, ui::XY position, ui::XY size, const std::string &what)
{
	// On null this leaves only the helper; the caller runs on and needs its own check before using
	// the pointer.
	ASSERT_NE(c, nullptr) << what;
	EXPECT_EQ(c->Position, position) << what;
	EXPECT_EQ(c->Size, size) << what;
}

void ExpectLabel(const ui::Label *label, const String &text, ui::Colour colour, int horizontal, int vertical,
	const std::string &what)
{
	ASSERT_NE(label, nullptr) << what;
	EXPECT_EQ(label->Text, text) << what;
	EXPECT_EQ(label->TextColour, colour) << what;
	EXPECT_EQ(label->Style.HorizontalAlign, horizontal) << what;
	EXPECT_EQ(label->Style.VerticalAlign, vertical) << what;
}

ui::XY Centred(ui::XY size)
{
	// Integer division: with an odd remainder the dialog sits half a pixel towards the top left.
	return ui::XY((WINDOWW - size.x) / 2, (WINDOWH - size.y) / 2);
}

// The one button of a message: across the bottom, pressed by Enter and by Escape.
void ExpectOnlyButton(ui::Window *dialog, unsigned index, const String &text, const std::string &what)
{
	auto *button = ComponentOf<ui::Button>(dialog, index);
	ExpectPlace(button, {0, dialog->Size.y - 16}, {dialog->Size.x, 16}, what + ": button");
	ASSERT_NE(button, nullptr);
	EXPECT_EQ(button->Text, text) << what;
	EXPECT_EQ(dialog->OkayButton, button) << what;
	EXPECT_EQ(dialog->CancelButton, button) << what;
}

class UiDialogTest : public uitest::FrontendTest
{
protected:
	// Takes a dialog that was not answered off the stack and deletes it.
	void Discard(ui::Window *dialog)
	{
		// Pops whatever is on top, so the dialog must be the current window. Popping comes before
		// the delete so that the engine does not keep a dead pointer.
		engine.PopWindow();
		delete dialog;
	}
};

TEST_F(UiDialogTest, ConfirmPromptShrinksItsPanelToAShortMessage)
{
	struct Case
	{
		bool buttonText;
		bool longMessage;
	};
	for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
	{
		const std::string what = std::string(c.buttonText ? "with" : "without") + " button text, " +
			(c.longMessage ? "long" : "short");
		const String message = c.longMessage ? LongMessage() : String("Short");
		auto *prompt = c.buttonText ? new ConfirmPrompt("Title", message, "Delete", nullptr)
		                            : new ConfirmPrompt("Title", message, nullptr);
		auto *panel = ComponentOf<ui::ScrollPanel>(prompt, 1);
		ASSERT_NE(panel, nullptr);
		auto *text = dynamic_cast<ui::Label *>(panel->ChildAt(0));
		ASSERT_NE(text, nullptr);
		const int labelH = text->Size.y;
		// The panel fits a short label and stops at 206 for a long one. A 15 pixel label gives 19,
		// so the window is 35 + 19 + 12 = 66 high, or 81 with a button text; the long message
		// gives 253 and 268.
		const int panelH = c.longMessage ? 206 : labelH + 4;
		const int h = (c.buttonText ? 50 : 35) + panelH + 12;
		if (!c.longMessage)
			EXPECT_EQ(labelH, 15) << what;
		else
			EXPECT_GE(labelH, 206) << what;

		EXPECT_EQ(engine.CurrentWindow, prompt) << what;
		EXPECT_EQ(prompt->Size, ui::XY(250, h)) << what;
		EXPECT_EQ(prompt->Position, Centred(prompt->Size)) << what;
		ExpectPlace(prompt->ComponentAt(0), {4, 5}, {242, 15}, what + ": title");
		ExpectLabel(ComponentOf<ui::Label>(prompt, 0), "Title", Orange, 0, 1, what);
		ExpectPlace(panel, {4, 24}, {242, panelH}, what + ": panel");
		// For a short message the inside is as high as the panel, so there is nothing to scroll.
		EXPECT_EQ(panel->InnerSize, ui::XY(242, labelH + 4)) << what;
		EXPECT_EQ(text->Position, ui::XY(4, 0)) << what;
		EXPECT_EQ(text->Size.x, 222) << what;
		EXPECT_TRUE(text->Multiline) << what;
		ExpectLabel(text, message, ui::Colour(255, 255, 255), 0, 0, what + ": message");

		auto *cancel = ComponentOf<ui::Button>(prompt, 2), *okay = ComponentOf<ui::Button>(prompt, 3);
		// The buttons overlap by one pixel, at x 174, so their borders fall together, and the
		// second ends at the window's edge: 174 + 76 = 250.
		ExpectPlace(cancel, {0, h - 16}, {175, 16}, what + ": cancel");
		ExpectPlace(okay, {174, h - 16}, {76, 16}, what + ": confirm");
		EXPECT_EQ(cancel->Text, String("Cancel"));
		EXPECT_EQ(okay->Text, c.buttonText ? String("Delete") : String("Continue")) << what;
		EXPECT_EQ(okay->Style.TextNormal, Orange);
		EXPECT_EQ(okay->Style.TextHover, ui::Colour(255, 255, 255)) << "the hover colour keeps its default";
		EXPECT_EQ(prompt->CancelButton, cancel);
		EXPECT_EQ(prompt->OkayButton, okay);
		Discard(prompt);
	}
}

TEST_F(UiDialogTest, ErrorMessageGrowsWithItsMessage)
{
	for (bool longMessage : {false, true})
	{
		auto *error = new ErrorMessage("Oops", longMessage ? LongMessage() : String("Short"), nullptr);
		auto *text = ComponentOf<ui::Label>(error, 1);
		ASSERT_NE(text, nullptr);
		const int labelH = text->Size.y;
		// Everything but the label takes 47, so a label of one line, 15 high, gives a window 62
		// high.
		EXPECT_EQ(error->Size, ui::XY(200, 47 + labelH));
		EXPECT_EQ(error->Position, Centred(error->Size));
		if (longMessage)
		{
			EXPECT_GT(labelH, 206) << "no scroll panel: the window grows";
		}
		ExpectPlace(error->ComponentAt(0), {4, 5}, {192, 16}, "title");
		ExpectLabel(ComponentOf<ui::Label>(error, 0), "Oops", Red, 0, 1, "title");
		EXPECT_EQ(text->Position, ui::XY(4, 24));
		EXPECT_EQ(text->Size.x, 192);
		ExpectOnlyButton(error, 2, "Dismiss", "error");
		Discard(error);
	}
}

// A long path on the line after the first ran past the frame: its break went to a space
// of the line above.
TEST_F(UiDialogTest, ErrorMessageKeepsEveryLineOfALongWordInsideItsFrame)
{
	// It holds no space, so it can only be broken inside the word.
	const String path = "/home/someone/a/folder/with/a/long/name/that/keeps/going/and/going/saves/fifo.svf";
	const String messages[] = { String("Could not open file\n") + path + String(": a FIFO, not a regular file"),
		String("Could not open file:\n") + path, String("A \n") + path };
	for (const String &message : messages)
	{
		auto *error = new ErrorMessage("Error", message, nullptr);
		auto *text = ComponentOf<ui::Label>(error, 1);
		ASSERT_NE(text, nullptr);
		// The label ends 4 pixels inside the frame.
		ASSERT_EQ(text->Position.x + text->Size.x, error->Size.x - 4);
		int lines = 0;
		// WrappedText holds the breaks that wrapping added, so each piece is one line as drawn.
		// None may end to the right of the label's own edge.
		for (const String &line : text->WrappedText.SplitOn(U'\n', true))
		{
			EXPECT_LE(text->Position.x + text->TextPosition.x + Canvas::TextWidth(line), text->Position.x + text->Size.x)
				<< line.EncodeUtf8();
			++lines;
		}
		// The text before the break takes one line and the path at least two.
		EXPECT_GE(lines, 3) << message.EncodeUtf8();
		// Each line takes 12 and the label 3 more, so three lines give 39 and a window 47 + 39 =
		// 86 high.
		EXPECT_EQ(text->Size.y, lines * 12 + 3) << "the window grows for each line";
		Discard(error);
	}
}

TEST_F(UiDialogTest, InformationMessageScrollsOrOpensLarge)
{
	struct Case
	{
		bool large, longMessage;
	};
	for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}})
	{
		const std::string what = std::string(c.large ? "large" : "small") + (c.longMessage ? ", long" : ", short");
		auto *info = new InformationMessage("Note", c.longMessage ? LongMessage() : String("Short"), c.large);
		// The panel is the first component here and the title the second, the reverse of
		// ConfirmPrompt.
		auto *panel = ComponentOf<ui::ScrollPanel>(info, 0);
		ASSERT_NE(panel, nullptr);
		auto *text = dynamic_cast<ui::Label *>(panel->ChildAt(0));
		ASSERT_NE(text, nullptr);
		const int labelH = text->Size.y;
		const int w = c.large ? 400 : 200;
		// A large message has a fixed size, 400 x 250 with a 206 pixel panel, whatever its length.
		// A small one follows its label up to that limit: 47 + 19 = 66 high for one line, 253 for
		// the long text.
		const int panelH = c.large || c.longMessage ? 206 : labelH + 4;
		const int h = c.large ? 250 : 47 + panelH;
		EXPECT_EQ(info->Size, ui::XY(w, h)) << what;
		EXPECT_EQ(info->Position, Centred(info->Size)) << what;
		ExpectPlace(panel, {4, 24}, {w - 8, panelH}, what + ": panel");
		EXPECT_EQ(panel->InnerSize, ui::XY(w - 8, labelH + 4)) << what;
		// The large label leaves 20 pixels of the 392 wide panel free; the small one takes the
		// full 192.
		EXPECT_EQ(text->Size.x, c.large ? 372 : 192) << what;
		ExpectPlace(info->ComponentAt(1), {4, 5}, {w - 8, 16}, what + ": title");
		ExpectLabel(ComponentOf<ui::Label>(info, 1), "Note", Blue, 0, 1, what);
		ExpectOnlyButton(info, 2, "Dismiss", what);
		Discard(info);
	}
}

TEST_F(UiDialogTest, TextPromptPlacesItsFieldBelowTheMessage)
{
	for (bool multiline : {false, true})
	{
		auto *prompt = new TextPrompt("Rename", "New name:", "old", "name", multiline, nullptr);
		auto *text = ComponentOf<ui::Label>(prompt, 1);
		auto *field = ComponentOf<ui::Textbox>(prompt, 2);
		ASSERT_TRUE(text && field);
		const int labelH = text->Size.y;
		// The multiline field is 60 high instead of 16, and the part of the window besides the
		// label grows by 45, from 69 to 114.
		const int w = multiline ? 300 : 200, h = (multiline ? 114 : 69) + labelH;
		EXPECT_EQ(prompt->Size, ui::XY(w, h));
		EXPECT_EQ(prompt->Position, Centred(prompt->Size));
		ExpectPlace(prompt->ComponentAt(0), {4, 5}, {w - 8, 18}, "title");
		ExpectLabel(ComponentOf<ui::Label>(prompt, 0), "Rename", Orange, 0, 1, "title");
		EXPECT_EQ(text->Position, ui::XY(4, 25));
		ExpectPlace(field, {4, 25 + labelH + 7}, {w - 8, multiline ? 60 : 16}, "field");
		EXPECT_EQ(field->CurrentText(), String("old"));
		EXPECT_EQ(field->Placeholder, String("name"));
		EXPECT_EQ(field->Multiline, multiline);
		EXPECT_EQ(field->Style.HorizontalAlign, 0);
		EXPECT_EQ(field->Style.VerticalAlign, multiline ? 0 : 1);
		// The field has the focus as soon as the dialog is made, before any tick, so typing needs
		// no click.
		EXPECT_TRUE(field->HasFocus());

		auto *cancel = ComponentOf<ui::Button>(prompt, 3), *okay = ComponentOf<ui::Button>(prompt, 4);
		// Cancel is one pixel wider than half, so it overlaps the first column of Okay.
		ExpectPlace(cancel, {0, h - 16}, {w / 2 + 1, 16}, "cancel");
		ExpectPlace(okay, {w / 2, h - 16}, {w / 2, 16}, "okay");
		EXPECT_EQ(okay->Text, String("Okay"));
		EXPECT_EQ(okay->Style.HorizontalAlign, 2);
		EXPECT_EQ(okay->Style.TextNormal, Orange);
		EXPECT_EQ(prompt->OkayButton, okay);
		EXPECT_EQ(prompt->CancelButton, cancel);
		Discard(prompt);
	}
}

TEST_F(UiDialogTest, SaveIDMessageSitsOverTheFieldWithTheIdInACopyBox)
{
	for (int id : {0, 1234567})
	{
		auto *message = new SaveIDMessage(id);
		const String idText = String(ByteString(std::to_string(id)).DecodeUtf8(false));
		// The field is smaller than the surface, so Centred does not apply: (612 - 244) / 2 = 184
		// and (384 - 90) / 2 = 147.
		EXPECT_EQ(message->Position, ui::XY(184, 147)) << "centred over the 612 x 384 field";
		EXPECT_EQ(message->Size, ui::XY(244, 90));
		auto width = [](const char *text) { return Canvas::TextWidth(ByteString(text).DecodeUtf8(false)); };
		ExpectPlace(message->ComponentAt(0), {4, 5}, {width("Save ID") + 20, 16}, "title");
		ExpectLabel(ComponentOf<ui::Label>(message, 0), "Save ID", Blue, 0, 1, "title");
		ExpectPlace(message->ComponentAt(1), {4, 24}, {width("Saved Successfully!") + 20, 16}, "saved");
		ExpectLabel(ComponentOf<ui::Label>(message, 1), "Saved Successfully!", ui::Colour(255, 255, 255), 0, 0, "saved");
		const int hintW = width("Click the box below to copy the save id") + 20;
		ExpectPlace(message->ComponentAt(2), {(244 - hintW) / 2, 35}, {hintW, 16}, "hint");
		ExpectLabel(ComponentOf<ui::Label>(message, 2), "Click the box below to copy the save id",
			ui::Colour(150, 150, 150), 1, 1, "hint");
		auto *copy = ComponentOf<ui::CopyTextButton>(message, 3);
		ASSERT_NE(copy, nullptr);
		EXPECT_EQ(copy->Text, idText);
		// The box is 10 pixels wider than the id and is centred anew for each length.
		const int idW = Canvas::TextWidth(idText) + 10;
		ExpectPlace(copy, {(244 - idW) / 2, 50}, {idW, 18}, "copy box");
		// The hint is the label that the copy box changes to report a copy.
		EXPECT_EQ(copy->CopyLabel, message->ComponentAt(2));
		ExpectOnlyButton(message, 4, "OK", "save id");
		Discard(message);
	}
}

TEST_F(UiDialogTest, EveryDialogClearsItsAreaAndDrawsAGreyFrame)
{
	const std::function<ui::Window *()> makers[] = {
		[] { return new ConfirmPrompt("T", "M", nullptr); },
		[] { return new ErrorMessage("T", "M", nullptr); },
		[] { return new InformationMessage("T", "M", false); },
		[] { return new SaveIDMessage(5); },
		[] { return new TextPrompt("T", "M", "", "", false, nullptr); },
	};
	for (const auto &make : makers)
	{
		// White stays above zero when dimmed, so a zero pixel shows that the dialog cleared it.
		Fill(0xFFFFFF); // the screen the dialog is pushed over
		ui::Window *dialog = make();
		engine.StepFrame();
		engine.PaintFrame();
		const ui::XY p = dialog->Position, s = dialog->Size;
		const int midY = p.y + s.y / 2;
		EXPECT_EQ(At(p.x, p.y), 0xC8C8C8u);
		EXPECT_EQ(At(p.x + s.x - 1, p.y + s.y - 1), 0xC8C8C8u);
		EXPECT_EQ(At(p.x - 1, midY), 0u) << "cleared a pixel around the frame";
		EXPECT_EQ(At(p.x + s.x, midY), 0u);
		EXPECT_EQ(At(p.x + 2, p.y + 2), 0u) << "cleared inside";
		EXPECT_NE(At(p.x - 2, midY), 0u) << "the dimmed screen beyond";
		EXPECT_NE(At(p.x + s.x + 1, midY), 0u);
		Discard(dialog);
	}
}

// Writes every answer into a log.
class Answers : public ConfirmDialogueCallback, public ErrorMessageCallback, public TextDialogueCallback
{
public:
	// Held by reference because the callback goes away with its dialog, while the log has to be
	// read afterwards.
	std::vector<std::string> &log;
	explicit Answers(std::vector<std::string> &log) : log(log) {}
	void Answered(int result) override { log.push_back("confirm " + std::to_string(result)); }
	void Dismissed() override { log.push_back("dismissed"); }
	void Answered(int result, String text) override
	{
		log.push_back("text " + std::to_string(result) + " " + text.EncodeUtf8());
	}
};

TEST_F(UiDialogTest, EnterEscapeAndAPressOutsideAnswerPerDialog)
{
	std::vector<std::string> log;
	const std::function<ui::Window *()> confirm = [&] { return new ConfirmPrompt("T", "M", new Answers(log)); };
	const std::function<ui::Window *()> error = [&] { return new ErrorMessage("T", "M", new Answers(log)); };
	const std::function<ui::Window *()> info = [] { return new InformationMessage("T", "M", false); };
	const std::function<ui::Window *()> saveId = [] { return new SaveIDMessage(9); };
	const std::function<ui::Window *()> text = [&] {
		return new TextPrompt("T", "M", "abc", "", false, new Answers(log));
	};
	const std::function<void()> enter = [&] { Key(Return); };
	const std::function<void()> keypad = [&] { Key(KeypadEnter); };
	const std::function<void()> escape = [&] { Key(Escape); };
	// A corner that none of the dialogs covers, as they open around the middle of the surface.
	const std::function<void()> outside = [&] { Click(3, 3); };
	struct Case
	{
		const char *name;
		const std::function<ui::Window *()> &make;
		const std::function<void()> &act;
		const char *outcome; // the answer logged, "closed" or "open"
	};
	const Case cases[] = {
		{"confirm enter", confirm, enter, "confirm 1"},
		{"confirm keypad", confirm, keypad, "confirm 1"},
		{"confirm escape", confirm, escape, "confirm 0"},
		{"confirm outside", confirm, outside, "open"},
		{"error enter", error, enter, "dismissed"},
		{"error escape", error, escape, "dismissed"},
		{"error outside", error, outside, "open"},
		{"info enter", info, enter, "closed"},
		{"info escape", info, escape, "closed"},
		{"info outside", info, outside, "open"},
		{"save id enter", saveId, enter, "closed"},
		{"save id escape", saveId, escape, "closed"},
		{"save id outside", saveId, outside, "closed"},
		{"text enter", text, enter, "text 1 abc"},
		{"text escape", text, escape, "text 0 abc"},
		{"text outside", text, outside, "open"},
	};
	for (const Case &c : cases)
	{
		log.clear();
		ui::Window *dialog = c.make();
		engine.StepFrame();
		c.act();
		// A closed dialog is already deleted, so its pointer is only compared here, not followed.
		const bool open = engine.CurrentWindow == dialog;
		const std::string outcome = open ? "open" : log.empty() ? "closed" : log.back();
		EXPECT_EQ(outcome, c.outcome) << c.name;
		EXPECT_LE(log.size(), 1u) << c.name << ": answered once";
		if (open)
		{
			Discard(dialog);
		}
		EXPECT_EQ(engine.CurrentWindow, base) << c.name;
	}
}

// Typing adds to the initial "ab", and Cancel hands over the edited text just as Okay does, with
// result 0 instead of 1.
TEST_F(UiDialogTest, TheButtonsAnswerWithTheFieldsText)
{
	std::vector<std::string> log;
	for (int result : {0, 1})
	{
		auto *prompt = new TextPrompt("T", "M", "ab", "", false, new Answers(log));
		engine.StepFrame();
		engine.PaintFrame();
		engine.TextTyped("c");
		const ui::Button *button = result ? prompt->OkayButton : prompt->CancelButton;
		// Button positions are relative to the dialog; 3 pixels further in lands inside the
		// button.
		const ui::XY at = prompt->Position + button->Position + ui::XY(3, 3);
		Click(at.x, at.y);
		EXPECT_EQ(engine.CurrentWindow, base);
	}
	EXPECT_EQ(log, (std::vector<std::string>{"text 0 abc", "text 1 abc"}));
}

// Opens an error message from inside its answer and notes what it saw there.
class OpensAnother : public ConfirmDialogueCallback
{
public:
	std::vector<std::string> &log;
	ui::Window *base;
	// A reference to the test's pointer, so the window made during the answer can be found
	// afterwards.
	ui::Window *&opened;
	OpensAnother(std::vector<std::string> &log, ui::Window *base, ui::Window *&opened)
		: log(log), base(base), opened(opened)
	{
	}
	// The callback is deleted along with the prompt, so this entry marks the moment the prompt
	// goes.
	~OpensAnother() override { log.push_back("prompt deleted"); }
	void Answered(int result) override
	{
		auto &engine = ui::Engine::Instance();
		log.push_back("answered " + std::to_string(result) + (engine.CurrentWindow == base ? ", off the stack" : ""));
		opened = new ErrorMessage("Next", "Opened from the answer", nullptr);
	}
};

// The prompt is popped before its callback runs, so a window opened there lands directly above
// base. The prompt is deleted only after the callback returns, yet before KeyPressed does, so the
// object whose handler is running stays alive until the answer is done.
TEST_F(UiDialogTest, AnAnswerRunsOffTheStackAndTheDialogGoesAtTheEndOfTheDispatch)
{
	std::vector<std::string> log;
	ui::Window *opened = nullptr;
	new ConfirmPrompt("T", "M", new OpensAnother(log, base, opened));
	engine.StepFrame();
	// Calls the engine directly, so that the next log line is written as soon as this one dispatch
	// returns.
	engine.KeyPressed(Return, 0, false, false, false, false);
	log.push_back("dispatch over");
	EXPECT_EQ(log, (std::vector<std::string>{"answered 1, off the stack", "prompt deleted", "dispatch over"}));
	ASSERT_NE(opened, nullptr);
	EXPECT_EQ(engine.CurrentWindow, opened) << "the new window shows above the one below";
	// Windows holds those below the current one, so this shows that the prompt has left no entry
	// behind.
	EXPECT_EQ(engine.Windows, (std::vector<ui::Window *>{base}));

	engine.StepFrame();
	Key(Return);
	EXPECT_EQ(engine.CurrentWindow, base);
}
}
