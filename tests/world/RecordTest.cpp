// The entity's record in a level's files, byte for byte against bytes built
// from the record tables, with each optional record (wandering settings,
// path-following settings, emitter); the XML forms; and the set-up after
// placement: the area, the starting velocities, the body and the cat names.
#include "support/TestPlatform.h"
#include "world/ContVarMoveDirection.h"
#include "world/ContVarPathFollow.h"
#include "world/ElementEntity.h"
#include "world/EntityEmitter.h"
#include "world/Layer.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Random.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/XmlElement.h"

#include "WorldFixture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using ZGUI::Vector2d;

namespace {

// The string table and the random source are singletons that tests here may create through the
// entities. They are deleted in the destructor's body, before the platform member goes, so each
// test starts with neither.
class RecordTest : public ::testing::Test {
protected:
    ~RecordTest() override {
        ZGUI::StringTable::deleteInstance();
        ZGUI::Random::deleteInstance();
    }
    // The temporary user directory, where the byte helpers put the files they write and read back.
    const TempDir& user() const { return platform.userDir(); }
    TestPlatform platform;
};

// The values of the test record, and its bytes after the name without the
// three optional flags (80 bytes).
struct Values {
    // The numbers are all different from zero and those with fractions are exact in binary, such
    // as 1.5 and 0.75. A skipped field therefore shows, and values can be compared exactly after
    // being narrowed to float and widened again.
    int x = 12, y = -34, transfer = 2, special = 3;
    float velX = 1.5f, velY = -2, angularVel = 45, angle = 30;
    bool flipY = true;
    int clipLeft = 1, clipRight = 2, clipTop = 3, clipBottom = 4;
    float r = 0.5f, g = 0.25f, b = 1, a = 0.75f;
    double area = 400;
    int priority = 7;

