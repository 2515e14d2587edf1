// Creatures from their descriptions: each part a cell of the creature's map
// drawn in the whole box, each look an animation per part that keeps the
// part where it was drawn while it moves about its pivot, mirrored parts, the
// draw order, and the problems that stop the build.
#include "AnimationDefsBuilder.h"
#include "CreatureBuilder.h"
#include "FontSet.h"
#include "NodeReader.h"
#include "PictureCatalogue.h"
#include "PictureWriter.h"
#include "ToolLog.h"
#include "support/TempDir.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

using namespace picturetool;

namespace {

// A beetle in a box of 100 x 60: a body, a head, a left leg drawn and a right
// leg mirrored from it.
const char* const kBeetle = R"(<creatures stroke="#000000" strokewidth="2" colour-shell="#336699">
  <creature name="bug" map="test_bug" w="100" h="60" mapwidth="256">
    <look name="stand" stem="bug_stand_" time="2"/>
    <look name="walk" stem="bug_walk_" time="0.5" frames="4" mirrorphase="0.5"/>
    <part name="leg_left" pivot="0,-10" priority="1" walk="swing 20, slide 5 2">
      <taper x1="0" y1="-10" r1="3" x2="10" y2="-28" r2="2" fill="#222222"/>
    </part>
    <part name="leg_right" mirror="leg_left"/>
    <part name="body" priority="2" stand="pulse 0.05">
      <ellipse cx="0" cy="0" rx="30" ry="18" fill="@shell"/>
    </part>
    <part name="head" pivot="30,0" parent="body" priority="3" walk="swing 5, phase 0.25">
      <circle cx="38" cy="0" r="9" fill="#111111"/>
    </part>
  </creature>
</creatures>
)";

// One run of the builder over a description written to a folder of its own.
struct BuildRun {
    // Builds the description; false when a problem was found.
    bool build(const std::string& description) {
        folder.write("bugs.xml", description);
        NodeReader reader(folder.str() + "/bugs.xml", log);
        if (!reader.load()) return false;
        CreatureBuilder builder(reader, fonts, writer, animationNames);
        built = builder.build(folder.str(), maps.append_child("imagemaps"), animations.append_child("animationdefs"));
        return !log.hasProblems();
    }

    pugi::xml_node cell(const char* name) const {
        return maps.find_node([&](pugi::xml_node n) { return !std::strcmp(n.attribute("name").value(), name) && !std::strcmp(n.name(), "cell"); });
    }
    pugi::xml_node def(const std::string& name) const {
        return animations.first_child().find_child_by_attribute("animationdef", "name", name.c_str());
    }

    TempDir folder;
    ToolLog log;
    FontSet fonts{folder.str()};
    PictureWriter writer;
    PictureCatalogue catalogue;
    AnimationDefsBuilder animationNames{catalogue};
    pugi::xml_document maps, animations;
    std::vector<BuiltMap> built;
};

class CreatureBuilderTest : public ::testing::Test {
protected:
    bool build(const std::string& description) { return run.build(description); }
    pugi::xml_node cell(const char* name) const { return run.cell(name); }
    pugi::xml_node def(const std::string& name) const { return run.def(name); }

    BuildRun run;
};

}  // namespace

