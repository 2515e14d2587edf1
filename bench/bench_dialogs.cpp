// The level-won dialog counting: one manager update and frame of the started
// game with only the victory window shown, its grid holding 100 kinds, 99
// counted and the last one climbing (160 entities an update, a click, three
// particles a frame); against the same dialog with nothing eaten. And one
// comic page drawn: its 800 x 600 picture, ten captions and a hover tag.
#include "app/Startup.h"
#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "front/MainMenu.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TScript.h"
#include "play/Comic.h"
#include "play/ComicManager.h"
#include "play/EatenEntities.h"
#include "play/GameWindow.h"
#include "play/ScriptManager.h"
#include "play/VictoryWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "world/ElementEntity.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include "GameBenchPlatform.h"
#include "GameStart.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The game's own configuration and text hooks, as main installs them, on a
// fresh platform with empty saved-file folders.
using Platform = GameBenchPlatform;


// kinds eatable kinds with plain prototypes added to the game's catalogue,
// and the eaten list: each kind once but the last, lastCount times.
void fill(EatenEntities& eaten, int kinds, int lastCount) {
    auto& defs = EatenEntityDefs::instance()->eatenEntityDefs;
    for (int i = 0; i < kinds; ++i) {
        auto prototype = std::make_shared<ElementEntity>();
        prototype->setColour(ZGUI::Colour(float(i % 10) / 10.0f, 0.5f, 1.0f - float(i % 7) / 7.0f, 1.0f));
        defs.push_back(std::make_shared<EatenEntityDef>(prototype, "benchkind" + std::to_string(i)));
        auto record = std::make_unique<EntityNum>();
        record->eatenIndex = int(defs.size()) - 1;
        record->num = i + 1 == kinds ? lastCount : 1;
        eaten.entityNums.push_back(std::move(record));
    }
}

// The started game past its logo pages with every screen hidden; the
// victory window brought in over the eaten list and counted up to its last
// kind. ZGUIfini ends it.
VictoryWindow* showVictory(EatenEntities& eaten, int kinds) {
    ZGUI::Manager* manager = startToMainMenu();
    hideEveryScreen(manager);

    fill(eaten, kinds, 100000000);
    VictoryWindow* victory = Screens::instance()->victoryWindow;
    victory->setEatenEntities(&eaten);
    victory->setLevelTime(65340, "benchlevel", 1, false, 0);
    victory->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, 0.5));
    victory->setAlwaysActive(true);
    manager->moveChildToTopMes(victory);
    for (int i = 0; i < 20 * kinds + 100 && (victory->getTransition() || victory->getCurrentKind() < kinds - 1);
         ++i)
        tickGame(manager);
    // Past the last kind's pause: it climbs.
    for (int i = 0; kinds > 0 && i < 15; ++i) tickGame(manager);
    return victory;
}

// Argument: the kinds eaten (0: nothing eaten, the dialog and the back fill alone).
void BM_VictoryUpdateAndDraw(benchmark::State& state) {
    Platform platform;
    EatenEntities eaten;
    const int kinds = int(state.range(0));
    VictoryWindow* victory = showVictory(eaten, kinds);
    if (kinds > 0 && (victory->getCurrentKind() != kinds - 1 || victory->isCountDone()))
        state.SkipWithError("the count did not reach the last kind");
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    const int countedBefore = victory->getTotalCount();
    for (auto _ : state) tickGame(manager);
    state.counters["counted_per_update"] =
        double(victory->getTotalCount() - countedBefore) / double(std::max<int64_t>(state.iterations(), 1));
    ZGUIfini();
}
BENCHMARK(BM_VictoryUpdateAndDraw)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// One comic page drawn on the software renderer: the shipped first page of
// the laboratory's comic with ten captions of two lines each in the band
// and over the picture, the pointer on a hover area so that its tag shows.
// Argument: the captions (0: the picture and the tag alone).
void BM_ComicPageDraw(benchmark::State& state) {
    Platform platform;
    ZGUIinit();
    ComicManager* comics = Screens::instance()->gameWindow->getComicManager();
    const int captions = int(state.range(0));
    std::string script = "local p = createComic('comic_lab_1')\n";
    for (int i = 0; i < captions; ++i) {
        const std::string y = std::to_string(20 + 56 * i);
        script += "addText(p, 'Caption number " + std::to_string(i) + "<br>and its second line', 40, " + y +
                  ", 760, " + y + " + 50)\n";
    }
    script += "addMouseOver(p, 'The goo, our hero', 290, 260, 370, 420, 330, 260)\n";
    if (!ScriptManager::instance()->getScript()->DoLuaString(script.c_str()) || comics->getNumComics() != 1)
        state.SkipWithError("the page was not built");
    comics->messageMousePos(330, 330, false);
    if (comics->getActiveComic()->getHoveredMouseOver() != 0) state.SkipWithError("no area hovered");
    // Every draw filled at once, so that the frame's pixels are timed.
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetFillEveryFrame(true);
    for (auto _ : state) {
        renderer->BeginFrame();
        renderer->Begin2d();
        comics->draw(0, 0, 1.0);
        renderer->End2d();
    }
    renderer->SetFillEveryFrame(false);
    comics->clearComics();
    ZGUIfini();
}
BENCHMARK(BM_ComicPageDraw)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
