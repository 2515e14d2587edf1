#include "app/Startup.h"

#include "platform/TAnimTask.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindow.h"
#include "platform/TWindowManager.h"

namespace {

// Until the manager takes over, an empty window with a 16 ms tick keeps the
// platform alive.
class BlankWindow : public TModalWindow {
public:
    bool OnMessage(TMessage*) override { return true; }
};

class BlankTick : public TAnimTask {
public:
    bool Animate() override {
        TWindowManager::GetInstance()->InvalidateScreen();
        return true;
    }
};

}  // namespace

void PlatformInit() {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig("mac_fix_common_and_user_dirs", "1");
    platform->SetConfig(TPlatform::kGameName, "zarvonomlix2");
    platform->SetConfig(TPlatform::kPublisherName, "zarvogames");
}

void Main(TPlatform*, const char*) {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig(TPlatform::kVerboseDebug, "1");
    // The key of the kit's own enciphered files (nothing the game stores or
    // sends is enciphered) is a setting of the data, not a literal here.
    platform->SetConfig(TPlatform::kEncryptionKey, platform->GetSetting(TPlatform::kEncryptionKey));
    platform->SetConfig(TPlatform::kVsyncWindowedMode, "1");
    TRenderer::GetInstance()->SetOption("fps", "0");
    ZGUImain();
}

void ZGUImain() {
    TWindowManager* windows = TWindowManager::GetInstance();
    windows->PushModal(new BlankWindow);
    auto* tick = new BlankTick;
    tick->SetDelay(16, true, false, true);
    windows->GetTopModalWindow()->AdoptTask(tick);
    TPlatform* platform = TPlatform::GetInstance();
    TEvent event;
    while (platform->GetEvent(&event) && event.mType != TEvent::kQuit) {
        if (event.mType == TEvent::kCloseRequest) platform->Exit(0);
        windows->HandleEvent(event);
    }
    windows->PopModal();
}
