/*
 * Shows the browser window and keeps it in step with the model. Presses, keys and edits go to the
 * controller, whose changes to the model come back through the Notify methods; these set the
 * widgets from the model's state and not from what was pressed. OnTick drives the controller's
 * update, through which finished fetches arrive, and sends a typed page number once its delay has
 * passed. The controller is attached separately from construction, so the handlers test for it
 * first.
 */
#include "screens/search/SearchView.h"
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include "client/Client.h"
#include "graphics/Canvas.h"
#include "save/OnlineSave.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Frontend.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/RichLabel.h"
#include "ui/SaveButton.h"
#include "ui/SaveButtonAction.h"
#include "ui/Spinner.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
constexpr int Width = 629;
constexpr int Height = 424;

// A button's press, forwarded to the controller once one is attached.
class ControllerAction : public ui::ButtonAction
{
public:
	ControllerAction(SearchController *const &controller, std::function<void(SearchController &, ui::Button *)> call) :
		controller(controller), call(std::move(call))
	{
	}
	void Pressed(ui::Button *button) override
	{
		if (controller)
			call(*controller, button);
	}

private:
	// A reference to the view's pointer, not a copy of it: the buttons are built before a
	// controller is attached, and a copy would keep the early value. The view must therefore
	// outlive the action.
	SearchController *const &controller;
	std::function<void(SearchController &, ui::Button *)> call;
};

String Decimal(long long value)
{
	return ByteString(std::to_string(value)).DecodeUtf8(true);
}

// An elevation counts only together with a nonzero user id.
bool Manages(const UserSession &user)
{
	return user.userId && (user.elevation == ElevationAdmin || user.elevation == ElevationModerator);
}
}

SearchView::SearchView(Client &client) : ui::Window(ui::XY(0, 0), ui::XY(Width, Height)), client(&client)
{
	client.AttachListener(this);
	Build();
}

// Without a client there is no listener to detach later, CurrentUser gives a default session and
// the message of the day starts empty.
SearchView::SearchView() : ui::Window(ui::XY(0, 0), ui::XY(Width, Height)), client(nullptr)
{
	Build();
}

