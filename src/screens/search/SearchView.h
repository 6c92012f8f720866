#pragma once
// The window of the online save browser: the search line, the message of the day and
// the popular tags on the front page, a grid of save tiles and the page controls, or the
// actions on the selected saves in their place. It shows what the model tells it and
// turns every user action into one call on the controller. It follows the client's
// session and message of the day. Main thread only.
#include <cstdint>
#include <vector>
#include "client/ClientListener.h"
#include "client/UserSession.h"
#include "core/String.h"
#include "ui/Window.h"

class Client;
class SearchController;
class SearchModel;

namespace ui
{
class Button;
class Label;
class RichLabel;
class SaveButton;
class Spinner;
class Textbox;
}

class SearchView : public ui::Window, public ClientListener
{
public:
	// A typed page number is applied this long after the last change.
	static constexpr unsigned int PageEntryDelay = 600;

	// Following the client's session and message of the day.
	explicit SearchView(Client &client);
	// Following no client: signed out, no message of the day. For views that a model
	// alone drives.
	SearchView();
	~SearchView() override;

	void AttachController(SearchController *newController) { controller = newController; }

	virtual void NotifySaveListChanged(SearchModel *sender);
	virtual void NotifyTagListChanged(SearchModel *sender);
	virtual void NotifyPageChanged(SearchModel *sender);
	virtual void NotifySortChanged(SearchModel *sender);
	virtual void NotifyShowOwnChanged(SearchModel *sender);
	virtual void NotifyShowFavouriteChanged(SearchModel *sender);
	virtual void NotifySelectedChanged(SearchModel *sender);

	void NotifySessionChanged(Client *sender) override;
	void NotifyStartupMessage(Client *sender) override;

	// Puts the text into the search box and searches at once.
	virtual void Search(String query);
	void CheckAccess();

	void OnTick(float dt) override;
	void OnTryOkay(int method) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	// A popular tag's grey level: its count against the first (most used) tag's, from
	// 127 to 255; 192 when the first count is 0. Never outside 0 to 255, whatever the
	// service sent.
	static int TagShade(int count, int firstCount);

	// The widgets, for the tests' eyes; the window owns every one of them.
	const std::vector<ui::SaveButton *> &SaveTiles() const { return saveButtons; }
	const std::vector<ui::Button *> &TagButtons() const { return tagButtons; }
	ui::Button *FavouritesToggle() const { return favButton; }
	ui::Button *NextButton() const { return nextButton; }
	ui::Button *PrevButton() const { return previousButton; }
	ui::Label *StatusLabel() const { return errorLabel; }
	ui::Textbox *SearchBox() const { return searchField; }
	ui::Textbox *PageBox() const { return pageTextbox; }
	ui::Label *PageLabel() const { return pageLabel; }
	ui::Label *PageCountLabel() const { return pageCountLabel; }
	ui::Label *TagsTitle() const { return tagsLabel; }
	ui::RichLabel *MessageOfTheDay() const { return motdLabel; }
	ui::Button *SortButton() const { return sortButton; }
	ui::Button *OwnButton() const { return ownButton; }
	ui::Spinner *LoadingSpinner() const { return loadingSpinner; }
	ui::Button *DeleteButton() const { return removeSelected; }
	ui::Button *UnpublishButton() const { return unpublishSelected; }
	ui::Button *FavouriteButton() const { return favouriteSelected; }
	ui::Button *ClearSelectionButton() const { return clearSelection; }
	int PageCount() const { return pageCount; }
	bool PublishChosen() const { return publish; }

private:
	Client *client;
	SearchController *controller = nullptr;
	std::vector<ui::SaveButton *> saveButtons;
	std::vector<ui::Button *> tagButtons;
	// Tag buttons of an earlier list: out of the window, deleted at the next tick, since
	// one of them may be the button whose press replaced them.
	std::vector<ui::Button *> retiredTagButtons;
	ui::Button *favButton;
	ui::Button *nextButton;
	ui::Button *previousButton;
	ui::Label *errorLabel = nullptr;
	ui::Textbox *searchField;
	ui::Textbox *pageTextbox;
	ui::Label *pageLabel;
	ui::Label *pageCountLabel;
	ui::Label *tagsLabel;
	ui::RichLabel *motdLabel = nullptr;
	ui::Button *sortButton;
	ui::Button *ownButton;
	ui::Spinner *loadingSpinner;
	ui::Button *removeSelected;
	ui::Button *unpublishSelected;
	ui::Button *favouriteSelected;
	ui::Button *clearSelection;
	bool changed = true;
	std::uint32_t lastChanged = 0;
	int pageCount = 0;
	bool publish = false;

	void Build();
	UserSession CurrentUser() const;
	bool Holds(const ui::Component *component) const;
	void TakeOut(ui::Component *component);
	void DropMessageOfTheDay();
	bool SignedIn() const;
	bool MayManageAll() const;
	// Delete and Unpublish after a filter change.
	void ApplyManageRights(SearchModel *sender);
	// The page box's text as a page: 0 when it is not wholly a number or is negative.
	long long PageBoxValue() const;
	void PageBoxEdited();
	void DeleteRetiredTagButtons();
};
