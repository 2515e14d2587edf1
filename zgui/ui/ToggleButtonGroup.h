#pragma once
// A window holding buttons as a radio group: releasing one selects it, the
// selected one always shows pressed, and the listener hears of every change
// of selection through itemSelected(group, index). Owns its buttons; the
// listener is not owned.
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>
#include <vector>

namespace ZGUI {

class Button;

class ToggleButtonGroup : public Window, public Listener {
public:
    ToggleButtonGroup();
    ~ToggleButtonGroup() override;

    // Takes the button over as a child and becomes its listener; the first
    // button is selected. Gives its index; -1 for no button.
    int addButton(Button* b);
    int addButton(std::unique_ptr<Button> b);
    void setListener(Listener* l) { groupListener = l; }
    int getSelectedIndex() const { return selectedIndex; }
    int getNumButtons() const { return int(buttons.size()); }
    Button* getButton(int i) const;  // null out of range
    Button* getSelectedButton() const;
    int getButtonIndex(const Button* b) const;  // -1 when not in the group
    // Clamped to the buttons (-1 when there are none); tells nobody.
    void setSelectedIndex(int i);
    // Nothing for a button of another group.
    void setSelectedButton(Button* b);
    // Sizes the group to hold every button.
    void setFitSize();
    // Removes and deletes every button.
    void clear();

    void buttonReleased(Button* b) override;
    void updateSelf() override;

private:
    std::vector<std::unique_ptr<Button>> buttons;
    int selectedIndex = -1;
    Listener* groupListener = nullptr;
};

}  // namespace ZGUI
