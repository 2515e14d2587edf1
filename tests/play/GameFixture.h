#pragma once
// The whole game started in process over the built data set, with fixture
// multi-levels beside the shipped ones: the data root is the built one
// linked entry by entry, except that its level folder also holds the
// multi-levels a test names (written by hand, as the shipped ones are), over
// the test levels and the shipped levels the level tool built. The fixture's
// files take names the data set does not ship, so they never stand in for a
// shipped file, and never write through the links to the built one
// (TempDir::write refuses). Its timed level, "fixturetimed",
// is catalogued by the test that plays it. A level is played as the level select
// starts one; the game steps tick by tick.
#include "../front/FrontFixture.h"
#include "support/BuildPaths.h"

#include "play/EatenDisplay.h"
#include "play/GameWindow.h"
#include "platform/TRenderer.h"
#include "platform/TScript.h"
#include "play/LevelStatus.h"
#include "play/ScriptManager.h"
#include "play/TimerDisplay.h"
#include "play/TipWindow.h"
#include "state/LevelDefinitions.h"
#include "support/TempDir.h"
#include "world/PrototypeSource.h"
#include "zgui/core/Input.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class ElementEntity;

// The built data set, linked into a folder whose levels also hold the fixture files.
struct FixtureDataRoot {
    FixtureDataRoot();

    // A level's ".bin" up to its first layer's block: version 1 and the
    // skipped int.
    static std::string header() { return std::string("\1\0\0\0\0\0\0\0", 8); }
    // A layer's block of one entity, the first of a built level's ".bin"
    // (whose first layer starts with it), and no decorations.
    static std::string rockBlock(const std::filesystem::path& bin);

    // A multi-level of the fixture's own; a name the data set ships throws
    // (its link is there), so no shipped file is replaced or shadowed.
    void multiLevel(const std::string& name, const std::string& xml) const {
        root.write("levels/multilevels/" + name + ".xml", xml);
    }

    TempDir root;
};

// A goo, when the prototype table has none: a round player entity that
// grows by eating, steered by the goo controller, with a goo look.
class FixtureGooPrototypes : public PrototypeSource {
public:
    explicit FixtureGooPrototypes(PrototypeSource* fallback);
    std::shared_ptr<ElementEntity> getDef(const str& name) const override;
    std::map<str, std::shared_ptr<ElementEntity>> defs;
    PrototypeSource* fallback;
};

class GameTest : protected FixtureDataRoot, public FrontTest {
protected:
    GameTest() : FrontTest(root.str()) {}

    void SetUp() override;
    void TearDown() override;

    // The fixture's timed level in the catalogue for the rest of the test
    // (the level select then shows it too): 80 s alone, 60 s for two.
    static void catalogueTimedLevel() {
        LevelDefinitions* catalogue = LevelDefinitions::instance();
        if (catalogue->getLevelDefinition("fixturetimed", 1, false)) return;
        catalogue->addLevelDefinition(catalogue->mainSingleLevels, "fixturetimed", false, 0, 0, 1)->timeLimitSeconds = 80;
        catalogue->addLevelDefinition(catalogue->mainTwoLevels, "fixturetimed", false, 0, 0, 2)->timeLimitSeconds = 60;
    }

    // The game clock's speed, as the script function sets it: the step is 0.016 s times it.
    static void setSpeed(double speed) {
        if (ScriptManager::exists())
            ScriptManager::instance()->getScript()->DoLuaString(("setSpeed(" + std::to_string(speed) + ")").c_str());
    }

    // As the level select starts a level: the menu gone, the level loaded,
    // the gameplay screen shown, taking the input and not paused.
    bool play(const std::string& name, int timeMode = 1, int numPlayers = 1, bool deadly = false) {
        if (name == "fixturetimed") catalogueTimedLevel();
        screen("mainmenu")->setVisible(false);
        screen("mainmenu")->setAlwaysActive(false);
        const bool loaded = game->loadLevel(name, timeMode, numPlayers, deadly);
        game->setTransition(nullptr);
        game->setVisible(true);
        game->setPaused(false);
        return loaded;
    }
    // The tip a level start shows, closed with its continue button as a
    // player closes it; nothing when the start showed none. A player starts
    // a level from a dialog, with the pointer free; a test that starts one
    // straight after another frees it here, as leaving play would.
    void continuePastTip() {
        TipWindow* tip = game->getTipWindow();
        if (!tip->isVisible() || !game->isTipVisible()) return;
        ZGUI::Input::instance()->setUseRelativeMouse(false);
        tick();  // the dialog placed
        click(tip->getContinueButton());
        EXPECT_FALSE(game->isTipVisible()) << "the tip's continue closed it";
    }
    // n updates of the fixed tick, each followed by its frame (the manager
    // holds its updates back when no frame follows them).
    void step(int n = 1) { tick(n); }
    // Steps until the condition holds, at most the given number of ticks; true when it held.
    template <typename Condition>
    bool stepUntil(Condition condition, int most) {
        for (int i = 0; i < most; ++i) {
            if (condition()) return true;
            step();
        }
        return condition();
    }
    // The next frame, drawn whole on the software renderer, into the file.
    void saveNextFrame(const char* file) {
        tick();
        frame();
        EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot(file));
    }
    // Places a goo, its body with it (the world step reads the body), at rest.
    static void moveGoo(const std::shared_ptr<ElementEntity>& goo, ZGUI::Vector2d p);
    // An entity as a meal: its eatable kind, area and special value.
    static std::shared_ptr<ElementEntity> meal(int eatenIndex, double area = 100.0, int special = 0);

    GameWindow* game = nullptr;
    std::unique_ptr<FixtureGooPrototypes> prototypes;
    PrototypeSource* tableSource = nullptr;
};
