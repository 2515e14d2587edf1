// The engine's searches through its entity grid find what the quadtrees'
// searches find: the same entity at the same gap or score, whichever the
// crowd, as entities move, grow, die, are swept or tie.
#include "WorldFixture.h"

#include "world/Condition.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityAICategories.h"
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/EntityGrid.h"
#include "world/EntitySearch.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/WorldRect.h"
#include "zgui/core/XmlDocument.h"

#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

class EntityGridTest : public ::testing::Test {
protected:
    EntityGridTest() {
        engine = std::make_unique<ElementEngine>(nullptr, &host);
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine><layer/><layer/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine->readXML(root, nullptr);
        level.edgeLeft = -600;
        level.edgeRight = 600;
        level.edgeTop = -500;
        level.edgeBottom = 500;
    }
    ~EntityGridTest() override {
        ZGUI::Timer::deleteInstance();
        EntityAICategories::deleteInstance();
    }

    // A round entity of the width at the place, of the area, in the layer.
    std::shared_ptr<ElementEntity> entity(double x, double y, double width, double area, int layer = 0) {
        auto e = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        e->setWidth(width);
        e->calcOtherVars();
        e->setPos({x, y});
        e->setActualArea(area);
        engine->addElement(e, layer);
        all.push_back(e);
        return e;
    }
    // A searcher that takes the smaller entities, or every one.
    std::shared_ptr<EntityController> searcher(const std::shared_ptr<ElementEntity>& e, bool smallerOnly) {
        auto c = std::make_shared<EntityController>();
        c->addAffectEntityAll(smallerOnly ? Condition::otherSmaller : Condition::always);
        e->addController(c);
        return c;
    }
    // Each search the engine answers against the quadtrees' own.
    void expectSameSearches(const std::shared_ptr<EntityController>& c, const char* what) {
        SCOPED_TRACE(what);
        ElementEntity* self = c->getEntity();
        const ZGUI::Vector2d p = self->getPos();
        // The longest reaches past the squares the grid has ever filled.
        for (const double distance : {0.5, 30.0, 120.0, 400.0, 1200.0}) {
            for (const bool skip : {false, true}) {
                EntitySearch reference = EntitySearch::nearest(
                    self, c.get(), WorldRect::around(p.x, p.y, self->getRadius() + distance), skip, distance);
                for (int i = 0; i < engine->getNumLayers(); ++i) engine->getLayer(i)->getClosestEntity(reference);
                EXPECT_EQ(engine->getClosestEntity(c.get(), distance, skip), reference.best)
                    << "nearest within " << distance << (skip ? ", new ones passed over" : "");
            }
            EntitySearch reference = EntitySearch::bestScored(
                self, c.get(), WorldRect::around(p.x, p.y, self->getRadius() + distance), distance, &level, 5000);
            for (int i = 0; i < engine->getNumLayers(); ++i) engine->getLayer(i)->getClosestEntity(reference);
            EXPECT_EQ(engine->getClosestEntityWithArea(c.get(), distance, &level, 5000), reference.best)
                << "best scored within " << distance;
        }
    }

    RecordingHost host;
    Level level;
    std::unique_ptr<ElementEngine> engine;
    std::vector<std::shared_ptr<ElementEntity>> all;
};

