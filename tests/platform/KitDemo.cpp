// A small program over the kit for runs of a real program: it draws a square
// where the pointer was last pressed and a row of squares in random colours
// seeded from the kit's calendar clock, one more per tick. A press on the
// bottom right pixel (799, 599) freezes it for good, after it has written
// "frozen" on its standard output: a program that no longer reads its
// events.
#include "platform/TAnimTask.h"
#include "platform/TPlatform.h"
#include "platform/TRandom.h"
#include "platform/TRenderer.h"
#include "platform/TWindow.h"
#include "platform/TWindowManager.h"

#include <cstdio>
#include <vector>

namespace {

int gPressX = -100, gPressY = -100;
TRandom gRandom;
std::vector<TColor32> gColours;

void fill(float x0, float y0, float x1, float y1, TColor32 c) {
    TTransformedLitVert v[6];
    const TVec2 p[6] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 6; ++i) {
        v[i].pos = p[i];
        v[i].color = c;
    }
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawTriangleList, TVertexSet(v, 6));
}

class DemoWindow : public TModalWindow {
public:
    void Draw() override {
        TRenderer* r = TRenderer::GetInstance();
        r->Begin2d();
        for (size_t i = 0; i < gColours.size(); ++i) fill(float(i % 40) * 20, float(i / 40) * 20, float(i % 40) * 20 + 18, float(i / 40) * 20 + 18, gColours[i]);
        fill(float(gPressX) - 10, float(gPressY) - 10, float(gPressX) + 10, float(gPressY) + 10, TColor32(255, 255, 255, 255));
        r->End2d();
    }
    bool OnMessage(TMessage*) override { return true; }
};

class DemoTask : public TAnimTask {
public:
    bool Animate() override {
        gColours.emplace_back(uint8_t(gRandom.Rand32()), uint8_t(gRandom.Rand32()), uint8_t(gRandom.Rand32()), 255);
        TWindowManager::GetInstance()->InvalidateScreen();
        return true;
    }
};

void demoMain(TPlatform* platform, const char*) {
    gRandom.Seed(uint32_t(platform->CalendarTime()));
    TWindowManager* wm = TWindowManager::GetInstance();
    wm->PushModal(new DemoWindow);
    auto* task = new DemoTask;
    task->SetDelay(16, true, false, true);
    wm->GetTopModalWindow()->AdoptTask(task);
    TEvent e;
    while (platform->GetEvent(&e) && e.mType != TEvent::kQuit) {
        if (e.mType == TEvent::kMouseDown && e.mX == 799 && e.mY == 599) {
            std::fputs("frozen\n", stdout);
            std::fflush(stdout);
            for (volatile bool frozen = true; frozen;) {
            }
        }
        if (e.mType == TEvent::kMouseDown) {
            gPressX = e.mX;
            gPressY = e.mY;
        }
        if (e.mType == TEvent::kCloseRequest) platform->Exit(0);
        wm->HandleEvent(e);
    }
}

}  // namespace

int main(int argc, char** argv) { return PlatformExec(argc, argv, demoMain, false); }
