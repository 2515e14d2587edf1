#pragma once
// The whole game in process (as the front-end tests start it) with the
// tests' score server named in the platform's "scoreserver" setting, and
// helpers to open the online screens and to tick until a reply has been
// handled. The requests go over loopback on the server's thread, so a wait
// ends on a condition; the guard only turns a hang into a failure.
#include "front/FrontFixture.h"
#include "tools/scoreserver/ScoreServer.h"

#include "online/ConnectHighScoreWindow.h"
#include "online/HighScoreProfileWindow.h"
#include "online/HighScoreProtocol.h"
#include "online/HighScoreStartWindow.h"
#include "state/HighScoreLimits.h"
#include "state/LevelProgress.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

#include <chrono>
#include <functional>

class OnlineTest : public FrontTest {
protected:
    void SetUp() override {
        TPlatform::GetInstance()->SetConfig(HighScoreProtocol::kServerSetting, server.baseUrl());
        FrontTest::SetUp();
        start = screenAs<HighScoreStartWindow>("highscorestartwindow");
        ASSERT_NE(start, nullptr);
        dialog = start->getConnectWindow();
    }
    void TearDown() override {
        FrontTest::TearDown();
        HighScoreProtocol::resetTimeouts();
        TPlatform::GetInstance()->SetConfig(HighScoreProtocol::kServerSetting, "");
    }

    // The active profile's online name and id.
    static void setOnlineProfile(const std::string& name, int id) {
        LevelProgressProfile* record = LevelProgress::instance()->getLevelProgressProfile();
        record->highScoreName = name;
        record->highScoreProfileId = id;
    }
    // Opens the start window as the main menu does, at a step.
    void open(int step = 2) {
        ZGUI::Window* menu = screen("mainmenu");
        start->setAlwaysActive(true);
        start->initVars(step);
        start->setVisible(true);
        menu->setAlwaysActive(false);
        menu->setVisible(false);
    }
    // Ticks until the condition holds; false after the guard.
    bool tickUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            tick();
        }
        return true;
    }
    bool showsError() const { return start->isShowingError(); }
    std::string dialogText() const { return dialog->getProgressText()->getText(); }
    std::string buttonText() const { return dialog->getButton()->getText(); }
    std::vector<std::string> pages() {
        std::vector<std::string> names;
        for (const auto& r : server.received()) names.push_back(r.page);
        return names;
    }
    static std::string errorText(int code) {
        return ZGUI::StringTable::instance()->getString("connectionerror") + " (Code:" + std::to_string(code) + ")";
    }

    ScoreServer server;
    HighScoreStartWindow* start = nullptr;
    ConnectHighScoreWindow* dialog = nullptr;
};