TEST_F(EntityGridTest, SearchesFindWhatTheQuadtreesFind) {
    uint32_t seed = 4321;
    const auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    // A crowd of small, large and very large entities (one grid for each
    // size, a list for the largest) over two layers, some past the
    // level's edges; dead ones, an emitter and new ones among them.
    for (int i = 0; i < 400; ++i) {
        const double width = i % 100 == 0 ? next(2100, 3000) : i % 25 == 0 ? next(150, 600) : next(4, 100);
        entity(next(-800, 800), next(-700, 700), width, next(10, 9000), i % 3 == 0 ? 1 : 0);
    }
    all[3]->setDead();
    all[17]->setDead();
    all[40]->setEntityEmitter(std::make_shared<EntityEmitter>());
    for (int i = 50; i < 60; ++i) all[size_t(i)]->setWasEmitted(true);
    std::vector<std::shared_ptr<EntityController>> searchers;
    for (int i = 0; i < 400; i += 37) searchers.push_back(searcher(all[size_t(i)], i % 2 == 0));
    for (const auto& c : searchers) expectSameSearches(c, "as placed");

    // They move, some far; some grow large or shrink small; some are swept.
    for (int i = 0; i < 400; ++i) {
        const auto& e = all[size_t(i)];
        e->setPos(e->getPos() + ZGUI::Vector2d(next(-300, 300), next(-300, 300)));
        if (i % 7 == 0) {
            e->setWidth(i % 2 ? next(140, 400) : next(3, 20));
            e->calcOtherVars();
        }
        if (i % 31 == 5) e->setRemoveFromEngine(true);
    }
    engine->update(installedTick(), nullptr);
    for (const auto& c : searchers) expectSameSearches(c, "moved, resized, swept");
    EXPECT_EQ(engine->getEntityGrid()->size(), int(all.size()) - 13) << "the swept ones left the grid";

    // Small steps and changes of size, most within the squares they are in
    // (where the grid keeps each one's centre and radius of its own).
    for (int i = 0; i < 400; ++i) {
        const auto& e = all[size_t(i)];
        if (i % 31 == 5) continue;
        e->setPos(e->getPos() + ZGUI::Vector2d(next(-6, 6), next(-6, 6)));
        if (i % 3 == 0) {
            e->setWidth(e->getWidth() * next(0.8, 1.25));
            e->calcOtherVars();
        }
    }
    for (const auto& c : searchers) expectSameSearches(c, "small steps");
}

TEST_F(EntityGridTest, TiesAndEntitiesBeyondTheQuadtreesGoToTheQuadtrees) {
    auto self = entity(0, 0, 20, 1000);
    auto c = searcher(self, false);
    // Four at the same gap, the quadtrees' order deciding.
    for (const ZGUI::Vector2d at : {ZGUI::Vector2d(50, 0), ZGUI::Vector2d(0, 50), ZGUI::Vector2d(-50, 0),
                                    ZGUI::Vector2d(0, -50)})
        entity(at.x, at.y, 10, 50);
    const EntityGrid* grid = engine->getEntityGrid();
    const int handed = grid->handedOver();
    expectSameSearches(c, "four tie");
    EXPECT_GT(grid->handedOver(), handed) << "ties are settled by the quadtrees";

    auto far = entity(40000, 0, 10, 50);
    const int before = grid->handedOver();
    expectSameSearches(c, "one beyond the quadtrees' root");
    EXPECT_GT(grid->handedOver(), before);
    far->setPos({70, 0});
    const int answeredBefore = grid->answered();
    expectSameSearches(c, "back near");
    EXPECT_GT(grid->answered(), answeredBefore) << "with none beyond, the grid answers";
}

