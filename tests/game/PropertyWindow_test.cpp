/*
 * Drives the property window with keys and typed text, as a user would, and checks what reaches
 * the tool and the preferences. Assigning the tool opens the window, which starts from the stored
 * field index and value text; Return reads the value, and success fills the tool and stores both
 * preferences. A refused value closes the window and puts an error message in its place, leaving
 * tool and preferences alone. Open has to run while the game view is the current window, so each
 * test closes what it opened before opening again.
 */
#include <gtest/gtest.h>
#include "game/GameScreenTestSupport.h"
#include "game/PropertyTool.h"
#include "game/PropertyWindow.h"
#include "ui/DropDown.h"
#include "ui/ErrorMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
using namespace ui::keys;

class PropertyWindowTest : public GameScreenTest
{
protected:
	PropertyTool *Tool() { return dynamic_cast<PropertyTool *>(FindTool("DEFAULT_UI_PROPERTY")); }

	// Chooses the tool as the user does and lets the window take input.
	PropertyWindow *Open()
	{
		controller->AssignTool(0, Tool());
		engine.StepFrame();
		// The cast gives null when another window is on top. The expectation only records that, so
		// callers assert on the pointer before using it.
		auto *window = dynamic_cast<PropertyWindow *>(engine.CurrentWindow);
		EXPECT_NE(window, nullptr);
		return window;
	}
	void Key(int key) { engine.KeyPressed(key, 0, false, false, false, false); }
	void Type(PropertyWindow *window, const char *text)
	{
		// The field may open with the remembered text, and typing would add to it. The typed text
		// goes to whatever has the focus, which after opening is the value field.
		window->ValueField()->ChangeText(String());
		engine.TextTyped(ByteString(text).DecodeUtf8(false));
	}
	String Chosen(PropertyWindow *window) { return window->PropertyChoice()->SelectedOption().first; }
	// The message on top, after the property window has gone.
	std::string ErrorShown()
	{
		auto *error = dynamic_cast<ErrorMessage *>(engine.CurrentWindow);
		if (!error)
			return "";
		// The stack holds the windows beneath the current one, so the view must be the last entry
		// once the property window is gone.
		EXPECT_EQ(engine.Windows.back(), &View()) << "the property window has left the stack";
		std::string text;
		// Joins the labels in component order, each followed by a bar: the title first, then the
		// reason.
		for (ui::Component *component : error->Components)
			if (auto *label = dynamic_cast<ui::Label *>(component))
				text += label->Text.EncodeUtf8() + "|";
		return text;
	}
};

TEST_F(PropertyWindowTest, OpensWithTheStoredChoiceAndTheArrowsWalkTheFields)
{
	// Type is an index into the field list, not an offset: 7 is temp, and one step down gives
	// flags.
	MakeController(R"({"Prop": {"Type": 7, "Value": "100C"}})");
	engine.PushWindow(&View());
	engine.StepFrame();
	PropertyWindow *window = Open();
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Chosen(window), String("temp"));
	EXPECT_EQ(window->ValueField()->CurrentText(), String("100C"));
	EXPECT_TRUE(window->HasFocusOn(window->ValueField()));
	Key(KeyDown);
	EXPECT_EQ(Chosen(window), String("flags"));
	// Eight presses already lead from flags to type; the other twelve must stay there rather than
	// wrap round to the end.
	for (int i = 0; i < 20; ++i)
		Key(KeyUp);
	EXPECT_EQ(Chosen(window), String("type")) << "nothing past the first";
	for (int i = 0; i < 20; ++i)
		Key(KeyDown);
	EXPECT_EQ(Chosen(window), String("pavg1")) << "nothing past the last";
	DismissTop();
}

TEST_F(PropertyWindowTest, OkReadsTheValueIntoTheToolAndRemembersIt)
{
	PropertyWindow *window = Open();
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Chosen(window), String("type"));
	EXPECT_TRUE(window->ValueField()->CurrentText().empty());
	Type(window, "WATR");
	Key(KeyReturn);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(Tool()->chosenKind, FieldDescriptor::ElementNumber);
	EXPECT_EQ(Tool()->chosenOffset, 0u);
	EXPECT_EQ(Tool()->chosenValue, std::uint32_t(PT_WATR));
	// The preferences keep the list index and the text as typed, not the offset or the converted
	// bits.
	EXPECT_EQ(client->ReadIntegerPref("Prop.Type", -1), 0);
	EXPECT_EQ(client->ReadStringPref("Prop.Value", String()), String("WATR"));

	// The next opening starts from the preferences, not from the tool.
	window = Open();
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->ValueField()->CurrentText(), String("WATR"));
	// Two steps down from type, index 0, reach ctype at index 2.
	Key(KeyDown);
	Key(KeyDown);
	Type(window, "#1A");
	Key(KeyReturn);
	EXPECT_EQ(Tool()->chosenOffset, offsetof(ParticleRecord, ctype));
	EXPECT_EQ(Tool()->chosenValue, 26u);
	EXPECT_EQ(client->ReadIntegerPref("Prop.Type", -1), 2);
}

TEST_F(PropertyWindowTest, ARefusedValueSaysWhyAfterTheWindowHasGoneAndChangesNothing)
{
	struct Case
	{
		// Presses of the down key from type; 7 of them reach temp. No row stores a preference, so
		// each opening starts at type again.
		int downs;
		const char *text;
		std::string shown;
	};
	const Case cases[] = {
		{ 0, "600", "Could not set property|Invalid particle type|" },
		{ 0, "nosuchthing", "Could not set property|Invalid value provided|" },
		{ 7, "100c", "Could not set property|Invalid value provided|" },
		{ 7, "1e39", "Could not set property|Invalid value provided|" },
	};
	for (const Case &c : cases)
	{
		PropertyWindow *window = Open();
		ASSERT_NE(window, nullptr);
		for (int i = 0; i < c.downs; ++i)
			Key(KeyDown);
		Type(window, c.text);
		Key(KeyReturn);
		EXPECT_EQ(ErrorShown(), c.shown) << c.text;
		EXPECT_EQ(Tool()->chosenKind, -1) << c.text;
		// Getting the fallback "unset" back shows that no value was stored at all, not even an
		// empty one.
		EXPECT_EQ(client->ReadStringPref("Prop.Value", String("unset")), String("unset")) << c.text;
		DismissTop();
		EXPECT_EQ(engine.CurrentWindow, &View());
	}
}

TEST_F(PropertyWindowTest, EscapeAnEmptyValueOrNoFieldLeaveTheTool)
{
	PropertyWindow *window = Open();
	ASSERT_NE(window, nullptr);
	Type(window, "5");
	Key(KeyEscape);
	EXPECT_EQ(engine.CurrentWindow, &View());

	window = Open();
	ASSERT_NE(window, nullptr);
	Type(window, "");
	Key(KeyReturn);
	EXPECT_EQ(engine.CurrentWindow, &View()) << "closed without a message";

	// Index 99 lies beyond the field list, so no entry is selected and the choice reads -1. Return
	// then closes the window without a message, and the stored 99 is not overwritten.
	MakeController(R"({"Prop": {"Type": 99, "Value": "5"}})");
	engine.PushWindow(&View());
	engine.StepFrame();
	window = Open();
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->PropertyChoice()->SelectedOption().second, -1);
	Key(KeyReturn);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(Tool()->chosenKind, -1);
	EXPECT_EQ(client->ReadIntegerPref("Prop.Type", -1), 99);
}
}
