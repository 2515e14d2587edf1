// The gameplay screen's level start: what a start builds (goos at their
// starts, devices, camera, time limit, panels, pictures), what a restart
// resets, and the starts it refuses.
#include "GameFixture.h"

#include "play/EatenEntities.h"
#include "play/TipWindow.h"
#include "state/Options.h"
#include "platform/TRenderer.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/ParticleEngine.h"
#include "world/SpriteCamera.h"
#include "world/VisualRepGoo.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Starts levels and inspects what the start left behind, mostly before any step, so the values
// seen come from the start itself and not from a later update. Tests that look for leftovers first
// bring the game into a different state, by another level, a meal or a changed camera, and then
// start again. A refused start must leave no multi-level, no level and no goos. Expected level
// names for shipped data are read from the data files.
int inputDevice(const std::shared_ptr<ElementEntity>& goo) {
    auto controller = std::dynamic_pointer_cast<ControllerGreyGoo>(goo->getController(0));
    // Device 0 is a real value, so a goo without this kind of controller is reported as -1.
    return controller ? controller->getInputDevice() : -1;
}

// A prototype source without a goo.
class NoPrototypes : public PrototypeSource {
public:
    // Null for every name, so a start finds nothing to build its goo from.
    std::shared_ptr<ElementEntity> getDef(const str&) const override { return nullptr; }
};

TEST_F(GameTest, OnePlayerStartsAtTheFirstStartWithEveryDevice) {
    ASSERT_TRUE(play("fixtureone"));
    ASSERT_NE(game->getMultiLevel(), nullptr);
    EXPECT_EQ(game->getMultiLevelFilename(), "fixtureone");
    ASSERT_EQ(game->getLevel(), game->getMultiLevel()->getCurrentLevel());
    ASSERT_EQ(game->getNumGreyGoos(), 1);
    const auto goo = game->getGreyGoo(0);
    EXPECT_DOUBLE_EQ(goo->getPos().x, 0.0);
    EXPECT_DOUBLE_EQ(goo->getPos().y, 0.0);
    EXPECT_DOUBLE_EQ(goo->getActualArea(), 400.0);
    EXPECT_EQ(goo->getLevel(), game->getLevel());
    EXPECT_GE(game->getLevel()->getElementEngine()->findElementLayer(goo.get()), 0) << "the goo is in the level";
    EXPECT_EQ(inputDevice(goo), 0);
    // One eye marks the second player's goo, so a lone goo has two.
    EXPECT_FALSE(goo->getVisualRepGoo()->getOneEye());

    SpriteCamera* camera = game->getSpriteCamera();
    ASSERT_NE(camera, nullptr);
    // The zoom for one goo at rest, the same 0.8 that the zoom function gives for speed 0.
    EXPECT_DOUBLE_EQ(camera->getDesiredZoom(), 0.8);
    EXPECT_FALSE(game->getHasTimeLimit()) << "a level the catalogue lacks has no limit";
    EXPECT_FALSE(game->getTimerDisplay()->isVisible());
    EXPECT_FALSE(game->getEatenDisplay()->isVisible());
    EXPECT_TRUE(game->getLevelStatus()->getVictoryBySize());
    // The panel already holds the goo's area although the test has made no step: the start fills
    // it in.
    EXPECT_DOUBLE_EQ(game->getLevelStatus()->getGooActualArea(), 400.0);
    EXPECT_EQ(game->getLevelStatus()->getMultiLevel(), game->getMultiLevel());
}