    // The record in file order, without the name in front and the three flags behind, which
    // callers add. A boolean takes four bytes: eight fields of 16 + 16, the flag's 4, clips 16,
    // colour 16, area 8 and priority 4 make 80.
    Bytes bytes() const {
        Bytes out;
        out.i32(x).i32(y).i32(transfer).i32(special).f32(velX).f32(velY).f32(angularVel).f32(angle).boolean(flipY);
        out.i32(clipLeft).i32(clipRight).i32(clipTop).i32(clipBottom).f32(r).f32(g).f32(b).f32(a).f64(area);
        return out.i32(priority);
    }
};

// Wandering settings and their 68 bytes.
std::shared_ptr<ContVarMoveDirection> moveDirection(Bytes& out) {
    // Fills the settings and appends the matching bytes to out in one place, so the two have to be
    // changed together. The caller must already have written the flag that announces this part.
    // Eight doubles and one four-byte boolean make 68.
    auto m = std::make_shared<ContVarMoveDirection>();
    m->priority = 0.25;
    m->firstPriority = 0.75;
    m->first = true;
    m->maxSpeed = 3;
    m->accel = 11;
    m->direction = 90;
    m->directionVariation = 15;
    m->changeDirectionMinPeriod = 2;
    m->changeDirectionMaxPeriod = 4;
    out.f64(0.25).f64(0.75).boolean(true).f64(3).f64(11).f64(90).f64(15).f64(2).f64(4);
    return m;
}

// Path-following settings and their 52 bytes and the name.
std::shared_ptr<ContVarPathFollow> pathFollow(Bytes& out) {
    // Works as moveDirection does. The boolean after firstPriority is not set here and is expected
    // as false. Five doubles, two booleans and an integer make 52, and the name "river" adds 4 +
    // 6.
    auto p = std::make_shared<ContVarPathFollow>();
    p->priority = 0.6;
    p->firstPriority = 0.4;
    p->maxSpeed = 5;
    p->accel = 7;
    p->pathName = "river";
    p->loop = true;
    p->type = 2;
    p->aimAhead = 1.5;
    out.f64(0.6).f64(0.4).boolean(false).f64(5).f64(7).string("river").boolean(true).i32(2).f64(1.5);
    return p;
}

// An emitter and its 96 bytes.
std::shared_ptr<EntityEmitter> emitter(Bytes& out) {
    // Eleven doubles and two integers make 96 bytes. The negative priorityRange shows that the
    // sign survives the trip.
    auto e = std::make_shared<EntityEmitter>();
    e->minSizeMult = 0.5;
    e->maxSizeMult = 2;
    e->emitWidth = 100;
    e->emitHeight = 50;
    e->redRange = 0.1;
    e->greenRange = 0.2;
    e->blueRange = 0.3;
    e->opacityRange = 0.4;
    e->initialAngularVelRange = 90;
    e->emitMinPeriod = 1;
    e->emitMaxPeriod = 3;
    e->priorityRange = -4;
    e->maxEntities = 6;
    out.f64(0.5).f64(2).f64(100).f64(50).f64(0.1).f64(0.2).f64(0.3).f64(0.4).f64(90).f64(1).f64(3).i32(-4).i32(6);
    return e;
}

void setValues(ElementEntity& e, const Values& v) {
    e.setPos({double(v.x), double(v.y)});
    e.setTransferLevels(v.transfer);
    e.setSpecial(v.special);
    e.setInitialVelX(v.velX);
    e.setInitialVelY(v.velY);
    e.setInitialAngularVel(v.angularVel);
    e.setAngle(v.angle);
    e.setFlipY(v.flipY);
    // setClip takes left, top, right, bottom, while the record stores left, right, top, bottom.
    // The four different values make a mix-up of the two orders visible.
    e.setClip(v.clipLeft, v.clipTop, v.clipRight, v.clipBottom);
    e.setColour(ZGUI::Colour(v.r, v.g, v.b, v.a));
    e.setActualArea(v.area);
    e.setDrawPriority(v.priority);
}

// Compares without tolerance, which works only because the values in Values lose nothing when
// stored as float.
void expectValues(const ElementEntity& e, const Values& v) {
    EXPECT_EQ(e.getPos().x, v.x);
    EXPECT_EQ(e.getPos().y, v.y);
    EXPECT_EQ(e.getTransferLevels(), v.transfer);
    EXPECT_EQ(e.getSpecial(), v.special);
    EXPECT_EQ(e.getInitialVelX(), v.velX);
    EXPECT_EQ(e.getInitialVelY(), v.velY);
    EXPECT_EQ(e.getInitialAngularVel(), v.angularVel);
    EXPECT_EQ(e.getAngle(), v.angle);
    EXPECT_EQ(e.getFlipY(), v.flipY);
    EXPECT_EQ(e.getClipLeft(), v.clipLeft);
    EXPECT_EQ(e.getClipRight(), v.clipRight);
    EXPECT_EQ(e.getClipTop(), v.clipTop);
    EXPECT_EQ(e.getClipBottom(), v.clipBottom);
    EXPECT_EQ(e.getColour().g, v.g);
    EXPECT_EQ(e.getColour().a, v.a);
    EXPECT_EQ(e.getActualArea(), v.area);
    EXPECT_EQ(e.getDrawPriority(), v.priority);
}

// Each case writes an entity and compares the bytes, reads the same bytes into a new entity, then
// writes that one again. The optional parts are tried alone and together, so a part read at the
// wrong length shows in what follows it.
TEST_F(RecordTest, TheEntityRecordByteForByte) {
    struct Case {
        const char* what;
        bool move, path, emit;
    };
    const std::vector<Case> cases = {
        {"no optional parts", false, false, false},
        {"wandering settings", true, false, false},
        {"path-following settings", false, true, false},
        {"an emitter", false, false, true},
        {"all three", true, true, true},
    };
    const Values v;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementEntity source;
        source.setName("cat", false);
        setValues(source, v);
        // Built alongside source: each flag is appended first and then, if it is true, the helper
        // appends the part's bytes and returns the object to set. Changing the order of these
        // lines changes the expected layout.
        Bytes expected;
        expected.string("cat").raw(v.bytes().data);
        // The name takes 8 bytes, four and then one more than its three letters.
        ASSERT_EQ(expected.data.size(), 8 + 80u);
        expected.boolean(c.move);
        if (c.move) source.setContVarMoveDirection(moveDirection(expected));
        expected.boolean(c.path);
        if (c.path) source.setContVarPathFollow(pathFollow(expected));
        expected.boolean(c.emit);
        if (c.emit) source.setEntityEmitter(emitter(expected));
        const size_t afterName = expected.data.size() - 8;
        // With all three parts this is 92 + 68 + 62 + 96 = 318, where 92 is the 80 fixed bytes and
        // three four-byte flags.
        EXPECT_EQ(afterName, 92u + (c.move ? 68 : 0) + (c.path ? 52 + 4 + 6 : 0) + (c.emit ? 96 : 0));

        EXPECT_EQ(writtenBytes(user(), [&](ZGUI::BinaryFile& f) { source.writeBinary(f, 1); }), expected.data);

        // readBinary starts after the name, so the name has to be taken from the file first, as a
        // layer does to find out which entity to make.
        ZGUI::BinaryFile in;
        openBytes(user(), in, expected.data);
        EXPECT_EQ(in.readString(), "cat") << "the layer reads the name";
        ElementEntity read;
        read.readBinary(in, 1);
        EXPECT_FALSE(in.isFailed());
        // Records follow one another in a level's file, so a byte too many or too few here would
        // put the next one out of step.
        EXPECT_EQ(in.bytesLeft(), 0) << "the whole record, not a byte more";
        expectValues(read, v);
        // These three stop the test on a mismatch, since the blocks below go through the pointers.
        ASSERT_EQ(read.getContVarMoveDirection() != nullptr, c.move);
        ASSERT_EQ(read.getContVarPathFollow() != nullptr, c.path);
        ASSERT_EQ(read.isEntityEmitter(), c.emit);
        if (c.move) {
            EXPECT_EQ(read.getContVarMoveDirection()->firstPriority, 0.75);
            EXPECT_TRUE(read.getContVarMoveDirection()->first);
            EXPECT_EQ(read.getContVarMoveDirection()->changeDirectionMaxPeriod, 4);
        }
        if (c.path) {
            EXPECT_EQ(read.getContVarPathFollow()->pathName, "river");
            EXPECT_EQ(read.getContVarPathFollow()->type, 2);
            EXPECT_EQ(read.getContVarPathFollow()->aimAhead, 1.5);
        }
        if (c.emit) {
            EXPECT_EQ(read.getEntityEmitter()->priorityRange, -4);
            EXPECT_EQ(read.getEntityEmitter()->maxEntities, 6);
            EXPECT_EQ(read.getEntityEmitter()->opacityRange, 0.4);
            // The emitter has to point back at the entity it was read into, not at the one it was
            // written from.
            EXPECT_EQ(read.getEntityEmitter()->getEntity(), &read);
        }
        // Written again, the same bytes.
        read.setName("cat", false);
        // The name had to be set again first, because readBinary leaves it to the caller and
        // writeBinary puts it in front.
        EXPECT_EQ(writtenBytes(user(), [&](ZGUI::BinaryFile& f) { read.writeBinary(f, 1); }), expected.data);
    }
}

