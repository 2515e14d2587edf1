// Layers: their settings and elements from a level's XML file, their block of
// the binary file (and what a corrupt block does), the quadtree each element
// goes to, and drawing through the layer's parallax, sorted or not.
#include "platform/TPlatform.h"
#include "support/TestPlatform.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/ElementWall.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/PathEngine.h"
#include "world/Quadtree.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fills layers from XML text and from binary blocks built in memory, then checks the result
// through the layer's quadtree queries, the engine's physics world and the order of drawing. The
// fixture registers one prototype, "cat", and entity records are cloned from it by name, so a
// record with another name places nothing. A block carries no end mark, which is why several
// binary tests put a number after it: that number only comes out right if the block was read
// exactly to its end. The drawing tests place boxes that report to a common log.
class LayerTest : public ::testing::Test {
protected:
    // The layer keeps to the engine it is given here, and the engine is already built because it
    // is declared before the layer. The prototype itself gets no body; a clone gets one when it is
    // placed.
    LayerTest() : layer(&engine) {
        auto cat = std::make_shared<ElementEntity>();
        cat->setName("cat", false);
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        cat->getShapeDefs()->addShape(circle);
        prototypes.defs["cat"] = cat;
    }
    // This body runs before the members are destroyed, so the platform still exists while the
    // singletons go. One test turns the debug output on; it is turned off here so that it does not
    // carry over into the tests that follow.
    ~LayerTest() override {
        ZGUI::Shapes::deleteInstance();
        ZGUI::ImageMaps::deleteInstance();
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    }

    // The document lives only for this call, so the layer has to take what it needs from the root
    // before returning. The tests pass a null level only for layers without children, where no
    // path or goo start has to be registered.
    static void readXML(Layer& l, const std::string& text, Level* level) {
        ZGUI::XmlDocument doc;
        doc.loadString(text);
        ZGUI::XmlElement root = doc.getRoot();
        l.readXML(root, level);
    }
    // The rectangle reaches far beyond the positions used in these tests, so the query finds an
    // element wherever it was placed. The order of the result is not relied on: the callers sort
    // what they compare.
    std::vector<std::shared_ptr<Element>> all(Layer& l) {
        std::vector<std::shared_ptr<Element>> out;
        l.getUnsortedElements(WorldRect{-1000000, -1000000, 1000000, 1000000}, out);
        return out;
    }
    // An entity record of the cat at x with the priority, no optional parts.
    static Bytes& entity(Bytes& b, const std::string& name, int x, int priority) {
        // A record has no length in front of it, so the order and width of these fields must match
        // the reader exactly; one field too many or too few shifts what follows. The three closing
        // booleans say that the optional parts are absent.
        b.string(name).i32(x).i32(0).i32(1).i32(0).f32(0).f32(0).f32(0).f32(0).boolean(false);
        b.i32(0).i32(0).i32(0).i32(0).f32(1).f32(1).f32(1).f32(1).f64(100).i32(priority);
        return b.boolean(false).boolean(false).boolean(false);
    }
    // A decoration record that shows nothing.
    static Bytes& decoration(Bytes& b, int priority) {
        b.i32(2).i32(100).i32(200).f32(0).boolean(false).boolean(false).i32(0).i32(0).i32(0).i32(0);
        return b.f32(1).f32(1).f32(1).f32(1).f32(50).f32(50).i32(priority);
    }
    const TempDir& user() const { return platform.userDir(); }

    // Members are built from top to bottom and destroyed in reverse. The layer therefore goes
    // before the engine it was given, and the platform goes last; moving these lines changes that.
    TestPlatform platform;
    TestPrototypes prototypes;
    ElementEngine engine;
    Layer layer;
};

TEST_F(LayerTest, ABareLayerElement) {
    readXML(layer, "<layer/>", nullptr);
    EXPECT_EQ(layer.getName(), "Unnamed Layer");
    EXPECT_TRUE(layer.getSortedDraw());
    EXPECT_FALSE(layer.getDrawAbove());
    EXPECT_EQ(layer.getParallaxX(), 1);
    EXPECT_EQ(layer.getParallaxY(), 1);
    EXPECT_TRUE(all(layer).empty());
}

