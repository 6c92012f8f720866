#pragma once
// The property tool's dialog: a field of the particle record and a typed value. OK reads
// the value by the field's kind into the tool and remembers both in the preferences
// ("Prop.Type", "Prop.Value"); each opening starts from what was remembered. A value
// that cannot be read leaves the tool as it was and says why once the dialog is gone.
// It shows itself when made and deletes itself when closed.
#include <vector>
#include "records/FieldDescriptor.h"
#include "ui/Window.h"

class Client;
class PropertyTool;
class Simulation;

namespace ui
{
class DropDown;
class Textbox;
}

class PropertyWindow : public ui::Window
{
public:
	PropertyWindow(PropertyTool *tool, Simulation *sim, Client &client);

	// Reads the value into the tool; nothing without an option or a value.
	void CommitValue();

	void OnDraw() override;
	void OnTryExit(int method) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	ui::DropDown *PropertyChoice() const { return property; }
	ui::Textbox *ValueField() const { return textField; }

private:
	ui::DropDown *property;
	ui::Textbox *textField;
	PropertyTool *tool;
	Simulation *sim;
	Client &client;
	std::vector<FieldDescriptor> fieldList;

	void Okay();
	void Close();
};