// The position is stored as two integers and the angle as a float, so what comes back can differ
// from what was set.
TEST_F(RecordTest, PositionsAreWrittenRoundedAndValuesNarrowed) {
    ElementEntity e;
    e.setPos({10.5, -3.5});
    e.setAngle(0.1);
    const std::string bytes = writtenBytes(user(), [&](ZGUI::BinaryFile& f) { e.writeBinary(f, 1); });
    ZGUI::BinaryFile in;
    openBytes(user(), in, bytes);
    in.readString();
    // 10.5 becomes 11 and -3.5 becomes -3. Rounding halves away from zero would give -4 for the
    // second, so the two signs together fix the direction.
    EXPECT_EQ(in.readInt(), 11) << "halves round up";
    EXPECT_EQ(in.readInt(), -3);
    // Passes over the transfer levels and the special value, then three floats for the starting
    // velocities, to reach the angle.
    in.readInt();
    in.readInt();
    in.readFloat();
    in.readFloat();
    in.readFloat();
    // 0.1 has no exact binary form, so the value read is compared with the float 0.1f and not with
    // the double that was set.
    EXPECT_EQ(in.readFloat(), 0.1f);
}

// One area in the record has to fill the actual, the displayed and the initial area alike, and set
// width and height from it, so an entity just read does not start out growing or shrinking.
TEST_F(RecordTest, TheAreaOfTheRecordIsTheEntitysFirstArea) {
    Values v;
    v.area = 400;
    ZGUI::BinaryFile in;
    // Three false flags close the record; without them readBinary would run past the end of the
    // file.
    openBytes(user(), in, v.bytes().boolean(false).boolean(false).boolean(false).data);
    ElementEntity e;
    e.readBinary(in, 1);
    EXPECT_EQ(e.getActualArea(), 400);
    EXPECT_EQ(e.getDisplayArea(), 400);
    EXPECT_EQ(e.getInitialArea(), 400);
    EXPECT_DOUBLE_EQ(e.getWidth(), e.areaToWidth(400));
    EXPECT_DOUBLE_EQ(e.getHeight(), e.getWidth());
}

