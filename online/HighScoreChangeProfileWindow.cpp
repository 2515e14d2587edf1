/*
 * Renames the online profile by filling the name field, building the request and acting on the
 * server's reply. The local record changes only once the server reports the change, so a refused
 * or failed rename keeps the old name. Each step fetches the record anew and allows for there
 * being none.
 */
#include "online/HighScoreChangeProfileWindow.h"

#include "online/HighScoreProtocol.h"
#include "online/HighScoreWindow.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Functions.h"
#include "zgui/core/HttpPost.h"

namespace {

constexpr int kHeight = 180;

LevelProgressProfile* onlineRecord() { return LevelProgress::instance()->getLevelProgressProfile(); }

}  // namespace

HighScoreChangeProfileWindow::HighScoreChangeProfileWindow()
    : OnlineProfileDialog("highscorechangeprofilewindow", kHeight, "changeprofilelabel", kGooSeed, true) {}

void HighScoreChangeProfileWindow::initVars() {
    const LevelProgressProfile* record = onlineRecord();
    prepare(record ? record->highScoreName : str());
}

std::unique_ptr<ZGUI::HttpPost> HighScoreChangeProfileWindow::makeRequest(const str& name) {
    const LevelProgressProfile* record = onlineRecord();
    // Without a record the id goes out as "-1".
    const str id = ZGUI::intToString(record ? record->highScoreProfileId : -1);
    return HighScoreProtocol::post(HighScoreProtocol::kChangeProfileName,
                                   HighScoreProtocol::changeProfileBody(id, name));
}

void HighScoreChangeProfileWindow::handleReply(const str& reply, const str& sentName) {
    switch (HighScoreProtocol::readChangeProfile(reply)) {
        case HighScoreProtocol::ChangeResult::Changed: {
            LevelProgressProfile* record = onlineRecord();
            // With no record there is nowhere to store the name, so the dialog stays open and
            // shows the connection error.
            if (!record) {
                setConnectionError();
                return;
            }
            hideConnectWindow();
            // Takes the name that went with the request, not the field's present text. It is
            // stored before the saves and before the table's initVars, so both work with the new
            // name.
            record->highScoreName = sentName;
            TotalEntitiesEaten::instance()->saveActive();
            LevelProgress::instance()->saveActive();
            if (HighScoreWindow* table = Screens::instance()->highScoreWindow) {
                table->setAlwaysActive(true);
                table->initVars();
                table->setVisible(true);
            }
            setAlwaysActive(false);
            setVisible(false);
            break;
        }
        case HighScoreProtocol::ChangeResult::AlreadyExists: showAlreadyUsed(); break;
        case HighScoreProtocol::ChangeResult::Unknown: setConnectionError(); break;
    }
}

void HighScoreChangeProfileWindow::cancelAction() {
    // Cancel is ignored while a request is under way, so the dialog stays up to receive the reply.
    if (isRequestPending()) return;
    if (HighScoreWindow* table = Screens::instance()->highScoreWindow) {
        table->setAlwaysActive(true);
        table->setVisible(true);
    }
    setAlwaysActive(false);
    setVisible(false);
}
