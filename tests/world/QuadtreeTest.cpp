// Elements and the loose quadtree: where an element rests, the grown-square
// queries, moving an element to the right node, the sweep of removed
// elements with the pruning of empty nodes, the target searches and the
// positions an element may take.
#include "support/TestPlatform.h"
#include "world/Condition.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityEmitter.h"
#include "world/EntityController.h"
#include "world/EntitySearch.h"
#include "world/Level.h"
#include "world/Quadtree.h"

#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using ZGUI::Vector2d;

namespace {

// The root covers -32768 up to 32768 on both axes. Its side halves eight times to reach 256, the
// smallest node these tests meet (65536 / 2^8), so a small element lies eight levels below the
// root.
constexpr int kRootSize = 65536;
constexpr int kRootCorner = -32768;

// The test library builds a new fixture object for each test, so every test starts with an empty
// root and no nodes left over from another.
class QuadtreeTest : public ::testing::Test {
protected:
    QuadtreeTest() : root(nullptr, kRootSize, kRootCorner, kRootCorner) {}

    // x and y are the element's centre. addElement also records the chosen node in e->node, which
    // the tests read back afterwards.
    std::shared_ptr<BoxElement> add(double x, double y, double size) {
        auto e = std::make_shared<BoxElement>(x, y, size);
        root.addElement(e);
        return e;
    }
    // An entity of that area at a place, in the tree.
    std::shared_ptr<ElementEntity> addEntity(double x, double y, double area) {
        auto e = std::make_shared<ElementEntity>();
        // The place is set before the entity goes into the tree, because the node is chosen from
        // the centre at the time of adding.
        e->setPos({x, y});
        e->setActualArea(area);
        root.addElement(e);
        return e;
    }
    // Counts the steps up to the node without a parent, so the root gives 0 and its direct
    // children give 1.
    static int depthOf(const Quadtree* node) {
        int d = 0;
        for (; node->getParent(); node = node->getParent()) ++d;
        return d;
    }
    // Counts the node itself plus each subtree that exists; a lone root gives 1.
    static int nodeCount(const Quadtree* node) {
        int n = 1;
        for (int i = 0; i < 4; ++i)
            if (node->getChild(i)) n += nodeCount(node->getChild(i));
        return n;
    }

