// The intersections file read into prototypes: small files against small
// prototypes made here, and a table built where there is no file.
#include "DefsFixture.h"

#include "defs/EntityIntersections.h"
#include "support/TempDir.h"
#include "world/ShapeDef.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/ImageMaps.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

// Prototypes by name, as the table's lookup finds them, and a reader of a
// file's text into them.
class IntersectionsTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the definition tables are deleted while
    // platform still exists. Without this call a table built in one test would still be there in
    // the next.
    ~IntersectionsTest() override { deleteDefinitionSingletons(); }

    // Adding a name again replaces its map entry with a fresh prototype. The loops below rely on
    // this: each case calls addSet("rock") and starts from the same values, untouched by the case
    // before.
    std::shared_ptr<ElementEntity> add(const std::string& name) {
        auto e = std::make_shared<ElementEntity>();
        e->setName(name, false);
        prototypes[name] = e;
        return e;
    }

    // The result of loadString is not looked at, so text that fails to parse still goes on to the
    // reader with whatever root the document gives. The lookup answers null for an unknown name,
    // and the match is exact, case included.
    void read(const std::string& text) {
        ZGUI::XmlDocument doc;
        doc.loadString(text);
        ZGUI::XmlElement root = doc.getRoot();
        EntityIntersections::read(root, [this](const str& name) {
            auto it = prototypes.find(name);
            return it == prototypes.end() ? nullptr : it->second;
        });
    }

    // A prototype whose every value differs from the file's defaults.
    std::shared_ptr<ElementEntity> addSet(const std::string& name) {
        // These values are the starting point that later tests compare with: coverage 0.9, natural
        // size 80 by 60, aspect ratio 0.75 and shadow type 2 mean that a read left the value
        // alone.
        std::shared_ptr<ElementEntity> e = add(name);
        e->setAreaCoverage(0.9);
        e->setNaturalWidth(80);
        e->setNaturalHeight(60);
        e->setAspectRatio(0.75);
        e->setNaturalDiameter(100);
        e->setShadowType(2);
        e->setShadowPair(ZGUI::ImageMaps::instance()->getPair("shadow_round"));
        e->setShadowOpacity(0.8);
        e->setShadowSourceOffsetEnt(ZGUI::Vector2d(0.1, 0.2));
        e->setShadowOffsetEnt(ZGUI::Vector2d(0.3, 0.4));
        e->setShadowWidthEnt(2);
        e->setShadowHeightEnt(3);
        return e;
    }

    // Declared before prototypes, so it is built first and destroyed last: the entities in the map
    // never outlive the platform.
    TestPlatform platform;
    std::map<std::string, std::shared_ptr<ElementEntity>> prototypes;
};

