// The six script widget classes: their constructors, methods and the toolkit actions
// that call the script back with the object first.
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaInterface.h"
#include "scripting/private/LuaValueChecks.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/CheckboxAction.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Slider.h"
#include "ui/SliderAction.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/Window.h"

namespace
{
// x, y, w, h: the arguments 1 to 4 with the constructors' defaults.
struct Place
{
	// In pixels of the toolkit's coordinates, already passed through lua::Placement.
	ui::XY position, size;
};

// Reads the arguments the constructors share; a call without any gives a widget of 10 by 10 at 0,
// 0, subject to lua::Placement.
Place PlacementArguments(lua_State *L)
{
	const int x = lua::OptIntArgument(L, 1, 0);
	const int y = lua::OptIntArgument(L, 2, 0);
	const int w = lua::OptIntArgument(L, 3, 10);
	const int h = lua::OptIntArgument(L, 4, 10);
	return { ui::XY(lua::Placement(x), lua::Placement(y)), ui::XY(lua::Placement(w), lua::Placement(h)) };
}

// Nil counts as left out, so a script can skip the caption and still give a tooltip.
String OptText(lua_State *L, int index)
{
	return lua_isnoneornil(L, index) ? String() : lua::CheckText(L, index);
}

// "As an integer": a number cut toward zero and saturated, anything else 0.
int LooseInteger(lua_State *L, int index)
{
	return lua_isnumber(L, index) ? lua::CheckIntValue(L, index) : 0;
}

// Strict, unlike Lua's own truth test: 0, nil or a string raises an error instead of being taken
// as true or false.
bool CheckBoolean(lua_State *L, int index)
{
	luaL_checktype(L, index, LUA_TBOOLEAN);
	return lua_toboolean(L, index);
}

// Decides between reading and writing in the methods below. An explicit nil counts as an argument,
// so visible(nil) raises an error and does not read the value.
bool HasArguments(lua_State *L)
{
	return lua_gettop(L) > 0;
}
}

namespace lua
{
// False means a call without arguments, which the caller answers with the current pair. A single
// number is an error, as the second is then missing. The type check also turns down numbers
// written as strings.
bool PairArguments(lua_State *L, int &a, int &b)
{
	if (lua_gettop(L) == 0)
		return false;
	luaL_checktype(L, 1, LUA_TNUMBER);
	luaL_checktype(L, 2, LUA_TNUMBER);
	// Both types are checked by now, so a wrong second argument leaves a and b untouched.
	a = CheckIntValue(L, 1);
	b = CheckIntValue(L, 2);
	return true;
}

int PushPair(lua_State *L, int a, int b)
{
	lua_pushinteger(L, a);
	lua_pushinteger(L, b);
	// The number of results, which a Lua C function must return to hand them to the script.
	return 2;
}
}

LuaComponent::LuaComponent(lua_State *L) : LuaScriptObject(L)
{
}

// Leaves the window before deleting the widget, or the window would keep a pointer to freed
// memory.
LuaComponent::~LuaComponent()
{
	Detach();
	delete component;
}

// Takes over the widget: the destructor here deletes it, and the mark on it records that it has an
// owner. Each subclass calls this once, right after making its widget.
void LuaComponent::Own(ui::Component *widget)
{
	component = widget;
	component->KeptByOwner = true;
}

void LuaComponent::Detach()
{
	// ParentWindow is null for a widget that was never added or was already removed; then nothing
	// happens.
	if (component && component->ParentWindow)
		RemoveFrom(component->ParentWindow);
}

void LuaComponent::AddTo(ui::Window *window)
{
	if (component)
		window->AddComponent(component);
}

void LuaComponent::RemoveFrom(ui::Window *window)
{
	// A widget in another window stays there.
	if (!component || component->ParentWindow != window)
		return;
	window->RemoveComponent(component);
	// So that it can be added again: the toolkit adds only widgets without a parent.
	component->ParentWindow = nullptr;
}