TEST_F(LayerTest, ALayerElementWithItsWallsPathsAndGooStarts) {
    Level level;
    // The children mix known elements with and without a priority and one unknown tag. Had the
    // tree been placed, it would show up as a fifth element with priority 1009.
    readXML(layer, R"(<layer name="front" sorteddraw="false" drawabove="true" parx="0.5" pary="0.25">
        <wall><shapes><shape type="circle" radius="0.5"/></shapes></wall>
        <tree priority="9"/>
        <path name="river" priority="5"><path><point x="0" y="0"/><point x="100" y="0"/></path></path>
        <goostart x="10" y="20" priority="5"/>
        <path name="road"/>
    </layer>)",
            &level);
    EXPECT_EQ(layer.getName(), "front");
    EXPECT_FALSE(layer.getSortedDraw());
    EXPECT_TRUE(layer.getDrawAbove());
    EXPECT_EQ(layer.getParallaxX(), 0.5);
    EXPECT_EQ(layer.getParallaxY(), 0.25);
    const auto elements = all(layer);
    ASSERT_EQ(elements.size(), 4u) << "unknown children are ignored";
    std::vector<int> priorities;
    for (const auto& e : elements) priorities.push_back(e->getDrawPriority());
    std::sort(priorities.begin(), priorities.end());
    // Reading adds a gap of 1000 to the priority of the file. The wall and the second path give
    // none and end at 0 + 1000, the first path and the goo start give 5 and end at 1005.
    EXPECT_EQ(priorities, (std::vector<int>{1000, 1000, 1005, 1005}));

    ASSERT_EQ(level.getPathEngine()->getNumPaths(), 2);
    EXPECT_EQ(level.getPathEngine()->getPath(0)->getName(), "river") << "in file order";
    ASSERT_EQ(level.gooStarts.size(), 1u);
    EXPECT_EQ(level.gooStarts[0]->getPos().y, 20);
    for (const auto& e : elements) {
        Quadtree* node = nullptr;
        EXPECT_EQ(layer.getUpdateRoot(e.get()), layer.getUpdateRoot(level.gooStarts[0].get())) << "the always root";
        EXPECT_TRUE(layer.findElement(e.get(), node));
        if (e->getElementType() == elementWall) {
            ASSERT_NE(static_cast<ElementWall&>(*e).getB2Body(), nullptr) << "a wall has its body at once";
            EXPECT_EQ(ShapeDefs::getBodyOwner(static_cast<ElementWall&>(*e).getB2Body()), e);
        }
    }
    // Of the four elements only the wall adds a body to the engine's world; paths and goo starts
    // add none.
    EXPECT_EQ(engine.getB2World()->GetBodyCount(), 1);
    EXPECT_EQ(engine.getB2World()->GetGravity().y, 0.0f);
}

TEST_F(LayerTest, EachElementGoesToTheRootOfItsUpdateType) {
    struct Case {
        int type;
        const char* root;
    };
    // Type 7 is none of the three named types. It falls back to the always root, so an element
    // with an unexpected type is still found among those that are updated.
    for (const Case& c : std::vector<Case>{
             {updateAlways, "always"}, {updateVisible, "visible"}, {updateNever, "never"}, {7, "always"}}) {
        SCOPED_TRACE(c.root);
        // A new layer for each case, since boxes left from an earlier case would be counted in the
        // other roots.
        Layer l(&engine);
        auto box = std::make_shared<BoxElement>(0, 0, 10);
        box->updateType = c.type;
        l.addElement(box);
        std::vector<std::shared_ptr<Element>> always, visible, never;
        l.getUnsortedAlwaysUpdateElements(WorldRect{-100, -100, 100, 100}, always);
        l.getUnsortedVisUpdateElements(WorldRect{-100, -100, 100, 100}, visible);
        l.getUnsortedNeverUpdateRoot(WorldRect{-100, -100, 100, 100}, never);
        EXPECT_EQ(always.size(), std::string(c.root) == "always" ? 1u : 0u);
        EXPECT_EQ(visible.size(), std::string(c.root) == "visible" ? 1u : 0u);
        EXPECT_EQ(never.size(), std::string(c.root) == "never" ? 1u : 0u);
    }
}