TEST_F(IntersectionsTest, AnElementSetsEveryValueAndAppendsItsShapes) {
    std::shared_ptr<ElementEntity> e = add("rock");
    read(R"(<entityintersections>
      <entitydef name="rock" coverage="0.7" natwidth="120" natheight="90" ar="0.75" natdiam="150"
                 shadowtype="shape" shadowshape="shadow_long" shadopacity="0.4" shadsourceoffx="0.1"
                 shadsourceoffy="-0.2" shadoffx="0.05" shadoffy="0.06" shadwidth="1.2" shadheight="0.8">
        <shape type="circle" x="0.1" y="0" radius="0.4"/>
        <shape type="poly"><p x="-0.5" y="-0.3"/><p x="0.5" y="-0.3"/><p x="0" y="0.4"/></shape>
        <smallshape type="circle" x="0" y="0" radius="0.3"/>
      </entitydef>
    </entityintersections>)");
    // The comparisons are exact, so the values have to be kept as doubles all the way. A 0.7 that
    // passed through a float would come back as about 0.69999999 and fail here.
    EXPECT_EQ(e->getAreaCoverage(), 0.7);
    EXPECT_EQ(e->getNaturalWidth(), 120);
    EXPECT_EQ(e->getNaturalHeight(), 90);
    EXPECT_EQ(e->getAspectRatio(), 0.75);
    EXPECT_EQ(e->getNaturalDiameter(), 150);
    EXPECT_EQ(e->getShadowType(), 1);
    // Checked for null first, because the next comparison would also hold if both the prototype
    // and the image maps gave null.
    EXPECT_NE(e->getShadowPair(), nullptr);
    EXPECT_EQ(e->getShadowPair(), ZGUI::ImageMaps::instance()->getPair("shadow_long"));
    EXPECT_EQ(e->getShadowOpacity(), 0.4);
    EXPECT_EQ(e->getShadowSourceOffsetEnt().x, 0.1);
    EXPECT_EQ(e->getShadowSourceOffsetEnt().y, -0.2);
    EXPECT_EQ(e->getShadowOffsetEnt().x, 0.05);
    EXPECT_EQ(e->getShadowOffsetEnt().y, 0.06);
    EXPECT_EQ(e->getShadowWidthEnt(), 1.2);
    EXPECT_EQ(e->getShadowHeightEnt(), 0.8);
    // The element holds three shapes but the list has two: the smallshape goes to its own slot.
    // ASSERT rather than EXPECT ends the test before the indexing below could run past a shorter
    // list.
    ASSERT_EQ(e->getShapeDefs()->getShapes().size(), 2u);
    EXPECT_EQ(e->getShapeDefs()->getShapes()[0]->getType(), ShapeDef::circle);
    EXPECT_EQ(e->getShapeDefs()->getShapes()[1]->getType(), ShapeDef::polygon);
    ASSERT_NE(e->getShapeDefs()->getSmallShape(), nullptr);
}

TEST_F(IntersectionsTest, ANameAloneResetsTheValuesToTheFilesDefaults) {
    std::shared_ptr<ElementEntity> e = addSet("rock");
    read(R"(<entityintersections><entitydef name="rock"/></entityintersections>)");
    // The prototype had 0.9 before the read, so 0.5 can only come from the reader writing a
    // default for the missing attribute. The same holds for the values that follow, down to the
    // shadow height.
    EXPECT_EQ(e->getAreaCoverage(), 0.5);
    EXPECT_EQ(e->getAspectRatio(), 1.0);
    EXPECT_EQ(e->getNaturalDiameter(), 1.0);
    EXPECT_EQ(e->getShadowType(), 0);
    EXPECT_EQ(e->getShadowPair(), nullptr);
    EXPECT_EQ(e->getShadowOpacity(), 0.3);
    EXPECT_EQ(e->getShadowSourceOffsetEnt().x, 0);
    EXPECT_EQ(e->getShadowSourceOffsetEnt().y, 0);
    EXPECT_EQ(e->getShadowOffsetEnt().x, 0);
    EXPECT_EQ(e->getShadowOffsetEnt().y, 0);
    EXPECT_EQ(e->getShadowWidthEnt(), 1.0);
    EXPECT_EQ(e->getShadowHeightEnt(), 1.0);
    // The natural size's default of 0 would divide every later size by 0.
    EXPECT_EQ(e->getNaturalWidth(), 80);
    EXPECT_EQ(e->getNaturalHeight(), 60);
    EXPECT_TRUE(e->getShapeDefs()->getShapes().empty());
}