// With two numbers it moves the widget and returns nothing; without arguments it returns x and y.
int LuaComponent::position(lua_State *L)
{
	int x = 0, y = 0;
	if (!lua::PairArguments(L, x, y))
		return lua::PushPair(L, component->Position.x, component->Position.y);
	component->Position = ui::XY(lua::Placement(x), lua::Placement(y));
	return 0;
}

int LuaComponent::size(lua_State *L)
{
	int w = 0, h = 0;
	if (!lua::PairArguments(L, w, h))
		return lua::PushPair(L, component->Size.x, component->Size.y);
	component->Size = ui::XY(lua::Placement(w), lua::Placement(h));
	// The text was placed for the old size and has to be laid out anew.
	component->ResetTextPlacement();
	return 0;
}

int LuaComponent::visible(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushboolean(L, component->Visible);
		return 1;
	}
	// The check raises before the assignment, so a wrong argument leaves the widget as it was.
	component->Visible = CheckBoolean(L, 1);
	return 0;
}

// Button

namespace
{
// Carries a click from the toolkit to the script object. It keeps a reference only, so the owner
// must live as long as the widget can be pressed.
class ButtonClickAction : public ui::ButtonAction
{
public:
	explicit ButtonClickAction(LuaButton &owner) : owner(owner) {}
	void Pressed(ui::Button *) override { owner.Clicked(); }

private:
	LuaButton &owner;
};
}

LuaButton::LuaButton(lua_State *L) : LuaComponent(L)
{
	const Place place = PlacementArguments(L);
	// Both texts are read before the button is made, as a wrong argument raises an error here.
	String caption = OptText(L, 5);
	String tooltip = OptText(L, 6);
	button = new ui::Button(place.position, place.size, std::move(caption), std::move(tooltip));
	Own(button);
	button->AttachAction(new ButtonClickAction(*this));
}

const std::vector<lua::Method<LuaButton>> &LuaButton::Methods()
{
	// Built on the first call and shared by every button; the inherited position, size and visible
	// are listed again because the table holds methods of this class.
	static const std::vector<lua::Method<LuaButton>> methods = {
		{ "action", &LuaButton::action },
		{ "text", &LuaButton::text },
		{ "position", &LuaButton::position },
		{ "size", &LuaButton::size },
		{ "visible", &LuaButton::visible },
		{ "enabled", &LuaButton::enabled },
	};
	return methods;
}

int LuaButton::action(lua_State *L)
{
	// Swaps the function kept under actionReference; Clicked reads that reference at each press,
	// so the change counts from the next one.
	ReplaceCallback(L, actionReference);
	return 0;
}

int LuaButton::text(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua::PushText(L, button->Text);
		return 1;
	}
	// A string, not a number.
	luaL_checktype(L, 1, LUA_TSTRING);
	button->ChangeText(lua::CheckText(L, 1));
	return 0;
}

int LuaButton::enabled(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushboolean(L, button->Enabled);
		return 1;
	}
	button->Enabled = CheckBoolean(L, 1);
	return 0;
}

void LuaButton::Clicked()
{
	// The lambda pushes the arguments for the script function and returns how many there are: here
	// just the button itself.
	CallScript(actionReference, [this](lua_State *) {
		PushObject();
		return 1;
	});
}

// Checkbox

namespace
{
class CheckboxClickAction : public ui::CheckboxAction
{
public:
	explicit CheckboxClickAction(LuaCheckbox &owner) : owner(owner) {}
	void Toggled(ui::Checkbox *) override { owner.Toggled(); }

private:
	LuaCheckbox &owner;
};
}

LuaCheckbox::LuaCheckbox(lua_State *L) : LuaComponent(L)
{
	const Place place = PlacementArguments(L);
	checkbox = new ui::Checkbox(place.position, place.size, OptText(L, 5), String());
	Own(checkbox);
	checkbox->AttachAction(new CheckboxClickAction(*this));
}

