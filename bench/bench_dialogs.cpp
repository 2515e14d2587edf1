// The level-won dialog counting: one manager update and frame of the started
// game with only the victory window shown, its grid holding 100 kinds, 99
// counted and the last one climbing (160 entities an update, a click, three
// particles a frame); against the same dialog with nothing eaten.
#include "app/Startup.h"
#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "front/MainMenu.h"
#include "front/ScreenParts.h"
#include "front/Screens.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "play/EatenEntities.h"
#include "play/VictoryWindow.h"
#include "world/ElementEntity.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include "GameBenchPlatform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The game's own configuration and text hooks, as main installs them, on a
// fresh platform with empty saved-file folders.
using Platform = GameBenchPlatform;

void tick(ZGUI::Manager* manager) {
    TPlatform::GetInstance()->AdvanceVirtualClock(16);
    manager->update();
    manager->draw();
}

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
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ZGUI::Window* menu = Screens::instance()->mainMenu;
    for (int i = 0; i < 400 && !menu->isVisible(); ++i) {
        TEvent release{TEvent::kMouseUp, 0, 400, 300, 0};
        manager->handleEvent(release);
        tick(manager);
    }
    for (int i = 0; i < 60; ++i) tick(manager);
    for (ZGUI::Window* screen : manager->getRoot()->getChildren()) {
        screen->setVisible(false);
        screen->setAlwaysActive(false);
    }

    fill(eaten, kinds, 100000000);
    VictoryWindow* victory = Screens::instance()->victoryWindow;
    victory->setEatenEntities(&eaten);
    victory->setLevelTime(65340, "benchlevel", 1, false, 0);
    victory->setTransition(ScreenParts::make(ZGUI::transitionFadeIn, 0.5));
    victory->setAlwaysActive(true);
    manager->moveChildToTopMes(victory);
    for (int i = 0; i < 20 * kinds + 100 && (victory->getTransition() || victory->getCurrentKind() < kinds - 1);
         ++i)
        tick(manager);
    // Past the last kind's pause: it climbs.
    for (int i = 0; kinds > 0 && i < 15; ++i) tick(manager);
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
    for (auto _ : state) tick(manager);
    state.counters["counted_per_update"] =
        double(victory->getTotalCount() - countedBefore) / double(std::max<int64_t>(state.iterations(), 1));
    ZGUIfini();
}
BENCHMARK(BM_VictoryUpdateAndDraw)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
