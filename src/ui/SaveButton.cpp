/*
 * Draws a save's tile and turns mouse input and menu choices into calls on the attached action. A
 * tile is built from either an online save or a file, and the later code branches on which pointer
 * is set. Step asks the request broker for a picture, which comes back through ReceiveResult and
 * is painted from then on. Mouse movement sets the hover flags that both Paint and the release
 * handler read, so what is highlighted is also what a click triggers.
 */
#include "ui/SaveButton.h"

#include "client/RequestBroker.h"
#include "core/Composer.h"
#include "core/PixelImage.h"
#include "graphics/Canvas.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "ui/ContextMenu.h"
#include "ui/SaveButtonAction.h"

#include <algorithm>

namespace ui
{
namespace
{
constexpr char32_t SmallDigitOffset = 0xDFFF; // '0' ... '9' to U+E02F ... U+E038
constexpr char32_t BoxStart = 0xE03B, BoxMiddle = 0xE03C, BoxEnd = 0xE039, BoxCap = 0xE03A;
constexpr char32_t BoxFrameOffset = 14;
constexpr char32_t HistoryMark = 0xE026;
constexpr char32_t PrivateMark = 0xE04D, PrivateMarkLayer = 0xE04E;

// A bar's height from votes times the scale. Valid counts give 0 to 33 before the 1 is
// taken off; counts the service should never send (negative or huge) are held to that
// range, so that no conversion leaves an int.
int BarHeight(float scaled)
{
	return int(std::clamp(scaled, 0.0f, 33.0f)) - 1;
}

void DrawCentred(Canvas &g, int left, int width, int y, const String &text, int r, int gr, int b)
{
	g.DrawText(left + (width - Canvas::TextWidth(text)) / 2, y, text, r, gr, b, 255);
}
}

SaveButton::SaveButton(XY position, XY size, OnlineSave *save) : Component(position, size), Save(save)
{
	if (!Save)
		return;
	Title = CutToFit(Save->GetName(), Size.x);
	ComputeVoteFigures();
}

SaveButton::SaveButton(XY position, XY size, SaveFile *file) : Component(position, size), File(file)
{
	if (File)
		Title = CutToFit(File->DisplayName(), Size.x);
}

SaveButton::~SaveButton()
{
	// The broker was given this tile as the listener of its thumbnail request, so it has to forget
	// the tile before the memory goes.
	RequestBroker::Ref().ForgetListener(this);
	delete Thumbnail;
	delete Action;
	delete Save;
	delete File;
}

String SaveButton::CutToFit(const String &title, int width)
{
	if (Canvas::TextWidth(title) <= width)
		return title;
	// The cut is measured 22 pixels short of the width to leave room for the dots. The lower limit
	// of 0 matters because a negative index would become a huge std::size_t and keep the whole
	// title.
	String cut(title.substr(0, std::size_t(std::max(Canvas::CharIndexAtX(title, width - 22), 0))));
	cut.append(String("..."));
	return cut;
}

void SaveButton::ComputeVoteFigures()
{
	const int up = Save->GetScoreUp(), down = Save->GetScoreDown();
	// Counts from the service may be anything: the difference is taken in 64 bits.
	const long long score = (long long)up - (long long)down;
	VotesText = StringComposer().AppendLongLong(score).ToString();

	// One middle piece is added for each character after the first, so a score of 120 gives a
	// start, two middles, an end and a cap. This must use VotesText's final length.
	VotesBackground.clear();
	VotesBackground.push_back(BoxStart);
	for (std::size_t i = 1; i < VotesText.size(); ++i)
		VotesBackground.push_back(BoxMiddle);
	VotesBackground.push_back(BoxEnd);
	VotesBackground.push_back(BoxCap);
	// Each frame glyph lies 14 code points below its background glyph, for example 0xE03B becomes
	// 0xE02D, so both strings have the same number of pieces and Paint can lay one over the other.
	VotesFrame = VotesBackground;
	for (char32_t &c : VotesFrame)
		c -= BoxFrameOffset;
	for (char32_t &c : VotesText)
		if (c != U'-')
			c += SmallDigitOffset;

	const int most = std::max(up, down);
	// A largest count of zero would make the scale below infinite, so the bars are set directly.
	if (most == 0)
	{
		VoteBarUp = VoteBarDown = 0;
	}
	else if (most > 33)
	{
		// The factor is 1/33, so the larger count fills about 33 pixels. With 100 up and 50 down,
		// the down bar is 50 / 3.03 = 16.5, cut to 16, less 1: 15 pixels.
		const float scale = float(most) * 0.030303031f;
		VoteBarUp = BarHeight(float(up) / scale);
		VoteBarDown = BarHeight(float(down) / scale);
	}
	else
	{
		float scale = 33.0f / float(most);
		// Up to 7 votes the bars are shortened further, so that a few votes do not fill them: 2 up
		// and 1 down give a scale of 16.5 / 6 = 2.75 and heights of 4 and 1.
		if (most <= 7)
			scale /= float(8 - most);
		VoteBarUp = BarHeight(float(up) * scale);
		VoteBarDown = BarHeight(float(down) * scale);
	}
}

XY SaveButton::ThumbnailSize() const
{
	// The factor is 1/384, the divisor for the full picture height. A tile 121 pixels high leaves
	// 96, so s is 0.25 and the picture is 153 by 96.
	const float s = float(Size.y - 25) * 0.0026041667f;
	return XY(int(s * 612), int(s * 384));
}

void SaveButton::BuildContextMenu(int kind)
{
	if (kind != 0 && kind != 1)
		return;
	delete Menu;
	Menu = new ContextMenu(this);
	Menu->AppendItem(MenuEntry{0, "Open"});
	if (kind == 0)
	{
		Menu->AppendItem(MenuEntry{1, "Select"});
		Menu->AppendItem(MenuEntry{2, "View History"});
		Menu->AppendItem(MenuEntry{3, "More by this user"});
	}
	else
	{
		// The ids, not the labels, choose the action in MenuItemChosen: Rename shares 2 with View
		// History and reaches SecondaryChosen, Delete shares 3 and reaches TertiaryChosen.
		Menu->AppendItem(MenuEntry{2, "Rename"});
		Menu->AppendItem(MenuEntry{3, "Delete"});
	}
}

void SaveButton::ReceiveThumbnail(PixelImage *picture)
{
	if (!picture)
		return;
	delete Thumbnail;
	Thumbnail = picture;
	WaitingForThumbnail = false;
}

void SaveButton::ReceiveResult(void *result, int)
{
	// The cast relies on this tile asking the broker for nothing but pictures; another kind of
	// request would need the identifier to tell the results apart.
	ReceiveThumbnail(static_cast<PixelImage *>(result));
}

void SaveButton::FireOpen()
{
	if (Action)
		Action->Opened(this);
}

void SaveButton::FireSecondary()
{
	if (Action)
		Action->SecondaryChosen(this);
}

void SaveButton::FireTertiary()
{
	if (Action)
		Action->TertiaryChosen(this);
}

void SaveButton::AnnounceSelection()
{
	if (Menu)
		Menu->RenameItem(1, Selected ? String("Deselect") : String("Select"));
	if (Selectable && Action)
		Action->SelectionToggled(this);
}

void SaveButton::FlipSelection()
{
	Selected = !Selected;
	AnnounceSelection();
}

void SaveButton::MenuItemChosen(int itemId)
{
	switch (itemId)
	{
	case 0:
		FireOpen();
		break;
	case 1:
		FlipSelection();
		break;
	case 2:
		FireSecondary();
		break;
	case 3:
		FireTertiary();
		break;
	default:
		break;
	}
}

void SaveButton::MouseDownOn(int x, int y, unsigned button)
{
	if (button == 3)
	{
		if (Menu)
			Menu->OpenAt(ScreenPosition() + XY(x, y));
		return;
	}
	Pressed = true;
	// Button 3 has returned above, so this is a button other than 1 and 3. It toggles at the
	// press, while button 1 waits for its release.
	if (button != 1 && Selectable)
		FlipSelection();
}

void SaveButton::MouseUpOn(int x, int y, unsigned button)
{
	if (button != 1)
		return;
	// This is the check box Paint draws, taken one pixel larger to the right and below. A hit
	// toggles the selection instead of opening the save.
	if (Size.x - 20 <= x && x < Size.x - 5 && 6 <= y && y <= 20 && Selectable)
	{
		FlipSelection();
		return;
	}
	if (!Pressed)
		return;
	Pressed = false;
	if (OverHistory)
		FireSecondary();
	else if (OverAuthor)
		FireTertiary();
	else
		FireOpen();
}

void SaveButton::MouseMovedOn(int x, int y, int, int)
{
	// The two areas do not overlap: on a tile 100 pixels high the author's row starts at y 90,
	// while the history mark takes 72 to 81 and reacts only when the score is shown.
	OverAuthor = y >= Size.y - 10;
	OverHistory = ShowVotes && 1 <= x && x <= 8 && Size.y - 28 <= y && y < Size.y - 18;
}

void SaveButton::MouseEntered(int, int)
{
	Hovered = true;
}

void SaveButton::MouseLeft(int, int)
{
	Hovered = false;
	OverAuthor = false;
	OverHistory = false;
}

void SaveButton::Step(float)
{
	if (Thumbnail || WaitingForThumbnail)
		return;
	const XY thumb = ThumbnailSize();
	RequestBroker &broker = RequestBroker::Ref();
	if (Save)
	{
		// Data already at hand is rendered; only a save without it is fetched by id and version.
		// With neither, nothing is requested and the next step looks again.
		if (Save->Content())
		{
			WaitingForThumbnail = true;
			broker.QueueFullThumbnailRender(Save->Content(), thumb.x, thumb.y, this);
		}
		else if (Save->GetID())
		{
			WaitingForThumbnail = true;
			broker.FetchSaveThumbnail(Save->GetID(), Save->GetVersion(), thumb.x, thumb.y, this);
		}
	}
	else if (File && File->Content())
	{
		WaitingForThumbnail = true;
		broker.QueueThumbnailRender(File->Content(), true, false, thumb.x, thumb.y, this);
	}
}

void SaveButton::Paint(const XY &p)
{
	Canvas &g = *DrawingCanvas();
	const int w = Size.x, h = Size.y;
	const XY thumb = ThumbnailSize();
	const int thumbW = thumb.x, thumbH = thumb.y;
	if (Selected && Selectable)
		g.FillRect(p.x, p.y, w, h, 100, 170, 255, 100);

	// The picture is centred in what remains above the 21 rows of title and author. For online
	// saves it moves 3 pixels left to make room for the vote bar.
	const int tx = p.x + (w - thumbW) / 2, ty = p.y + (h - 21 - thumbH) / 2;
	const bool onlineWithId = Save && Save->GetID() != 0;
	if (Thumbnail)
		g.BlitImage(Thumbnail, onlineWithId ? tx - 3 : tx, ty, 255);
	else if (File && !File->Content())
	{
		const String text("Error loading save");
		g.DrawText(p.x + (w - Canvas::TextWidth(text)) / 2, p.y + (h - 28) / 2, text, 180, 180, 180, 255);
	}

	const int frame[3] = { Hovered ? 210 : 180, Hovered ? 230 : 180, Hovered ? 255 : 180 };
	if (Save)
	{
		if (onlineWithId)
		{
			g.DrawRect(tx - 3, ty, thumbW, thumbH, frame[0], frame[1], frame[2], 255);
			g.DrawRect(tx + thumbW - 4, ty, 7, thumbH, frame[0], frame[1], frame[2], 255);
			const int c = p.y + (h - 20) / 2;
			g.FillRect(tx + thumbW - 3, p.y + (h - 20 - thumbH) / 2 + 1, 5, (thumbH + 1) / 2 - 1, 0, 107, 10, 255);
			g.FillRect(tx + thumbW - 3, c, 5, thumbH / 2 - 1, 107, 10, 0, 255);
			// Both bars start from the middle line c. The up bar begins its own height above it,
			// so 15 pixels cover c - 15 to c - 1, and the down bar grows from c.
			g.FillRect(tx + thumbW - 2, c - VoteBarUp, 3, VoteBarUp, 57, 187, 57, 255);
			g.FillRect(tx + thumbW - 2, c, 3, VoteBarDown, 187, 57, 57, 255);
		}
		else
		{
			g.DrawRect(tx, ty, thumbW, thumbH, frame[0], frame[1], frame[2], 255);
		}
		const int titleShade = Hovered && !OverAuthor ? 255 : 180;
		DrawCentred(g, p.x, w, p.y + h - 21, Title, titleShade, titleShade, titleShade);
		const String author = Save->GetUsername().DecodeUtf8(true);
		if (OverAuthor)
			DrawCentred(g, p.x, w, p.y + h - 10, author, 200, 230, 255);
		else
			DrawCentred(g, p.x, w, p.y + h - 10, author, 100, 130, 160);
		if (ShowVotes)
		{
			// The origin is measured back from the vote bar by the box's width, so longer scores
			// grow to the left.
			const int bx = tx + thumbW - 7 - Canvas::TextWidth(VotesBackground);
			const int by = p.y + (h - thumbH) / 2 + thumbH - 23;
			g.DrawText(bx, by, VotesBackground, 16, 72, 16, 255);
			g.DrawText(bx, by, VotesFrame, 192, 192, 192, 255);
			g.DrawText(bx + 3, by, VotesText, 255, 255, 255, 255);
			if (OverHistory)
			{
				const int hy = p.y + (h - thumbH) / 2 + thumbH - 15;
				g.FillRect(p.x + 1, hy + 1, 7, 8, 255, 255, 255, 255);
				g.DrawGlyph(p.x, hy, int(HistoryMark), 200, 100, 80, 255);
			}
		}
		if (!Save->GetPublished())
		{
			g.DrawGlyph(p.x, p.y - 2, int(PrivateMark), 255, 255, 255, 255);
			g.DrawGlyph(p.x, p.y - 2, int(PrivateMarkLayer), 212, 151, 81, 255);
		}
	}
	else if (File)
	{
		g.DrawRect(tx, ty, thumbW, thumbH, frame[0], frame[1], frame[2], 255);
		const int titleShade = Hovered ? 255 : 180;
		DrawCentred(g, p.x, w, p.y + h - 21, Title, titleShade, titleShade, titleShade);
	}

	if (Hovered && Selectable)
	{
		// Drawn last, because it clears its area of whatever the picture put there; the mark
		// inside is inset by 2 pixels on each side.
		g.EraseRect(p.x + w - 20, p.y + 6, 14, 14);
		g.DrawRect(p.x + w - 20, p.y + 6, 14, 14, 255, 255, 255, 255);
		if (Selected)
			g.FillRect(p.x + w - 18, p.y + 8, 10, 10, 255, 255, 255, 255);
	}
}
}