const std::vector<lua::Method<LuaCheckbox>> &LuaCheckbox::Methods()
{
	static const std::vector<lua::Method<LuaCheckbox>> methods = {
		{ "action", &LuaCheckbox::action },
		{ "text", &LuaCheckbox::text },
		{ "position", &LuaCheckbox::position },
		{ "size", &LuaCheckbox::size },
		{ "visible", &LuaCheckbox::visible },
		{ "checked", &LuaCheckbox::checked },
	};
	return methods;
}

int LuaCheckbox::action(lua_State *L)
{
	ReplaceCallback(L, actionReference);
	return 0;
}

int LuaCheckbox::text(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua::PushText(L, checkbox->CurrentText());
		return 1;
	}
	checkbox->ChangeText(lua::CheckText(L, 1));
	return 0;
}

int LuaCheckbox::checked(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushboolean(L, checkbox->Checked);
		return 1;
	}
	// Goes by Lua's truth, unlike visible: nil and false clear the box, and anything else checks
	// it, 0 included.
	checkbox->Checked = lua_toboolean(L, 1);
	return 0;
}

void LuaCheckbox::Toggled()
{
	// The script gets the checkbox and its state as it stands when the function is called.
	CallScript(actionReference, [this](lua_State *L) {
		PushObject();
		lua_pushboolean(L, checkbox->Checked);
		return 2;
	});
}

// Label

LuaLabel::LuaLabel(lua_State *L) : LuaComponent(L)
{
	const Place place = PlacementArguments(L);
	label = new ui::Label(place.position, place.size, OptText(L, 5));
	Own(label);
}

const std::vector<lua::Method<LuaLabel>> &LuaLabel::Methods()
{
	static const std::vector<lua::Method<LuaLabel>> methods = {
		{ "text", &LuaLabel::text },
		{ "position", &LuaLabel::position },
		{ "size", &LuaLabel::size },
		{ "visible", &LuaLabel::visible },
	};
	return methods;
}

int LuaLabel::text(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua::PushText(L, label->CurrentText());
		return 1;
	}
	label->ChangeText(lua::CheckText(L, 1));
	return 0;
}

// ProgressBar

LuaProgressBar::LuaProgressBar(lua_State *L) : LuaComponent(L)
{
	const Place place = PlacementArguments(L);
	// The starting progress is 0 when left out; the status text follows as the sixth argument.
	const int initial = lua::OptIntArgument(L, 5, 0);
	progressBar = new ui::ProgressBar(place.position, place.size, initial, OptText(L, 6));
	Own(progressBar);
}

const std::vector<lua::Method<LuaProgressBar>> &LuaProgressBar::Methods()
{
	static const std::vector<lua::Method<LuaProgressBar>> methods = {
		{ "position", &LuaProgressBar::position },
		{ "size", &LuaProgressBar::size },
		{ "visible", &LuaProgressBar::visible },
		{ "progress", &LuaProgressBar::progress },
		{ "status", &LuaProgressBar::status },
	};
	return methods;
}

int LuaProgressBar::progress(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushinteger(L, progressBar->GetProgress());
		return 1;
	}
	// Never raises for a wrong type: a word or a table sets 0, and 7.9 sets 7.
	progressBar->SetProgress(LooseInteger(L, 1));
	return 0;
}

int LuaProgressBar::status(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua::PushText(L, progressBar->GetStatus());
		return 1;
	}
	progressBar->SetStatus(lua::CheckText(L, 1));
	return 0;
}

// Slider

namespace
{
// Passes the slider's changes on; like the other actions it refers to its owner without owning it.
class SliderValueAction : public ui::SliderAction
{
public:
	explicit SliderValueAction(LuaSlider &owner) : owner(owner) {}
	void ValueChanged(ui::Slider *) override { owner.ValueChanged(); }

private:
	LuaSlider &owner;
};
}

