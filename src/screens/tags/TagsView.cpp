/*
 * Shows the save's tags as rows and turns clicks and Enter into controller calls. A successful
 * change runs from the button's action through the controller to the model, which calls
 * NotifyTagsChanged and so rebuilds the rows before the action has returned. That is why replaced
 * rows are only retired there and deleted in OnTick. A refusal travels back the same way as a
 * TagsModelException and ends in an error message, with the rows left as they were.
 */
#include "screens/tags/TagsView.h"
#include "client/Client.h"
#include "graphics/Canvas.h"
#include "save/OnlineSave.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsModelException.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/ErrorMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
String DecodedMessage(const std::exception &error)
{
	// TagsModelException keeps its text as UTF-8, while the error window is given a String.
	return ByteString(error.what()).DecodeUtf8(true);
}

// The owner, an Admin or a Mod may take tags off the save.
bool MayRemoveTags(const OnlineSave &save, const UserSession &user)
{
	// Without a user id neither a matching name nor an elevation counts.
	if (!user.userId)
		return false;
	return save.GetUsername() == user.username || user.elevation == ElevationAdmin ||
		user.elevation == ElevationModerator;
}
}

TagsView::TagsView(Client &client) : ui::Window(ui::XY(-1, -1), ui::XY(Width, Height)), client(client)
{
	class CloseAction : public ui::ButtonAction
	{
	public:
		explicit CloseAction(TagsView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->controller->Exit(); }

	private:
		TagsView *view;
	};
	class AddTagAction : public ui::ButtonAction
	{
	public:
		explicit AddTagAction(TagsView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->AddTag(); }

	private:
		TagsView *view;
	};

	closeButton = new ui::Button(ui::XY(0, Size.y - 16), ui::XY(Size.x, 16), "Close");
	closeButton->Style.HorizontalAlign = 0;
	closeButton->Style.VerticalAlign = 1;
	closeButton->AttachAction(new CloseAction(this));
	AddComponent(closeButton);
	CancelButton = closeButton;

	tagBox = new ui::Textbox(ui::XY(8, Size.y - 40), ui::XY(Size.x - 60, 16), String(), "[new tag]");
	tagBox->Style.Icon = IconTag;
	tagBox->Style.HorizontalAlign = 0;
	tagBox->Style.VerticalAlign = 1;
	AddComponent(tagBox);

	addButton = new ui::Button(tagBox->Position + ui::XY(tagBox->Size.x + 4, 0), ui::XY(40, 16), "Add");
	addButton->Style.Icon = IconAdd;
	addButton->Style.HorizontalAlign = 0;
	addButton->Style.VerticalAlign = 1;
	addButton->AttachAction(new AddTagAction(this));
	// Read once, when the window is built; this class does not update it afterwards.
	addButton->Enabled = client.CurrentUser().userId != 0;
	AddComponent(addButton);

	title = new ui::Label(ui::XY(5, 5), ui::XY(185, 28),
		"Manage tags:    \bgTags are only to \nbe used to improve search results");
	title->Style.HorizontalAlign = 0;
	title->Style.VerticalAlign = 0;
	title->SetWrapping(true);
	AddComponent(title);
}

TagsView::~TagsView() = default;

void TagsView::NotifyTagsChanged(TagsModel *sender)
{
	class DeleteTagAction : public ui::ButtonAction
	{
	public:
		DeleteTagAction(TagsView *view, ByteString tag) : view(view), tag(std::move(tag)) {}
		void Pressed(ui::Button *) override
		{
			try
			{
				view->controller->RemoveTag(tag);
			}
			catch (const TagsModelException &error)
			{
				new ErrorMessage("Could not remove tag", DecodedMessage(error), nullptr);
			}
		}

	private:
		TagsView *view;
		// The action keeps its own copy, because a successful removal replaces the save's list
		// that the row was built from.
		ByteString tag;
	};

	// Old rows go before the save is looked at, so a null save leaves an empty list rather than
	// stale tags.
	for (ui::Component *row : rows)
		retiredRows.Retire(*this, row);
	rows.clear();
	OnlineSave *save = sender->GetSave();
	if (!save)
		return;
	// The title ends at 33 (5 + 28); rows follow at 35, 51, 67 and so on.
	int y = 35;
	for (const ByteString &tag : save->GetTags())
	{
		auto *label = new ui::Label(ui::XY(35, y), ui::XY(120, 16), tag.DecodeUtf8(true));
		label->Style.HorizontalAlign = 0;
		label->Style.VerticalAlign = 1;
		rows.push_back(label);
		AddComponent(label);
		if (MayRemoveTags(*save, client.CurrentUser()))
		{
			// The 12 pixel button sits 2 down, in the middle of its 16 pixel row.
			auto *remove = new ui::Button(ui::XY(15, y + 2), ui::XY(11, 12));
			remove->Style.Icon = IconDelete;
			remove->Style.Margin.Top += 2;
			remove->Style.HorizontalAlign = 1;
			remove->Style.VerticalAlign = 1;
			remove->Style.Border = ui::Edges{ 0, 0, 0, 0 };
			remove->AttachAction(new DeleteTagAction(this, tag));
			rows.push_back(remove);
			AddComponent(remove);
		}
		y += 16;
	}
}

void TagsView::AddTag()
{
	const String text = tagBox->CurrentText();
	// Returns before the box is emptied, so a short text can be extended: "abc" stays in the box,
	// "abcd" is sent.
	if (text.length() < 4)
	{
		new ErrorMessage("Tag not long enough", "Must be at least 4 letters", nullptr);
		return;
	}
	try
	{
		controller->AddTag(text.EncodeUtf8());
	}
	catch (const TagsModelException &error)
	{
		new ErrorMessage("Could not add tag", DecodedMessage(error), nullptr);
	}
	tagBox->ChangeText(String());
}

void TagsView::OnTick(float)
{
	retiredRows.DeleteAll();
}

void TagsView::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->EraseRect(Position.x - 2, Position.y - 2, Size.x + 3, Size.y + 3);
	canvas->DrawRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
}

void TagsView::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	// Key repeats are ignored: the first try empties the box, so a held Enter would go on to raise
	// the length error.
	if (!repeat && (key == ui::keys::KeyReturn || key == ui::keys::KeyKeypadEnter) && HasFocusOn(tagBox))
		AddTag();
}
