#pragma once
// The level-won dialog of the started game, opened as the gameplay screen
// opens it after a win, with an eaten list of the test's own; and eatable
// kinds of the test's own for it to draw.
#include "DialogFixture.h"

#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "play/EatenEntities.h"
#include "play/VictoryWindow.h"
#include "zgui/ui/Label.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

constexpr double kTick = 0.016;

class VictoryWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        victory = screenAs<VictoryWindow>("victorywindow");
        ASSERT_NE(victory, nullptr);
        leaveMenuForPlay();
    }
    // The eaten list: (eaten index, count) per kind, in the order eaten.
    void setKinds(const std::vector<std::pair<int, int>>& kinds) {
        eaten.clear();
        for (auto [index, num] : kinds) {
            auto record = std::make_unique<EntityNum>();
            record->eatenIndex = index;
            record->num = num;
            eaten.entityNums.push_back(std::move(record));
        }
    }
    // The win as the gameplay screen shows it, up to the end of the way in.
    void win(const std::vector<std::pair<int, int>>& kinds) {
        startWin(kinds);
        for (int i = 0; i < 100 && victory->getTransition(); ++i) tick();
        ASSERT_EQ(victory->getTransition(), nullptr);
    }
    // The same, stopped as the dialog's way in starts.
    void startWin(const std::vector<std::pair<int, int>>& kinds) {
        setKinds(kinds);
        victory->setEatenEntities(&eaten);
        victory->setLevelTime(65340, "fixturelevel", 1, false, 0);
        open(victory, ScreenParts::make(ZGUI::transitionFadeIn, 0.5), 0);
    }
    // Seconds of counting until the current kind moves on.
    double secondsToCountKind() {
        const int kind = victory->getCurrentKind();
        int ticks = 0;
        while (victory->getCurrentKind() == kind && !victory->isCountDone() && ticks < 2000) {
            tick();
            ++ticks;
        }
        return ticks * kTick;
    }
    std::string totalText() { return victory->getTotalCountLabel()->getText(); }

    // n eatable kinds appended to the game's catalogue (which the game's
    // shut-down deletes), each with a plain prototype of a colour of its own;
    // the first one's eaten index.
    static int addKinds(int n);
    static std::shared_ptr<ElementEntity> prototypeOf(int eatenIndex) {
        return EatenEntityDefs::instance()->getDef(eatenIndex)->getDef();
    }

    EatenEntities eaten;
    VictoryWindow* victory = nullptr;
};
