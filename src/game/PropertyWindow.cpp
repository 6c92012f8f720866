/*
 * Lets the user pick a particle field and type a value for it, then hands both to the property
 * tool. The constructor fills the controls from the preferences and presents the window. Okay
 * takes the window off the screen, commits and schedules its destruction, while Close does the
 * same without committing. CommitValue changes the tool and the preferences only after
 * ReadPropertyValue succeeds.
 */
#include "game/PropertyWindow.h"
#include "client/Client.h"
#include "game/PropertyTool.h"
#include "game/PropertyValue.h"
#include "game/private/SmallDialog.h"
#include "simulation/Simulation.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/ErrorMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Textbox.h"

namespace
{
class PropertyChanged : public ui::DropDownAction
{
public:
	explicit PropertyChanged(PropertyWindow *window) : window(window) {}
	// Typing goes on in the value field.
	void OptionChanged(ui::DropDown *, std::pair<String, int>) override
	{
		window->GiveFocus(window->ValueField());
	}

private:
	PropertyWindow *window;
};
}

PropertyWindow::PropertyWindow(PropertyTool *tool, Simulation *sim, Client &client) :
	ui::Window(ui::XY(-1, -1), ui::XY(200, 87)), tool(tool), sim(sim), client(client),
	fieldList(ParticleRecord::FieldList())
{
	small_dialog::AddTitle(*this, ui::XY(4, 5), ui::XY(Size.x - 8, 14), "Edit property", 0);
	small_dialog::AddOkayButton(*this, Size.y - 17, 17,
		new small_dialog::MemberAction<PropertyWindow>(this, &PropertyWindow::Okay));

	property = new ui::DropDown(ui::XY(8, 25), ui::XY(Size.x - 16, 17));
	AddComponent(property);
	property->AttachAction(new PropertyChanged(this));
	// Each option's value is its index in fieldList, which CommitValue uses to find the descriptor
	// again.
	for (std::size_t i = 0; i < fieldList.size(); ++i)
		property->AppendOption({ fieldList[i].name.DecodeLatin1(), int(i) });
	// The preference holds that index, not a name, so reordering the field list would make it
	// select another field.
	property->SelectByValue(client.ReadIntegerPref("Prop.Type", 0));

	textField = new ui::Textbox(ui::XY(8, 46), ui::XY(Size.x - 16, 16), client.ReadStringPref("Prop.Value", String()),
		"[value]");
	textField->Style.HorizontalAlign = 0;
	textField->Style.VerticalAlign = 1;
	AddComponent(textField);
	GiveFocus(textField);
	Present();
}

void PropertyWindow::Okay()
{
	// Any message of the commit comes after the dialog has left the screen.
	DismissIfTop();
	// With an empty value OK only closes the window, without an error.
	if (!textField->CurrentText().empty())
		CommitValue();
	// The commit still reads this window's controls, so destruction is requested after it.
	ScheduleDestroy();
}

void PropertyWindow::Close()
{
	DismissIfTop();
	ScheduleDestroy();
}

void PropertyWindow::CommitValue()
{
	const int option = property->SelectedOption().second;
	const String value = textField->CurrentText();
	if (option < 0 || std::size_t(option) >= fieldList.size() || value.empty())
		return;
	const FieldDescriptor &field = fieldList[std::size_t(option)];
	std::uint32_t bits = 0;
	const PropertyReadResult result = ReadPropertyValue(value, field, *sim, bits);
	if (result != PropertyReadResult::Read)
	{
		new ErrorMessage("Could not set property", PropertyReadMessage(result), nullptr);
		return;
	}
	// Value, offset and kind belong together: the tool copies the four bytes to that offset if the
	// kind allows it, so they are replaced as a set.
	tool->chosenValue = bits;
	tool->chosenOffset = field.offset;
	tool->chosenKind = field.kind;
	client.StorePref("Prop.Type", option);
	client.StoreStringPref("Prop.Value", value);
}

void PropertyWindow::OnDraw()
{
	small_dialog::DrawFrame(*this);
}

// Whatever the way of leaving, the window closes without committing.
void PropertyWindow::OnTryExit(int)
{
	Close();
}

// The option values are consecutive indices, so one less or one more is the neighbouring field.
void PropertyWindow::OnKeyPress(int key, int, bool, bool, bool, bool)
{
	// Past either end the choice stays, as no option has that value.
	const int current = property->SelectedOption().second;
	if (key == ui::keys::KeyUp)
		property->SelectByValue(current - 1);
	else if (key == ui::keys::KeyDown)
		property->SelectByValue(current + 1);
}