    // It outlives the locals of a test body, so elements still in the tree stay alive through the
    // tree's own references until the fixture goes.
    Quadtree root;
};

// Going down continues while the node's side is above 256 and also above twice the element's
// larger dimension. For 32767 the root splits, since 65536 > 65534, and the element stops at
// 32768; for 32768 the test 65536 > 65536 fails and it stays in the root.
TEST_F(QuadtreeTest, AnElementRestsInTheFirstNodeAtMostTwiceItsSize) {
    struct Case {
        double bigDim;
        int nodeSize;
    };
    const std::vector<Case> cases = {
        {300, 512},                  // at 512 the test 512 > 600 fails
        {10, 256},                   // 256 is never split
        {200, 256},     {256, 512},  // 512 > 512 fails
        {40000, 65536},              // stays in the root
        {32768, 65536}, {32767, 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bigDim);
        // All cases share one tree. The node depends on size and centre alone, so the elements
        // already there do not change the outcome.
        auto e = add(0, 0, c.bigDim);
        ASSERT_NE(e->node, nullptr);
        EXPECT_EQ(e->node->getSize(), c.nodeSize);
        EXPECT_TRUE(e->node->elementContained(e.get()));
    }
}

// A centre at or beyond a mid-line counts as east or south, and y grows downwards. The child index
// is 1 for east plus 2 for south: (-0.5, 0) is west and south, which gives 2.
TEST_F(QuadtreeTest, TheCentreOnAMidLineGoesEastOrSouth) {
    struct Case {
        double x, y;
        int quadrant;  // 0 NW, 1 NE, 2 SW, 3 SE
    };
    const std::vector<Case> cases = {
        {0, 0, 3},
        {-0.5, 0, 2},
        {0, -0.5, 1},
        {-0.5, -0.5, 0},
        // Outside the root: the nearest quadrant's side.
        {-50000, 50000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Quadtree tree(nullptr, kRootSize, kRootCorner, kRootCorner);
        // Size 20000 makes the tree split exactly once: 65536 > 40000 holds but 32768 > 40000 does
        // not. The element therefore rests in a direct child of the root, which getChild can name.
        auto e = std::make_shared<BoxElement>(c.x, c.y, 20000);
        tree.addElement(e);
        ASSERT_EQ(depthOf(e->node), 1);
        EXPECT_EQ(tree.getChild(c.quadrant), e->node);
    }
}

// A node is visited when the query meets its square grown by its own side, here -256 to 512, and
// then each element's own box is tested. Both steps are needed: the grown square alone would let
// in elements that the query misses.
TEST_F(QuadtreeTest, QueriesVisitANodeWithinItsSideOfItsSquare) {
    // A 200-wide element centred at (250, 10) rests in the node [0, 256) of
    // side 256, yet reaches to x = 350.
    auto e = add(250, 10, 200);
    ASSERT_EQ(e->node->getSize(), 256);
    ASSERT_EQ(e->node->getX2(), 256);
    struct Case {
        double left, top, right, bottom;
        bool found;
    };
    const std::vector<Case> cases = {
        {340, -100, 400, 100, true},    // right of the node's own square
        {350, -100, 400, 100, false},   // the element's box ends at 350 (edges excluded)
        {512, -100, 600, 100, false},   // beyond the grown square
        {-100, -100, 150, -90, false},  // above the element
        {149, 109, 151, 111, true},     // its bottom-left corner
    };
    // The two near misses turn on touching edges. The box spans 150 to 350 across and -90 to 110
    // down, so a query ending at y = -90 only touches it, while 149..151 by 109..111 overlaps its
    // corner by one unit each way.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ".." << c.right);
        std::vector<std::shared_ptr<Element>> found;
        root.getUnsortedElements(WorldRect{c.left, c.top, c.right, c.bottom}, found);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u);
        // The drawn counter runs on over the cases, so only its growth tells whether this call
        // drew the element. Drawing must choose the same elements as the query above.
        const int drawnBefore = e->drawn;
        root.drawUnsorted(nullptr, WorldRect{c.left, c.top, c.right, c.bottom});
        EXPECT_EQ(e->drawn - drawnBefore, c.found ? 1 : 0);
    }
}

TEST_F(QuadtreeTest, AMovedElementLeavesItsNodeOnlyWhenItNoLongerFits) {
    auto entity = addEntity(10, 10, 100);
    Quadtree* start = entity->getQuadtree();
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->getSize(), 256);

    entity->setPos({200, 200});
    EXPECT_EQ(entity->getQuadtree(), start) << "still inside its node's square";

    // Crossing x = 0 moves the centre from the root's south-east quadrant to its south-west one,
    // so setPos has to re-place the entity from the top. The whole chain below child 3 is then
    // left without elements.
    entity->setPos({-10, 10});
    Quadtree* moved = entity->getQuadtree();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, start);
    EXPECT_TRUE(moved->elementContained(entity.get()));
    EXPECT_EQ(root.getChild(3), nullptr) << "the empty nodes it left were pruned";
    Quadtree* found = nullptr;
    EXPECT_TRUE(root.findElement(entity.get(), found));
    EXPECT_EQ(found, moved);
}

// The search is steered by the element's pos at the time of the call, not by its stored node. The
// node pointer never changes here, yet the answer does.
TEST_F(QuadtreeTest, FindElementSearchesByThePresentCentre) {
    auto e = add(100, 100, 10);
    Quadtree* found = nullptr;
    ASSERT_TRUE(root.findElement(e.get(), found));
    EXPECT_EQ(found, e->node);
    e->pos = {300, 100};  // moved without re-placing: its centre left its node's square
    found = nullptr;
    EXPECT_FALSE(root.findElement(e.get(), found));
    e->pos = {256, 100};  // on the square's edge, which the search includes
    EXPECT_TRUE(root.findElement(e.get(), found));
}