TEST_F(CreatureBuilderTest, EveryPartIsACellOfTheCreaturesMapDrawnInTheWholeBox) {
    ASSERT_TRUE(build(kBeetle));
    ASSERT_EQ(run.built.size(), 1u);
    EXPECT_EQ(run.built[0].name, "test_bug");
    EXPECT_EQ(run.built[0].cellCount, 4);
    EXPECT_EQ(run.built[0].cellNames, (std::vector<std::string>{"bug_leg_left", "bug_leg_right", "bug_body", "bug_head"}));
    EXPECT_TRUE(run.folder.exists("test_bug.png"));
    for (const char* name : {"bug_leg_left", "bug_leg_right", "bug_body", "bug_head"}) {
        SCOPED_TRACE(name);
        const pugi::xml_node c = cell(name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c.attribute("origwidth").as_int(), 100) << "trimmed, with the box as its uncropped size";
        EXPECT_EQ(c.attribute("origheight").as_int(), 60);
    }
    // The mirrored leg is the drawn one across the long axis: the same
    // width, its crop on the other side of the middle.
    const pugi::xml_node left = cell("bug_leg_left"), right = cell("bug_leg_right");
    const int leftH = left.attribute("y2").as_int() - left.attribute("y1").as_int();
    const int rightH = right.attribute("y2").as_int() - right.attribute("y1").as_int();
    EXPECT_EQ(leftH, rightH);
    EXPECT_EQ(left.attribute("cropoffsetx").as_int(), right.attribute("cropoffsetx").as_int());
    EXPECT_EQ(right.attribute("cropoffsety").as_int(), 60 - left.attribute("cropoffsety").as_int() - leftH);
    EXPECT_LT(left.attribute("cropoffsety").as_int() + leftH, 30) << "the left leg is above the middle (y up is left)";
}

