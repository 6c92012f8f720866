/*
 * Lays out and draws the preview window and turns clicks, keys and scrolling into calls on the
 * controller. The model pushes its changes through the Notify methods, which refill or rebuild
 * widgets, while AttachController must follow construction before the buttons have an effect.
 * OnTick drives the rest: it eases the comment box towards its target, lets the controller
 * advance, then shows a load error noted in the meantime. Typing runs CheckComment and then
 * LayoutCommentBox, which share the noticeShown flag.
 */
#include "screens/preview/PreviewView.h"
#include <algorithm>
#include <cctype>
#include <string>
#include "client/Client.h"
#include "core/PixelImage.h"
#include "core/RandomGenerator.h"
#include "core/TextHelpers.h"
#include "graphics/Canvas.h"
#include "graphics/Icons.h"
#include "graphics/PixelImageOps.h"
#include "graphics/SaveRenderer.h"
#include "save/OnlineSave.h"
#include "screens/Easing.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/profile/ProfileActivity.h"
#include "ui/AvatarButton.h"
#include "ui/AvatarButtonAction.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/CopyTextButton.h"
#include "ui/ErrorMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
constexpr int W = PreviewView::Width;
constexpr int H = PreviewView::Height;

const char ReportText[] =
	"Things to consider when reporting:\n\bw1)\bg When reporting stolen saves, please include the ID of the original "
	"save.\n\bw2)\bg Do not ask for saves to be removed from front page unless they break the rules.\n\bw3)\bg You may "
	"report saves for comments or tags too (including your own saves)";

String Decimal(long long number)
{
	return ByteString(std::to_string(number)).DecodeLatin1();
}

// Lower case for ASCII alone, as the checks compare.
String AsciiLower(String text)
{
	// The range check also keeps tolower to values it is defined for; larger code points would be
	// undefined behaviour.
	for (char32_t &ch : text)
		if (ch <= 127)
			ch = char32_t(std::tolower(int(ch)));
	return text;
}

bool HasWord(const String &text, const String &word)
{
	return text.find(word) != String::npos;
}

bool SignedIn(Client &client)
{
	return client.CurrentUser().userId != 0;
}

ui::Label *LeftLabel(ui::XY position, ui::XY size, String text)
{
	auto *label = new ui::Label(position, size, std::move(text));
	label->Style.HorizontalAlign = 0;
	return label;
}

ui::Button *IconButton(ui::XY position, ui::XY size, String text, IconId icon, ui::ButtonAction *action)
{
	auto *button = new ui::Button(position, size, std::move(text));
	button->Style.HorizontalAlign = 0;
	button->Style.VerticalAlign = 1;
	button->ChangeIcon(icon);
	button->AttachAction(action);
	return button;
}

// One action class for each button of the bottom row: it calls that operation.
template<void (PreviewController::*Operation)()>
class ControllerAction : public ui::ButtonAction
{
public:
	explicit ControllerAction(PreviewController *&controller) : controller(controller) {}
	void Pressed(ui::Button *) override
	{
		if (controller)
			(controller->*Operation)();
	}

private:
	// A reference to the window's pointer, not a copy: the buttons are made in the window's
	// constructor, before AttachController sets the pointer.
	PreviewController *&controller;
};
}

class PreviewView::LoginAction : public ui::ButtonAction
{
public:
	explicit LoginAction(PreviewView *view) : view(view) {}
	void Pressed(ui::Button *) override
	{
		if (view->controller)
			view->controller->OpenSignIn();
	}

private:
	PreviewView *view;
};

class PreviewView::SubmitCommentAction : public ui::ButtonAction
{
public:
	explicit SubmitCommentAction(PreviewView *view) : view(view) {}
	void Pressed(ui::Button *) override { view->SubmitComment(); }

private:
	PreviewView *view;
};

class PreviewView::AutoCommentSizeAction : public ui::TextboxAction
{
public:
	explicit AutoCommentSizeAction(PreviewView *view) : view(view) {}
	void TextChanged(ui::Textbox *) override
	{
		// The check goes first because the layout reads noticeShown to decide whether to make room
		// for the notice.
		view->CheckComment();
		view->LayoutCommentBox();
	}

private:
	PreviewView *view;
};

