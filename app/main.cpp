#include "app/Startup.h"
#include "platform/TPlatform.h"

int main(int argc, char** argv) {
    PlatformInit();
    return PlatformExec(argc, argv, Main, false);
}