TEST_F(QuadtreeTest, RemovingAndDeletingOnlyWhatIsThere) {
    auto e = add(100, 100, 10);
    auto stranger = std::make_shared<BoxElement>(100, 100, 10);
    Quadtree* node = e->node;
    // Elements are matched by identity, not by place or size: the stranger has the same box, yet
    // nothing is removed and null comes back.
    EXPECT_EQ(node->removeElementInThis(stranger.get()), nullptr);
    EXPECT_EQ(node->getElements().size(), 1u);
    // It has the same square as the real leaf but is not a child of the root, so deleteChild must
    // leave the tree alone, as it must for null.
    Quadtree notAChild(nullptr, 256, 0, 0);
    root.deleteChild(&notAChild);
    root.deleteChild(nullptr);
    EXPECT_NE(root.getChild(3), nullptr);
    // Removal hands back the shared pointer and clears the element's node, but leaves the emptied
    // node standing. Pruning is a separate step.
    EXPECT_EQ(node->removeElementInThis(e.get()), e);
    EXPECT_EQ(e->node, nullptr);
    EXPECT_TRUE(node->isEmpty());
    // This deletes the leaf and climbs through the ancestors it leaves empty, so node must not be
    // used after this call.
    ElementEngine::removeEmptyQuadtree(node);
    EXPECT_TRUE(root.isEmpty()) << "the leaf and its empty ancestors are gone";
    // The root has no parent to delete it from, so pruning leaves it in place even when it is
    // empty.
    ElementEngine::removeEmptyQuadtree(&root);
    ElementEngine::removeEmptyQuadtree(nullptr);
}

TEST_F(QuadtreeTest, TheSweepTakesOutMarkedElementsAndPrunesEmptyNodes) {
    // Three marked elements in one leaf, one kept in a leaf elsewhere.
    std::vector<std::shared_ptr<BoxElement>> gone = {add(10, 10, 5), add(20, 20, 5), add(30, 30, 5)};
    auto kept = add(-1000, -1000, 5);
    auto sibling = add(200, 10, 5);  // same 256 leaf as the three, kept
    Quadtree* leaf = gone[0]->node;
    ASSERT_EQ(gone[2]->node, leaf);
    ASSERT_EQ(sibling->node, leaf);
    // The count is 17 here: the root and two separate chains of eight nodes, one to the south-east
    // leaf and one to the north-west.
    const int nodesBefore = nodeCount(&root);
    for (auto& g : gone) g->remove = true;

    std::list<Quadtree*> touched;
    // The sweep takes elements out and notes their nodes but deletes no node, so leaf can still be
    // read below. The list may hold the same node several times.
    root.removeRemoveFromEngines(WorldRect{-1000000, -1000000, 1000000, 1000000}, touched);
    EXPECT_EQ(touched, std::list<Quadtree*>(3, leaf)) << "the leaf once per removed element";
    for (auto& g : gone) EXPECT_EQ(g->referencesCleared, 1);
    EXPECT_EQ(leaf->getElements().size(), 1u);
    // Pruning empties the list even when no node is deleted, so the same list can serve the next
    // sweep.
    ElementEngine::removeEmptyQuadtrees(touched);
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(nodeCount(&root), nodesBefore) << "the leaf still holds an element";

    sibling->remove = true;
    root.removeRemoveFromEngines(WorldRect{-1000000, -1000000, 1000000, 1000000}, touched);
    // The second sweep finds nothing, since the first already took the sibling out; without that
    // the leaf would be listed twice.
    root.removeRemoveFromEngines(WorldRect{-1000000, -1000000, 1000000, 1000000}, touched);
    EXPECT_EQ(touched.size(), 1u) << "an element is swept once";
    // From here on leaf points to a deleted node. Only the root and the north-west branch remain.
    ElementEngine::removeEmptyQuadtrees(touched);
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(root.getChild(3), nullptr) << "the leaf and every ancestor left empty are deleted";
    EXPECT_NE(root.getChild(0), nullptr) << "the other branch stays";
    EXPECT_EQ(kept->node->getElements().size(), 1u);

    kept->remove = true;
    root.removeRemoveFromEngines(WorldRect{-1000000, -1000000, 1000000, 1000000}, touched);
    ElementEngine::removeEmptyQuadtrees(touched);
    EXPECT_TRUE(root.isEmpty()) << "the root survives, empty";
}