class PreviewView::AvatarAction : public ui::AvatarButtonAction
{
public:
	explicit AvatarAction(PreviewView *view) : view(view) {}
	// The owner's avatar has an empty name until the save's details are in, and a press before
	// then does nothing.
	void Pressed(ui::AvatarButton *button) override
	{
		// The profile window shows and deletes itself.
		if (!button->UserName.empty())
			new ProfileActivity(view->client, button->UserName);
	}

private:
	PreviewView *view;
};

PreviewView::PreviewView(Client &client) : ui::Window(ui::XY(-1, -1), ui::XY(Width, Height)), client(client)
{
	class ReportPromptCallback : public TextDialogueCallback
	{
	public:
		explicit ReportPromptCallback(PreviewView *view) : view(view) {}
		void Answered(int result, String text) override
		{
			// Only result 1 files the report; any other answer is dropped along with its text.
			if (result == 1 && view->controller)
				view->controller->SendReport(text);
		}

	private:
		PreviewView *view;
	};
	class ReportAction : public ui::ButtonAction
	{
	public:
		explicit ReportAction(PreviewView *view) : view(view) {}
		void Pressed(ui::Button *) override
		{
			new TextPrompt("Report Save", ReportText, String(), "[reason]", true, new ReportPromptCallback(view));
		}

	private:
		PreviewView *view;
	};

	// Read once and kept for the window's life. ownerAvatar exists only when this is true, and
	// NotifyPreviewedSaveChanged relies on that instead of testing the pointer.
	avatarsShown = client.ReadBoolPref("ShowAvatars", true);
	const bool signedIn = SignedIn(client);

	favouriteButton = IconButton(ui::XY(50, H - 19), ui::XY(51, 19), "Fav", IconFavourite,
		new ControllerAction<&PreviewController::ToggleFavourite>(controller));
	favouriteButton->Enabled = signedIn;
	AddComponent(favouriteButton);

	reportButton = IconButton(ui::XY(100, H - 19), ui::XY(51, 19), "Report", IconReport, new ReportAction(this));
	reportButton->Enabled = signedIn;
	AddComponent(reportButton);

	openButton = IconButton(ui::XY(0, H - 19), ui::XY(51, 19), "Open", IconOpen,
		new ControllerAction<&PreviewController::RequestOpen>(controller));
	AddComponent(openButton);

	webPageButton = IconButton(ui::XY(199, H - 19), ui::XY(108, 19), "Open in browser", IconOpen,
		new ControllerAction<&PreviewController::OpenSavePage>(controller));
	AddComponent(webPageButton);

	titleLabel = LeftLabel(ui::XY(avatarsShown ? 39 : 5, 196), ui::XY(100, 16), String());
	AddComponent(titleLabel);

	// Both layouts end at the same height, 232 + H - 253 = 230 + H - 251 = H - 21, just clear of
	// the button row that starts at H - 19.
	descriptionLabel = LeftLabel(avatarsShown ? ui::XY(5, 232) : ui::XY(5, 230),
		ui::XY(296, avatarsShown ? H - 253 : H - 251), String());
	descriptionLabel->SetWrapping(true);
	descriptionLabel->Style.VerticalAlign = 0;
	descriptionLabel->SetTextColour(ui::Colour(180, 180, 180, 255));
	AddComponent(descriptionLabel);

	bylineLabel = LeftLabel(ui::XY(avatarsShown ? 39 : 5, 211), ui::XY(avatarsShown ? 180 : 200, 16), String());
	AddComponent(bylineLabel);

	if (avatarsShown)
	{
		ownerAvatar = new ui::AvatarButton(ui::XY(4, 196), ui::XY(34, 34), ByteString());
		ownerAvatar->AttachAction(new AvatarAction(this));
		AddComponent(ownerAvatar);
	}

	viewCountLabel = new ui::Label(ui::XY(226, 211), ui::XY(80, 16), String());
	viewCountLabel->Style.HorizontalAlign = 2;
	AddComponent(viewCountLabel);

	pageLabel = new ui::Label(ui::XY(391, H + 1), ui::XY(70, 16), "Page 1 of 1");
	AddComponent(pageLabel);

	commentPanel = new ui::ScrollPanel(ui::XY(307, 1), ui::XY(W - 308, H - commentAreaInset));
	AddComponent(commentPanel);

	// Two words match only at a word's edge: the blank is part of the word.
	bannedWords = { "fuck", "shit", "bitch", "bastard", "asshole", "cunt", "wanker", "dick ", " retard" };
}

PreviewView::~PreviewView()
{
	DropCommentArea();
}

