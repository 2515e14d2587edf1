// The window tree: one pointer move routed through 500 windows, and one
// manager update and frame over them.
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "zgui/core/Input.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct Kit : BenchPlatform {
    Kit() : BenchPlatform(Data::kEmpty) {}
};

// A widget with a background: fills its rectangle, then draws its children.
class Panel : public ZGUI::Window {
public:
    bool filled = false;
    void draw() override {
        if (filled && isVisible())
            ZGUI::Shapes::instance()->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(), 0.2, 0.3,
                                                   0.4, 0.5);
        Window::draw();
    }
};

// 20 screens side by side in rows of 5, each 160 x 150 pixels with 24
// widgets of 40 x 25 in a 4 x 6 grid: 500 windows under the root.
struct Tree {
    std::vector<std::unique_ptr<Panel>> windows;
    explicit Tree(bool filled) {
        ZGUI::Window* root = ZGUI::Manager::instance()->getRoot();
        for (int s = 0; s < 20; ++s) {
            auto screen = std::make_unique<Panel>();
            screen->setPixAlPos((s % 5) * 160, (s / 5) * 150);
            screen->setPixSize(160, 150);
            screen->filled = filled;
            root->addWindow(screen.get());
            for (int w = 0; w < 24; ++w) {
                auto widget = std::make_unique<Panel>();
                widget->setPixAlPos((w % 4) * 40, (w / 4) * 25);
                widget->setPixSize(40, 25);
                widget->setTooltip(true, "tip");
                widget->filled = filled;
                screen->addWindow(widget.get());
                windows.push_back(std::move(widget));
            }
            windows.push_back(std::move(screen));
        }
        ZGUI::Manager::instance()->update();
        ZGUI::Manager::instance()->draw();
    }
    ~Tree() {
        ZGUI::Window* root = ZGUI::Manager::instance()->getRoot();
        for (auto& w : windows)
            if (w->getParent() == root) root->removeWindow(w.get());
    }
};

// Pointer positions that cross a widget boundary on every step.
int pointerX(int64_t i) { return int((i * 37) % 800); }
int pointerY(int64_t i) { return int((i * 23) % 600); }

void BM_RoutePointerMove(benchmark::State& state) {
    Kit kit;
    Tree tree(false);
    ZGUI::Window* root = ZGUI::Manager::instance()->getRoot();
    int64_t i = 0;
    for (auto _ : state) {
        root->messageMouseMove(pointerX(i), pointerY(i), 0, true);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoutePointerMove);

// One tick and its frame, the pointer moving: input, mouse messages, the
// update of every window and the draw walk. Arg 1: every window fills its
// rectangle on the software renderer.
void BM_UpdateAndDraw(benchmark::State& state) {
    Kit kit;
    Tree tree(state.range(0) != 0);
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    int64_t i = 0;
    for (auto _ : state) {
        ZGUI::Input::instance()->messageMouseMove(pointerX(i), pointerY(i));
        TPlatform::GetInstance()->AdvanceVirtualClock(16);
        manager->update();
        manager->draw();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
