// The game fixture's bodies, apart from its header so that the tests that
// include it do not compile the entity's whole class.
#include "GameFixture.h"

#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/VisualRepGoo.h"
#include "zgui/core/PhysicsUnits.h"

#include <box2d/b2_body.h>

#include <filesystem>
#include <fstream>
#include <sstream>

FixtureDataRoot::FixtureDataRoot() {
    namespace fs = std::filesystem;
    const fs::path built = NOMLIX_DATA_DIR;
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), root.path() / entry.path().filename());
    fs::create_directories(root.path() / "levels" / "multilevels");
    for (const auto& entry : fs::directory_iterator(built / "levels"))
        if (entry.is_regular_file()) fs::create_symlink(entry.path(), root.path() / "levels" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "levels" / "multilevels"))
        fs::create_symlink(entry.path(), root.path() / "levels" / "multilevels" / entry.path().filename());

    // One level of the open test level, won by size.
    multiLevel("fixtureone", R"(<multilevel victorytype="0"><level name="testopen" triggerarea="3000"/></multilevel>)");
    // A level with a time limit: the fixture catalogues it (GameTest).
    multiLevel("fixturetimed", R"(<multilevel victorytype="0"><level name="testopen" triggerarea="3000"/></multilevel>)");
    // The side-scrolling test level: one goo start.
    multiLevel("fixtureside", R"(<multilevel victorytype="0"><level name="testside" triggerarea="3000"/></multilevel>)");
    // Won by eating three special entities.
    multiLevel("fixturespecial",
               R"(<multilevel victorytype="1" numspecialentities="3"><level name="testopen" triggerarea="3000"/></multilevel>)");
    // Goals that would end the level at its first update: refused.
    multiLevel("fixturezero", R"(<multilevel victorytype="0"><level name="testopen" triggerarea="0"/></multilevel>)");
    multiLevel("fixturetriggerzero",
               R"(<multilevel victorytype="1"><level name="testopen" triggerarea="3000" triggerspecial="0"/></multilevel>)");
    // Its own nothing-smaller message.
    multiLevel("fixturesmallfail",
               R"(<multilevel victorytype="0" smallfailstring="failureeaten2"><level name="testopen" triggerarea="3000"/></multilevel>)");
    // The two shipped levels whose hand-over fades through black (the
    // city's last level and the first of space), at their scales in the
    // whole journey, handing over early.
    multiLevel("fixturefade", R"(<multilevel victorytype="0">)"
                              R"(<level name="future1zk" meterperpix="0.4" triggerarea="3000"/>)"
                              R"(<level name="future1zl" meterperpix="0.8" triggerarea="6000" gootostart="true"/>)"
                              R"(</multilevel>)");
    // An ordinary hand-over at one scale: the open level placed at
    // (-200, 750) on the side-scrolling one.
    multiLevel("fixturecross", R"(<multilevel victorytype="0">)"
                               R"(<level name="testopen" meterperpix="100" posx="-200" posy="750" triggerarea="3000"/>)"
                               R"(<level name="testside" meterperpix="100" triggerarea="6000" gootostart="true"/>)"
                               R"(</multilevel>)");
    // Three levels at 100, 40 and 10 m/px, each placed on the next, all
    // open: the goos keep their places (mapped) through both hand-overs.
    multiLevel("fixturethree", R"(<multilevel victorytype="0">)"
                               R"(<level name="testopen" meterperpix="100" posx="30" posy="-20" triggerarea="500"/>)"
                               R"(<level name="testopen" meterperpix="40" posx="-50" posy="10" triggerarea="5000"/>)"
                               R"(<level name="testopen" meterperpix="10" triggerarea="200000"/>)"
                               R"(</multilevel>)");
    // Three open levels at one scale whose first two targets a goo of 600
    // passes at once: each hand-over must wait for its own update.
    multiLevel("fixturetwice", R"(<multilevel victorytype="0">)"
                               R"(<level name="testopen" meterperpix="100" triggerarea="500"/>)"
                               R"(<level name="testopen" meterperpix="100" triggerarea="500"/>)"
                               R"(<level name="testopen" meterperpix="100" triggerarea="200000"/>)"
                               R"(</multilevel>)");
    // Into the goo starts of the next level, and a change of side scroll
    // (whose level has a start for one player only).
    multiLevel("fixturestarts", R"(<multilevel victorytype="0">)"
                                R"(<level name="testopen" meterperpix="100" posx="400" posy="300" triggerarea="500"/>)"
                                R"(<level name="testopen" meterperpix="50" triggerarea="5000" gootostart="true"/>)"
                                R"(</multilevel>)");
    multiLevel("fixtureturn", R"(<multilevel victorytype="0">)"
                              R"(<level name="testopen" meterperpix="100" posx="400" posy="300" triggerarea="500"/>)"
                              R"(<level name="testside" meterperpix="50" triggerarea="5000"/>)"
                              R"(</multilevel>)");
    // Handed over by eating one special entity.
    multiLevel("fixturebyspecial", R"(<multilevel victorytype="0">)"
                                   R"(<level name="testopen" meterperpix="100" triggerarea="500" triggerspecial="1"/>)"
                                   R"(<level name="testopen" meterperpix="50" triggerarea="5000"/>)"
                                   R"(</multilevel>)");
    // A next level whose files are missing; one without goo starts whose
    // one layer is fewer than the previous level's, entered at its starts.
    multiLevel("fixturenonext", R"(<multilevel victorytype="0">)"
                                R"(<level name="testopen" meterperpix="100" triggerarea="500"/>)"
                                R"(<level name="nosuchlevel" meterperpix="50" triggerarea="5000"/>)"
                                R"(</multilevel>)");
    root.write("levels/upperstart.xml", R"(<level><elementengine><layer name="a"/><layer name="b">)"
                                        R"(<goostart x="10" y="20" area="400" singleplayer="true"/>)"
                                        R"(</layer></elementengine></level>)");
    // The fixture's own levels place the test level's first rock in
    // their first layer (a level without entities is refused).
    const std::string rock = rockBlock(built / "levels" / "testopen.bin");
    root.write("levels/upperstart.bin", header() + rock + std::string(8, '\0'));
    multiLevel("fixturelayers", R"(<multilevel victorytype="0">)"
                                R"(<level name="upperstart" meterperpix="100" triggerarea="500"/>)"
                                R"(<level name="nostarts" meterperpix="50" triggerarea="5000" gootostart="true"/>)"
                                R"(</multilevel>)");
    // No level at all, and a level without goo starts.
    multiLevel("fixtureempty", R"(<multilevel victorytype="0"></multilevel>)");
    root.write("levels/nostarts.xml", R"(<level><elementengine><layer name="a"/></elementengine></level>)");
    root.write("levels/nostarts.bin", header() + rock);
    multiLevel("fixturenostart", R"(<multilevel><level name="nostarts" triggerarea="3000"/></multilevel>)");
}