// Removes and deletes the comment widgets that exist. Signed out there is only the button, so each
// pointer may be null.
void PreviewView::DropCommentArea()
{
	// Each widget through a pointer of its own type.
	auto drop = [this](auto *&widget) {
		if (!widget)
			return;
		// The window would otherwise keep a focus or hover pointer to a deleted widget.
		if (FocusedComponent == widget)
			FocusedComponent = nullptr;
		if (HoveredComponent == widget)
			HoveredComponent = nullptr;
		RemoveComponent(widget);
		delete widget;
		// Other methods take a null pointer to mean that the widget is absent, so it must not be
		// left dangling.
		widget = nullptr;
	};
	drop(commentBox);
	drop(commentButton);
	drop(commentNotice);
}

// Call this once, with a controller that already knows its save ID: each call adds another set of
// widgets.
void PreviewView::AttachController(PreviewController *newController)
{
	controller = newController;
	const String hint = "Click the box below to copy the save ID";
	const String id = Decimal(controller->SaveID());
	const int t1 = Canvas::TextWidth(hint);
	const int t2 = Canvas::TextWidth(id);

	copyHintLabel = new ui::Label(ui::XY((W - t1 - 20) / 2, H + 5), ui::XY(t1 + 20, 16), hint);
	copyHintLabel->SetTextColour(ui::Colour(150, 150, 150, 255));
	AddComponent(copyHintLabel);

	// The caption is 40 wide and starts 37 left of (W - t2 - 20) / 2, so it ends 3 past that
	// point. The button starts 5 past it, which leaves a gap of 2 pixels whatever the length of
	// the ID.
	idCaptionLabel = new ui::Label(ui::XY((W - t2 - 20) / 2 - 37, H + 22), ui::XY(40, 16), "Save ID:");
	AddComponent(idCaptionLabel);

	idButton = new ui::CopyTextButton(ui::XY((W - t2 - 10) / 2, H + 20), ui::XY(t2 + 10, 18), id, copyHintLabel);
	AddComponent(idButton);
}

void PreviewView::FitThumbnail(PixelImage &picture)
{
	// An empty picture would divide by zero below, and one that already has the right size needs
	// no work.
	if (picture.Width <= 0 || picture.Height <= 0 || (picture.Width == ThumbWidth && picture.Height == ThumbHeight))
		return;
	// The smaller factor keeps the proportions and fits both sides. A picture of 2 * ThumbWidth by
	// ThumbHeight has factors 0.5 and 1, so it becomes ThumbWidth by half of ThumbHeight. Small
	// pictures are enlarged the same way.
	const float factor = std::min(float(ThumbWidth) / float(picture.Width), float(ThumbHeight) / float(picture.Height));
	// A side of no pixels makes no resize and would leave the picture as it came.
	PixelImageOps::ScaleTo(picture, std::max(1, int(float(picture.Width) * factor)),
		std::max(1, int(float(picture.Height) * factor)), true, false);
}

// Centres the picture, with 1 added to step inside the frame's line. A picture 20 narrower than
// ThumbWidth starts at 11.
ui::XY PreviewView::ThumbnailOffset(int width, int height)
{
	return ui::XY((ThumbWidth - width) / 2 + 1, (ThumbHeight - height) / 2 + 1);
}

// Scales the votes so that the larger side comes to about 50 pixels before the cap at BarLength.
// With 200 up and 50 down the divisor is 200 * 0.02 = 4, giving 50 and 12.
void PreviewView::VoteBarLengths(int up, int down, int &upLength, int &downLength)
{
	const int most = std::max(up, down);
	// The floor of 10 avoids a division by zero and keeps a few votes from filling the bar: 5 up
	// and none down give 5 * (50 / 10) = 25.
	const float scale = float(std::max(most, 10));
	if (most > 49)
	{
		upLength = int(float(up) / (scale * 0.02f));
		downLength = int(float(down) / (scale * 0.02f));
	}
	else
	{
		upLength = int(float(up) * (50.0f / scale));
		downLength = int(float(down) * (50.0f / scale));
	}
	upLength = std::min(upLength, BarLength);
	downLength = std::min(downLength, BarLength);
}

