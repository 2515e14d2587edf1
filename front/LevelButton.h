#pragma once
// One level of the list the level select shows: which catalogue level it is
// (name, players, deadly flag), its picture button on the map, how far the
// active profile has got with it (completed in the shown time mode, best
// time, medal) and, for a bonus level, the medal counts that open it. Owns
// its picture button. Times in milliseconds.
#include "platform/str.h"

#include <memory>

namespace ZGUI {
class GraphicButton;
}

class LevelButton {
public:
    LevelButton(str name, int players, bool deadly, bool bonus, int completedNeeded, int bronzeNeeded,
                int silverNeeded, int goldNeeded, ZGUI::GraphicButton* button);
    ~LevelButton();
    LevelButton(const LevelButton&) = delete;
    LevelButton& operator=(const LevelButton&) = delete;

    // Takes the medal times from the catalogue and rates the best time when
    // the level is completed; a level the catalogue lacks keeps its medal
    // and times.
    void calculateMedal();
    // Whether the profile's timed medal counts (of the last recount, for the
    // level's number of players) meet all four requirements.
    bool lockedButtonUnlocked() const;

    ZGUI::GraphicButton* getButton() const { return button.get(); }

    int medal = 3;  // 0 gold, 1 silver, 2 bronze, 3 none
    str name;
    int players;
    bool deadly;
    bool completed = false;
    int bestTime = 0;
    int goldTime = 0;
    int silverTime = 0;
    int bronzeTime = 0;
    bool bonus;
    int completedNeeded;
    int bronzeNeeded;
    int silverNeeded;
    int goldNeeded;

private:
    std::unique_ptr<ZGUI::GraphicButton> button;
};