// Creates the widgets in their starting state. The Notify methods and CheckAccess use most of them
// without a null test, so this must have run before either is called.
void SearchView::Build()
{

	pageLabel = new ui::Label(ui::XY(0, 406), ui::XY(30, 16), "Page");
	pageLabel->Style.HorizontalAlign = 2;
	AddComponent(pageLabel);

	pageCountLabel = new ui::Label(ui::XY(320, 406), ui::XY(50, 16), String());
	pageCountLabel->Style.HorizontalAlign = 0;
	AddComponent(pageCountLabel);

	class PageNumAction : public ui::TextboxAction
	{
	public:
		explicit PageNumAction(SearchView *view) : view(view) {}
		void TextChanged(ui::Textbox *) override { view->PageBoxEdited(); }

	private:
		SearchView *view;
	};
	pageTextbox = new ui::Textbox(ui::XY(283, 406), ui::XY(41, 16), String(), String());
	pageTextbox->RestrictInput(ui::Textbox::DigitsOnly);
	pageTextbox->Action = new PageNumAction(this);
	AddComponent(pageTextbox);

	sortButton = new ui::Button(ui::XY(489, 10), ui::XY(61, 17), "Sort");
	sortButton->Style.Icon = IconVoteSort;
	sortButton->MakeToggle(true);
	sortButton->AttachAction(new ControllerAction(controller, [](SearchController &c, ui::Button *) { c.ChangeSort(); }));
	AddComponent(sortButton);

	ownButton = new ui::Button(ui::XY(559, 10), ui::XY(61, 17), "My Own");
	ownButton->Style.Icon = IconMyOwn;
	ownButton->MakeToggle(true);
	ownButton->AttachAction(
		new ControllerAction(controller, [](SearchController &c, ui::Button *b) { c.ShowOwn(b->IsToggledOn()); }));
	AddComponent(ownButton);

	const ui::XY searchPosition(60, 10), searchSize(391, 17);
	favButton = new ui::Button(ui::XY(searchPosition.x + searchSize.x + 15, searchPosition.y), ui::XY(17, 17), String());
	favButton->Style.Icon = IconFavourite;
	favButton->Style.Margin.Left += 2;
	favButton->Style.BorderNormal = ui::Colour(170, 170, 170, 255);
	favButton->MakeToggle(true);
	favButton->AttachAction(
		new ControllerAction(controller, [](SearchController &c, ui::Button *b) { c.ShowFavourite(b->IsToggledOn()); }));
	AddComponent(favButton);

	auto *clearSearchButton =
		new ui::Button(ui::XY(searchPosition.x + searchSize.x - 1, searchPosition.y), ui::XY(17, 17), String());
	clearSearchButton->Style.Icon = IconClose;
	clearSearchButton->Style.Margin.Left += 2;
	clearSearchButton->Style.Margin.Top += 2;
	clearSearchButton->Style.BorderNormal = ui::Colour(170, 170, 170, 255);
	// Captures the view because searchField is made further down; it is read at the press, when it
	// exists. The search skips the typing delay.
	clearSearchButton->AttachAction(new ControllerAction(controller, [this](SearchController &c, ui::Button *) {
		searchField->ChangeText(String());
		c.DoSearch(searchField->CurrentText(), true);
	}));
	AddComponent(clearSearchButton);

	nextButton = new ui::Button(ui::XY(577, 406), ui::XY(50, 16), String(U"Next \U0000E015"));
	nextButton->Style.HorizontalAlign = 2;
	nextButton->AttachAction(new ControllerAction(controller, [](SearchController &c, ui::Button *) { c.SetPageRelative(1); }));
	// Hidden until NotifyPageChanged finds a later page to go to.
	nextButton->Visible = false;
	AddComponent(nextButton);

	previousButton = new ui::Button(ui::XY(2, 406), ui::XY(50, 16), String(U"\U0000E016 Prev"));
	previousButton->Style.HorizontalAlign = 0;
	previousButton->AttachAction(
		new ControllerAction(controller, [](SearchController &c, ui::Button *) { c.SetPageRelative(-1); }));
	previousButton->Visible = false;
	AddComponent(previousButton);

	class SearchAction : public ui::TextboxAction
	{
	public:
		explicit SearchAction(SearchView *view) : view(view) {}
		void TextChanged(ui::Textbox *box) override
		{
			// A short text would match too much to be worth asking for.
			const String text = box->CurrentText();
			// Typing "wat" asks for nothing, "wate" starts the delayed search. An empty box
			// passes, so deleting the text brings back the unfiltered list. Enter has no such
			// minimum, see OnTryOkay.
			if (view->controller && (text.size() >= 4 || text.empty()))
				view->controller->DoSearch(text, false);
		}

	private:
		SearchView *view;
	};
	searchField = new ui::Textbox(searchPosition, searchSize, String(), "[search]");
	searchField->Style.Icon = IconSearch;
	searchField->Style.HorizontalAlign = 0;
	searchField->Action = new SearchAction(this);
	AddComponent(searchField);

	loadingSpinner = new ui::Spinner(ui::XY(302, 224), ui::XY(24, 24));
	AddComponent(loadingSpinner);

	auto *searchPrompt = new ui::Label(ui::XY(10, 10), ui::XY(50, 16), "Search:");
	searchPrompt->Style.HorizontalAlign = 0;
	AddComponent(searchPrompt);

	// Makes one of the four buttons on the bottom row that stay hidden until something is
	// selected. They are 100 wide and start 105 apart, and share the row with the page controls,
	// so NotifySelectedChanged shows one group or the other.
	auto selectionButton = [this](int x, const String &text, std::function<void(SearchController &)> call) {
		auto *button = new ui::Button(ui::XY(x, 406), ui::XY(100, 16), text);
		button->AttachAction(new ControllerAction(controller, [call](SearchController &c, ui::Button *) { call(c); }));
		button->Visible = false;
		AddComponent(button);
		return button;
	};
	removeSelected = selectionButton(107, "Delete", [](SearchController &c) { c.RemoveSelected(); });
	// publish is read at the press, so the action matches the text NotifySelectedChanged last gave
	// the button.
	unpublishSelected =
		selectionButton(212, "Unpublish", [this](SearchController &c) { c.UnpublishSelected(publish); });
	favouriteSelected = selectionButton(317, "Favourite", [](SearchController &c) { c.FavouriteSelected(); });
	clearSelection = selectionButton(422, "Clear selection", [](SearchController &c) { c.ClearSelection(); });

	// Placed only on the front page.
	tagsLabel = new ui::Label(ui::XY(270, 406), ui::XY(89, 16), "\boPopular Tags:");
	motdLabel = new ui::RichLabel(ui::XY(51, 406), ui::XY(527, 16), client ? client->CurrentMessageOfTheDay() : String());
	// A text that does not parse removes the label for good; motdLabel is null from then on and
	// its users test for that.
	if (!motdLabel->TextParsed())
		DropMessageOfTheDay();

	GiveFocus(searchField);
	// Last, because it sets the state of the filter and selection buttons made above.
	CheckAccess();
}