std::string FixtureDataRoot::rockBlock(const std::filesystem::path& bin) {
    std::ifstream in(bin, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string all = bytes.str();
    // The count 1, the name (its 4-byte length, "rock1" and a zero), the
    // 92 bytes of a record without optional parts, no decorations.
    return std::string("\1\0\0\0", 4) + all.substr(12, 4 + 6 + 92) + std::string(4, '\0');
}

FixtureGooPrototypes::FixtureGooPrototypes(PrototypeSource* fallback) : fallback(fallback) {
    auto goo = std::make_shared<ElementEntity>();
    goo->setName("goo", false);
    goo->setPlayer(true);
    goo->setGrowEat(true);
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    goo->getShapeDefs()->addShape(circle);
    goo->addVisualRep(new VisualRepGoo());
    goo->createEntityGooSounds();
    goo->addController(std::make_shared<ControllerGreyGoo>());
    defs["goo"] = goo;
}

std::shared_ptr<ElementEntity> FixtureGooPrototypes::getDef(const str& name) const {
    auto it = defs.find(name);
    if (it != defs.end()) return it->second;
    return fallback ? fallback->getDef(name) : nullptr;
}

void GameTest::SetUp() {
    FrontTest::SetUp();
    toMainMenu();
    game = screenAs<GameWindow>("gamewindow");
    ASSERT_NE(game, nullptr);
    tableSource = PrototypeSource::current();
    if (!PrototypeSource::find("goo")) {
        prototypes = std::make_unique<FixtureGooPrototypes>(tableSource);
        PrototypeSource::setCurrent(prototypes.get());
    }
}

void GameTest::TearDown() {
    setSpeed(1.0);
    if (prototypes) PrototypeSource::setCurrent(tableSource);
    FrontTest::TearDown();
}

void GameTest::moveGoo(const std::shared_ptr<ElementEntity>& goo, ZGUI::Vector2d p) {
    goo->setPos(p);
    if (b2Body* body = goo->getB2Body()) {
        body->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(p), body->GetAngle());
        body->SetLinearVelocity({0.0f, 0.0f});
    }
}

std::shared_ptr<ElementEntity> GameTest::meal(int eatenIndex, double area, int special) {
    auto e = std::make_shared<ElementEntity>();
    e->setName("rock1", false);
    e->setEatenEntityIndex(eatenIndex);
    e->setActualArea(area);
    e->setSpecial(special);
    return e;
}