TEST_F(EntityGridTest, EmptiedSquaresAreSearchedAgainOnceRefilled) {
    // The searcher alone in its square; the one it looks for leaves its
    // square empty, and comes back to it: straight back, after the index
    // grew round a square far out, and after a second one filled and
    // emptied the square meanwhile.
    auto self = entity(0, 0, 20, 1000);
    auto c = searcher(self, false);
    auto prey = entity(300, 40, 10, 50);
    const EntityGrid* grid = engine->getEntityGrid();
    const ZGUI::Vector2d home = prey->getPos();
    const struct {
        const char* what;
        ZGUI::Vector2d to;
        bool found;
    } steps[] = {
        {"in its square", home, true},
        {"gone across the level", {-300, -40}, true},
        {"back home", home, true},
        {"gone far out, the index grown", {20000, 0}, false},
        {"back home again", home, true},
        {"gone out of reach", {1500, 1500}, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        prey->setPos(step.to);
        const int answered = grid->answered();
        expectSameSearches(c, step.what);
        EXPECT_GT(grid->answered(), answered) << "the grid answers";
        EXPECT_EQ(engine->getClosestEntity(c.get(), 400, false) == prey, step.found);
    }
    auto passing = entity(home.x, home.y, 10, 50);
    passing->setPos({-1500, -1500});
    prey->setPos(home);
    expectSameSearches(c, "home after a second one came and went");
    EXPECT_EQ(engine->getClosestEntity(c.get(), 400, false), prey);

    // A dozen others hopping between the squares round the searcher and
    // far away, emptying and filling squares in many orders.
    uint32_t seed = 77;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    std::vector<std::shared_ptr<ElementEntity>> hoppers;
    for (int i = 0; i < 12; ++i) hoppers.push_back(entity(-600 + 100 * i, 500, 8, 40));
    for (int hop = 0; hop < 60; ++hop) {
        const auto& h = hoppers[size_t(next(12))];
        if (next(4) == 0)
            h->setPos({-20000.0 + 300 * next(40), 20000});
        else
            h->setPos({128.0 * (next(9) - 4) + 60, 128.0 * (next(9) - 4) + 60});
        expectSameSearches(c, ("hop " + std::to_string(hop)).c_str());
    }
}

TEST_F(EntityGridTest, SearchesByKindFindWhatTheQuadtreesFind) {
    EntityAICategories::deleteInstance();
    uint32_t seed = 97;
    const auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    // A crowd of three kinds and some of none, as in a herd the searchers
    // mostly pass over.
    const char* kinds[] = {"cow", "wolf", "bird"};
    for (int i = 0; i < 300; ++i) {
        auto e = entity(next(-500, 500), next(-400, 400), next(4, 60), next(10, 9000), i % 4 == 0 ? 1 : 0);
        if (i % 7 != 0) e->setName(kinds[i % 3], true);
    }
    // Rules of every shape: one kind; all but one kind; a kind when smaller
    // and nothing else; a kind's rule that never holds before one for all;
    // a kind's "no" while smaller, then all; none at all.
    const auto rules = [](EntityController& c, int shape) {
        switch (shape) {
        case 0: c.addAffectEntity("wolf"); break;
        case 1:
            c.addDontAffectEntity("cow");
            c.addAffectEntityAll(Condition::always);
            break;
        case 2: c.addAffectEntity("bird", Condition::otherSmaller); break;
        case 3:
            c.addAffectEntity("cow", Condition::never);
            c.addAffectEntityAll(Condition::otherBigger);
            break;
        case 4:
            c.addDontAffectEntity("wolf", Condition::otherSmaller);
            c.addAffectEntityAll(Condition::always);
            break;
        default: break;
        }
        c.setAICategoriesFromStrings();
    };
    std::vector<std::shared_ptr<EntityController>> searchers;
    for (int i = 0; i < 300; i += 23) {
        auto c = std::make_shared<EntityController>();
        rules(*c, (i / 23) % 6);
        all[size_t(i)]->addController(c);
        searchers.push_back(c);
    }
    for (const auto& c : searchers) expectSameSearches(c, "kinds as placed");

    // Kinds change after placing (the grid is told), and the crowd moves.
    for (int i = 0; i < 300; i += 5) all[size_t(i)]->setName(kinds[(i / 5) % 3], true);
    for (const auto& e : all) e->setPos(e->getPos() + ZGUI::Vector2d(next(-40, 40), next(-40, 40)));
    for (const auto& c : searchers) expectSameSearches(c, "kinds changed, moved");
}

// Whether no entity of some kinds lies within a gap is told from the grid
// as the entities stand, without waiting for the engine's update, and says
// none only where a search for those kinds finds nothing: not for one a
// little beyond the gap (it leaves that to the search), nor one come, moved
// near or no longer of the kind, nor for more of the kind than it asks
// about.
TEST_F(EntityGridTest, NoneOfAKindNearIsToldAsTheEntitiesStand) {
    EntityAICategories::deleteInstance();
    auto self = entity(0, 0, 20, 100);
    self->setName("cow", true);
    // A kind is registered once, by its first entity; the others are its
    // copies, as an emitter makes them.
    auto firstWolf = entity(5000, 0, 20, 100);
    firstWolf->setName("wolf", true);
    std::vector<std::shared_ptr<ElementEntity>> pack;
    const auto wolfAt = [&](double x, double y, int layer) {
        std::shared_ptr<ElementEntity> w = firstWolf->cloneEntity();
        w->setPos({x, y});
        engine->addElement(w, layer);
        all.push_back(w);
        return w;
    };
    auto hunts = std::make_shared<EntityController>();
    hunts->addAffectEntity("wolf");
    self->addController(hunts);
    hunts->setAICategoriesFromStrings();
    const int wolf = firstWolf->getAICategory(), cow = self->getAICategory();
    auto other = wolfAt(4000, 0, 1);
    // The centres' distance at which the gap between the circles is g.
    const double radii = self->getRadius() + other->getRadius();
    const auto apart = [&](double g) { return radii + g; };
    constexpr double kGap = 100;
    // Swept from the engine as an update sweeps them.
    const auto sweep = [&](const std::vector<std::shared_ptr<ElementEntity>>& gone) {
        for (const auto& e : gone) e->setRemoveFromEngine(true);
        std::list<Quadtree*> touched;
        for (int i = 0; i < engine->getNumLayers(); ++i)
            engine->getLayer(i)->removeRemoveFromEngines(WorldRect{-100000, -100000, 100000, 100000}, touched);
        ElementEngine::removeEmptyQuadtrees(touched);
    };
    std::shared_ptr<ElementEntity> come;
    const struct {
        const char* what;
        std::function<void()> change;
        bool none;
    } cases[] = {
        {"a wolf 180 off", [&] { other->setPos({apart(180), 0}); }, true},
        {"a wolf 100.5 off, within the margin", [&] { other->setPos({0, apart(100.5)}); }, false},
        {"a wolf 99 off", [&] { other->setPos({-apart(99), 0}); }, false},
        {"its settings replaced, of no kind",
         [&] {
             EntitySettings s = other->getSettings();
             s.aiCategory = -1;
             other->setSettings(s);
         },
         true},
        {"its settings given back, 180 off the other side",
         [&] {
             EntitySettings s = other->getSettings();
             s.aiCategory = wolf;
             s.pos = {apart(180), 0};
             other->setSettings(s);
         },
         true},
        {"the wolf become a bird", [&] { other->setName("bird", true); }, true},
        {"a wolf come alongside", [&] { come = wolfAt(apart(5), 0, 0); }, false},
        {"the wolf alongside swept", [&] { sweep({come}); }, true},
        {"25 wolves, all far",
         [&] {
             for (int i = 0; i < 24; ++i) pack.push_back(wolfAt(3000 + 30 * i, 0, i % 2));
         },
         false},
        {"the pack swept", [&] { sweep(pack); }, true},
    };
    const int wolves[] = {wolf}, cows[] = {cow}, both[] = {cow, wolf};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(engine->noneOfCategoriesWithin(wolves, 1, self.get(), kGap), c.none);
        EXPECT_EQ(engine->noneOfCategoriesWithin(both, 2, self.get(), kGap), c.none)
            << "the asker, a cow, is passed over";
        if (c.none) {
            EXPECT_EQ(engine->getClosestEntity(hunts.get(), kGap, false), nullptr);
        }
    }
    come = wolfAt(0, -apart(40), 1);
    EXPECT_FALSE(engine->noneOfCategoriesWithin(wolves, 1, self.get(), kGap));
    EXPECT_TRUE(engine->noneOfCategoriesWithin(cows, 1, self.get(), kGap));
    EXPECT_EQ(engine->getClosestEntity(hunts.get(), kGap, false), come) << "the search finds what it could not rule out";
    come->setPos({0, -apart(101.5)});
    EXPECT_TRUE(engine->noneOfCategoriesWithin(wolves, 1, self.get(), kGap)) << "moved off";
}