SearchView::~SearchView()
{
	// Detached first, so the client cannot notify a view whose widgets are being deleted.
	if (client)
		client->DetachListener(this);
	for (ui::Component *page : std::initializer_list<ui::Component *>{ nextButton, previousButton, pageTextbox, pageLabel,
			 pageCountLabel })
	{
		// Taken out before the delete, or the window would free the same component again.
		RemoveComponent(page);
		delete page;
	}
	// While a page loads, the tiles are out of the window but still in this list, so the window
	// would not free them.
	for (ui::SaveButton *tile : saveButtons)
	{
		RemoveComponent(tile);
		delete tile;
	}
	DeleteRetiredTagButtons();
	// The rest that is in the window goes with it; these may be out of it.
	for (ui::Component *loose : std::initializer_list<ui::Component *>{ tagsLabel, motdLabel })
		if (loose && !Holds(loose))
			delete loose;
}

bool SearchView::Holds(const ui::Component *component) const
{
	return std::find(Components.begin(), Components.end(), component) != Components.end();
}

// For a label that will be put back later: it leaves the window but is not deleted.
void SearchView::TakeOut(ui::Component *component)
{
	RemoveComponent(component);
	component->AttachToWindow(nullptr);
}

void SearchView::DropMessageOfTheDay()
{
	// Neither a stale text nor the parse error is shown from here on.
	if (Holds(motdLabel))
		RemoveComponent(motdLabel);
	delete motdLabel;
	motdLabel = nullptr;
}

UserSession SearchView::CurrentUser() const
{
	return client ? client->CurrentUser() : UserSession();
}

bool SearchView::SignedIn() const
{
	return CurrentUser().userId != 0;
}

bool SearchView::MayManageAll() const
{
	return Manages(CurrentUser());
}

// Gives a tag's grey level relative to the first tag. If the first has 100 uses, a tag with 50
// gets 50 * 128 / 100 + 127 = 191 and the first itself 255. Multiplying before dividing keeps the
// fraction, and the wide type keeps the product from overflowing. A first count of zero would
// divide by zero, so it gets a fixed grey, and the clamp covers a count above the first.
int SearchView::TagShade(int count, int firstCount)
{
	if (firstCount == 0)
		return 192;
	const long long shade = (long long)count * 128 / firstCount + 127;
	return int(std::clamp(shade, 0LL, 255LL));
}

