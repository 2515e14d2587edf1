// The entity gallery of the started game over the built catalogue, every
// kind eaten: one page turn (the old page out, the new page's pictures
// unloaded and loaded, the new page in), and one manager update and frame of
// a page of 18 drawn kinds, one of them under the pointer.
#include "app/Startup.h"
#include "front/EntityGallery.h"
#include "front/GalleryItem.h"
#include "front/MainMenu.h"
#include "front/SubWindow.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "screenbase/Screens.h"
#include "state/EntityNum.h"
#include "state/TotalEntitiesEaten.h"
#include "state/TotalEntitiesEatenProfile.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Manager.h"

#include "GameBenchPlatform.h"
#include "GameStart.h"

#include <benchmark/benchmark.h>

namespace {

using Platform = GameBenchPlatform;


// The started game past its logo pages, the gallery shown in place of the
// menu with every kind counted as eaten. ZGUIfini ends it.
EntityGallery* showGallery() {
    ZGUI::Manager* manager = startToMainMenu();
    MainMenu* menu = Screens::instance()->mainMenu;
    menu->ensureGameWindowInitialized();
    for (auto& entry : TotalEntitiesEaten::instance()->getGalleryEatenNumProfile()->entityNums) entry.second->num = 3;
    menu->setAlwaysActive(false);
    menu->setVisible(false);
    EntityGallery* gallery = Screens::instance()->entityGallery;
    gallery->setAlwaysActive(true);
    gallery->setVisible(true);
    for (int i = 0; i < 5; ++i) tickGame(manager);
    return gallery;
}

void BM_GalleryPageTurn(benchmark::State& state) {
    Platform platform;
    EntityGallery* gallery = showGallery();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    int ticks = 0;
    for (auto _ : state) {
        gallery->buttonReleased(gallery->getRightButton());
        for (int i = 0; i < 100 && gallery->subWindowTransitioning(); ++i, ++ticks) tickGame(manager);
        tickGame(manager);
        ++ticks;
    }
    state.counters["ticks_per_turn"] = double(ticks) / double(std::max<int64_t>(state.iterations(), 1));
    ZGUIfini();
}
BENCHMARK(BM_GalleryPageTurn)->Unit(benchmark::kMillisecond);

// Only the picture loading of a turn: the first page's pictures loaded
// again after every picture but the always-needed ones was unloaded.
void BM_GalleryPageLoad(benchmark::State& state) {
    Platform platform;
    EntityGallery* gallery = showGallery();
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    for (auto _ : state) {
        state.PauseTiming();
        maps->setAllNeeded(false);
        maps->loadUnloadNeeded();
        state.ResumeTiming();
        gallery->loadCurrentSubWindowImages();
    }
    ZGUIfini();
}
BENCHMARK(BM_GalleryPageLoad)->Unit(benchmark::kMillisecond);

void BM_GalleryFrame(benchmark::State& state) {
    Platform platform;
    EntityGallery* gallery = showGallery();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    GalleryItem* tile = gallery->getTiles().front();
    TEvent move{TEvent::kMouseMove, 0, (tile->getLeft() + tile->getRight()) / 2,
                (tile->getTop() + tile->getBottom()) / 2, 0};
    manager->handleEvent(move);
    for (int i = 0; i < 20; ++i) tickGame(manager);
    if (gallery->getPage(0)->getChildren().size() != 18 || tile->getHoverAmount() != 1.0)
        state.SkipWithError("not a full page with a hovered tile");
    for (auto _ : state) tickGame(manager);
    ZGUIfini();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