void PreviewView::NotifyPreviewedSaveChanged(PreviewModel *model)
{
	OnlineSave *save = model->PreviewedSave();
	thumbnail.reset();
	// This happens on attaching and at the start of a fetch, when the previous save's texts must
	// go.
	if (!save)
	{
		scoreUp = scoreDown = 0;
		titleLabel->ChangeText(String());
		bylineLabel->ChangeText(String());
		descriptionLabel->ChangeText(String());
		favouriteButton->Enabled = false;
		if (!model->Openable())
			openButton->Enabled = false;
		return;
	}
	scoreUp = save->GetScoreUp();
	scoreDown = save->GetScoreDown();
	titleLabel->ChangeText(save->GetName());

	// Equal dates mean that the save has not been changed since it was created.
	const String dateWord = save->date == save->dateCreated ? "Created:" : "Updated:";
	const String dateText = FormatTimeShort(std::time_t(save->date)).DecodeLatin1();
	const String user = save->GetUsername().DecodeUtf8(true);
	if (avatarsShown)
	{
		ownerAvatar->UserName = save->GetUsername();
		bylineLabel->ChangeText("\bw" + user + String(" \bg") + dateWord + String(" \bw") + dateText);
	}
	else
		bylineLabel->ChangeText("\bgAuthor:\bw " + user + String(" \bg") + dateWord + String(" \bw") + dateText);

	const UserSession viewer = client.CurrentUser();
	// CheckComment uses this to choose which words it objects to. Testing the user id first keeps
	// a signed-out viewer from matching on an empty name.
	viewerIsOwner = viewer.userId && viewer.username == save->GetUsername();
	viewCountLabel->ChangeText("\bgViews:\bw " + Decimal(save->views));
	descriptionLabel->ChangeText(save->GetDescription());

	// The label names what the next press will do, not the current state.
	if (save->favourite)
	{
		favouriteButton->Enabled = true;
		favouriteButton->ChangeText("Unfav");
	}
	else
	{
		favouriteButton->ChangeText("Fav");
		favouriteButton->Enabled = viewer.userId != 0;
	}

	// Content is missing until the data has been decoded, and stays missing when decoding failed.
	// Only in the second case is the save not openable, and the button goes off.
	if (save->Content())
	{
		thumbnail.reset(SaveRenderer::Ref().RenderThumbnail(save->Content(), false, true));
		if (thumbnail)
			FitThumbnail(*thumbnail);
	}
	else if (!model->Openable())
		openButton->Enabled = false;
}

void PreviewView::NotifyCommentListChanged(PreviewModel *model)
{
	// Each widget leaves the panel before it is deleted, so the panel never holds a dead pointer.
	for (ui::Component *widget : commentWidgets)
	{
		commentPanel->DropChild(widget);
		delete widget;
	}
	commentWidgets.clear();
	// These pointers are also in commentWidgets and have just been deleted; DispatchDraw walks
	// this list, so it must be emptied as well.
	commentTexts.clear();
	commentPanel->InnerSize = ui::XY(0, 0);

	const std::vector<UserComment> *comments = model->CommentList();
	// With a page still on its way the panel stays empty, and scrollToEndPending is left set for
	// the call that brings the comments.
	if (!comments)
		return;
	const UserSession viewer = client.CurrentUser();
	const OnlineSave *save = model->PreviewedSave();
	const int left = avatarsShown ? 31 : 5;
	// Either way the text ends at W - 314, as 31 + W - 345 and 5 + W - 319 agree. That leaves 6
	// pixels to the right edge of the panel.
	const int width = avatarsShown ? W - 345 : W - 319;
	int y = 0;
	for (const UserComment &comment : *comments)
	{
		if (avatarsShown)
		{
			auto *avatar = new ui::AvatarButton(ui::XY(2, y + 7), ui::XY(26, 26), comment.authorName);
			avatar->AttachAction(new AvatarAction(this));
			commentWidgets.push_back(avatar);
			commentPanel->InsertChild(avatar);
		}

		auto *name = LeftLabel(ui::XY(left, y + 3), ui::XY(width, 16), comment.formattedAuthorName.DecodeUtf8(true));
		name->Style.VerticalAlign = 2;
		// The viewer's own colour wins over the owner's when they are the same person.
		if (viewer.userId && viewer.username == comment.authorName)
			name->SetTextColour(ui::Colour(255, 255, 100, 255));
		else if (save && save->GetUsername() == comment.authorName)
			name->SetTextColour(ui::Colour(255, 100, 100, 255));
		commentWidgets.push_back(name);
		commentPanel->InsertChild(name);

		auto *text = LeftLabel(ui::XY(left, y + 21), ui::XY(width, -1), comment.comment);
		text->SetWrapping(true);
		text->Style.VerticalAlign = 0;
		text->SetTextColour(ui::Colour(180, 180, 180, 255));
		commentWidgets.push_back(text);
		commentTexts.push_back(text);
		commentPanel->InsertChild(text);

		// A text 30 high at y = 0 covers 21 to 51 and moves y to 50, so the next name starts at
		// 53.
		y += text->Size.y + 20;
	}
	commentPanel->InnerSize = ui::XY(commentPanel->Size.x, y + 4);
	// Set when the user paged backwards, so that reading goes on from the bottom of the earlier
	// page. The inner size has to be in place before scrolling.
	if (scrollToEndPending)
	{
		scrollToEndPending = false;
		commentPanel->ScrollTo(y);
	}
}

