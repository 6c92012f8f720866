/*
 * Checks what the base component does for widgets: placing a caption, finding its place on the
 * surface, moving from a window into a panel, and owning a menu and a picture. The tests build
 * windows and components directly, without the engine fixture, and read the resulting fields.
 */
#include "UiTestHelpers.h"

#include "ui/ContextMenu.h"
#include "ui/Panel.h"

namespace
{
TEST(UiComponent, PlaceTextFollowsAlignmentMarginsAndIcon)
{
	struct Case
	{
		const char *name;
		int vertical, horizontal;
		ui::XY size;
		const char *caption;
		bool icon;
		ui::XY text;
	};
	// "A" is 6 wide, a line 10 high.
	const Case cases[] = {
		{"middle centre", 1, 1, {60, 16}, "A", false, {27, 4}},
		{"top left", 0, 0, {60, 16}, "A", false, {4, 3}},
		{"bottom right", 2, 2, {60, 16}, "A", false, {51, 8}},
		{"wider than the widget", 1, 1, {10, 16}, "AAAA", false, {-6, 4}},
		{"empty", 1, 1, {60, 16}, "", false, {30, 4}},
		{"two lines", 1, 1, {60, 40}, "A\nA", false, {27, 10}},
		{"icon", 1, 1, {60, 16}, "A", true, {36, 4}},
		{"unknown alignments keep the old place", 7, 9, {60, 16}, "A", false, {11, 12}},
	};
	for (const Case &c : cases)
	{
		ui::Component component(ui::XY(0, 0), c.size);
		component.Style.VerticalAlign = c.vertical;
		component.Style.HorizontalAlign = c.horizontal;
		if (c.icon)
			component.Style.Icon = IconOpen;
		// A starting value for the last case: its alignments, 7 and 9, must leave it untouched.
		component.TextPosition = ui::XY(11, 12);
		component.PlaceText(ByteString(c.caption).DecodeUtf8(false));
		EXPECT_EQ(component.TextPosition, c.text) << c.name;
		if (c.icon)
		{
			// The icon stands left of the text, which moves from x 27 to 36 to make room.
			EXPECT_EQ(component.IconPosition, ui::XY(21, 3)) << c.name;
		}
	}
}

TEST(UiComponent, ScreenPositionAddsWindowAndOnePanelLevel)
{
	ui::Window window(ui::XY(10, 20), ui::XY(300, 200));
	auto *panel = new ui::Panel(ui::XY(5, 6), ui::XY(100, 100));
	window.AddComponent(panel);
	panel->ViewportOffset = ui::XY(0, -30);
	auto *child = new ui::Component(ui::XY(1, 2), ui::XY(10, 10));
	panel->InsertChild(child);
	// Window, panel, scroll offset and child add up: x is 10 + 5 + 0 + 1 = 16, y is 20 + 6 - 30 +
	// 2 = -2.
	EXPECT_EQ(child->ScreenPosition(), ui::XY(16, -2));
	EXPECT_EQ(child->ParentWindow, &window);
	EXPECT_FALSE(child->HasFocus());
	window.GiveFocus(child);
	EXPECT_TRUE(child->HasFocus());

	ui::Panel loosePanel(ui::XY(5, 6), ui::XY(100, 100));
	loosePanel.ViewportOffset = ui::XY(-1, -2);
	auto *loose = new ui::Component(ui::XY(1, 2), ui::XY(10, 10));
	loosePanel.InsertChild(loose);
	// Without a window the sum starts at the panel: 5 - 1 + 1 = 5 and 6 - 2 + 2 = 6.
	EXPECT_EQ(loose->ScreenPosition(), ui::XY(5, 6));
	EXPECT_FALSE(loose->HasFocus()) << "no window, no focus";
}

TEST(UiComponent, InsertingIntoAPanelTakesTheComponentOutOfItsWindow)
{
	ui::Window window(ui::XY(0, 0), ui::XY(300, 200));
	auto *panel = new ui::Panel(ui::XY(0, 0), ui::XY(100, 100));
	auto *child = new ui::Component(ui::XY(1, 2), ui::XY(10, 10));
	window.AddComponent(panel);
	window.AddComponent(child);
	window.GiveFocus(child);
	panel->InsertChild(child);
	EXPECT_EQ(window.ComponentCount(), 1u);
	EXPECT_TRUE(window.Halted) << "a running dispatch must not walk the changed list";
	// The window no longer holds the child, so it must not keep pointing at it.
	EXPECT_EQ(window.FocusedComponent, nullptr);
	EXPECT_EQ(child->ParentPanel, panel);
	EXPECT_EQ(panel->ChildCount(), 1u);
}

class CountedMenu : public ui::ContextMenu
{
public:
	// Has to outlive the menu, whose destructor writes to it.
	bool &deleted;
	CountedMenu(ui::Component *source, bool &deleted) : ContextMenu(source), deleted(deleted) {}
	~CountedMenu() override { deleted = true; }
};

TEST(UiComponent, DeletingAComponentDeletesItsMenu)
{
	bool deleted = false;
	auto *component = new ui::Component(ui::XY(0, 0), ui::XY(10, 10));
	component->Menu = new CountedMenu(component, deleted);
	delete component;
	EXPECT_TRUE(deleted);
}

// The picture belongs to the test, so a style must take a copy of it. Copying the style copies the
// picture again, and clearing one style's picture leaves the other's alone.
TEST(UiComponent, StyleCopiesOwnTheirPicture)
{
	PixelImage picture(2, 2);
	ui::Style style;
	style.SetPicture(&picture);
	ASSERT_NE(style.Picture(), nullptr);
	EXPECT_NE(style.Picture(), &picture);
	ui::Style copy = style;
	EXPECT_NE(copy.Picture(), style.Picture());
	EXPECT_EQ(copy.Picture()->Width, 2);
	copy.SetPicture(nullptr);
	EXPECT_EQ(copy.Picture(), nullptr);
	EXPECT_NE(style.Picture(), nullptr);
}
}
