#pragma once
// The tag editor's window: the save's tags one row each, a delete button before each tag
// for those who may manage the save, a box and "Add" for a new tag, and "Close".
#include <vector>
#include "core/String.h"
#include "ui/RetiredComponents.h"
#include "ui/Window.h"

class Client;
class TagsController;
class TagsModel;

namespace ui
{
class Button;
class Component;
class Label;
class Textbox;
}

class TagsView : public ui::Window
{
public:
	explicit TagsView(Client &client);
	~TagsView() override;

	void AttachController(TagsController *controller) { this->controller = controller; }
	// Rebuilds the rows. The old ones leave the window now and are deleted at the next
	// tick: the delete button that asked for this is still running its action.
	virtual void NotifyTagsChanged(TagsModel *sender);
	// The box's text as a new tag: four characters at least; the box is emptied after a
	// try, refused or not.
	void AddTag();

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	ui::Button *AddButton() const { return addButton; }
	ui::Button *CloseButton() const { return closeButton; }
	ui::Textbox *TagBox() const { return tagBox; }
	const std::vector<ui::Component *> &Rows() const { return rows; }

	static constexpr int Width = 195;
	static constexpr int Height = 250;

private:
	Client &client;
	TagsController *controller = nullptr;
	ui::Button *addButton;
	ui::Button *closeButton;
	ui::Label *title;
	ui::Textbox *tagBox;
	std::vector<ui::Component *> rows;
	ui::RetiredComponents retiredRows;
};
