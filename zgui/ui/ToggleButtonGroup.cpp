/*
 * Keeps one of a set of owned buttons selected, by index. addButton makes the group each button's
 * listener, so a release arrives in buttonReleased, which moves the selection and tells the
 * group's own listener. The setters move it silently, and updateSelf presses the selected button
 * again at each update.
 */
#include "zgui/ui/ToggleButtonGroup.h"

#include "zgui/core/Functions.h"
#include "zgui/ui/Button.h"

#include <algorithm>
#include <utility>

namespace ZGUI {

ToggleButtonGroup::ToggleButtonGroup() = default;

ToggleButtonGroup::~ToggleButtonGroup() { clear(); }

int ToggleButtonGroup::addButton(Button* b) { return addButton(std::unique_ptr<Button>(b)); }

int ToggleButtonGroup::addButton(std::unique_ptr<Button> b) {
    if (!b) return -1;
    b->setListener(this);
    addWindow(b.get());
    buttons.push_back(std::move(b));
    if (buttons.size() == 1) selectedIndex = 0;
    return int(buttons.size()) - 1;
}

Button* ToggleButtonGroup::getButton(int i) const {
    if (i < 0 || i >= int(buttons.size())) return nullptr;
    return buttons[size_t(i)].get();
}

Button* ToggleButtonGroup::getSelectedButton() const { return getButton(selectedIndex); }

int ToggleButtonGroup::getButtonIndex(const Button* b) const {
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [b](const std::unique_ptr<Button>& own) { return own.get() == b; });
    return it == buttons.end() ? -1 : int(it - buttons.begin());
}

void ToggleButtonGroup::setSelectedIndex(int i) {
    // All buttons go up here, the chosen one included; the next updateSelf presses it.
    for (const std::unique_ptr<Button>& b : buttons) b->setState(buttonUp);
    if (buttons.empty()) {
        selectedIndex = -1;
        return;
    }
    clampInt(i, 0, int(buttons.size()) - 1);
    selectedIndex = i;
}

void ToggleButtonGroup::setSelectedButton(Button* b) {
    const int i = getButtonIndex(b);
    if (i >= 0) setSelectedIndex(i);
}

void ToggleButtonGroup::setFitSize() {
    int w = 0;
    int h = 0;
    for (const std::unique_ptr<Button>& b : buttons) {
        // The aligned position is worked out before it is read below. Sizes count from the group's
        // origin: buttons at 0 and 40, each 30 wide, give a width of 70.
        b->calcAlignCoord();
        w = std::max(w, b->getPixPosX() + b->getPixWidth());
        h = std::max(h, b->getPixPosY() + b->getPixHeight());
    }
    setPixSize(w, h);
}

void ToggleButtonGroup::clear() {
    // The buttons leave the window's children while they still exist; deleting them first would
    // leave the window with dangling pointers.
    for (const std::unique_ptr<Button>& b : buttons) removeWindow(b.get());
    buttons.clear();
    selectedIndex = -1;
}

void ToggleButtonGroup::buttonReleased(Button* b) {
    const int old = selectedIndex;
    selectedIndex = getButtonIndex(b);
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setState(int(i) == selectedIndex ? buttonDown : buttonUp);
    // Comes after all the states are set, so the listener finds the group up to date. Releasing
    // the button that is already selected presses it again but reports nothing.
    if (groupListener && selectedIndex != old) groupListener->itemSelected(this, selectedIndex);
}

// The selected button shows pressed whatever the pointer did to it.
void ToggleButtonGroup::updateSelf() {
    if (Button* b = getSelectedButton()) b->setState(buttonDown);
    Window::updateSelf();
}

}  // namespace ZGUI