void PreviewView::NotifyCommentPagingChanged(PreviewModel *model)
{
	pageLabel->ChangeText("Page " + Decimal(model->CommentPage()) + String(" of ") + Decimal(model->CommentPageCount()));
}

void PreviewView::NotifyCommentingAllowedChanged(PreviewModel *model)
{
	// The two forms of the area share commentButton, so the old widgets must go before either is
	// built.
	DropCommentArea();
	if (model->CommentingAllowed())
	{
		// The targets match the box's starting place. Values left from an earlier, taller box
		// would make the new one drift there in OnTick.
		commentBoxTarget[0] = 310;
		commentBoxTarget[1] = H - 19;
		commentBoxTarget[2] = W - 354;
		commentBoxTarget[3] = 17;

		commentBox = new ui::Textbox(ui::XY(310, H - 19), ui::XY(W - 354, 17), String(), "Add Comment");
		commentBox->Style.HorizontalAlign = 0;
		commentBox->SetWrapping(true);
		commentBox->Action = new AutoCommentSizeAction(this);
		AddComponent(commentBox);

		commentButton = new ui::Button(ui::XY(W - 40, H - 19), ui::XY(40, 19), "Submit");
		commentButton->AttachAction(new SubmitCommentAction(this));
		AddComponent(commentButton);

		commentNotice = LeftLabel(ui::XY(310, H - 19), ui::XY(W - 354, 16), "If you see this it is a bug");
		commentNotice->SetTextColour(ui::Colour(255, 0, 0, 255));
		// Hidden until CheckComment has given it a real text and LayoutCommentBox has made room
		// for it.
		commentNotice->Visible = false;
		AddComponent(commentNotice);
	}
	else
	{
		commentButton = new ui::Button(ui::XY(306, H - 19), ui::XY(W - 306, 19), "Login to comment");
		commentButton->AttachAction(new LoginAction(this));
		AddComponent(commentButton);
	}
}

// Only notes the error, since the model calls this in the middle of its own work; OnTick shows it
// and closes the screen. If several arrive before that, the last text is the one shown.
void PreviewView::ShowLoadError(String text)
{
	if (loadErrorShown)
		return;
	loadFailed = true;
	loadErrorText = std::move(text);
}

void PreviewView::CheckComment()
{
	// The box and the notice are made and dropped together, so this test covers commentBox too.
	if (!commentNotice)
		return;
	const String text = AsciiLower(commentBox->CurrentText());
	if (!viewerIsOwner)
	{
		if (HasWord(text, "stolen") || HasWord(text, "copied"))
		{
			// The wording is picked at random, so it is chosen once and kept; otherwise it could
			// change with each key typed.
			if (!noticeShown)
			{
				commentNotice->ChangeText(GlobalRandom().NextUInt() % 2 ? String("Stolen? Report the save instead") :
																		  String("Please report stolen saves"));
				noticeShown = true;
			}
			return;
		}
	}
	else if (HasWord(text, "vote"))
	{
		commentNotice->ChangeText("Do not ask for votes");
		noticeShown = true;
		return;
	}
	// Words are found anywhere in the text, inside longer words as well.
	if (std::any_of(bannedWords.begin(), bannedWords.end(), [&text](const String &word) { return HasWord(text, word); }))
	{
		if (!noticeShown)
		{
			commentNotice->ChangeText(GlobalRandom().NextUInt() % 2 ? String("Please do not swear") : String("Bad language may be deleted"));
			noticeShown = true;
		}
		return;
	}
	noticeShown = false;
	commentNotice->Visible = false;
}