TEST_F(QuadtreeTest, TheSweepVisitsOnlyNodesNearItsRectangle) {
    // Its leaf starts at 19968 (78 x 256) and reaches back only to 19712 when grown, far from a
    // query that ends at 100. The mark alone does not take it out; a sweep has to reach its node.
    auto far = add(20000, 20000, 5);
    far->remove = true;
    std::list<Quadtree*> touched;
    root.removeRemoveFromEngines(WorldRect{-100, -100, 100, 100}, touched);
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(far->node->getElements().size(), 1u);
}

TEST_F(QuadtreeTest, DestroyingATreeClearsTheReferencesOfItsElements) {
    auto a = std::make_shared<BoxElement>(0, 0, 5);
    {
        Quadtree tree(nullptr, kRootSize, kRootCorner, kRootCorner);
        tree.addElement(a);
        // The tree is the only owner of this one. At size 5000 it rests in an 8192 node on the way
        // down to the leaf of the first, so the tree is destroyed with elements in both an inner
        // node and a leaf.
        tree.addElement(std::make_shared<BoxElement>(100, 100, 5000));
    }
    EXPECT_EQ(a->referencesCleared, 1);
    EXPECT_EQ(a.use_count(), 1) << "the tree let go of it";
}

// The rectangle every search below looks in.
const WorldRect kSearched{-1000, -1000, 1000, 1000};

// The searches respond only to entities the controller accepts.
class SearchTest : public QuadtreeTest {
protected:
    SearchTest() {
        // The searcher lies in the searched tree itself, and a controller that accepts everything
        // would accept it too. The expected results therefore also rely on a search passing over
        // its own entity.
        self = addEntity(0, 0, 100);
        controller = std::make_shared<EntityController>();
        controller->addAffectEntityAll(Condition::always);
        self->addController(controller);
    }
    std::shared_ptr<ElementEntity> self;
    std::shared_ptr<EntityController> controller;
};

// The area limit, the level's edges and the gap limit are all strict: a value equal to the limit
// is refused. The gap here is the centre distance less 1, so a target at x = 90 has a gap of 89.
TEST_F(SearchTest, ClosestEntityWithAreaStaysBelowTheUpperAreaAndInsideTheEdges) {
    Level level;
    // The edges are much tighter than the searched rectangle of 1000 each way, so the edge cases
    // are refused by the level and not by the query.
    level.edgeLeft = -100;
    level.edgeRight = 100;
    level.edgeTop = -100;
    level.edgeBottom = 100;
    struct Case {
        const char* what;
        Vector2d pos;
        double area;
        double maxGap;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"smaller and inside", {20, 0}, 49.9, 1000, true},     {"exactly the upper area", {20, 0}, 50, 1000, false},
        {"above the upper area", {20, 0}, 60, 1000, false},    {"on the right edge", {100, 0}, 10, 1000, false},
        {"on the top edge", {0, -100}, 10, 1000, false},       {"just inside the edge", {99.9, 0}, 10, 1000, true},
        {"a gap of 89, not below 50", {90, 0}, 10, 50, false}, {"a gap of 89, below 90", {90, 0}, 10, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = addEntity(c.pos.x, c.pos.y, c.area);
        EntitySearch search =
            EntitySearch::bestScored(self.get(), controller.get(), kSearched, c.maxGap, &level, 50);
        root.getClosestEntity(search);
        EXPECT_EQ(search.best, c.taken ? target : nullptr);
        // Each target is marked, swept and pruned before the next case. Otherwise an accepted
        // target would stay in the tree and could be found again in a case that expects nothing.
        target->setRemoveFromEngine(true);
        std::list<Quadtree*> touched;
        root.removeRemoveFromEngines(WorldRect{-1000000, -1000000, 1000000, 1000000}, touched);
        ElementEngine::removeEmptyQuadtrees(touched);
    }
}