LuaSlider::LuaSlider(lua_State *L) : LuaComponent(L)
{
	const Place place = PlacementArguments(L);
	// The fifth argument is the number of steps, 10 when left out.
	const int count = lua::OptIntArgument(L, 5, 10);
	slider = new ui::Slider(place.position, place.size, count);
	Own(slider);
	slider->Action = new SliderValueAction(*this);
}

const std::vector<lua::Method<LuaSlider>> &LuaSlider::Methods()
{
	static const std::vector<lua::Method<LuaSlider>> methods = {
		{ "onValueChanged", &LuaSlider::onValueChanged },
		{ "position", &LuaSlider::position },
		{ "size", &LuaSlider::size },
		{ "visible", &LuaSlider::visible },
		{ "value", &LuaSlider::value },
		{ "steps", &LuaSlider::steps },
	};
	return methods;
}

int LuaSlider::onValueChanged(lua_State *L)
{
	// Kept apart from the widget, so a slider without a function still works and can be given one
	// later.
	ReplaceCallback(L, valueChangedReference);
	return 0;
}

int LuaSlider::value(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushinteger(L, slider->CurrentValue());
		return 1;
	}
	// Handed on as it is; only the conversion to an integer happens here.
	slider->ChangeValue(LooseInteger(L, 1));
	return 0;
}

int LuaSlider::steps(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushinteger(L, slider->StepCount());
		return 1;
	}
	slider->ChangeStepCount(LooseInteger(L, 1));
	return 0;
}

void LuaSlider::ValueChanged()
{
	// The value is read when the function is called, so the script sees the slider's current one.
	CallScript(valueChangedReference, [this](lua_State *L) {
		PushObject();
		lua_pushinteger(L, slider->CurrentValue());
		return 2;
	});
}

// Textbox

namespace
{
class TextboxChangedAction : public ui::TextboxAction
{
public:
	explicit TextboxChangedAction(LuaTextbox &owner) : owner(owner) {}
	void TextChanged(ui::Textbox *) override { owner.TextChanged(); }

private:
	LuaTextbox &owner;
};
}

LuaTextbox::LuaTextbox(lua_State *L) : LuaComponent(L)
{
	const Place place = PlacementArguments(L);
	// Taken in order, the starting text and then the placeholder, before the widget exists.
	String initial = OptText(L, 5);
	String placeholder = OptText(L, 6);
	textbox = new ui::Textbox(place.position, place.size, std::move(initial), std::move(placeholder));
	Own(textbox);
	// Typed text starts at the left edge.
	textbox->Style.HorizontalAlign = 0;
	// Attached after the starting text is in, so making the textbox calls no script function.
	textbox->Action = new TextboxChangedAction(*this);
}

const std::vector<lua::Method<LuaTextbox>> &LuaTextbox::Methods()
{
	static const std::vector<lua::Method<LuaTextbox>> methods = {
		{ "text", &LuaTextbox::text },
		{ "readonly", &LuaTextbox::readonly },
		{ "onTextChanged", &LuaTextbox::onTextChanged },
		{ "position", &LuaTextbox::position },
		{ "size", &LuaTextbox::size },
		{ "visible", &LuaTextbox::visible },
	};
	return methods;
}

int LuaTextbox::text(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua::PushText(L, textbox->CurrentText());
		return 1;
	}
	textbox->ChangeText(lua::CheckText(L, 1));
	return 0;
}

int LuaTextbox::readonly(lua_State *L)
{
	if (!HasArguments(L))
	{
		lua_pushboolean(L, textbox->ReadOnly);
		return 1;
	}
	textbox->ReadOnly = CheckBoolean(L, 1);
	return 0;
}

int LuaTextbox::onTextChanged(lua_State *L)
{
	ReplaceCallback(L, textChangedReference);
	return 0;
}

void LuaTextbox::TextChanged()
{
	// Only the object is passed; a script that wants the new text asks for it with text().
	CallScript(textChangedReference, [this](lua_State *) {
		PushObject();
		return 1;
	});
}
