#pragma once
// The level select entered as the mode select enters it (choices set, the
// state computed, the play target placed, a fade-in), on a fresh progress
// record of the active profile, with helpers that record results, point at
// level buttons and find drawn cells by name.
#include "FrontFixture.h"

#include "front/LevelSelect.h"
#include "platform/TTexture.h"
#include "screenbase/ScreenParts.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Transition.h"

#include <cmath>
#include <string>
#include <vector>

class LevelSelectTest : public FrontTest {
protected:
    LevelSelectTest() = default;
    // The game over a data root of the test's own.
    explicit LevelSelectTest(const std::string& dataDir) : FrontTest(dataDir) {}

    static constexpr int kTimed = 1;
    static constexpr int kUntimed = 0;
    static constexpr int kMain = 0;
    static constexpr int kBonus = 1;

    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
        levels = screenAs<LevelSelect>("levelselect");
        ASSERT_NE(levels, nullptr);
        LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");  // a fresh record
    }

    // The screen entered from the main menu with those choices, its fade-in
    // over.
    void enter(int timeMode, int players, int levelType) {
        levels->setTimeMode(timeMode);
        levels->setNumPlayers(players);
        levels->setLevelType(levelType);
        levels->calculateScreenState();
        levels->setNextLevelToLastAvailable();
        ZGUI::Window* menu = screen("mainmenu");
        menu->setAlwaysActive(false);
        menu->setVisible(false);
        levels->setAlwaysActive(true);
        levels->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, 0.25));
        settle();
    }

    // The map's change to another screen as it is made: out by a fade of
    // 0.25 s, then the target in by a fade at 90 degrees of 0.25 s.
    void expectFadeChangeTo(ZGUI::Window* target) {
        ZGUI::Transition* out = levels->getTransition();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->getType(), ZGUI::transitionFadeOut);
        EXPECT_DOUBLE_EQ(out->getTotalTime(), 0.25);
        ZGUI::Transition* in = out->getNextTransition();
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->getType(), ZGUI::transitionFadeIn);
        EXPECT_DOUBLE_EQ(in->getAngle(), 90.0);
        EXPECT_DOUBLE_EQ(in->getTotalTime(), 0.25);
        EXPECT_EQ(out->getNextWindow(), target);
        EXPECT_FALSE(levels->isAlwaysActive());
    }

    // A timed (or untimed) result for the levels of a catalogue list, from
    // first to last (exclusive), each at the fraction of its gold time.
    static void complete(int timeMode, const std::vector<LevelDefinition*>& list, size_t first, size_t last,
                         double ofGold = 1.0) {
        for (size_t i = first; i < last && i < list.size(); ++i) {
            const LevelDefinition* d = list[i];
            LevelProgress::instance()->setProgressVars(timeMode, d->name, d->numPlayers, d->deadly, true,
                                                       int(d->goldSeconds * 1000 * ofGold));
        }
    }
    static LevelDefinitions* catalogue() { return LevelDefinitions::instance(); }

    // The index of the first level of the shown list with that name.
    int indexOf(const std::string& name) const {
        const auto& list = levels->getLevels();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->name == name) return int(i);
        ADD_FAILURE() << name << " is not in the shown list";
        return 0;
    }
    ZGUI::GraphicButton* buttonOf(const std::string& name) const {
        return levels->getLevels()[size_t(indexOf(name))]->getButton();
    }
    std::vector<bool> enabled() const {
        std::vector<bool> open;
        for (const auto& level : levels->getLevels()) open.push_back(level->getButton()->isEnabled());
        return open;
    }
    // The pointer on the middle of a level's button, seen by two updates.
    void pointAt(const std::string& name) {
        ZGUI::GraphicButton* b = buttonOf(name);
        moveTo((b->getLeft() + b->getRight()) / 2, (b->getTop() + b->getBottom()) / 2);
        tick(2);
    }
    void pointAtNothing() {
        moveTo(levels->getLeft() + 400, levels->getTop() + 80);
        tick(2);
    }

    // Where a named cell was drawn in a recorded frame: the top-left corner
    // of the drawn picture and its alpha.
    struct Drawn {
        float x = 0, y = 0;
        float alpha = 0;
    };
    static std::vector<Drawn> drawnCells(const std::vector<TDrawRecord>& frame, const std::string& cellName) {
        std::vector<Drawn> out;
        ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cellName);
        if (!pair || !pair->getImageMap()) return out;
        const ZGUI::ImageMap* map = pair->getImageMap();
        const ZGUI::Cell* cell = map->getCell(pair->getCell());
        for (const TDrawRecord& r : frame) {
            if (r.kind != TDrawRecord::kSprite || !r.texture || r.texture != map->getTexture()) continue;
            const TRect& src = r.spec.mSourceRect;
            if (src.left != cell->x1 || src.top != cell->y1) continue;
            const TVec2 at = r.spec.mMatrix.Apply(TVec2(0, 0));
            out.push_back({at.x - r.spec.mCenter.x, at.y - r.spec.mCenter.y, r.spec.mAlpha});
        }
        return out;
    }

    LevelSelect* levels = nullptr;
};