TEST(EntityControllerKinds, MayAffectCategorySaysNoOnlyWhereEveryEntityOfItIsRefused) {
    EntityAICategories::deleteInstance();
    const int cow = EntityAICategories::instance()->addCategory("cow");
    const int wolf = EntityAICategories::instance()->addCategory("wolf");
    struct Case {
        const char* what;
        std::function<void(EntityController&)> rules;
        // An entity of the one kind, of the other, of none.
        bool cow, wolf, none;
    };
    const Case cases[] = {
        {"no rules", [](EntityController&) {}, false, false, false},
        {"one kind", [](EntityController& c) { c.addAffectEntity("wolf"); }, false, true, false},
        {"all but one",
         [](EntityController& c) {
             c.addDontAffectEntity("cow");
             c.addAffectEntityAll(Condition::always);
         },
         false, true, true},
        {"by size", [](EntityController& c) { c.addAffectEntity("cow", Condition::otherSmaller); }, true, false,
         false},
        {"a no by size, then all",
         [](EntityController& c) {
             c.addDontAffectEntity("cow", Condition::otherBigger);
             c.addAffectEntityAll(Condition::always);
         },
         true, true, true},
        {"a rule that never holds",
         [](EntityController& c) { c.addAffectEntity("wolf", Condition::never); }, false, false, false},
    };
    for (const Case& k : cases) {
        EntityController c;
        k.rules(c);
        c.setAICategoriesFromStrings();
        EXPECT_EQ(c.mayAffectCategory(cow), k.cow) << k.what;
        EXPECT_EQ(c.mayAffectCategory(wolf), k.wolf) << k.what;
        EXPECT_EQ(c.mayAffectCategory(-1), k.none) << k.what;
    }
    EntityAICategories::deleteInstance();
}

}  // namespace
