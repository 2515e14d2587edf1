// fuzz_level_play: a level's ".xml" and ".bin" played as a level start plays them (the input
// is a 4-byte little-endian length of the XML part, the XML, then the
// binary file). The whole game is started once, over the data set the
// runner names (its pictures left out: none is decoded, every frame is
// still drawn); each input is the one level of a sequence won by size at a
// fixed target, started through the gameplay screen and updated, each
// update followed by its frame, until it is won or lost or for
// kPlayedUpdates. Besides the sanitizers, a win with nothing eaten and an
// entity whose place or velocity is no number stop the run.
#include "FuzzPlatform.h"

#include "app/Startup.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "play/EatenEntities.h"
#include "play/GameWindow.h"
#include "screenbase/Screens.h"
#include "text/TextEngine.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Four seconds of play: past the two seconds a victory by special entities
// waits for, and long enough for a flung entity to leave the numbers.
constexpr int kPlayedUpdates = 250;

ZGUI::Manager* gManager = nullptr;
GameWindow* gGame = nullptr;

// The data set's files the game starts from, linked; of the pictures only
// their registry (copied), and a level folder of the target's own.
void linkDataSet(const std::string& dataDir) {
    const char* root = std::getenv("NOMLIX_FUZZ_DATA");
    if (!root || !*root) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "levels" || name == "graphics") continue;
        fs::create_symlink(entry.path(), fs::path(dataDir) / name, ec);
    }
    fs::create_directories(fs::path(dataDir) / "graphics", ec);
    fs::copy_file(fs::path(root) / "graphics" / "imagemaps.xml", fs::path(dataDir) / "graphics" / "imagemaps.xml", ec);
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_level: %s\n", what);
    __builtin_trap();
}

// Every entity of the level has a place and a velocity that are numbers.
void checkNumbers(Level& level) {
    std::vector<std::shared_ptr<Element>> entities;
    ElementEngine* engine = level.getElementEngine();
    for (int i = 0; i < engine->getNumLayers(); ++i) engine->getLayer(i)->getAllEntities(entities);
    for (const auto& element : entities) {
        const ZGUI::Vector2d p = element->getPos();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) fail("an entity's place is no number");
        if (b2Body* body = static_cast<ElementEntity&>(*element).getB2Body()) {
            const b2Vec2 v = body->GetLinearVelocity();
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) fail("an entity's velocity is no number");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::setBeforeStart([](const std::string& dataDir) {
        linkDataSet(dataDir);
        PlatformInit();
        TextEngine::installPlatformHooks();
    });
    FuzzPlatform& platform = FuzzPlatform::get();
    TPlatform::GetInstance()->SetDisplay(800, 600, false);
    // The level's files exist from the start, so that writing them is all an
    // input takes.
    platform.writeData("levels/fuzz.xml", "");
    platform.writeData("levels/fuzz.bin", "");
    platform.writeData("levels/multilevels/fuzz.xml",
                       "<multilevel victorytype=\"0\"><level name=\"fuzz\" meterperpix=\"1\" triggerarea=\"8000\"/>"
                       "</multilevel>");
    ZGUIinit();
    gManager = ZGUI::Manager::instance();
    gGame = Screens::instance()->gameWindow;
    for (ZGUI::Window* screen : gManager->getRoot()->getChildren()) {
        screen->setVisible(false);
        screen->setAlwaysActive(false);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform::get().writeLevel("fuzz", data, size);
    if (!gGame || !gGame->loadLevel("fuzz", 0, 1, false)) return 0;
    gGame->setTransition(nullptr);
    gGame->setVisible(true);
    gGame->setAlwaysActive(true);
    gGame->setPaused(false);
    for (int i = 0; i < kPlayedUpdates; ++i) {
        TPlatform::GetInstance()->AdvanceVirtualClock(16);
        gManager->update();
        Level* level = gGame->getLevel();
        if (!level) break;
        checkNumbers(*level);
        if (gGame->getVictoryAchieved()) {
            if (gGame->getEatenEntities()->entityNums.empty() && gGame->getNumSpecialEaten() == 0)
                fail("the level was won with nothing eaten");
            break;
        }
        if (gGame->getLevelFailed()) break;
        // Each frame starts cleared, as the event loop starts it.
        TRenderer::GetInstance()->BeginFrame();
        gManager->draw();
    }
    gGame->setVisible(false);
    gGame->setAlwaysActive(false);
    return 0;
}