// The lowest score wins. It adds the gap to a term that grows with the searcher's area over the
// target's: 100 / 40 adds 250 and 100 / 20 adds 500, so the first target wins with 259 against
// 549.
TEST_F(SearchTest, ClosestEntityWithAreaPrefersSmallerAndNearer) {
    Level level;
    auto nearBig = addEntity(10, 0, 40);   // gap 9, ratio 2.5: score 259
    auto farSmall = addEntity(50, 0, 20);  // gap 49, ratio 5: score 549
    EntitySearch search = EntitySearch::bestScored(self.get(), controller.get(), kSearched, 1000, &level, 1000);
    root.getClosestEntity(search);
    EXPECT_EQ(search.best, nearBig);
    EXPECT_NEAR(search.bestValue, 9 + 250, 1e-9);
    (void)farSmall;
}

// The dead entity and the emitter have gaps of 4 and 5, nearer than anything else, yet are refused
// in both rounds. The fresh one, at 6, wins only when recent ones are not skipped; otherwise the
// two at about 19.6 tie, and the later one does not replace the first.
TEST_F(SearchTest, ClosestEntitySkipsTheUnwantedAndKeepsTheEarlierOnATie) {
    // Both in the leaf that holds the searcher, at the same distance.
    auto first = addEntity(20, 5, 10);
    auto tie = addEntity(5, 20, 10);
    auto dead = addEntity(5, 0, 10);
    dead->setDead();
    auto emitter = addEntity(6, 0, 10);
    emitter->setEntityEmitter(std::make_shared<EntityEmitter>());
    auto fresh = addEntity(7, 0, 10);
    fresh->setWasEmitted(true);
    for (bool skipRecent : {true, false}) {
        SCOPED_TRACE(skipRecent);
        EntitySearch search = EntitySearch::nearest(self.get(), controller.get(), kSearched, skipRecent, 100);
        root.getClosestEntity(search);
        EXPECT_EQ(search.best, skipRecent ? first : fresh);
    }
    // Nearer than every candidate's gap.
    EntitySearch search = EntitySearch::nearest(self.get(), controller.get(), kSearched, true, 5);
    // With no candidate taken, best stays null and bestValue keeps the starting limit that was
    // passed in.
    root.getClosestEntity(search);
    EXPECT_EQ(search.best, nullptr);
    EXPECT_EQ(search.bestValue, 5);
    (void)tie;
}