// A value out of its range keeps what the prototype gave; the place and the
// area are the layer's to check, which leaves such an entity out.
TEST_F(RecordTest, ValuesOutOfRangeKeepThePrototypesAndTheLayerLeavesOutAnUnusableArea) {
    Values v;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    v.velX = nan;
    v.angle = std::numeric_limits<float>::infinity();
    v.area = -5;
    ZGUI::BinaryFile in;
    openBytes(user(), in, v.bytes().boolean(false).boolean(false).boolean(false).data);
    ElementEntity e;
    // Set before reading, as a prototype would have it, so that the not-a-number in the record has
    // a value to leave alone.
    e.setInitialVelX(3.0);
    e.readBinary(in, 1);
    EXPECT_EQ(e.getInitialVelX(), 3.0) << "the prototype's";
    // One unusable field does not stop the rest: the next is still read from its own place.
    EXPECT_EQ(e.getInitialVelY(), v.velY);
    EXPECT_EQ(e.getAngle(), 0);
    // Unlike the velocity and the angle, the area is taken as it stands, even negative, so that
    // Layer::placeable can see it and refuse the entity.
    EXPECT_EQ(e.getActualArea(), -5);
    EXPECT_FALSE(Layer::placeable(e, "layer"));
}

TEST_F(RecordTest, TheXmlFormRoundTrips) {
    const Values v;
    ElementEntity source;
    source.setName("cat", false);
    setValues(source, v);
    // The helpers always append bytes; here only the objects they return are wanted.
    Bytes ignored;
    source.setContVarMoveDirection(moveDirection(ignored));
    source.setContVarPathFollow(pathFollow(ignored));
    source.setEntityEmitter(emitter(ignored));
    // Works the area out from the width before writing. The area read back is therefore compared
    // with the source's own and not with the 400 in Values.
    source.setAreaFromWidth();
    ZGUI::XmlElement xml("entity");
    source.writeXML(xml);
    str def;
    xml.queryStringAttribute("entitydef", def);
    EXPECT_EQ(def, "cat");

    ElementEntity read;
    read.readXML(xml);
    EXPECT_EQ(read.getPos().x, v.x);
    EXPECT_EQ(read.getTransferLevels(), v.transfer);
    EXPECT_EQ(read.getInitialVelY(), v.velY);
    EXPECT_EQ(read.getAngle(), v.angle);
    EXPECT_TRUE(read.getFlipY());
    EXPECT_EQ(read.getClipBottom(), v.clipBottom);
    EXPECT_EQ(read.getColour().r, v.r);
    EXPECT_DOUBLE_EQ(read.getActualArea(), source.getActualArea());
    EXPECT_EQ(read.getDrawPriority(), v.priority);
    // Asserted because the next line goes through the pointer, as with the other two parts.
    ASSERT_NE(read.getContVarMoveDirection(), nullptr);
    EXPECT_EQ(read.getContVarMoveDirection()->direction, 90);
    ASSERT_NE(read.getContVarPathFollow(), nullptr);
    EXPECT_EQ(read.getContVarPathFollow()->pathName, "river");
    EXPECT_TRUE(read.getContVarPathFollow()->loop);
    ASSERT_TRUE(read.isEntityEmitter());
    EXPECT_EQ(read.getEntityEmitter()->maxEntities, 6);

    // Missing attributes: the position, velocities and area are preset to 0,
    // the rest keep what the entity had.
    ZGUI::XmlElement bare("entity");
    // Set to values other than the defaults, so that keeping and presetting can be told apart:
    // special 9 and angle 12 stay, while the velocity of 4 falls to 0.
    ElementEntity kept;
    kept.setSpecial(9);
    kept.setInitialVelX(4);
    kept.setAngle(12);
    kept.readXML(bare);
    EXPECT_EQ(kept.getSpecial(), 9);
    EXPECT_EQ(kept.getAngle(), 12);
    EXPECT_EQ(kept.getInitialVelX(), 0);
    EXPECT_EQ(kept.getActualArea(), 0);
    EXPECT_EQ(kept.getContVarMoveDirection(), nullptr);
}