TEST_F(LayerTest, TheBinaryBlockPlacesClonesAndDecorationsWithThePriorityGap) {
    Level level;
    Bytes b;
    b.i32(2);
    entity(b, "cat", 100, 0);
    entity(b, "cat", 200, 5);
    b.i32(1);
    decoration(b, 0);
    b.i32(777);  // what follows the block
    ZGUI::BinaryFile in;
    openBytes(user(), in, b.data);
    layer.readBinary(in, 1, &level);
    EXPECT_EQ(in.readInt(), 777) << "read in step";
    const auto elements = all(layer);
    ASSERT_EQ(elements.size(), 3u);
    std::vector<int> priorities;
    for (const auto& e : elements) {
        priorities.push_back(e->getDrawPriority());
        if (e->getElementType() != elementEntity) continue;
        auto& cat = static_cast<ElementEntity&>(*e);
        EXPECT_EQ(cat.getName(), "cat");
        EXPECT_EQ(cat.getLevel(), &level);
        EXPECT_EQ(cat.getActualArea(), 100);
        EXPECT_NE(cat.getB2Body(), nullptr) << "its body built from the values read";
    }
    std::sort(priorities.begin(), priorities.end());
    // The two cats with 0 and 5 become 1000 and 1005 and the decoration with 0 becomes 1000, so
    // entities and decorations get the same gap.
    EXPECT_EQ(priorities, (std::vector<int>{1000, 1000, 1005}));
    EXPECT_EQ(prototypes.defs["cat"]->getB2Body(), nullptr) << "the prototype itself is never placed";
}

TEST_F(LayerTest, AnEmptyBlockIsTwoZeroCounts) {
    ZGUI::BinaryFile in;
    openBytes(user(), in, Bytes().i32(0).i32(0).i32(42).data);
    // An empty block still takes up two ints. A reader that stopped after the first zero would
    // return 0 here instead of 42.
    layer.readBinary(in, 1, nullptr);
    EXPECT_EQ(in.readInt(), 42);
    EXPECT_TRUE(all(layer).empty());
}

TEST_F(LayerTest, ARecordWithoutAPrototypeIsReadAndDropped) {
    Bytes b;
    // One of the four records can be placed. "ghost" comes twice and "Cat" differs from the
    // prototype's name only in its capital, so two distinct names are unknown and two lines are
    // expected in the output.
    b.i32(4);
    entity(b, "ghost", 1, 0);
    entity(b, "cat", 100, 0);
    entity(b, "ghost", 2, 0);
    entity(b, "Cat", 3, 0);
    b.i32(0).i32(99);
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ZGUI::BinaryFile in;
    openBytes(user(), in, b.data);
    ::testing::internal::CaptureStderr();
    layer.readBinary(in, 1, nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(in.readInt(), 99);
    const auto elements = all(layer);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->getPos().x, 100) << "the record after the unknown one is read in step";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("\"ghost\""), std::string::npos) << "each unknown name once";
    EXPECT_NE(said.find("\"Cat\""), std::string::npos);
}

// A corrupt block never loops or allocates for what it claims: the rest of
// the file reads as zero counts.
TEST_F(LayerTest, ACountTheFileCannotHoldEndsTheReading) {
    struct Case {
        const char* what;
        Bytes bytes;
        size_t placed;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        b.i32(-1);
        entity(b, "cat", 1, 0);
        cases.push_back({"a negative entity count", b, 0});
    }
    {
        Bytes b;
        // The count is held against the bytes left before the first record is read. That is why
        // the complete record that follows is not placed either.
        b.i32(2);
        entity(b, "cat", 1, 0);  // room for one record only
        cases.push_back({"more entities than the bytes left hold", b, 0});
    }
    {
        Bytes b;
        b.i32(1);
        entity(b, "cat", 1, 0);
        b.i32(1000000000);
        decoration(b, 0);
        cases.push_back({"a huge decoration count after a good entity", b, 1});
    }
    {
        Bytes b;
        b.i32(2);
        entity(b, "cat", 1, 0);
        // The 200 filler bytes let the count of 2 pass the check on size. The failure then comes
        // at the second record's name, when the first cat is already placed, and that cat stays.
        b.i32(-5).raw(std::string(200, 'x'));  // the second name's count is corrupt
        cases.push_back({"a failed reader inside the block", b, 1});
    }
    {
        Bytes b;
        b.i32(1);
        entity(b, "cat", 1, 0);
        // Takes away the last boolean, which said that no part follows, and puts a true one in its
        // place. The reader goes on into a part with only 10 bytes there, and the entity is
        // dropped whole instead of being placed half read.
        b.data.resize(b.data.size() - 4);
        b.boolean(true).raw(std::string(10, 'x'));  // an emitter record the file ends in
        cases.push_back({"a record cut short", b, 0});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer l(&engine);
        // Stands for the next layer of the same file. It shares the reader that has just failed,
        // so it must find zero counts and stay empty.
        Layer next(&engine);
        ZGUI::BinaryFile in;
        openBytes(user(), in, c.bytes.data);
        l.readBinary(in, 1, nullptr);
        EXPECT_EQ(all(l).size(), c.placed);
        EXPECT_TRUE(in.isFailed());
        next.readBinary(in, 1, nullptr);
        EXPECT_TRUE(all(next).empty()) << "the next layer reads zero counts";
    }
}

