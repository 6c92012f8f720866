#pragma once
// The window of the save preview: the thumbnail, name, owner, date, views, vote bars and
// description of one online save, the buttons to open, favourite, report it and open its
// web page, its id to copy, and a scrolling page of its comments with the comment box
// below. The model tells it what changed; what the user asks for goes to the controller.
// Everything the service sent is drawn as label text, never as links.
#include <memory>
#include <set>
#include <vector>
#include "core/String.h"
#include "ui/Window.h"

class Client;
class PixelImage;
class PreviewController;
class PreviewModel;

namespace ui
{
class AvatarButton;
class Button;
class Component;
class CopyTextButton;
class Label;
class ScrollPanel;
class Textbox;
}

class PreviewView : public ui::Window
{
public:
	static constexpr int Width = 516;
	static constexpr int Height = 342;
	// The thumbnail area the picture is fitted into.
	static constexpr int ThumbWidth = 306;
	static constexpr int ThumbHeight = 192;
	// The longest vote bar.
	static constexpr int BarLength = 50;

	// Reads "ShowAvatars" once.
	explicit PreviewView(Client &client);
	~PreviewView() override;

	// Adds the save-id row; once, after the model's first notifications.
	void AttachController(PreviewController *newController);

	virtual void NotifyPreviewedSaveChanged(PreviewModel *model);
	virtual void NotifyCommentListChanged(PreviewModel *model);
	virtual void NotifyCommentPagingChanged(PreviewModel *model);
	virtual void NotifyCommentingAllowedChanged(PreviewModel *model);
	// Shown, and the preview closed, at the next tick.
	virtual void ShowLoadError(String text);

	void DispatchDraw() override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnTryExit(int method) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	// The picture shrunk or grown to fit the thumbnail area; one of that exact size stays.
	static void FitThumbnail(PixelImage &picture);
	// Where a fitted picture of that size lies in the window: centred in the area.
	static ui::XY ThumbnailOffset(int width, int height);
	// The lengths of the green and the red bar for those votes.
	static void VoteBarLengths(int up, int down, int &upLength, int &downLength);

	void CheckComment();
	void LayoutCommentBox();
	void SubmitComment();

	ui::Button *OpenButton() const { return openButton; }
	ui::Button *WebPageButton() const { return webPageButton; }
	ui::Button *FavouriteButton() const { return favouriteButton; }
	ui::Button *ReportButton() const { return reportButton; }
	// "Submit" while commenting is allowed, else "Login to comment".
	ui::Button *CommentButton() const { return commentButton; }
	// Null while commenting is not allowed.
	ui::Textbox *CommentBox() const { return commentBox; }
	ui::Label *CommentNotice() const { return commentNotice; }
	bool NoticeShown() const { return noticeShown; }
	ui::Label *TitleLabel() const { return titleLabel; }
	ui::Label *BylineLabel() const { return bylineLabel; }
	ui::Label *DescriptionLabel() const { return descriptionLabel; }
	ui::Label *ViewCountLabel() const { return viewCountLabel; }
	ui::Label *PageLabel() const { return pageLabel; }
	ui::Label *CopyHintLabel() const { return copyHintLabel; }
	ui::CopyTextButton *IdButton() const { return idButton; }
	ui::AvatarButton *OwnerAvatar() const { return ownerAvatar; }
	ui::ScrollPanel *CommentPanel() const { return commentPanel; }
	// Every widget of the current comment page, and its text labels alone.
	const std::vector<ui::Component *> &CommentWidgets() const { return commentWidgets; }
	const std::vector<ui::Component *> &CommentTexts() const { return commentTexts; }
	const PixelImage *Thumbnail() const { return thumbnail.get(); }
	int CommentAreaInset() const { return commentAreaInset; }
	float CommentBoxTarget(int index) const { return commentBoxTarget[index]; }

private:
	class LoginAction;
	class SubmitCommentAction;
	class AutoCommentSizeAction;
	class AvatarAction;

	Client &client;
	PreviewController *controller = nullptr;
	std::unique_ptr<PixelImage> thumbnail;
	ui::Button *openButton = nullptr;
	ui::Button *webPageButton = nullptr;
	ui::Button *favouriteButton = nullptr;
	ui::Button *reportButton = nullptr;
	ui::Button *commentButton = nullptr;
	ui::Textbox *commentBox = nullptr;
	ui::Label *commentNotice = nullptr;
	ui::Label *titleLabel = nullptr;
	ui::Label *bylineLabel = nullptr;
	ui::AvatarButton *ownerAvatar = nullptr;
	ui::Label *pageLabel = nullptr;
	ui::Label *descriptionLabel = nullptr;
	ui::Label *viewCountLabel = nullptr;
	ui::Label *copyHintLabel = nullptr;
	ui::Label *idCaptionLabel = nullptr;
	ui::CopyTextButton *idButton = nullptr;
	ui::ScrollPanel *commentPanel = nullptr;
	std::vector<ui::Component *> commentWidgets;
	std::vector<ui::Component *> commentTexts;
	int scoreUp = 0;
	int scoreDown = 0;
	bool viewerIsOwner = false;
	bool loadFailed = false;
	// The data and the info can both fail; the preview closes after the first is shown.
	bool loadErrorShown = false;
	String loadErrorText;
	bool avatarsShown = true;
	bool scrollToEndPending = false;
	int commentAreaInset = 20;
	float commentBoxTarget[4] = { 310, Height - 19, Width - 354, 17 };
	bool noticeShown = false;
	std::set<String> bannedWords;

	// Takes the comment area's widgets out of the window and deletes them.
	void DropCommentArea();
	// At the end of the comment page the next one, at its top the one before, which
	// then opens at its end.
	void TurnPageAtEnds(bool forward, bool back);
};