// Sets only the target position and size of the box, which OnTick then eases to. It runs after
// text changes and while the width is moving, because the width decides how the text wraps.
void PreviewView::LayoutCommentBox()
{
	if (!commentBox)
		return;
	const int width = Canvas::TextWidth(commentBox->Text);
	// One row is enough while no notice is due and the text, with 14 pixels to spare, fits beside
	// the Submit button.
	if (!noticeShown && width + 14 < W - 354)
	{
		commentAreaInset = 20;
		commentBox->Style.VerticalAlign = 1;
		commentBoxTarget[0] = 310;
		commentBoxTarget[1] = H - 19;
		commentBoxTarget[2] = W - 354;
		commentBoxTarget[3] = 17;
		if (commentNotice && commentNotice->Visible)
			commentNotice->Visible = false;
		return;
	}
	const int oldHeight = commentBox->Size.y;
	commentBox->Style.VerticalAlign = 0;
	// Resizes the box at once, so the old height is saved before and put back after reading the
	// new one.
	commentBox->FitHeightToText();
	const int height = commentBox->Size.y;
	// The box eases to the new height rather than jumping there.
	commentBox->Size.y = oldHeight;
	// With a height of 30 the box goes to H - 53 and is 32 high, ending at H - 21 above the button
	// row. The inset of 54 matches the panel height OnTick sets, one less than the box's top.
	commentAreaInset = height + 24;
	commentBoxTarget[0] = 310;
	commentBoxTarget[1] = float(H - (height + 23));
	// Wider than in the one-row form, because the box now stands above the Submit button instead
	// of beside it.
	commentBoxTarget[2] = W - 314;
	commentBoxTarget[3] = float(height + 2);
	// The notice occupies the row the box is leaving, so it waits until the bottom edge of the box
	// has risen above H - 14. Later calls try again as the box moves.
	if (noticeShown && commentNotice && !commentNotice->Visible && commentBox->Position.y + oldHeight < H - 14)
		commentNotice->Visible = true;
}

void PreviewView::SubmitComment()
{
	if (!commentBox || !controller)
		return;
	const String text = commentBox->CurrentText();
	// Keeps a second press from sending the comment again while this one is being sent.
	commentButton->Enabled = false;
	commentBox->ChangeText(String());
	commentBox->ChangePlaceholder("Submitting comment");
	GiveFocus(nullptr);
	// A refused comment is put back so that the user does not have to type it again.
	if (!controller->SendComment(text))
		commentBox->ChangeText(text);
	commentBox->ChangePlaceholder("Add comment");
	commentButton->Enabled = true;
	// The text has changed above, so the target size is worked out afresh.
	LayoutCommentBox();
}

void PreviewView::OnTick(float)
{
	if (commentBox)
	{
		const int diffX = int(commentBoxTarget[0]) - commentBox->Position.x;
		const int diffY = int(commentBoxTarget[1]) - commentBox->Position.y;
		const int diffW = int(commentBoxTarget[2]) - commentBox->Size.x;
		const int diffH = int(commentBoxTarget[3]) - commentBox->Size.y;
		if (diffX)
			commentBox->Position.x += EaseStep(diffX);
		if (diffY)
			commentBox->Position.y += EaseStep(diffY);
		if (diffW)
		{
			// A new width changes the line breaks, so the text placement, the target height and
			// the caret all have to be recomputed.
			commentBox->Size.x += EaseStep(diffW);
			commentBox->ResetTextPlacement();
			LayoutCommentBox();
			commentBox->RecomputeCaretPosition();
		}
		if (diffH)
		{
			commentBox->Size.y += EaseStep(diffH);
			commentBox->ResetTextPlacement();
		}
		// The comment panel follows the box's top edge on each tick, so the two do not overlap
		// while the box moves.
		commentPanel->Size.y = commentBox->Position.y - 1;
	}
	// Comes before the error check, so an error noted during this call is shown in the same tick.
	if (controller)
		controller->Advance();
	if (loadFailed)
	{
		// Both flags change before the blocking message, so a tick that runs while it is up would
		// not show it again.
		loadFailed = false;
		loadErrorShown = true;
		ErrorMessage::Blocking("Error loading save", loadErrorText);
		if (controller)
			controller->Close();
	}
}