// Handles three states: still loading, loaded with nothing to show, and loaded with saves. The
// first two end at the early return with a text in errorLabel; the third deletes that label and
// rebuilds the tiles.
void SearchView::NotifySaveListChanged(SearchModel *sender)
{
	const std::vector<OnlineSave *> saves = sender->GetSaveList();
	favouriteSelected->ChangeText(sender->GetShowFavourite() ? String("Unfavourite") : String("Favourite"));
	// The tiles only leave the window here and are deleted further down, once saves arrive to
	// replace them. A tile's own menu choice can bring an empty list through Search, and the tile
	// must still exist when that choice returns.
	for (ui::SaveButton *tile : saveButtons)
		RemoveComponent(tile);

	const bool signedIn = SignedIn();
	// The buttons that would start another query are off while one runs, since the model refuses
	// changes then. Afterwards the own and favourites filters come back only for a signed-in user,
	// and the favourites filter keeps the own filter and the sort off.
	if (sender->GetSavesLoaded())
	{
		nextButton->Enabled = previousButton->Enabled = true;
		if (signedIn)
			favButton->Enabled = true;
		if (favButton->IsToggledOn())
			ownButton->Enabled = sortButton->Enabled = false;
		else
		{
			if (signedIn)
				ownButton->Enabled = true;
			sortButton->Enabled = true;
		}
	}
	else
		nextButton->Enabled = previousButton->Enabled = favButton->Enabled = ownButton->Enabled =
			sortButton->Enabled = false;
	loadingSpinner->Visible = false;

	if (saves.empty())
	{
		// Made once and reused from loading to the result, until saves replace it.
		if (!errorLabel)
		{
			errorLabel = new ui::Label(ui::XY(214, 206), ui::XY(200, 12), String());
			AddComponent(errorLabel);
		}
		if (sender->GetSavesLoaded())
		{
			const String error = sender->GetLastError();
			errorLabel->ChangeText(error.empty() ? String("\boNo saves found") : "\bo" + error);
		}
		else
		{
			errorLabel->ChangeText("Loading...");
			loadingSpinner->Visible = true;
		}
		return;
	}

	if (errorLabel)
	{
		RemoveComponent(errorLabel);
		delete errorLabel;
		errorLabel = nullptr;
	}
	for (ui::SaveButton *tile : saveButtons)
		delete tile;
	saveButtons.clear();

	// The pitch is 629 / 5 = 125, so a tile is 123 wide with a gap of two.
	const int columnPitch = Width / 5;
	int top, rowPitch, rows;
	if (sender->GetShowTags())
	{
		// The tags take the top of the window: the saves start at 378 / 4 + 26 = 120 with a row
		// pitch of 286 / 3 = 95. Three rows hold 15 tiles; the layout without tags has four rows
		// of pitch 94 for a full page of 20.
		top = (Height - 46) / 4 + 26;
		rowPitch = (Height - top - 18) / 3;
		rows = 3;
	}
	else
	{
		top = 28;
		rowPitch = (Height - 46) / 4;
		rows = 4;
	}

	class SaveOpenAction : public ui::SaveButtonAction
	{
	public:
		explicit SaveOpenAction(SearchView *view) : view(view) {}
		void Opened(ui::SaveButton *tile) override
		{
			if (view->controller)
				view->controller->OpenSave(tile->Save->GetID(), tile->Save->GetVersion());
		}
		void SelectionToggled(ui::SaveButton *tile) override
		{
			if (view->controller)
				view->controller->Selected(tile->Save->GetID(), tile->Selected);
		}
		// This and the next choice replace the search text with a prefixed query and run it at
		// once.
		void SecondaryChosen(ui::SaveButton *tile) override
		{
			view->Search("history:" + Decimal(tile->Save->GetID()));
		}
		void TertiaryChosen(ui::SaveButton *tile) override
		{
			view->Search("user:" + tile->Save->GetUsername().DecodeUtf8(true));
		}

	private:
		SearchView *view;
	};

	const UserSession user = CurrentUser();
	const std::size_t shown = std::min(saves.size(), std::size_t(rows * 5));
	for (std::size_t i = 0; i < shown; ++i)
	{
		// Filled row by row: tile 7 is in column 2, row 1, which without tags puts it at x 252, y
		// 123.
		const int column = int(i % 5), row = int(i / 5);
		// The model keeps its records; each tile owns a copy.
		auto *tile = new ui::SaveButton(ui::XY(column * columnPitch + 2, row * rowPitch + top + 1),
			ui::XY(columnPitch - 2, rowPitch - 2), new OnlineSave(*saves[i]));
		tile->BuildContextMenu(0);
		tile->AttachAction(new SaveOpenAction(this));
		tile->Selectable = user.userId != 0;
		// Votes are shown on the user's own saves, and on every save to an administrator or
		// moderator.
		tile->ShowVotes = (user.userId && saves[i]->GetUsername() == user.username) || Manages(user);
		saveButtons.push_back(tile);
		AddComponent(tile);
	}
}

