#pragma once
// A bench platform prepared as main prepares the game (its platform
// configuration and the text engine's hooks), for benchmarks that start the
// whole game with ZGUIinit; they link nomlix_app.
#include "app/Startup.h"
#include "state/Options.h"
#include "text/TextEngine.h"

#include "BenchPlatform.h"

struct GameBenchPlatform : BenchPlatform {
    explicit GameBenchPlatform(Data data = Data::kDataSet)
        : BenchPlatform(data, [] {
              PlatformInit();
              TextEngine::installPlatformHooks();
          }) {}
    // The game's options, which a benchmark without ZGUIfini leaves, go before the platform.
    ~GameBenchPlatform() { Options::deleteInstance(); }
};
