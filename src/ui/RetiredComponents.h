#pragma once
// Components a window no longer shows but that may still be running: a button whose own
// action rebuilds the rows it sits in. Each leaves its window at once and is deleted at
// the owner's next tick (or with the owner), never inside the call that retired it.
#include <memory>
#include <vector>

namespace ui
{
class Component;
class Window;

class RetiredComponents
{
public:
	RetiredComponents() = default;
	RetiredComponents(const RetiredComponents &) = delete;
	RetiredComponents &operator=(const RetiredComponents &) = delete;
	~RetiredComponents();

	// Takes the component out of the window now; it is kept until DeleteAll.
	void Retire(Window &window, Component *component);
	// Call from the owner's tick, where no action of theirs can be running.
	void DeleteAll();
	bool Empty() const { return retired.empty(); }

private:
	std::vector<std::unique_ptr<Component>> retired;
};
}
