// The game never depends on whether its frames were filled: a headless run
// filling every frame and one filling only the frame it reads end on the same
// picture, byte for byte.
#include "app/Startup.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindowManager.h"
#include "support/TestPlatform.h"
#include "text/TextEngine.h"
#include "zgui/ui/Manager.h"

#include <utility>
#include <vector>

namespace {

constexpr int kTicks = 200;

// As TICK and event: two clicks move past the logo pages, the pointer moves
// over the main menu, and a click on its "Options" button opens the dialog.
const std::vector<std::pair<int, TEvent>> kEvents = {
    {122, {TEvent::kMouseMove, 0, 400, 300, 0}}, {125, {TEvent::kMouseDown, 0, 400, 300, 0}},
    {126, {TEvent::kMouseUp, 0, 400, 300, 0}},   {130, {TEvent::kMouseDown, 0, 400, 300, 0}},
    {131, {TEvent::kMouseUp, 0, 400, 300, 0}},   {150, {TEvent::kMouseMove, 0, 300, 350, 0}},
    {170, {TEvent::kMouseMove, 0, 400, 347, 0}}, {171, {TEvent::kMouseDown, 0, 400, 347, 0}},
    {172, {TEvent::kMouseUp, 0, 400, 347, 0}},
};

// The text engine's hooks go in before the platform starts, as in main.
struct FillHooks {
    FillHooks() {
        PlatformInit();
        TextEngine::installPlatformHooks();
    }
};

// The game's own loop on the virtual clock, one idle event a tick; the frame
// drawn after the last tick.
std::vector<uint32_t> lastFrameOfARun(bool fillEveryFrame) {
    FillHooks hooks;
    TestPlatform platform;
    TRenderer::GetInstance()->SetFillEveryFrame(fillEveryFrame);
    ZGUI::Manager::setApplicationCallback(&ZGUICallback);
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int tick = 1; tick <= kTicks; ++tick) {
        for (const auto& [at, event] : kEvents)
            if (at == tick) platform.platform()->PostEvent(event);
        TEvent e;
        do {
            platform.platform()->GetEvent(&e);
            manager->handleEvent(e);
            windows->HandleEvent(e);
        } while (e.mType != TEvent::kIdle);
    }
    std::vector<uint32_t> frame = platform.pixels();
    ZGUIfini();
    ZGUI::Manager::setApplicationCallback(nullptr);
    return frame;
}

TEST(FrameFill, FillingOnlyTheLastFrameGivesTheSameLastFrameAsFillingEveryOne) {
    const std::vector<uint32_t> every = lastFrameOfARun(true);
    const std::vector<uint32_t> last = lastFrameOfARun(false);
    ASSERT_EQ(every.size(), size_t(800 * 600));
    EXPECT_TRUE(every == last);
    size_t lit = 0;
    for (uint32_t p : last) lit += (p & 0xffffffu) != 0;
    EXPECT_GT(lit, every.size() / 4) << "the options dialog on black, not an empty frame";
}

}  // namespace