TEST_F(IntersectionsTest, ValuesThatWouldMakeSizesDivideByZeroAreIgnored) {
    // Width and height are judged separately: "-5" by "40" keeps the old 80 but takes 40. For the
    // ratio and coverage, missing and unusable differ. A missing ar gives the default 1.0, while
    // ar="0" or "-1" leaves the 0.75 from addSet; likewise a missing coverage gives 0.5 and a zero
    // or negative one leaves 0.9.
    const struct {
        const char* attributes;
        int naturalWidth, naturalHeight;
        double aspectRatio, coverage;
    } cases[] = {
        {R"(natwidth="0" natheight="0")", 80, 60, 1.0, 0.5},
        {R"(natwidth="-5" natheight="40")", 80, 40, 1.0, 0.5},
        {R"(natwidth="30" natheight="")", 30, 60, 1.0, 0.5},
        {R"(natwidth="30" natheight="20" ar="0")", 30, 20, 0.75, 0.5},
        {R"(ar="-1" coverage="0")", 80, 60, 0.75, 0.9},
        {R"(coverage="-0.5" ar="2")", 80, 60, 2.0, 0.9},
        {R"(coverage="0.25")", 80, 60, 1.0, 0.25},
    };
    for (const auto& c : cases) {
        std::shared_ptr<ElementEntity> e = addSet("rock");
        read(std::string(R"(<entityintersections><entitydef name="rock" )") + c.attributes +
             "/></entityintersections>");
        EXPECT_EQ(e->getNaturalWidth(), c.naturalWidth) << c.attributes;
        EXPECT_EQ(e->getNaturalHeight(), c.naturalHeight) << c.attributes;
        EXPECT_EQ(e->getAspectRatio(), c.aspectRatio) << c.attributes;
        EXPECT_EQ(e->getAreaCoverage(), c.coverage) << c.attributes;
        // A width is set and the dependent values worked out from it, so that a zero natural size
        // or ratio that slipped through would show up as an infinity or NaN in the checks below.
        e->setWidth(40);
        e->calcOtherVars();
        EXPECT_TRUE(std::isfinite(e->getSettings().drawScale)) << c.attributes;
        EXPECT_TRUE(std::isfinite(e->areaToWidth(100))) << c.attributes;
    }
}

TEST_F(IntersectionsTest, ARepeatedElementReplacesValuesAndAppendsShapes) {
    std::shared_ptr<ElementEntity> e = add("rock");
    read(R"(<entityintersections>
      <entitydef name="rock" coverage="0.7" shadowtype="self" shadopacity="0.6">
        <shape type="circle" radius="0.4"/>
        <smallshape type="circle" radius="0.2"/>
      </entitydef>
      <entitydef name="rock" natwidth="64">
        <shape type="circle" radius="0.3"/>
      </entitydef>
    </entityintersections>)");
    // The second element is not merged with the first: its missing coverage goes back to 0.5
    // instead of keeping 0.7. Shapes follow another rule and add up, one from each element, giving
    // two.
    EXPECT_EQ(e->getAreaCoverage(), 0.5) << "missing in the second: its default";
    EXPECT_EQ(e->getShadowType(), 0);
    EXPECT_EQ(e->getShadowOpacity(), 0.3);
    EXPECT_EQ(e->getNaturalWidth(), 64);
    ASSERT_EQ(e->getShapeDefs()->getShapes().size(), 2u);
    // The cast gives null both when there is no small shape and when it is not a circle, so the
    // one assertion covers both before the radius is read.
    auto small = std::dynamic_pointer_cast<ShapeDefCircle>(e->getShapeDefs()->getSmallShape());
    ASSERT_NE(small, nullptr) << "kept: the second gives none";
    EXPECT_EQ(small->getRadius(), 0.2);

    // A separate document this time, read into the same prototype. The small shape with radius 0.2
    // gives way to the new one, since there is a single slot and not a list.
    read(R"(<entityintersections><entitydef name="rock"><smallshape type="circle" radius="0.1"/></entitydef>
    </entityintersections>)");
    small = std::dynamic_pointer_cast<ShapeDefCircle>(e->getShapeDefs()->getSmallShape());
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getRadius(), 0.1) << "replaced by one that gives it";
}

