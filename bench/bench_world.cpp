// The level world's loose quadtree: 10,000 elements of a large level
// inserted, moved and asked for the elements of view-sized rectangles,
// against a plain scan of the same elements for the same rectangles in the
// same run.
#include "world/Element.h"
#include "world/ElementEngine.h"
#include "world/Quadtree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kElements = 10000;
constexpr int kQueries = 200;
constexpr double kLevelSide = 20000;  // world units, centred on (0, 0)
constexpr int kViewWidth = 800, kViewHeight = 600;

// A square box that remembers its node, as an entity does.
class Box : public Element {
public:
    Box(double x, double y, double side) : pos(x, y), side(side) {}
    ZGUI::Vector2d getPos() const override { return pos; }
    // The new place is stored before putInRightQuad runs, so during the re-filing the getters
    // already answer for it.
    void setPos(ZGUI::Vector2d p) override {
        pos = p;
        putInRightQuad();
    }
    double getAngle() const override { return 0; }
    double getWidth() const override { return side; }
    double getHeight() const override { return side; }
    void calcOtherVars() override {}
    double getExtentX1() const override { return pos.x - side / 2; }
    double getExtentX2() const override { return pos.x + side / 2; }
    double getExtentY1() const override { return pos.y - side / 2; }
    double getExtentY2() const override { return pos.y + side / 2; }
    double getExtentCenterX() const override { return pos.x; }
    double getExtentCenterY() const override { return pos.y; }
    double getExtentBigDim() const override { return side; }
    // Diameter and radius are those of the circle inside the square: side 100 gives radius 50,
    // while the corners lie about 70.7 from the centre.
    double getDiameter() const override { return side; }
    double getRadius() const override { return side / 2; }
    double getBiggerDim() const override { return side; }
    int getElementType() const override { return elementEntity + 1; }
    bool getRemoveFromEngine() const override { return false; }
    void setQuadtree(Quadtree* q) override { node = q; }
    Quadtree* getQuadtree() const override { return node; }
    void update(const WorldTick&) override {}
    void draw(SpriteToScreen*) override {}
    std::shared_ptr<Element> clone() const override { return std::make_shared<Box>(*this); }

    ZGUI::Vector2d pos;
    double side;
    // Not owned. The box outlives each round's tree, so this has to be cleared before that tree
    // goes.
    Quadtree* node = nullptr;
};

using Rect = WorldRect;

// Converts to a floating-point count, so fractions survive: 1500 ns gives 1.5.
double microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// One round: a fresh tree takes the elements, each moves by up to 50 units,
// then the same rectangles are asked of the tree and of a scan.
void BM_QuadtreeAgainstScan(benchmark::State& state) {
    // The fixed seed makes one build draw the same boxes and rectangles each time the function is
    // entered.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> place(-kLevelSide / 2, kLevelSide / 2);
    std::uniform_real_distribution<double> size(10, 300);
    std::uniform_real_distribution<double> step(-50, 50);
    std::vector<std::shared_ptr<Box>> boxes;
    for (int i = 0; i < kElements; ++i)
        boxes.push_back(std::make_shared<Box>(place(random), place(random), size(random)));
    std::vector<Rect> rects;
    for (int i = 0; i < kQueries; ++i) {
        // The corner is cut to whole units towards zero (-123.9 becomes -123). A view with its
        // corner at x = 9900 reaches to 10700, past the area where the boxes were placed.
        const int x = int(place(random)), y = int(place(random));
        rects.push_back({double(x), double(y), double(x + kViewWidth), double(y + kViewHeight)});
    }
    std::vector<std::shared_ptr<Element>> found;
    // The scan can find each box at most once per rectangle, and clear keeps the capacity, so its
    // push_back never reallocates while timed.
    found.reserve(kElements);

    double insertTime = 0, moveTime = 0, treeTime = 0, scanTime = 0;
    size_t treeFound = 0, scanFound = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        Quadtree root(nullptr, 65536, -32768, -32768);
        auto t0 = Clock::now();
        for (const auto& b : boxes) root.addElement(b);
        auto t1 = Clock::now();
        // The boxes keep their new places for the next round, so they drift while the rectangles
        // stay put. The time of this step includes drawing two random numbers per box.
        for (const auto& b : boxes) b->setPos(b->pos + ZGUI::Vector2d(step(random), step(random)));
        auto t2 = Clock::now();
        // Both totals restart each round, so after the loop they hold the last round's finds,
        // whereas the times are summed over all rounds.
        treeFound = 0;
        for (const Rect& r : rects) {
            found.clear();
            root.getUnsortedElements(r, found);
            treeFound += found.size();
        }
        auto t3 = Clock::now();
        scanFound = 0;
        for (const Rect& r : rects) {
            found.clear();
            for (const auto& b : boxes)
                if (b->getExtentY2() > r.top && b->getExtentY1() < r.bottom && b->getExtentX2() > r.left &&
                    b->getExtentX1() < r.right)
                    found.push_back(b);
            scanFound += found.size();
        }
        auto t4 = Clock::now();
        benchmark::DoNotOptimize(found.data());
        insertTime += microseconds(t1 - t0);
        moveTime += microseconds(t2 - t1);
        treeTime += microseconds(t3 - t2);
        scanTime += microseconds(t4 - t3);
        // Must come before the end of the loop body, where root is destroyed. The next round's
        // tree then gets boxes that belong to no node.
        for (const auto& b : boxes) b->node = nullptr;
    }
    // Compares the totals over all rectangles in the last round; a difference marks the run as
    // failed in the report.
    if (treeFound != scanFound) state.SkipWithError("the tree and the scan found different elements");
    const double rounds = double(state.iterations());
    state.counters["insert_us"] = insertTime / rounds;
    state.counters["move_us"] = moveTime / rounds;
    // Time per rectangle: 40000 us in one round over 200 rectangles gives 200.
    state.counters["query_us"] = treeTime / rounds / kQueries;
    state.counters["scan_us"] = scanTime / rounds / kQueries;
    state.counters["scan_over_tree"] = scanTime / treeTime;
    state.counters["found_per_query"] = double(treeFound) / kQueries;
}
// The time reported per iteration covers the whole round, including building and destroying the
// tree; the counters separate the phases.
BENCHMARK(BM_QuadtreeAgainstScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