// Takes the labels and tag buttons out first and puts them back only on the front page, so
// repeated calls do not add them twice and leaving the front page clears them.
void SearchView::NotifyTagListChanged(SearchModel *sender)
{
	const std::vector<std::pair<ByteString, int>> tags = sender->GetTagList();
	if (motdLabel)
		TakeOut(motdLabel);
	TakeOut(tagsLabel);
	// A tag's own press may have brought this list: its button must outlive that press.
	for (ui::Button *button : tagButtons)
	{
		RemoveComponent(button);
		retiredTagButtons.push_back(button);
	}
	tagButtons.clear();

	if (!sender->GetShowTags())
		return;
	// Six columns of 629 / 6 - 2 = 102 pixels. The height comes to (286 / 3 - 39) / 4 - 2 = 12, so
	// four rows from y 61 at a pitch of 14 end at 115, just above the first saves at 120.
	const int buttonWidth = Width / 6 - 2;
	const int buttonHeight = ((Height - (Height - 46) / 4 - 44) / 3 - 39) / 4 - 2;
	tagsLabel->Position.y = 44;
	AddComponent(tagsLabel);
	if (motdLabel)
	{
		motdLabel->Position.y = 30;
		AddComponent(motdLabel);
	}

	class TagAction : public ui::ButtonAction
	{
	public:
		TagAction(SearchView *view, ByteString tag) : view(view), tag(std::move(tag)) {}
		void Pressed(ui::Button *) override { view->Search(tag.DecodeUtf8(true)); }

	private:
		SearchView *view;
		ByteString tag;
	};

	// Six columns by four rows; further tags would run into the saves.
	const std::size_t shown = std::min(tags.size(), std::size_t(24));
	for (std::size_t k = 0; k < shown; ++k)
	{
		const int column = int(k % 6), row = int(k / 6);
		auto *button = new ui::Button(ui::XY(2 + column * (buttonWidth + 2), 61 + row * (buttonHeight + 2)),
			ui::XY(buttonWidth, buttonHeight), tags[k].first.DecodeUtf8(true));
		button->AttachAction(new TagAction(this, tags[k].first));
		// tags[0] exists here, as the loop does not run for an empty list. The shades assume that
		// the first tag has the highest count; a higher one is merely capped at white.
		const int g = TagShade(tags[k].second, tags[0].second);
		button->Style.TextNormal = ui::Colour(g, g, g, 255);
		// Red and green drop to five sixths while blue stays, which tints the text: 255 becomes
		// 212, 212, 255.
		button->Style.TextHover = ui::Colour(5 * g / 6, 5 * g / 6, g, 255);
		button->Style.BackgroundHover = ui::Colour(0, 0, 0, 255);
		button->Style.BorderNormal = button->Style.BorderHover = button->Style.BorderActive = ui::Colour(0, 0, 0, 255);
		AddComponent(button);
		tagButtons.push_back(button);
	}
}

void SearchView::NotifyPageChanged(SearchModel *sender)
{
	// Kept in the view because PageBoxEdited limits the typed number to it.
	pageCount = sender->GetPageCount();
	const bool shown = !sender->GetSaveList().empty();
	if (shown)
	{
		const String text = "of " + Decimal(pageCount);
		pageCountLabel->ChangeText(text);
		// The count label is fixed at x 320, so the box grows to the left as the count gets
		// longer. For a text 30 pixels wide the box starts at 295 and is 26 wide, and the word
		// before it moves to 264.
		const int width = Canvas::TextWidth(text);
		pageLabel->Position.x = 294 - width;
		pageTextbox->Position.x = 325 - width;
		pageTextbox->Size.x = width - 4;
		pageTextbox->ChangeText(Decimal(sender->GetPageNum()));
	}
	pageTextbox->Visible = pageLabel->Visible = pageCountLabel->Visible = shown;
	// These follow the page number even while the list is empty, so the user can see whether there
	// are neighbouring pages during a load.
	previousButton->Visible = sender->GetPageNum() != 1;
	nextButton->Visible = sender->GetPageNum() < pageCount;
}

