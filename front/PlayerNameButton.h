#pragma once
// One entry of the change-player list: a flat menu button whose caption is
// a profile name.
#include "zgui/ui/MenuButton.h"

class PlayerNameButton : public ZGUI::MenuButton {
public:
    // The profile name the entry stands for.
    str getText() const;
};