// Each element carries a single attribute. That one has to arrive, and the other fields have to
// stay as the constructor left them, for example a priority of 0.5 for wandering and periods of 5
// and 10 for an emitter.
TEST_F(RecordTest, RecordsInXmlKeepWhatIsMissing) {
    ZGUI::XmlElement movedir("movedir");
    movedir.setDoubleAttribute("direction", 45);
    ContVarMoveDirection m;
    m.readXML(movedir);
    EXPECT_EQ(m.direction, 45);
    EXPECT_EQ(m.priority, 0.5);
    EXPECT_EQ(m.changeDirectionMinPeriod, -1);
    ZGUI::XmlElement pathfol("pathfol");
    pathfol.setAttribute("type", 1);
    ContVarPathFollow p;
    p.readXML(pathfol);
    EXPECT_EQ(p.type, 1);
    EXPECT_EQ(p.firstPriority, 0.55);
    EXPECT_EQ(p.aimAhead, 1);
    ZGUI::XmlElement entemit("entemit");
    entemit.setAttribute("maxentities", 3);
    EntityEmitter e;
    e.readXML(entemit);
    EXPECT_EQ(e.maxEntities, 3);
    EXPECT_EQ(e.emitMinPeriod, 5);
    EXPECT_EQ(e.emitMaxPeriod, 10);

    // The bytes are not used; the emitter goes out as XML and back, with its negative range
    // intact.
    Bytes b;
    auto written = emitter(b);
    ZGUI::XmlElement out("entemit");
    written->writeXML(out);
    EntityEmitter back;
    back.readXML(out);
    EXPECT_EQ(back.priorityRange, -4);
    EXPECT_EQ(back.initialAngularVelRange, 90);
}

// The set-up after placement, on entities with bodies.
class PlacedTest : public RecordTest {
protected:
    // The order matters: the shapes give the natural width, which is the natural diameter; the
    // width is then set and calcOtherVars derives the rest, and only then is the body built, since
    // its size and choice of shapes depend on these values.
    std::shared_ptr<ElementEntity> placed(double width, bool withSmallShape = false) {
        auto e = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        // A second shape, so that a full body has two fixtures and one with the small shape alone
        // has one.
        e->getShapeDefs()->addShape(std::make_shared<ShapeDefCircle>());
        if (withSmallShape) e->getShapeDefs()->setSmallShape(circle);
        e->setNaturalDiameter(e->getNaturalWidth());
        e->setWidth(width);
        e->calcOtherVars();
        // The entity is handed a shared pointer to itself along with the world, so it has to be
        // owned by a shared_ptr before this.
        e->setb2world(world, e);
        e->createB2Body();
        return e;
    }
    // Walks Box2D's linked list of fixtures to count them.
    static int fixtures(b2Body* b) {
        int n = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    }
    std::shared_ptr<b2World> world = std::make_shared<b2World>(b2Vec2(0, 0));
};

// A velocity of 2 at a width of 30 is 60 units per second. The physics library keeps velocities as
// floats in its own units, hence the tolerance of a thousandth.
TEST_F(PlacedTest, TheStartingVelocityIsInWidthsPerSecond) {
    auto e = placed(30);
    e->setInitialVelX(2);
    e->setInitialAngularVel(90);
    e->postAddElement();
    EXPECT_NEAR(e->getVel().x, 60, 1e-3);
    EXPECT_NEAR(e->getVel().y, 0, 1e-9);
    EXPECT_NEAR(e->getAngularVel(), 90, 1e-3);
    EXPECT_TRUE(e->getB2Body()->IsAwake());
    EXPECT_TRUE(e->getSettings().startAnimAtRandom);

    auto still = placed(30);
    still->setStaticBody(true);
    // placed() built the body before the entity was made static, so it is built again for the
    // setting to take hold.
    still->createB2Body();
    still->setInitialAngularVel(90);
    still->postAddElement();
    EXPECT_EQ(still->getAngularVel(), 0) << "a static body does not spin";
}