TEST_F(GameTest, TwoPlayersOnOneStartTakeTheOptionsDevices) {
    // Two different devices, so that swapped goos or one device used for both would show.
    Options::instance()->setTwoPlayerGoo1Control(1);
    Options::instance()->setTwoPlayerGoo2Control(3);
    ASSERT_TRUE(play("fixtureside", 1, 2));
    ASSERT_EQ(game->getNumGreyGoos(), 2);
    const auto first = game->getGreyGoo(0), second = game->getGreyGoo(1);
    ASSERT_NE(first, second);
    EXPECT_DOUBLE_EQ(first->getPos().y, 200.0);
    EXPECT_DOUBLE_EQ(second->getPos().y, 200.0) << "both on the level's one start";
    EXPECT_FALSE(first->getVisualRepGoo()->getOneEye());
    EXPECT_TRUE(second->getVisualRepGoo()->getOneEye());
    EXPECT_EQ(inputDevice(first), 1);
    EXPECT_EQ(inputDevice(second), 3);
    // The lower limit of the two-goo zoom, fitting for goos that begin on the same spot.
    EXPECT_DOUBLE_EQ(game->getSpriteCamera()->getDesiredZoom(), 1.2);
    EXPECT_EQ(game->getGreyGoo(2), nullptr);
    // The session's raw pointer must agree with the shared one also just outside the range, at -1
    // and 2.
    for (int i : {-1, 0, 1, 2})
        EXPECT_EQ(game->getSession()->peekGreyGoo(i), game->getGreyGoo(i).get()) << "index " << i;
}

TEST_F(GameTest, TwoPlayersTakeTheStartsInFileOrder) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    // The starts are taken as the file lists them, 0 and then -100. The multiplayer pair is a
    // different choice: its second start is at 100 and its average 0, so its first is at -100.
    EXPECT_DOUBLE_EQ(game->getGreyGoo(0)->getPos().x, 0.0);
    EXPECT_DOUBLE_EQ(game->getGreyGoo(1)->getPos().x, -100.0);
    EXPECT_DOUBLE_EQ(game->getAverageGooStart(game->getLevel()).x, 0.0) << "the two multiplayer starts";
    EXPECT_DOUBLE_EQ(game->getMultiPlayer2Start(game->getLevel())->getPos().x, 100.0);
}

TEST_F(GameTest, TimedCataloguedLevelsTakeTheirLimitUntimedNone) {
    ASSERT_TRUE(play("fixturetimed", 1, 1));
    EXPECT_TRUE(game->getHasTimeLimit());
    // The limit depends on the number of players as well as the level: 80 s for one, 60 s for two.
    // Time mode 1 asks for a timed game, 0 for an untimed one.
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 80.0);
    EXPECT_TRUE(game->getTimerDisplay()->isVisible());
    EXPECT_DOUBLE_EQ(game->getTimerDisplay()->getTimeLeft(), 80.0);
    EXPECT_EQ(game->getLevel()->getFilename(), "testopen");

    ASSERT_TRUE(play("fixturetimed", 1, 2));
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 60.0) << "the two-player row";

    ASSERT_TRUE(play("fixturetimed", 0, 1));
    EXPECT_FALSE(game->getHasTimeLimit());
    EXPECT_FALSE(game->getTimerDisplay()->isVisible());
    EXPECT_EQ(game->getLevel()->getFilename(), "testopen") << "a level without an untimed variant reads its own file";
    EXPECT_EQ(game->getMultiLevelFilename(), "fixturetimed");

    // A timed start directly before, so that a limit of 80 carried over into the next level would
    // show.
    ASSERT_TRUE(play("fixturetimed", 1, 1));
    ASSERT_TRUE(play("fixtureone", 1, 1));
    EXPECT_FALSE(game->getHasTimeLimit()) << "not the previous start's limit";
    // Without a limit the field goes back to 10, so it means something only together with the flag
    // above.
    EXPECT_DOUBLE_EQ(game->getTimeLimit(), 10.0);
    EXPECT_FALSE(game->getTimerDisplay()->isVisible());
}

// The names of the levels a shipped multi-level plays, in order; empty when
// the data set does not ship it (the fixture's root links each shipped one).
std::vector<std::string> shippedLevels(const std::string& multiLevel) {
    std::vector<std::string> out;
    // Existence is checked in the data set itself, while the file is then read through the game's
    // own level path. A missing file gives an empty list, which the caller can tell from a level
    // that was read.
    if (!std::filesystem::exists(std::filesystem::path(NOMLIX_DATA_DIR) / "levels" / "multilevels" / (multiLevel + ".xml")))
        return out;
    ZGUI::XmlDocument doc;
    doc.loadFile(ZGUI::Pathnames::instance()->getLevels() + "multilevels/" + multiLevel + ".xml");
    if (!doc.isLoadOkay()) return out;
    ZGUI::XmlElement root = doc.getRoot();
    // The iteration's position is kept by the root element, so the same call both begins the loop
    // and advances it. A second iteration over the root inside the loop would disturb it.
    for (ZGUI::XmlElement e = root.iterateChildren("level"); e.isValid(); e = root.iterateChildren("level")) {
        str name;
        e.queryStringAttribute("name", name);
        out.push_back(name);
    }
    return out;
}

