/*
 * Edits the simulation's sign list directly, finding the sign by its index. The constructor builds
 * the fields and, for an existing sign, fills them and adds the Move and Delete buttons. Typing
 * writes to the sign through TextChanged, while Okay builds a whole sign from the text, the
 * pointer and the anchor. Move sets the dragging flag, which makes the Dispatch methods hold back
 * input from the dialog until the next press. Each way of closing first dismisses the window and
 * then schedules its destruction.
 */
#include "game/SignWindow.h"
#include "game/GameModel.h"
#include "game/SignTool.h"
#include "game/private/SmallDialog.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"
#include "ui/DropDown.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
constexpr std::size_t MaxTextLength = 45;

// Forwards the text field's changes to the window, which it does not own.
class SignTextAction : public ui::TextboxAction
{
public:
	explicit SignTextAction(SignWindow *window) : window(window) {}
	void TextChanged(ui::Textbox *) override { window->TextChanged(); }

private:
	SignWindow *window;
};

// An icon-font pointer glyph and its word.
String PointerOption(char32_t glyph, const char *word)
{
	String text(1, glyph);
	text += String(ByteString(word).DecodeLatin1());
	return text;
}
}

SignWindow::SignWindow(SignTool *tool, Simulation *sim, int editIndex, ui::XY point) :
	ui::Window(ui::XY(-1, -1), ui::XY(250, 87)), ownerTool(tool), sim(sim), editIndex(editIndex), anchor(point)
{
	using Action = small_dialog::MemberAction<SignWindow>;
	ui::Label *title = small_dialog::AddTitle(*this, ui::XY(4, 5), ui::XY(Size.x - 8, 15), "New sign", 1);
	small_dialog::AddOkayButton(*this, Size.y - 16, 16, new Action(this, &SignWindow::Okay));
	auto *pointer = new ui::Label(ui::XY(8, 48), ui::XY(40, 15), "Pointer:");
	pointer->Style.HorizontalAlign = 0;
	pointer->Style.VerticalAlign = 1;
	AddComponent(pointer);

	alignChoice = new ui::DropDown(ui::XY(52, 48), ui::XY(50, 16));
	alignChoice->Style.HorizontalAlign = 0;
	AddComponent(alignChoice);
	alignChoice->AppendOption({ PointerOption(0xE020, " Left"), Sign::Left });
	alignChoice->AppendOption({ PointerOption(0xE01E, " Middle"), Sign::Middle });
	alignChoice->AppendOption({ PointerOption(0xE01F, " Right"), Sign::Right });
	alignChoice->AppendOption({ PointerOption(0xE01D, " None"), Sign::None });
	alignChoice->SelectByValue(Sign::Middle);

	messageField = new ui::Textbox(ui::XY(8, 25), ui::XY(Size.x - 16, 17), String(), "[message]");
	messageField->Style.HorizontalAlign = 0;
	messageField->Style.VerticalAlign = 1;
	messageField->SetMaxLength(MaxTextLength);
	messageField->Action = new SignTextAction(this);
	AddComponent(messageField);
	GiveFocus(messageField);

	// An index that names no sign leaves the dialog in its form for a new one, without Move and
	// Delete.
	if (Editing())
	{
		const Sign &sign = sim->signs[std::size_t(editIndex)];
		title->ChangeText("Edit sign");
		messageField->ChangeText(sign.text);
		alignChoice->SelectByValue(sign.justification);
		// The buttons share the room right of the drop-down.
		const int moveLeft = alignChoice->Position.x + alignChoice->Size.x + 3;
		// With the drop-down ending at 102, moveLeft is 105 and moveWidth (250 - 105 - 8) / 2 =
		// 68. Delete then starts at 176 and is 65 wide, ending at 241.
		const int moveWidth = (Size.x - moveLeft - 8) / 2;
		small_dialog::AddButton(*this, ui::XY(moveLeft, 48), ui::XY(moveWidth, 16), "Move",
			new Action(this, &SignWindow::Move));
		const int deleteLeft = moveLeft + moveWidth + 3;
		small_dialog::AddButton(*this, ui::XY(deleteLeft, 48), ui::XY(Size.x - 9 - deleteLeft, 16), "Delete",
			new Action(this, &SignWindow::Delete));
		// Okay rebuilds the sign at the anchor, so the clicked point must give way to the sign's
		// own position or the sign would jump there.
		anchor = ui::XY(sign.x, sign.y);
	}
	Present();
}