class LayerDrawTest : public LayerTest {
protected:
    // The update type is set before the box is added, because adding it chooses the quadtree. A
    // box added this way keeps its priority as given; the gap of 1000 comes from reading a file,
    // not from addElement.
    std::shared_ptr<BoxElement> box(Layer& l, double x, double y, int priority, int type = updateAlways) {
        auto b = std::make_shared<BoxElement>(x, y, 10);
        b->setDrawPriority(priority);
        b->updateType = type;
        b->drawLog = &log;
        l.addElement(b);
        return b;
    }
    std::vector<int> log;
};

TEST_F(LayerDrawTest, ASortedLayerDrawsByPriority) {
    SpriteCamera camera;
    // The boxes go in as 7, 2, 4 and into three different roots. The expected 2, 4, 7 therefore
    // needs one sort over the three roots together, not one for each.
    box(layer, 0, 0, 7, updateNever);
    box(layer, 5, 5, 2);
    box(layer, -5, 5, 4, updateVisible);
    layer.draw(&camera, 0, 0, 800, 600, nullptr);
    EXPECT_EQ(log, (std::vector<int>{2, 4, 7}));
}

TEST_F(LayerDrawTest, AnElementMarkedForRemovalIsNotDrawnSortedOrNot) {
    for (bool sorted : {true, false}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        Layer l(&engine);
        readXML(l, sorted ? "<layer/>" : "<layer sorteddraw=\"false\"/>", nullptr);
        SpriteCamera camera;
        auto gone = box(l, 0, 0, 1);
        auto kept = box(l, 10, 0, 2, updateNever);
        // Set after the box was added, so it is still in its quadtree when the layer is drawn. The
        // drawing itself has to skip it, on the sorted and on the unsorted path.
        gone->remove = true;
        log.clear();
        l.draw(&camera, 0, 0, 800, 600, nullptr);
        EXPECT_EQ(log, std::vector<int>{2});
        EXPECT_EQ(gone->drawn, 0);
    }
}

TEST_F(LayerDrawTest, TheMappingFollowsTheLayersParallax) {
    SpriteCamera camera;
    camera.setPos({1000, 400});
    for (const char* xml : {"<layer parx=\"0.5\" pary=\"0.5\"/>", "<layer/>"}) {
        SCOPED_TRACE(xml);
        Layer l(&engine);
        readXML(l, xml, nullptr);
        log.clear();
        // With the camera at (1000, 400), parallax 0.5 puts the view's centre at (500, 200) and
        // parallax 1 at (1000, 400). The two boxes lie 500 apart in x while the view reaches 400
        // to either side, so only one of them is drawn in each case.
        auto half = box(l, 500, 200, 1);    // the view's centre at parallax 0.5
        auto whole = box(l, 1000, 400, 2);  // at parallax 1
        l.draw(&camera, 0, 0, 800, 600, nullptr);
        EXPECT_EQ(log, std::vector<int>{l.getParallaxX() == 0.5 ? 1 : 2});
        l.drawGrid(&camera, 0, 0, 800, 600);
    }
}

}  // namespace
