/*
 * Holds detached components through unique_ptr, so clearing the list deletes them; the destructor
 * sits here, where Component is complete.
 */
#include "ui/RetiredComponents.h"
#include "ui/Component.h"
#include "ui/Window.h"

namespace ui
{
RetiredComponents::~RetiredComponents() = default;

void RetiredComponents::Retire(Window &window, Component *component)
{
	window.RemoveComponent(component);
	component->ParentWindow = nullptr;
	retired.emplace_back(component);
}

void RetiredComponents::DeleteAll()
{
	retired.clear();
}
}