// Any sort other than "best" is shown as by date, and the toggle is on for that state.
void SearchView::NotifySortChanged(SearchModel *sender)
{
	const bool byVotes = sender->GetSort() == "best";
	sortButton->ForceToggle(!byVotes);
	sortButton->ChangeText(byVotes ? String("By votes") : String("By date"));
	sortButton->ChangeIcon(byVotes ? IconVoteSort : IconDateSort);
}

// Delete and publish are offered in the user's own list, or anywhere to an administrator or
// moderator.
void SearchView::ApplyManageRights(SearchModel *sender)
{
	const bool enabled = sender->GetShowOwn() || MayManageAll();
	removeSelected->Enabled = unpublishSelected->Enabled = enabled;
}

void SearchView::NotifyShowOwnChanged(SearchModel *sender)
{
	ownButton->ForceToggle(sender->GetShowOwn());
	ApplyManageRights(sender);
}

void SearchView::NotifyShowFavouriteChanged(SearchModel *sender)
{
	favButton->ForceToggle(sender->GetShowFavourite());
	// The favourites list turns delete and publish off for everyone, managers included; leaving it
	// restores the usual rule.
	if (sender->GetShowFavourite())
		removeSelected->Enabled = unpublishSelected->Enabled = false;
	else
		ApplyManageRights(sender);
}

// Marks the selected tiles, swaps the bottom row between page controls and selection buttons, and
// decides which way the publish button works.
void SearchView::NotifySelectedChanged(SearchModel *sender)
{
	const std::vector<int> selection = sender->GetSelected();
	std::size_t published = 0;
	for (ui::SaveButton *tile : saveButtons)
	{
		const int id = tile->Save->GetID();
		const auto matches = std::count(selection.begin(), selection.end(), id);
		tile->Selected = matches > 0;
		if (tile->Save->GetPublished())
			published += std::size_t(matches);
	}
	if (!selection.empty())
	{
		removeSelected->Visible = unpublishSelected->Visible = favouriteSelected->Visible = clearSelection->Visible =
			true;
		pageTextbox->Visible = pageLabel->Visible = pageCountLabel->Visible = false;
		// Unpublish is offered only when more than half of the selection, rounded down, is public.
		// Of four saves, two public ones give Publish and three give Unpublish; of three saves,
		// two are enough for Unpublish.
		publish = !(published > selection.size() / 2);
		unpublishSelected->ChangeText(publish ? String("Publish") : String("Unpublish"));
	}
	else if (removeSelected->Visible)
	{
		// Reached only when the selection buttons were showing. Clearing an already empty
		// selection thus leaves the page controls as NotifyPageChanged set them.
		removeSelected->Visible = unpublishSelected->Visible = favouriteSelected->Visible = clearSelection->Visible =
			false;
		pageTextbox->Visible = pageLabel->Visible = pageCountLabel->Visible = true;
	}
}

// A sign-in or sign-out changes what the user may do, so the rights are worked out again.
void SearchView::NotifySessionChanged(Client *)
{
	CheckAccess();
}

void SearchView::NotifyStartupMessage(Client *sender)
{
	// Once dropped, the label is not made again, so a later message has nowhere to appear.
	if (!motdLabel)
		return;
	motdLabel->ChangeText(sender->CurrentMessageOfTheDay());
	if (!motdLabel->TextParsed())
		DropMessageOfTheDay();
}

// Used by the tiles and the tag buttons. It shows the query in the box and runs it without the
// typing delay or the minimum length, so a three-letter tag works.
void SearchView::Search(String query)
{
	searchField->ChangeText(query);
	if (controller)
		controller->DoSearch(query, true);
}