TEST_F(CreatureBuilderTest, EachLookMovesEveryPartAboutItsPivot) {
    ASSERT_TRUE(build(kBeetle));
    for (const char* look : {"bug_stand_", "bug_walk_"})
        for (const char* part : {"leg_left", "leg_right", "body", "head"})
            EXPECT_TRUE(def(std::string(look) + part)) << look << part;

    // The head's pivot, in shares of the box, is where its frames put it.
    const pugi::xml_node head = def("bug_walk_head");
    EXPECT_DOUBLE_EQ(head.attribute("centerx").as_double(), 0.8);
    EXPECT_DOUBLE_EQ(head.attribute("centery").as_double(), 0.5);
    EXPECT_EQ(head.attribute("extentx1").as_int(), -50);
    EXPECT_EQ(head.attribute("extentx2").as_int(), 50);
    EXPECT_EQ(head.attribute("extenty1").as_int(), -30);
    EXPECT_EQ(head.attribute("extenty2").as_int(), 30);
    EXPECT_STREQ(head.attribute("looping").value(), "true");
    EXPECT_DOUBLE_EQ(head.attribute("time").as_double(), 0.5);
    int frames = 0;
    for (pugi::xml_node f : head.children("frame")) {
        EXPECT_DOUBLE_EQ(f.attribute("offsetx").as_double(), 30) << "the head turns in place";
        EXPECT_DOUBLE_EQ(f.attribute("offsety").as_double(), 0);
        EXPECT_STREQ(f.attribute("interpolate").value(), "true");
        EXPECT_EQ(f.attribute("cell").as_int(), 3);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_DOUBLE_EQ(head.first_child().attribute("angle").as_double(), 5) << "a quarter cycle ahead";

    // A part at rest in a look is one still frame.
    const pugi::xml_node restingHead = def("bug_stand_head");
    EXPECT_EQ(std::distance(restingHead.children("frame").begin(), restingHead.children("frame").end()), 1);
    EXPECT_TRUE(restingHead.first_child().attribute("interpolate").empty());
    EXPECT_NEAR(def("bug_stand_body").first_child().next_sibling().attribute("scale").as_double(),
                1 + 0.05 * std::sin(3.14159265358979 / 4), 1e-4);

    // The mirrored leg moves the other way, half a cycle later: a quarter
    // cycle on, the left leg is forward and out, the right one back and out.
    const pugi::xml_node leftLeg = def("bug_walk_leg_left"), rightLeg = def("bug_walk_leg_right");
    EXPECT_DOUBLE_EQ(rightLeg.attribute("centery").as_double(), 1 - leftLeg.attribute("centery").as_double());
    const pugi::xml_node left = leftLeg.first_child().next_sibling(), right = rightLeg.first_child().next_sibling();
    EXPECT_DOUBLE_EQ(left.attribute("offsetx").as_double(), 5);
    EXPECT_DOUBLE_EQ(left.attribute("offsety").as_double(), -8);
    EXPECT_DOUBLE_EQ(left.attribute("angle").as_double(), 20);
    EXPECT_DOUBLE_EQ(right.attribute("offsetx").as_double(), -5);
    EXPECT_DOUBLE_EQ(right.attribute("offsety").as_double(), 12);
    EXPECT_DOUBLE_EQ(right.attribute("angle").as_double(), 20) << "turning the same way on the screen: the other way in the mirror";
    EXPECT_DOUBLE_EQ(rightLeg.first_child().attribute("offsety").as_double(), 10) << "at rest across the middle";
}

// A look that names its parts makes animations for those alone; the other
// looks still make one for every part, and the cells are the same.
TEST_F(CreatureBuilderTest, ALookCanNameThePartsItShows) {
    std::string description = kBeetle;
    const std::string stand = R"(stem="bug_stand_")";
    description.replace(description.find(stand), stand.size(), stand + R"( parts="body  head")");
    ASSERT_TRUE(build(description));
    EXPECT_TRUE(def("bug_stand_body"));
    EXPECT_TRUE(def("bug_stand_head"));
    EXPECT_FALSE(def("bug_stand_leg_left"));
    EXPECT_FALSE(def("bug_stand_leg_right"));
    for (const char* part : {"leg_left", "leg_right", "body", "head"}) EXPECT_TRUE(def(std::string("bug_walk_") + part)) << part;
    EXPECT_EQ(run.built[0].cellCount, 4);
    EXPECT_EQ(def("bug_stand_head").first_child().attribute("cell").as_int(), 3);
}

// Parts draw by their priority, then in the order written, whatever order
// the game adds them in.
TEST_F(CreatureBuilderTest, PrioritiesKeepTheDrawOrder) {
    ASSERT_TRUE(build(kBeetle));
    const int left = def("bug_walk_leg_left").attribute("priority").as_int();
    const int right = def("bug_walk_leg_right").attribute("priority").as_int();
    const int body = def("bug_walk_body").attribute("priority").as_int();
    const int head = def("bug_walk_head").attribute("priority").as_int();
    EXPECT_LT(left, right) << "a mirror takes its source's priority, after it";
    EXPECT_LT(right, body);
    EXPECT_LT(body, head);
}

TEST_F(CreatureBuilderTest, ProblemsStopTheBuild) {
    struct Case {
        const char* name;
        std::string from, to;
    };
    const std::string k = kBeetle;
    const Case cases[] = {
        {"an unknown parent", R"(parent="body")", R"(parent="thorax")"},
        {"a mirror of nothing", R"(mirror="leg_left")", R"(mirror="leg_middle")"},
        {"a motion that is none", "swing 20", "wiggle 20"},
        {"two parts of one name", R"(name="head")", R"(name="body")"},
        {"an unknown attribute", R"(priority="3")", R"(priority="3" colour="red")"},
        {"an odd box", R"(w="100")", R"(w="101")"},
        {"no looks", R"(<look name="stand" stem="bug_stand_" time="2"/>
    <look name="walk" stem="bug_walk_" time="0.5" frames="4" mirrorphase="0.5"/>)", ""},
        {"a loop of parents", R"(<part name="body" priority="2")", R"(<part name="body" priority="2" parent="head")"},
        {"a colour nobody gives", R"(fill="@shell")", R"(fill="@wing")"},
        {"a look naming a part that is none", R"(stem="bug_stand_")", R"(stem="bug_stand_" parts="body tail")"},
        {"a look naming no part", R"(stem="bug_stand_")", R"(stem="bug_stand_" parts=" ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string description = k;
        const size_t at = description.find(c.from);
        ASSERT_NE(at, std::string::npos);
        description.replace(at, c.from.size(), c.to);
        BuildRun fresh;
        EXPECT_FALSE(fresh.build(description));
        EXPECT_TRUE(fresh.built.empty());
    }
}

// Named colours: a creature's shades of its base, the file's own colours and
// a share of their alpha, as the part's picture holds them.
TEST_F(CreatureBuilderTest, NamedColoursAndShades) {
    struct Case {
        const char* fill;
        unsigned r, g, b, a;
    };
    const Case cases[] = {
        {"@base", 0x80, 0x40, 0x20, 255},
        {"@dark", 92, 46, 23, 255},          // 0.72 of each channel
        {"@light", 172, 131, 110, 255},      // 0.35 of the way to white
        {"@outline", 38, 19, 10, 255},       // 0.3
        {"@shell", 0x33, 0x66, 0x99, 255},   // from the file's root
        {"@base/0.5", 0x80, 0x40, 0x20, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        BuildRun fresh;
        std::string description = R"(<creatures colour-shell="#336699"><creature name="dot" map="test_dot" base="#804020" w="20" h="20">
            <look name="stand" stem="dot_"/><part name="spot"><rect x="-10" y="-10" w="20" h="20" fill="FILL"/></part>
          </creature></creatures>)";
        description.replace(description.find("FILL"), 4, c.fill);
        ASSERT_TRUE(fresh.build(description));
        cairo_surface_t* png = cairo_image_surface_create_from_png((fresh.folder.str() + "/test_dot.png").c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        const uint32_t p = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
        cairo_surface_destroy(png);
        // Cairo keeps the colour premultiplied by alpha.
        const unsigned a = p >> 24;
        auto channel = [&](int shift) { return a ? (((p >> shift) & 0xff) * 255 + a / 2) / a : 0; };
        EXPECT_NEAR(a, c.a, 1);
        EXPECT_NEAR(channel(16), c.r, 2);
        EXPECT_NEAR(channel(8), c.g, 2);
        EXPECT_NEAR(channel(0), c.b, 2);
    }
}

// A world's creatures share the map their file's root names: one picture,
// each creature's frames pointing at its own cells in it.
TEST_F(CreatureBuilderTest, AFilesCreaturesCanShareOneMap) {
    std::string description = kBeetle;
    description.replace(description.find("<creatures "), 11, R"(<creatures map="test_world" )");
    for (const std::string attribute : {R"( map="test_bug")", R"( mapwidth="256")"})
        description.erase(description.find(attribute), attribute.size());
    const std::string dot = R"(<creature name="dot" w="20" h="20"><look name="stand" stem="dot_"/>
        <part name="spot"><circle cx="0" cy="0" r="8" fill="#ff0000"/></part></creature>)";
    description.insert(description.find("</creatures>"), dot);
    ASSERT_TRUE(build(description));
    ASSERT_EQ(run.built.size(), 1u);
    EXPECT_EQ(run.built[0].name, "test_world");
    EXPECT_EQ(run.built[0].cellCount, 5);
    EXPECT_TRUE(run.folder.exists("test_world.png"));
    EXPECT_FALSE(run.folder.exists("test_bug.png"));
    EXPECT_STREQ(def("dot_spot").attribute("imagemap").value(), "test_world");
    EXPECT_EQ(def("dot_spot").first_child().attribute("cell").as_int(), 4) << "after the beetle's four parts";
    EXPECT_EQ(def("bug_stand_head").first_child().attribute("cell").as_int(), 3);

    BuildRun own;
    std::string claimsItsOwn = description;
    claimsItsOwn.replace(claimsItsOwn.find(R"(<creature name="dot")"), 20, R"(<creature name="dot" map="test_dot")");
    EXPECT_FALSE(own.build(claimsItsOwn)) << "a creature of a shared file names no map of its own";
}

TEST_F(CreatureBuilderTest, AnAnimationMadeTwiceIsAProblem) {
    ASSERT_TRUE(run.animationNames.claim("bug_walk_head"));
    EXPECT_FALSE(build(kBeetle));
}