// The limit itself belongs to the full outline: 39.9 gives one fixture and 40 gives both.
TEST_F(PlacedTest, TheSmallShapeAloneBelowADiameterOf40) {
    struct Case {
        double diameter;
        int fixtures;
    };
    for (const Case& c : std::vector<Case>{{39.9, 1}, {40, 2}, {10, 1}}) {
        SCOPED_TRACE(c.diameter);
        auto e = placed(c.diameter, true);
        // Makes sure the width passed in really is the diameter the limit is compared with;
        // otherwise the cases would test other sizes than they say.
        ASSERT_DOUBLE_EQ(e->getDiameter(), c.diameter);
        EXPECT_EQ(fixtures(e->getB2Body()), c.fixtures);
    }
    EXPECT_EQ(fixtures(placed(10, false)->getB2Body()), 2) << "without a small shape, every shape";
}

TEST_F(PlacedTest, AnEmitterHasNoBody) {
    Values v;
    // No wandering, no path, then a true flag followed by the emitter's bytes, in the order
    // readBinary expects them.
    Bytes record = v.bytes().boolean(false).boolean(false).boolean(true);
    emitter(record);
    ZGUI::BinaryFile in;
    openBytes(user(), in, record.data);
    auto e = placed(30);
    // placed() has already made a body. It is removed first, so the null pointer below shows that
    // createB2Body made none for an emitter.
    e->deleteB2Body();
    e->readBinary(in, 1);
    ASSERT_TRUE(e->isEntityEmitter());
    e->createB2Body();
    EXPECT_EQ(e->getB2Body(), nullptr);
    e->postAddElement();  // nothing to set going
}

// The same entity goes through both calls: the first, for editing, may not leave controllers
// behind, or the second would count more than the two for wandering and path-following.
TEST_F(PlacedTest, SettingsBecomeControllersOnlyOutsideEditing) {
    auto e = placed(30);
    Bytes ignored;
    e->setContVarMoveDirection(moveDirection(ignored));
    e->setContVarPathFollow(pathFollow(ignored));
    e->initPostLoadVars(true);
    EXPECT_EQ(e->getNumControllers(), 0) << "editing";
    e->initPostLoadVars(false);
    EXPECT_EQ(e->getNumControllers(), 2);
    // The settings have to outlive the controllers made from them, because writing the entity
    // again takes them from these records.
    EXPECT_NE(e->getContVarMoveDirection(), nullptr) << "the records are kept";
    EXPECT_NE(e->getContVarPathFollow(), nullptr);
}

TEST_F(RecordTest, ARandomCatNameIsATitleAndAName) {
    // The shipped string table: "catname" texts take the title as %1%.
    ZGUI::StringTable* table = ZGUI::StringTable::instance();
    // Every text a cat may be given: six titles times 24 names, 144 in all. A set drops equal
    // texts, so reaching 144 shows that no two combinations read alike.
    std::set<std::string> possible;
    for (int t = 1; t <= 6; ++t)
        for (int n = 1; n <= 24; ++n)
            possible.insert(
                table->getString("catname" + std::to_string(n), table->getString("cattitle" + std::to_string(t))));
    EXPECT_EQ(possible.size(), 6u * 24u) << "every title and name reads differently";
    for (const std::string& name : possible) EXPECT_EQ(name.find("#####"), std::string::npos) << name;

    std::set<std::string> seen;
    // The name is chosen in postAddElement, so the flag has to be set before it. Draws may repeat,
    // so the check after the loop asks only that the twenty are not all the same.
    for (int i = 0; i < 20; ++i) {
        ElementEntity cat;
        cat.setRandomCatName(true);
        cat.postAddElement();
        EXPECT_EQ(possible.count(cat.getDisplayName()), 1u) << cat.getDisplayName();
        seen.insert(cat.getDisplayName());
    }
    EXPECT_GT(seen.size(), 1u) << "placements may differ";
    // Without the flag, postAddElement leaves the display name empty.
    ElementEntity plain;
    plain.postAddElement();
    EXPECT_EQ(plain.getDisplayName(), "");
}

}  // namespace
