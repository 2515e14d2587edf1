#include "app/Startup.h"
#include "platform/TPlatform.h"
#include "text/TextEngine.h"

int main(int argc, char** argv) {
    PlatformInit();
    // The platform's start registers the packs and fills the string table
    // through the text engine.
    TextEngine::installPlatformHooks();
    TPlatform::SetRequiredAssets(startupAssets());
    return PlatformExec(argc, argv, Main, false);
}
