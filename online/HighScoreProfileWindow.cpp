/*
 * Sends the typed name to the score server and turns the answer into the active profile's online
 * identity. makeRequest builds the post and handleReply reads its answer. A new id is stored and
 * saved before the start window is set going again, because that window's scores step reads the id
 * from the same record. The other answers only show a message, and the dialog is not hidden.
 */
#include "online/HighScoreProfileWindow.h"

#include "online/HighScoreProtocol.h"
#include "online/HighScoreStartWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/HttpPost.h"
#include "zgui/ui/Transition.h"

#include <utility>

namespace {

constexpr int kHeight = 190;
constexpr double kLeaveSeconds = 0.3;
constexpr double kSlideUpDegrees = 90.0;
// The start window's step that asks for the profile's scores.
constexpr int kScoresStep = 6;

}  // namespace

HighScoreProfileWindow::HighScoreProfileWindow()
    : OnlineProfileDialog("highscoreprofilewindow", kHeight, "enterprofilelabel", kGooSeed, false) {}

void HighScoreProfileWindow::initVars(str name) { prepare(std::move(name)); }

std::unique_ptr<ZGUI::HttpPost> HighScoreProfileWindow::makeRequest(const str& name) {
    return HighScoreProtocol::post(HighScoreProtocol::kCreateProfileName, HighScoreProtocol::createProfileBody(name));
}

void HighScoreProfileWindow::handleReply(const str& reply, const str& sentName) {
    int id = 0;
    switch (HighScoreProtocol::readCreateProfile(reply, id)) {
        case HighScoreProtocol::CreateResult::Created: {
            LevelProgressProfile* record = LevelProgress::instance()->getLevelProgressProfile();
            // Without an active profile there is nowhere to keep the id, so even a good answer
            // ends as a connection error and nothing is saved.
            if (!record) {
                setConnectionError();
                return;
            }
            hideConnectWindow();
            record->highScoreProfileId = id;
            record->highScoreName = sentName;
            TotalEntitiesEaten::instance()->saveActive();
            LevelProgress::instance()->saveActive();
            // The scores step posts the id just stored; starting there passes over the name check
            // and the limits steps.
            if (HighScoreStartWindow* start = Screens::instance()->highScoreStartWindow) {
                start->setAlwaysActive(true);
                start->initVars(kScoresStep);
                start->setVisible(true);
            }
            setAlwaysActive(false);
            setVisible(false);
            break;
        }
        case HighScoreProtocol::CreateResult::AlreadyExists: showAlreadyUsed(); break;
        case HighScoreProtocol::CreateResult::Unknown: setConnectionError(); break;
    }
}

void HighScoreProfileWindow::cancelAction() {
    // While a create request is under way, cancelling does nothing, so the reply still finds this
    // dialog open.
    if (isRequestPending()) return;
    ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    ScreenParts::changeScreen(
        this, ScreenParts::make(ZGUI::transitionSlideTo, kLeaveSeconds, ZGUI::transitionFadeOut, kSlideUpDegrees),
        ScreenParts::make(ZGUI::transitionFadeIn, kLeaveSeconds), ScreenId::mainMenu);
}