// An untimed game of the five levels with an untimed variant plays the
// variant's shipped file under the level's own name; a timed game plays the
// level's own. Told apart by their first levels.
TEST_F(GameTest, AnUntimedGameOfALevelWithAnUntimedVariantPlaysTheVariant) {
    const struct {
        const char* asked;
        const char* variant;
    } pairs[] = {{"romelionfish1", "romelionfishcas1"},
                 {"romerat1", "romeratcas1"},
                 {"romeglad1", "romegladcas1"},
                 {"japanmouse1", "japanmousecas1"},
                 {"egyptcow1", "egyptcowcas1"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.asked);
        // The expected names come from the files, so the test keeps to whatever levels the data
        // set holds.
        const std::vector<std::string> own = shippedLevels(p.asked), variant = shippedLevels(p.variant);
        ASSERT_FALSE(own.empty()) << "the data set ships the level";
        ASSERT_FALSE(variant.empty()) << "and its untimed variant";
        // Were the first levels the same, the file name read back could not show which of the two
        // files was played.
        ASSERT_NE(own.front(), variant.front()) << "the two open on different levels";
        ASSERT_TRUE(play(p.asked, 1, 1));
        EXPECT_EQ(game->getLevel()->getFilename(), own.front()) << "a timed game reads the level's own file";
        EXPECT_TRUE(game->getHasTimeLimit());
        ASSERT_TRUE(play(p.asked, 0, 1));
        EXPECT_EQ(game->getLevel()->getFilename(), variant.front()) << "an untimed game reads the variant's";
        EXPECT_EQ(game->getMultiLevelFilename(), p.asked) << "under the name asked for";
        EXPECT_FALSE(game->getHasTimeLimit());
    }
}

TEST_F(GameTest, ARestartResetsEveryPerLevelValue) {
    ASSERT_TRUE(play("fixturespecial"));
    step(20);
    // A meal that counts as special, as the assertion below confirms, so the special counters have
    // something to lose.
    game->gooAteEntity(0, meal(0, 100, 1));
    game->setCheated(true);
    game->getTipWindow()->setTipText("eat");
    // A zoom the level start never sets: a camera carried over would keep it.
    game->getSpriteCamera()->setDesiredZoom(3.0);
    // These two make sure that the state is really used up before the restart; otherwise the zeros
    // below would prove nothing.
    ASSERT_GT(game->getLevelTime(), 0.0);
    ASSERT_EQ(game->getNumSpecialEaten(), 1);

    // The same level, time mode, players and deadliness as before, so what differs afterwards is
    // due to the reset.
    ASSERT_TRUE(game->loadLevel(game->getMultiLevelFilename(), game->getTimeMode(), game->getNumPlayers(),
                                game->getDeadly()));
    EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 0);
    EXPECT_DOUBLE_EQ(game->getSpriteCamera()->getDesiredZoom(), 0.8);
    EXPECT_EQ(game->getNumSpecialEaten(), 0);
    EXPECT_EQ(game->getNumSpecialEatenInLevel(), 0);
    EXPECT_DOUBLE_EQ(game->getLevelTime(), 0.0);
    EXPECT_DOUBLE_EQ(game->getGameTime(), 0.0);
    EXPECT_DOUBLE_EQ(game->getTimeLeft(), 0.0);
    EXPECT_DOUBLE_EQ(game->getGooDeadTime(), 0.0);
    EXPECT_DOUBLE_EQ(game->getTimeSinceSmallerCheck(), 0.0);
    EXPECT_FALSE(game->getVictoryAchieved());
    EXPECT_FALSE(game->getLevelFailed());
    EXPECT_FALSE(game->getCheated());
    EXPECT_TRUE(game->getEatenEntities()->entityNums.empty());
    EXPECT_TRUE(game->getTipWindow()->getTipText().empty());
    EXPECT_EQ(game->getParticleEngine()->getNumActive(), 0);
    EXPECT_EQ(game->getNumGreyGoos(), 1);
    EXPECT_TRUE(game->getLevelStatus()->getVictoryBySpecial());
    // The panel is not just emptied but set up again for this level's goal, which needs three
    // special entities.
    EXPECT_EQ(game->getLevelStatus()->getNumSpecialNeeded(), 3);
}