// Checked again at each use, since the index is only good while the list is long enough to hold
// it.
bool SignWindow::Editing() const
{
	return editIndex >= 0 && std::size_t(editIndex) < sim->signs.size();
}

int SignWindow::Justification() const
{
	return alignChoice->SelectedOption().second;
}

// Closing this way drops the text of a new sign, but an edited sign keeps what TextChanged has
// already written to it.
void SignWindow::Close()
{
	DismissIfTop();
	ScheduleDestroy();
}

void SignWindow::Okay()
{
	DismissIfTop();
	const String text = messageField->CurrentText();
	// An empty text adds no sign and leaves an edited one as it was.
	if (!text.empty())
	{
		Sign sign(text, anchor.x, anchor.y, Justification());
		if (Editing())
			sim->signs[std::size_t(editIndex)] = std::move(sign);
		else
			sim->signs.push_back(std::move(sign));
	}
	// Destruction is scheduled rather than done here because this method is still running on the
	// window.
	ScheduleDestroy();
}

void SignWindow::Delete()
{
	DismissIfTop();
	if (Editing())
		sim->signs.erase(sim->signs.begin() + editIndex);
	ScheduleDestroy();
}

void SignWindow::Move()
{
	if (!Editing())
		return;
	// This points into the sign list itself, so it holds only while no sign is added or erased.
	draggedSign = &sim->signs[std::size_t(editIndex)];
	// The pointer choice is stored now so that the sign is drawn with it during the move.
	draggedSign->justification = Justification();
	dragging = true;
}

void SignWindow::TextChanged()
{
	// An emptied text is not taken: the sign keeps its last one rather than vanish.
	const String text = messageField->CurrentText();
	if (!Editing() || text.empty())
		return;
	Sign &sign = sim->signs[std::size_t(editIndex)];
	sign.text = text;
	// Choosing a pointer does not call this method, so the choice reaches the sign with the next
	// text change, a Move or Okay.
	sign.justification = Justification();
}

void SignWindow::DispatchDraw()
{
	if (!DrawingCanvas())
		return;
	// The field's own sign drawing, over whatever lies behind the dialog.
	ownerTool->Model()->CurrentRenderer()->DrawSigns();
	// The dialog hides itself during a move so that it does not cover the place the sign is going
	// to.
	if (!dragging)
		ui::Window::DispatchDraw();
}

void SignWindow::DispatchMouseMove(int x, int y, int dx, int dy)
{
	if (!dragging)
	{
		ui::Window::DispatchMouseMove(x, y, dx, dy);
		return;
	}
	// The mouse position is mapped through the zoom first, so the sign follows the field pixel
	// shown under the pointer.
	const ui::XY point = ownerTool->Model()->MapThroughZoom(ui::XY(x, y));
	// Outside the field the sign stays at its last valid position.
	if (InField(point.x, point.y))
	{
		draggedSign->x = point.x;
		draggedSign->y = point.y;
		// The anchor moves along, or a later Okay would put the sign back where it started.
		anchor = point;
	}
}

void SignWindow::DispatchMouseDown(int x, int y, unsigned button)
{
	// The press that drops the moved sign does nothing else.
	if (dragging)
		dragging = false;
	else
		ui::Window::DispatchMouseDown(x, y, button);
}

void SignWindow::DispatchMouseUp(int x, int y, unsigned button)
{
	// The release after the dropping press does reach the window, as dragging is already false by
	// then.
	if (!dragging)
		ui::Window::DispatchMouseUp(x, y, button);
}

void SignWindow::DispatchMouseWheel(int x, int y, int delta)
{
	if (!dragging)
		ui::Window::DispatchMouseWheel(x, y, delta);
}

void SignWindow::DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	// Held back so that keys pressed during a move cannot act on the hidden dialog.
	if (!dragging)
		ui::Window::DispatchKeyPress(key, scan, repeat, shift, ctrl, alt);
}

void SignWindow::DispatchKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	if (!dragging)
		ui::Window::DispatchKeyRelease(key, scan, repeat, shift, ctrl, alt);
}

void SignWindow::OnDraw()
{
	small_dialog::DrawFrame(*this);
}

void SignWindow::OnTryExit(int)
{
	Close();
}
