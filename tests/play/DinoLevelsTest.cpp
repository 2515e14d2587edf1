// The dinosaur chapter's nine levels as the shipped data set holds them and
// every list of the catalogue plays them: each starts with its goos at their
// starts inside the edges, clear of anything that could eat them, and eating,
// smallest first, only what is smaller than the goo (the game's own meals,
// growth, cap and win check) wins it; three are also played through by
// steering the goo with the arrow keys, as a player would, inside their time
// limits.
#include "GameFixture.h"

#include "state/LevelDefinition.h"
#include "state/LevelDefinitions.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/Level.h"
#include "world/MultiLevel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The chapter's levels, as the catalogue names them, with the victory each
// multi-level file gives: 0 by size, 1 by special entities.
struct Dino {
    const char* name;
    int victoryType;
};
constexpr Dino kDinoLevels[] = {
    {.name = "dinopart1", .victoryType = 0}, {.name = "bone1", .victoryType = 0},
    {.name = "dinopart2", .victoryType = 0}, {.name = "dinowater1", .victoryType = 0},
    {.name = "dinoegg1", .victoryType = 1},  {.name = "dinopart3", .victoryType = 0},
    {.name = "dinotrex1", .victoryType = 0}, {.name = "bone2", .victoryType = 0},
    {.name = "dinofull", .victoryType = 0},
};

bool isDino(const str& name) {
    return std::any_of(std::begin(kDinoLevels), std::end(kDinoLevels), [&](const Dino& d) { return name == d.name; });
}

// A level variant as a list of the catalogue holds it.
struct Variant {
    std::string name;
    int players;
    bool deadly;
    int limitSeconds;
};

class DinoLevelsTest : public GameTest {
protected:
    // Every catalogue entry of the chapter's levels, in the lists' order.
    std::vector<Variant> variants() const {
        std::vector<Variant> out;
        const LevelDefinitions* table = LevelDefinitions::instance();
        for (const auto* list : {&table->mainSingleLevels, &table->bonusSingleLevels, &table->mainTwoLevels,
                                 &table->bonusTwoLevels})
            for (const LevelDefinition* d : *list)
                if (isDino(d->name)) out.push_back({d->name, d->numPlayers, d->deadly, d->timeLimitSeconds});
        return out;
    }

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

    // The level's goal is met: the target area, or as many special
    // entities eaten as a win by them needs.
    bool goalMet() const {
        if (game->getMultiLevel()->getVictoryType() == 1)
            return game->getNumSpecialEaten() >= game->getMultiLevel()->getNumSpecialEntities();
        return game->getGreyGoo(0)->getActualArea() >= game->getLevel()->targetArea;
    }

    // Goo 0 eats, smallest first, every meal it can until the goal is met or
    // none is left. The meals eaten.
    int eatSmallestFirst() {
        std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
        int meals = 0;
        while (!goalMet()) {
            std::shared_ptr<ElementEntity> smallest;
            for (const auto& e : entities())
                if (edible(*e, goo->getActualArea()) && (!smallest || e->getActualArea() < smallest->getActualArea()))
                    smallest = e;
            if (!smallest) break;
            goo->eatEntity(smallest, goo);
            ++meals;
        }
        return meals;
    }
};

// Each variant of each list: it loads with a goo per player at a start
// flagged for it, inside the edges and not inside anything bigger, and
// eating smallest first meets its goal, and the game then finds the win
// (one by special entities after the 2 s it waits for one).
TEST_F(DinoLevelsTest, EveryListsVariantStartsWellAndIsWonBySmallestFirst) {
    const std::vector<Variant> all = variants();
    std::set<std::string> names;
    for (const Variant& v : all) names.insert(v.name);
    EXPECT_EQ(names.size(), std::size(kDinoLevels)) << "every level of the chapter is in a list";

    for (const Variant& v : all) {
        SCOPED_TRACE(v.name + (v.players == 2 ? " two players" : " one player") + (v.deadly ? " deadly" : ""));
        ASSERT_TRUE(play(v.name, 1, v.players, v.deadly));
        continuePastTip();
        const Dino* dino = std::find_if(std::begin(kDinoLevels), std::end(kDinoLevels),
                                        [&](const Dino& d) { return v.name == d.name; });
        EXPECT_EQ(game->getMultiLevel()->getVictoryType(), dino->victoryType);
        EXPECT_EQ(game->getMultiLevel()->getNumLevels(), 1);
        EXPECT_DOUBLE_EQ(game->getTimeLimit(), v.limitSeconds);
        const Level* level = game->getLevel();
        ASSERT_EQ(game->getNumGreyGoos(), v.players);
        for (int i = 0; i < v.players; ++i) {
            const std::shared_ptr<ElementGooStart>& start = level->gooStarts.at(size_t(i));
            EXPECT_TRUE(i == 0 ? start->getSinglePlayer() && start->getMultiPlayer1() : start->getMultiPlayer2())
                << "start " << i << " is flagged for its player";
            const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(i);
            const ZGUI::Vector2d p = goo->getPos();
            EXPECT_TRUE(p.x > level->edgeLeft && p.x < level->edgeRight && p.y > level->edgeTop && p.y < level->edgeBottom);
            // Nothing bigger than the goo starts where the goo is.
            for (const auto& e : entities()) {
                if (e->isPlayer() || e->getActualArea() < goo->getActualArea()) continue;
                const double gap = (e->getPos() - p).getR() - (e->getWidth() + goo->getWidth()) / 2;
                EXPECT_GT(gap, 0.0) << e->getName() << " lies on goo " << i << "'s start";
            }
        }

        const int meals = eatSmallestFirst();
        stepUntil([&] { return game->getVictoryAchieved(); }, 200);
        EXPECT_TRUE(game->getVictoryAchieved())
            << "after " << meals << " meals the goo's area is " << game->getGreyGoo(0)->getActualArea()
            << " of " << level->targetArea << ", " << game->getNumSpecialEaten() << " special entities of "
            << game->getMultiLevel()->getNumSpecialEntities();
        EXPECT_FALSE(game->getLevelFailed());
    }
}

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

}  // namespace
