/*
 * Shows one sheet in a window of the platform kit: run() stores the factory and starts the kit
 * with sheetMain, which sets up the framework, builds the sheet and handles events until the kit
 * quits. SheetTick updates the sheet and asks for a redraw, and SheetWindow draws it, both through
 * gSheet. The sheet is made after the framework's manager and random generator, and its block ends
 * before the singletons are deleted.
 */
#include "SheetProgram.h"

#include "platform/TAnimTask.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindow.h"
#include "platform/TWindowManager.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"

namespace sheetprogram {

namespace {

std::function<std::unique_ptr<Sheet>()> gMake;
// Borrowed from the unique_ptr in sheetMain; null while no sheet is shown, which the window and
// the task check for.
Sheet* gSheet = nullptr;

class SheetWindow : public TModalWindow {
public:
    void Draw() override {
        TRenderer* r = TRenderer::GetInstance();
        r->Begin2d();
        if (gSheet) gSheet->draw();
        r->End2d();
    }
    bool OnMessage(TMessage*) override { return true; }
};

class SheetTick : public TAnimTask {
public:
    bool Animate() override {
        if (gSheet) gSheet->update();
        TWindowManager::GetInstance()->InvalidateScreen();
        return true;
    }
};

void sheetMain(TPlatform* platform, const char*) {
    // The framework's manager first: it sets up the game's display and
    // window, over which the sheet then takes its own size and window.
    ZGUI::Manager::instance();
    // The same random draws on every run.
    ZGUI::Random::deleteInstance();
    ZGUI::Random::instance();
    {
        std::unique_ptr<Sheet> sheet = gMake();
        // The display takes its size from the sheet, so the sheet has to exist first.
        platform->SetDisplay(sheet->width(), sheet->height(), false);
        gSheet = sheet.get();
        TWindowManager* windows = TWindowManager::GetInstance();
        windows->PushModal(new SheetWindow);
        auto* tick = new SheetTick;
        tick->SetDelay(16, true, false, true);
        windows->GetTopModalWindow()->AdoptTask(tick);
        TEvent event;
        while (platform->GetEvent(&event) && event.mType != TEvent::kQuit) {
            if (event.mType == TEvent::kCloseRequest) platform->Exit(0);
            windows->HandleEvent(event);
        }
        windows->PopModal();
        // Cleared while the sheet still lives, as the unique_ptr destroys it at the end of this
        // block.
        gSheet = nullptr;
    }
    ZGUI::AnimationDefs::deleteInstance();
    ZGUI::Manager::deleteInstance();
    ZGUI::ImageMaps::deleteInstance();
    ZGUI::Timer::deleteInstance();
    ZGUI::Random::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
}

}  // namespace

int run(int argc, char** argv, std::function<std::unique_ptr<Sheet>()> make) {
    gMake = std::move(make);
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig(TPlatform::kGameName, "zarvonomlix2");
    platform->SetConfig(TPlatform::kPublisherName, "zarvogames");
    return PlatformExec(argc, argv, sheetMain, false);
}

}  // namespace sheetprogram