TEST_F(IntersectionsTest, ShadowTypesAreReadExactly) {
    const struct {
        const char* type;
        int expected;
    } cases[] = {{"none", 0}, {"shape", 1}, {"self", 2}, {"Shape", 0}, {"SELF", 0}, {"shadow", 0}, {"", 0}};
    // The prototype starts with type 2, so an expected 0 shows that an unknown spelling is written
    // as no shadow and does not leave the old type standing.
    for (const auto& c : cases) {
        std::shared_ptr<ElementEntity> e = addSet("rock");
        read(std::string(R"(<r><entitydef name="rock" shadowtype=")") + c.type + R"("/></r>)");
        EXPECT_EQ(e->getShadowType(), c.expected) << '"' << c.type << '"';
    }
    std::shared_ptr<ElementEntity> e = addSet("rock");
    // The type and the picture are set independently: the type becomes 1 although the cell is not
    // found, and the shadow_round pair from addSet is cleared instead of being kept.
    read(R"(<r><entitydef name="rock" shadowtype="shape" shadowshape="no_such_cell"/></r>)");
    EXPECT_EQ(e->getShadowType(), 1);
    EXPECT_EQ(e->getShadowPair(), nullptr) << "no cell, no shadow picture";
}

TEST_F(IntersectionsTest, SkipsElementsNamingNoPrototypeAndOtherChildren) {
    std::shared_ptr<ElementEntity> e = addSet("rock");
    read(R"(<entityintersections>
      <entitydef coverage="0.1"/>
      <entitydef name="" coverage="0.1"/>
      <entitydef name="Rock" coverage="0.1"/>
      <entitydef name="rock_copy1" coverage="0.1"><shape type="circle" radius="0.4"/></entitydef>
      <other name="rock" coverage="0.1"/>
    </entityintersections>)");
    // Each skipped element carries coverage 0.1, so one wrongly applied to rock would show here.
    // "Rock" fails on case and "rock_copy1" has no entry of its own; neither falls back to "rock".
    EXPECT_EQ(e->getAreaCoverage(), 0.9);
    EXPECT_EQ(e->getShadowType(), 2);
    EXPECT_TRUE(e->getShapeDefs()->getShapes().empty());
}

TEST_F(IntersectionsTest, ARowsOwnCoverageStands) {
    std::shared_ptr<ElementEntity> e = add("core");
    // A custom coverage takes precedence over the file's. Only that attribute is held back: the
    // 0.3 is ignored, while the natural width of 90 from the same element is still taken.
    e->setCustomAreaCoverage(0.75);
    read(R"(<r><entitydef name="core" coverage="0.3" natwidth="90"/></r>)");
    EXPECT_EQ(e->getAreaCoverage(), 0.75);
    EXPECT_EQ(e->getNaturalWidth(), 90);
}

TEST_F(IntersectionsTest, NoDocumentChangesNothing) {
    std::shared_ptr<ElementEntity> e = addSet("rock");
    read("");
    read("<not xml");
    // A default-made element stands for a root that does not exist. Had any of the three reads
    // reset the prototype, its coverage would be 0.5 and its shadow type 0.
    ZGUI::XmlElement invalid;
    EntityIntersections::read(invalid, [](const str&) { return nullptr; });
    EXPECT_EQ(e->getAreaCoverage(), 0.9);
    EXPECT_EQ(e->getShadowType(), 2);
}

// A data root with nothing in it: no pictures and no intersections file.
TEST(IntersectionsFileTest, WithoutTheFileThePrototypesKeepTheEntityDefaults) {
    TempDir data;
    data.write("readme.txt", "nothing here");
    {
        // The inner scope ends the platform before the temporary directory it was given as data
        // root goes away.
        TestPlatform platform(data.str());
        ElementEntityDefs* table = ElementEntityDefs::instance();
        EXPECT_EQ(table->getNumDefs(), 423) << "every row, with or without pictures";
        for (const char* name : {"tree_oak", "alamosaurus_base", "goo", "alamosaurus_dino1"}) {
            std::shared_ptr<ElementEntity> e = table->getDef(name);
            ASSERT_NE(e, nullptr) << name;
            // 0.6 is the entity's own starting coverage, as distinct from the 0.5 that the reader
            // writes for a missing attribute. Seeing 0.6 therefore shows that no element was
            // applied to the prototype.
            EXPECT_EQ(e->getAreaCoverage(), 0.6) << name;
            EXPECT_EQ(e->getNaturalWidth(), 50) << name;
            EXPECT_EQ(e->getNaturalHeight(), 50) << name;
            EXPECT_EQ(e->getShadowType(), 0) << name;
            EXPECT_TRUE(e->getShapeDefs()->getShapes().empty()) << name;
        }
        // This coverage comes from the table's row, so it is there without the file.
        EXPECT_EQ(table->getDef("galacticcore")->getAreaCoverage(), 0.75);
        // This test has no fixture destructor to do it, so the tables are deleted here, before the
        // platform leaves its scope.
        deleteDefinitionSingletons();
    }
}

}  // namespace
