// Three of the dinosaur chapter's levels played through by steering the goo
// with the arrow keys, as a player would, inside their time limits. (Their
// starts are the level tool's check; every variant of the catalogue is won
// by the automatic player of tests/levels.)
#include "../play/GameFixture.h"
#include "AutoPlayer.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DinoLevelsTest : public GameTest {
protected:
    std::vector<std::shared_ptr<ElementEntity>> entities() const {
        std::vector<std::shared_ptr<Element>> all;
        game->getLevel()->getElementEngine()->getAllEntities(all);
        std::vector<std::shared_ptr<ElementEntity>> out;
        for (const auto& e : all)
            if (auto entity = std::dynamic_pointer_cast<ElementEntity>(e)) out.push_back(entity);
        return out;
    }

    // A meal for the goo: a live entity of an eatable kind, not a goo,
    // smaller than the goo.
    static bool edible(const ElementEntity& e, double gooArea) {
        return e.getAlive() && !e.isPlayer() && e.getEatenEntityIndex() != -1 && e.getActualArea() < gooArea;
    }
};

// Levels played through: each update the arrow keys steer goo 0 toward the
// nearest meal it can eat, as a player would, until the level is won; inside
// the one-player time limit, with no goo lost (in a deadly game too).
TEST_F(DinoLevelsTest, LevelsAreWonBySteeringInsideTheirTimeLimits) {
    const struct {
        const char* name;
        bool deadly;
    } cases[] = {{"dinopart1", false}, {"dinoegg1", false}, {"dinotrex1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.deadly ? " deadly" : ""));
        ASSERT_TRUE(play(c.name, 1, 1, c.deadly));
        continuePastTip();
        const double limit = game->getTimeLimit();
        ASSERT_GT(limit, 0.0);

        std::set<int> held;
        auto hold = [&](std::set<int> keys) {
            for (int k : held)
                if (!keys.count(k)) send({TEvent::kKeyUp, k, 0, 0, 0});
            for (int k : keys)
                if (!held.count(k)) send({TEvent::kKeyDown, k, 0, 0, 0});
            held = std::move(keys);
        };
        // A meal the goo could not reach for a while is left for later.
        std::shared_ptr<ElementEntity> target;
        double chasing = 0.0;
        std::set<const ElementEntity*> skipped;
        const int most = int(limit / 0.016) + 10;
        for (int i = 0; i < most && !game->getVictoryAchieved() && !game->getLevelFailed(); ++i) {
            std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
            if (!target || !target->getAlive() || chasing > 6.0) {
                if (target && target->getAlive()) skipped.insert(target.get());
                if (skipped.size() > 20) skipped.clear();
                target = nullptr;
                chasing = 0.0;
                for (const auto& e : entities())
                    if (edible(*e, goo->getActualArea()) && !skipped.count(e.get()) &&
                        (!target ||
                         (e->getPos() - goo->getPos()).getR() < (target->getPos() - goo->getPos()).getR()))
                        target = e;
            }
            std::set<int> keys;
            if (target) {
                const ZGUI::Vector2d d = target->getPos() - goo->getPos();
                const double slack = 0.4 * std::max(std::abs(d.x), std::abs(d.y));
                if (d.x < -slack) keys.insert(TEvent::kLeft);
                if (d.x > slack) keys.insert(TEvent::kRight);
                if (d.y < -slack) keys.insert(TEvent::kUp);
                if (d.y > slack) keys.insert(TEvent::kDown);
            }
            hold(keys);
            step();
            chasing += 0.016;
        }
        hold({});
        EXPECT_TRUE(game->getVictoryAchieved()) << "area " << game->getGreyGoo(0)->getActualArea() << " of "
                                                << game->getLevel()->targetArea << ", "
                                                << game->getNumSpecialEaten() << " special, at "
                                                << game->getLevelTime() << " s";
        EXPECT_FALSE(game->getLevelFailed());
        EXPECT_LE(game->getLevelTime(), limit);
    }
}

// The meadow's goo loses size only to what a player sees is bigger: in the
// first half minute of "dinopart1", steered aimlessly (the spiral) and
// toward its meals, each time its area falls something bigger than it
// touches it, and never a dragonfly only. A dragonfly bigger than the goo
// bites it, and drawn as thin wings it reads as no threat: the meadow's
// dragonflies are all smaller than the goo's start.
TEST_F(DinoLevelsTest, TheMeadowsGooIsBittenOnlyByWhatReadsBigger) {
    for (const bool aimless : {true, false}) {
        SCOPED_TRACE(aimless ? "the spiral" : "toward its meals");
        ASSERT_TRUE(play("dinopart1", 1, 1));
        continuePastTip();
        double last = game->getGreyGoo(0)->getActualArea();
        std::vector<std::string> falls;
        AutoPlayer player(
            *game, [this](const TEvent& e) { send(e); },
            [&] {
                step();
                const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
                const double area = goo->getActualArea();
                // A hand-over into the far meadow scales every area; only a
                // fall inside the meadow counts.
                if (area < last && game->getMultiLevel()->getCurrentLevelIndex() == 0) {
                    std::ostringstream what;
                    what << "at " << game->getLevelTime() << " s, " << last << " to " << area << ":";
                    bool bitten = false, onlyDragonflies = true;
                    for (const auto& e : entities()) {
                        const double gap = (e->getPos() - goo->getPos()).getR() - goo->getDiameter() / 2.0 -
                                           std::max(e->getWidth(), e->getHeight()) / 2.0;
                        if (e->isPlayer() || !e->getAlive() || gap > 4.0 || e->getActualArea() <= area) continue;
                        bitten = true;
                        if (e->getName() != "dragonfly_dino1") onlyDragonflies = false;
                        what << " " << e->getName() << " (" << e->getActualArea() << ")";
                    }
                    if (!bitten || onlyDragonflies) falls.push_back(what.str());
                }
                last = area;
            },
            [this] { continuePastTip(); });
        if (aimless)
            player.spiral(30.0);
        else
            player.play(30.0, 0.0);
        EXPECT_TRUE(falls.empty()) << ::testing::PrintToString(falls);
    }
}

}  // namespace
