// One manager update and frame of the started game showing the online table
// of the first level, its 15 rows filled from the tests' score server (the
// player's row green), with the level choice open over it (its list of 192
// levels scrolled to the table's level), and the table alone for
// comparison. No request runs while the frames are measured.
#include "app/Startup.h"
#include "front/MainMenu.h"
#include "online/ConnectHighScoreWindow.h"
#include "online/HighScoreChangeLevelWindow.h"
#include "online/HighScoreProtocol.h"
#include "online/HighScoreWindow.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "tools/scoreserver/ScoreServer.h"
#include "zgui/ui/Manager.h"

#include "GameBenchPlatform.h"
#include "GameStart.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {


// The game past its logo pages with every screen hidden, then the table
// shown and filled; null when the rows did not arrive.
HighScoreWindow* showTable(ScoreServer& server) {
    for (int i = 0; i < 15; ++i) {
        const int id = i == 7 ? 5 : 100 + i;
        server.addProfile(i == 7 ? "Ann" : "Player" + std::to_string(i), id);
        server.setScore("lab2", "one", id, 40000 + i * 1000);
    }
    TPlatform::GetInstance()->SetConfig(HighScoreProtocol::kServerSetting, server.baseUrl());
    ZGUI::Manager* manager = startToMainMenu();
    hideEveryScreen(manager);
    LevelProgressProfile* record = LevelProgress::instance()->getLevelProgressProfile();
    record->highScoreName = "Ann";
    record->highScoreProfileId = 5;
    HighScoreWindow* table = Screens::instance()->highScoreWindow;
    table->setAlwaysActive(true);
    table->initVars();
    table->setVisible(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (table->getRequestState() != HighScoreWindow::RequestState::idle || table->getConnectWindow()->isVisible()) {
        if (table->hasError() || std::chrono::steady_clock::now() > deadline) return nullptr;
        tickGame(manager);
    }
    return table;
}

// Argument: 1 with the level choice open, 0 the table alone.
void BM_OnlineTableUpdateAndDraw(benchmark::State& state) {
    GameBenchPlatform platform;
    ScoreServer server;
    HighScoreWindow* table = showTable(server);
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    if (!table) {
        state.SkipWithError("the table's rows did not arrive");
    } else {
        if (state.range(0) == 1) table->changeLevelAction();
        for (int i = 0; i < 5; ++i) tickGame(manager);
        for (auto _ : state) tickGame(manager);
    }
    ZGUIfini();
    TPlatform::GetInstance()->SetConfig(HighScoreProtocol::kServerSetting, "");
}
BENCHMARK(BM_OnlineTableUpdateAndDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