TEST_F(GameTest, TheLevelsPicturesAreLoadedAndOthersUnloaded) {
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    ZGUI::ImageMapCellPair* levelCell = maps->getPair("goohead");
    ASSERT_NE(levelCell, nullptr);
    // A map the level does not show, loaded beforehand.
    ZGUI::ImageMap* other = nullptr;
    for (const auto& [name, pair] : maps->getCellPairs()) {
        ZGUI::ImageMap* map = pair->getImageMap();
        // A map shared with the level's picture would be loaded by the start, and one that is
        // always needed would not be unloaded, so neither can serve as the other map.
        if (map == levelCell->getImageMap() || map->getAlwaysNeeded()) continue;
        map->setNeeded(true);
        maps->loadUnloadNeeded();
        // A map that did not load is passed over, since only a loaded one can be seen to be
        // unloaded.
        if (map->getLoaded()) {
            other = map;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    // The level's own picture has to be absent beforehand, or finding it loaded later would say
    // nothing about the start.
    ASSERT_FALSE(levelCell->getImageMap()->getLoaded());

    ASSERT_TRUE(play("fixtureone"));
    EXPECT_TRUE(levelCell->getImageMap()->getLoaded());
    EXPECT_FALSE(other->getLoaded());
}

// A start that cannot be played leaves the screen without a level; its
// update and draw then do nothing.
TEST_F(GameTest, StartsThatCannotBePlayedLeaveNoLevel) {
    const std::string refused[] = {
        "",                // no name
        "../strings",      // outside the level folder
        "fixture/one",     // a sub-folder
        "FixtureOne",      // not the game's lower case
        "fixture one",     // a blank
        "nosuchlevel",     // no file
        "fixtureempty",        // a multi-level without a level
        "fixturenostart",      // a first level without a goo start
        "fixturezero",         // a target area of 0: won at once
        "fixturetriggerzero",  // a target of no special entities: won at once
        "fixturenonext",       // a next level whose files are missing
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // A good start before each refused one, so that the empty state below comes from the
        // refusal and the earlier level is seen to be gone.
        ASSERT_TRUE(play("fixtureone"));
        EXPECT_FALSE(play(name));
        EXPECT_EQ(game->getMultiLevel(), nullptr);
        EXPECT_EQ(game->getLevel(), nullptr);
        EXPECT_EQ(game->getNumGreyGoos(), 0);
        EXPECT_EQ(game->getMultiLevelFilename(), "");
        EXPECT_FALSE(game->getTimerDisplay()->isVisible());
        // Three updates without a level must pass quietly and leave the game clock at 0.
        step(3);
        EXPECT_DOUBLE_EQ(game->getGameTime(), 0.0);
        // Recording collects what draw sends to the renderer, and an empty recording shows that
        // nothing was drawn.
        TRenderer::GetInstance()->StartRecording();
        game->draw();
        EXPECT_TRUE(TRenderer::GetInstance()->StopRecording().empty()) << "the screen draws nothing";
    }

    NoPrototypes none;
    // The current source is held by pointer and the replacement is a local object, so the old one
    // is kept here and put back before the test ends.
    PrototypeSource* before = PrototypeSource::current();
    PrototypeSource::setCurrent(&none);
    // These checks do not end the test when they fail, so the line that restores the source is
    // still reached.
    EXPECT_FALSE(play("fixtureone")) << "without a goo prototype";
    EXPECT_EQ(game->getMultiLevel(), nullptr);
    PrototypeSource::setCurrent(before);
}

}  // namespace
