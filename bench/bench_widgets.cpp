// Widgets: a framed dialog holding a list box of many rows, its manager
// update and frame with the data set's pictures and fonts.
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "zgui/core/Input.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/ListBoxItem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Kit = BenchPlatform;

// A titled dialog of 500 x 400 with goo, a list box of `rows` rows in two
// columns (scrolled to the middle, one row selected) and a button.
struct Dialog {
    ZGUI::FancyWindow window{true, "High scores"};
    ZGUI::ListBox list;
    ZGUI::TextButton ok;
    explicit Dialog(int rows) {
        window.setPixAlPos(150, 100);
        window.setPixSize(500, 400);
        window.randomizeGooGraphics(3);
        list.setPixAlPos(30, 70);
        list.setPixSize(440, 250);
        list.addColumn(8, 300, ZGUI::alignLeft);
        list.addColumn(300, 420, ZGUI::alignRight);
        for (int i = 0; i < rows; ++i)
            list.addItem("Player " + std::to_string(i + 1))->addText("1:" + std::to_string(10 + i % 50) + ".25");
        ok.setPixAlPos(200, 340);
        ok.setPixSize(100, 36);
        ok.setText("OK");
        window.addWindow(&list);
        window.addWindow(&ok);
        ZGUI::Manager::instance()->addWindow(&window);
        ZGUI::Manager::instance()->update();
        list.setSelected(rows / 2);
        ZGUI::Manager::instance()->update();
        ZGUI::Manager::instance()->draw();
    }
    ~Dialog() { ZGUI::Manager::instance()->getRoot()->removeWindow(&window); }
};

// One tick and its frame with the pointer moving over the list.
void BM_DialogUpdateAndDraw(benchmark::State& state) {
    Kit kit;
    Dialog dialog(int(state.range(0)));
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    int64_t i = 0;
    for (auto _ : state) {
        ZGUI::Input::instance()->messageMouseMove(200 + int(i % 300), 200 + int(i % 150));
        TPlatform::GetInstance()->AdvanceVirtualClock(16);
        manager->update();
        manager->draw();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogUpdateAndDraw)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tick alone: the list's update does not walk its rows.
void BM_DialogUpdate(benchmark::State& state) {
    Kit kit;
    Dialog dialog(int(state.range(0)));
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    int64_t i = 0;
    for (auto _ : state) {
        ZGUI::Input::instance()->messageMouseMove(200 + int(i % 300), 200 + int(i % 150));
        TPlatform::GetInstance()->AdvanceVirtualClock(16);
        manager->update();
        // Without a frame the manager stops after four updates.
        state.PauseTiming();
        manager->draw();
        state.ResumeTiming();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
