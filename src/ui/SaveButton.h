#pragma once
// The tile of one save in the save browsers: a thumbnail asked of the request broker at
// the first step, the name and, for saves of the service, the author, a vote bar, a
// score box and the private and history marks; selectable for bulk actions.
#include "client/RequestListener.h"
#include "ui/Component.h"

class OnlineSave;
class PixelImage;
class SaveFile;

namespace ui
{
class SaveButtonAction;

class SaveButton : public Component, public RequestListener
{
public:
	SaveFile *File = nullptr;       // owned
	OnlineSave *Save = nullptr;     // owned
	PixelImage *Thumbnail = nullptr; // owned
	String Title;
	String VotesText;
	String VotesBackground;
	String VotesFrame;
	int VoteBarUp = 0;
	int VoteBarDown = 0;
	bool WaitingForThumbnail = false; // also after a failure: no second request is made
	bool OverAuthor = false;
	bool OverHistory = false;
	bool ShowVotes = false;
	bool Pressed = false;
	bool Hovered = false;
	bool Selected = false;
	bool Selectable = false;
	SaveButtonAction *Action = nullptr; // owned

	SaveButton(XY position, XY size, OnlineSave *save);
	SaveButton(XY position, XY size, SaveFile *file);
	~SaveButton() override;

	void MenuItemChosen(int itemId) override;
	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;
	void MouseMovedOn(int x, int y, int dx, int dy) override;
	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void MouseUpOn(int x, int y, unsigned button) override;

	virtual void ReceiveThumbnail(PixelImage *picture);
	virtual void FireOpen();
	virtual void FireSecondary();
	virtual void FireTertiary();
	// Renames the menu's "Select" entry and tells the action; callers flip Selected first.
	virtual void AnnounceSelection();

	void ReceiveResult(void *result, int identifier) override;

	// A previous action is not deleted.
	void AttachAction(SaveButtonAction *action) { Action = action; }
	// 0 for an online tile, 1 for a file tile; other kinds make no menu.
	void BuildContextMenu(int kind);

	// The picture's size for the tile's height: the simulation's proportion, 25 pixels
	// left below it.
	XY ThumbnailSize() const;
	// The title cut to the width, ending in "..." when it was cut.
	static String CutToFit(const String &title, int width);

private:
	void ComputeVoteFigures();
	void FlipSelection();
};
}