void PreviewView::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	const int x = Position.x, y = Position.y;
	canvas->EraseRect(x - 2, y - 2, W + 4, H + 4);
	if (thumbnail && thumbnail->Buffer && thumbnail->Width > 0 && thumbnail->Height > 0)
	{
		const ui::XY offset = ThumbnailOffset(thumbnail->Width, thumbnail->Height);
		canvas->BlitImage(*thumbnail, x + offset.x, y + offset.y, 255);
	}
	canvas->DrawRect(x, y, ThumbWidth + 1, ThumbHeight + 1, 255, 255, 255, 100);
	canvas->DrawLine(x + ThumbWidth, y + 1, x + ThumbWidth, y + H - 2, 200, 200, 200, 255);

	// A save without votes gets no bars, not even empty ones.
	if (scoreUp || scoreDown)
	{
		int up = 0, down = 0;
		VoteBarLengths(scoreUp, scoreDown, up, down);
		canvas->FillRect(x + 251, y + 195, 53, 7, 0, 107, 10, 255);
		canvas->FillRect(x + 251, y + 201, 53, 7, 107, 10, 0, 255);
		canvas->DrawRect(x + 251, y + 195, 53, 7, 128, 128, 128, 255);
		canvas->DrawRect(x + 251, y + 201, 53, 7, 128, 128, 128, 255);
		// Both bars have a fixed right end and grow to the left: a length of 25 covers 277 to 301.
		canvas->FillRect(x + 302 - up, y + 197, up, 3, 57, 187, 57, 255);
		canvas->FillRect(x + 302 - down, y + 203, down, 3, 187, 57, 57, 255);
	}
}

void PreviewView::DispatchDraw()
{
	// The widgets are drawn first, so the separator lines, the loading box and the frame lie on
	// top of them.
	ui::Window::DispatchDraw();
	Canvas *canvas = DrawingCanvas();
	if (!canvas)
		return;
	const int x = Position.x, y = Position.y;
	for (ui::Component *text : commentTexts)
	{
		// The text's position is relative to the scrolled content, so the scroll offset is added
		// to find where its lower edge appears now.
		const int lineY = text->Position.y + commentPanel->ViewportOffset.y + text->Size.y + 4;
		// The lines are drawn on the window's canvas, so those scrolled out of the comment area
		// are skipped here.
		if (lineY > 0 && lineY < H - commentAreaInset)
			canvas->DrawLine(x + 307, y + lineY, x + W - 2, y + lineY, 255, 255, 255, 100);
	}
	if (controller && controller->OpenRequested())
	{
		canvas->FillRect(x + W / 2 - 101, y + H / 2 - 26, 202, 52, 0, 0, 0, 210);
		canvas->DrawRect(x + W / 2 - 100, y + H / 2 - 25, 200, 50, 255, 255, 255, 180);
		static const String loading = "Loading save...";
		canvas->DrawText(x + W / 2 - Canvas::TextWidth(loading) / 2, y + H / 2 - 5, loading, 140, 140, 255, 255);
	}
	canvas->DrawRect(x, y, W, H, 255, 255, 255, 255);
}

void PreviewView::OnTryExit(int)
{
	// Leaving goes through the controller, so that the opener's callback runs as for any other way
	// out.
	if (controller)
		controller->Close();
}

void PreviewView::OnMouseWheel(int, int, int delta)
{
	if (!controller)
		return;
	// A page turns only when the panel already stands at its end; until then the wheel just
	// scrolls.
	if (delta < 0 && commentPanel->ScrollEndState() == 1)
	{
		controller->CommentPageForward();
		return;
	}
	// The flag is set only if a page change really started, or it would make some later list jump
	// to its end.
	if (delta > 0 && commentPanel->ScrollEndState() == -1 && controller->CommentPageBack())
		scrollToEndPending = true;
}

void PreviewView::OnMouseUp(int x, int, unsigned)
{
	// Only a release in the last 5 pixels of the panel or further right counts. The panel ends at
	// W - 1, so that is from W - 6 on.
	if (!controller || x < Position.x + commentPanel->Position.x + commentPanel->Size.x - 5)
		return;
	if (commentPanel->ScrollEndState() == 1)
		controller->CommentPageForward();
	if (commentPanel->ScrollEndState() == -1 && controller->CommentPageBack())
		scrollToEndPending = true;
}

void PreviewView::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	// Enter opens the save unless the comment box has the focus, where it belongs to the text.
	// Ignoring repeats makes a held key count once.
	if ((key == ui::keys::KeyReturn || key == ui::keys::KeyKeypadEnter) && !repeat &&
		!(commentBox && HasFocusOn(commentBox)))
		openButton->FireAction();
}