TEST_F(SearchTest, ClosestEntityIsTheNearestItMayAffectAsMeasuringEveryCandidateFindsIt) {
    // Only entities smaller than the searcher (area 100) are wanted, so the
    // nearest of all is often one it may not take.
    auto picky = std::make_shared<EntityController>();
    // About a third of the areas drawn below, from 5 to 300, are under 100, so there is a mix of
    // entities it may and may not take.
    picky->addAffectEntityAll(Condition::otherSmaller);
    self->addController(picky);
    // Spread from a fixed seed round the searcher, some overlapping it.
    std::vector<std::shared_ptr<ElementEntity>> all;
    uint32_t seed = 12345;
    const auto next = [&seed](double lo, double hi) {
        // Unsigned arithmetic wraps at 2^32, which is well defined. The top 24 bits divided by
        // 2^24 give a fraction from 0 up to but not including 1, so the result starts at lo.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 300; ++i) all.push_back(addEntity(next(-400, 400), next(-400, 400), next(5, 300)));
    // The start is the limit a distance must beat. A small or negative one can leave nothing to
    // find, and then both ways must end with null and the start value unchanged.
    for (double start : {3.0, 40.0, 120.0, 1000.0, -2.0}) {
        SCOPED_TRACE(start);
        std::shared_ptr<ElementEntity> expected;
        double expectedDistance = start;
        for (const auto& e : all) {
            const double d = self->distanceToEntityCountRadius(e.get());
            // This plain loop is the reference: the same strict comparison and the same controller
            // as the search, but without the tree, so a node wrongly passed over would show up as
            // a difference.
            if (d < expectedDistance && picky->affectEntity(e.get())) {
                expected = e;
                expectedDistance = d;
            }
        }
        EntitySearch search = EntitySearch::nearest(self.get(), picky.get(), kSearched, false, start);
        root.getClosestEntity(search);
        EXPECT_EQ(search.best, expected);
        // The comparison is exact, so the search must report the very number
        // distanceToEntityCountRadius gives, not one worked out another way with different
        // rounding.
        EXPECT_EQ(search.bestValue, expectedDistance);
    }
}

// nextafter moves the limit by a single representable step, so the cases differ only in the last
// bit. A search that compared rounded or squared distances could tip the wrong way here.
TEST_F(SearchTest, ClosestEntityTakesOnlyAGapStrictlyBelowTheBest) {
    auto target = addEntity(37.3, -21.9, 10);
    const double gap = self->distanceToEntityCountRadius(target.get());
    struct Case {
        const char* what;
        double bestDistance;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"the gap itself", gap, false},
        {"just above the gap", std::nextafter(gap, 1e9), true},
        {"just below the gap", std::nextafter(gap, -1e9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntitySearch search = EntitySearch::nearest(self.get(), controller.get(), kSearched, false, c.bestDistance);
        root.getClosestEntity(search);
        EXPECT_EQ(search.best, c.taken ? target : nullptr);
    }
}

// All four edges are excluded, including -32768, which is the root's own corner. The element is in
// no tree, so the check does not depend on having a node.
TEST(ElementTest, AValidPositionLiesStrictlyInsideTheRoot) {
    BoxElement e(0, 0, 1);
    struct Case {
        Vector2d p;
        bool valid;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},       {{32767.9, -32767.9}, true}, {{32768, 0}, false},
        {{-32768, 0}, false}, {{0, 32768}, false},         {{0, -32768}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(e.validPos(c.p), c.valid) << c.p.x << ", " << c.p.y;
}

TEST(ElementTest, DefaultsOfTheBase) {
    BoxElement e(0, 0, 1);
    // The qualified call runs the base version directly, even if BoxElement overrides it.
    EXPECT_EQ(e.Element::getDebugName(), "No Debug Name");
    EXPECT_EQ(e.getDrawPriority(), 0);
    EXPECT_EQ(e.getUpdateType(), updateAlways);
    e.setDrawPriority(7);
    auto copy = e.clone();
    EXPECT_EQ(copy->getDrawPriority(), 7);
    auto low = std::make_shared<BoxElement>(0, 0, 1);
    auto high = std::make_shared<BoxElement>(0, 0, 1);
    high->setDrawPriority(3);
    // The lower priority sorts first, and an element is never before itself. Sorting needs that
    // strictness, as a comparison that is true for equals breaks the ordering rules of the
    // standard library.
    EXPECT_TRUE(ElementVisualCmp(low, high));
    EXPECT_FALSE(ElementVisualCmp(high, low));
    EXPECT_FALSE(ElementVisualCmp(low, low));
}

}  // namespace