// Works out again what the current user may do. With a controller it first drops the selection and
// repeats the active filter's action; the button states set below come after that, so they have
// the last word over what those calls changed.
void SearchView::CheckAccess()
{
	if (controller)
	{
		controller->ClearSelection();
		// The filters run again for whoever is signed in now.
		if (ownButton->IsToggledOn())
			ownButton->FireAction();
		if (favButton->IsToggledOn())
			favButton->FireAction();
	}
	if (!SignedIn())
	{
		ownButton->Enabled = favButton->Enabled = favouriteSelected->Enabled = unpublishSelected->Enabled =
			removeSelected->Enabled = false;
		// A signed-out user has nothing to act on, so the tiles lose their marks as well.
		for (ui::SaveButton *tile : saveButtons)
			tile->Selectable = tile->Selected = false;
		return;
	}
	// For an ordinary user delete and publish keep their state here; ApplyManageRights decides
	// them when a filter changes.
	ownButton->Enabled = favButton->Enabled = favouriteSelected->Enabled = true;
	if (MayManageAll())
	{
		unpublishSelected->Enabled = removeSelected->Enabled = true;
		for (ui::SaveButton *tile : saveButtons)
			tile->Selectable = true;
	}
}

long long SearchView::PageBoxValue() const
{
	const long long value = pageTextbox->CurrentText().EncodeUtf8().ToNumber(true);
	return value < 0 ? 0 : value;
}

// Corrects the number in the box and restarts the wait. With 12 pages, typing 40 leaves 12 in the
// box.
void SearchView::PageBoxEdited()
{
	const long long value = pageTextbox->CurrentText().EncodeUtf8().ToNumber(true);
	if (value < 0)
		pageTextbox->ChangeText("1");
	else if (value > pageCount)
		pageTextbox->ChangeText(Decimal(pageCount));
	changed = true;
	// Each edit moves the deadline, so typing "12" without a pause opens page 12 and not page 1 on
	// the way.
	lastChanged = Frontend::Milliseconds() + PageEntryDelay;
}

// Must not run inside a tag button's press, as it may delete that very button. The tick and the
// destructor call it.
void SearchView::DeleteRetiredTagButtons()
{
	for (ui::Button *button : retiredTagButtons)
		delete button;
	retiredTagButtons.clear();
}

void SearchView::OnTick(float)
{
	// Comes before the controller's update: buttons retired by earlier presses go now, while those
	// that the update retires wait for the next tick.
	DeleteRetiredTagButtons();
	if (controller)
		controller->Update();
	if (changed && lastChanged < Frontend::Milliseconds())
	{
		// Cleared first, so one edit leads to one page change.
		changed = false;
		// Capped before the cast, as a number too large for an int would change its value.
		if (controller)
			controller->SetPage(int(std::min<long long>(PageBoxValue(), INT_MAX)));
	}
}

// Searches at once for whatever the box holds, including texts too short for the search while
// typing.
void SearchView::OnTryOkay(int)
{
	if (controller)
		controller->DoSearch(searchField->CurrentText(), true);
}

void SearchView::OnMouseWheel(int, int, int delta)
{
	// The sign is turned: a delta of 1 asks for the page before, -1 for the one after.
	if (delta && controller)
		controller->SetPageRelative(-delta);
}

void SearchView::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	// Repeats are dropped, so holding a key down acts once.
	if (repeat || !controller)
		return;
	if (key == ui::keys::KeyEscape)
		controller->Exit();
	else if (key == ui::keys::KeyLeftCtrl || key == ui::keys::KeyRightCtrl)
		controller->InstantOpen(true);
}

// The counterpart of OnKeyPress: letting go of Ctrl ends the instant opening that pressing it
// began.
void SearchView::OnKeyRelease(int key, int, bool repeat, bool, bool, bool)
{
	if (!repeat && controller && (key == ui::keys::KeyLeftCtrl || key == ui::keys::KeyRightCtrl))
		controller->InstantOpen(false);
}
