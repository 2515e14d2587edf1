/*
 * Runs the online start as a chain of steps driven from updateSelf: name check (2, 3), limits (4,
 * 5), scores (6, 7) and upload (8, 9). Even steps post a request and odd ones poll it; step,
 * request, uploadText and errorFlag carry the state between updates. An accepted reply leads to
 * the next pair, and the last one opens the score table. A missing or refused name hands over to
 * the profile dialog, which restarts the chain at step 6. A failure stops it until the connect
 * window's button leads to the main menu.
 */
#include "online/HighScoreStartWindow.h"

#include "online/ConnectHighScoreWindow.h"
#include "online/HighScoreProfileWindow.h"
#include "online/HighScoreProtocol.h"
#include "online/HighScoreWindow.h"
#include "online/OnlineScreens.h"
#include "screenbase/Screens.h"
#include "state/HighScoreLimits.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "zgui/core/Functions.h"
#include "zgui/core/HttpPost.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/Manager.h"

namespace {

// The error codes of each step: its reply not accepted, its XML without a
// root, its transfer failed.
constexpr int kProfileCheckReply = 22, kProfileCheckTransport = 23;
constexpr int kLimitsNoMarker = 101, kLimitsNoRoot = 100, kLimitsTransport = 102;
constexpr int kScoresNoMarker = 25, kScoresNoRoot = 24, kScoresTransport = 26;
constexpr int kUploadReply = 27, kUploadTransport = 28;

// The active profile's online record; null when no profile is active.
LevelProgressProfile* onlineRecord() { return LevelProgress::instance()->getLevelProgressProfile(); }

}  // namespace

HighScoreStartWindow::HighScoreStartWindow() {
    setName("highscorestartwindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    connectWindow = std::make_unique<ConnectHighScoreWindow>();
    connectWindow->setVisible(false);
    addWindow(connectWindow.get());
}

HighScoreStartWindow::~HighScoreStartWindow() {
    // addWindow was given a plain pointer, so the child is taken out before it is destroyed; the
    // other way round, the parent could be left with a dangling pointer.
    removeWindow(connectWindow.get());
    connectWindow.reset();
    request.reset();
}

void HighScoreStartWindow::draw() { ZGUI::Window::draw(); }

void HighScoreStartWindow::messageActivate() { ZGUI::Window::messageActivate(); }

void HighScoreStartWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::Window::messageCallback(event); }

void HighScoreStartWindow::initVars(int startStep) {
    // Drops a running request and an earlier error, so the chain can be entered afresh. It also
    // clears uploadText, so it cannot be used to move on to step 8, which posts that text.
    step = startStep;
    connectWindow->setVisible(false);
    request.reset();
    uploadText.clear();
    errorFlag = false;
}

void HighScoreStartWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
    // Checked before the error flag, so the button works both while a request runs and after a
    // failure.
    if (connectWindow->isVisible() && connectWindow->getButtonPressed()) {
        backToMainMenu();
    } else if (!errorFlag) {
        // Each step that moves the step on lets the next one run at once.
        if (step == 2) stepCheckProfile();
        // False means the request is still running: the update ends here and the same step polls
        // again next time.
        if (step == 3 && !stepAwaitProfile()) return;
        if (step == 4 && !errorFlag) {
            const LevelProgressProfile* record = onlineRecord();
            postStep(HighScoreProtocol::kGetLimits,
                     HighScoreProtocol::limitsBody(record ? record->highScoreName : str(),
                                                   record ? record->highScoreProfileId : -1));
        }
        if (step == 5 && !errorFlag && !stepAwaitLimits()) return;
        if (step == 6 && !errorFlag) {
            const LevelProgressProfile* record = onlineRecord();
            postStep(HighScoreProtocol::kGetProfileScores,
                     HighScoreProtocol::profileScoresBody(ZGUI::intToString(record ? record->highScoreProfileId : -1)));
        }
        if (step == 7 && !errorFlag && !stepAwaitProfileScores()) return;
        // Posts even when buildUpload found no rows, because only the server's "success" to this
        // upload opens the score table.
        if (step == 8 && !errorFlag) postStep(HighScoreProtocol::kSetProfileScores, uploadText);
        if (step == 9 && !errorFlag && !stepAwaitUpload()) return;
    }
    ZGUI::Window::updateSelf();
}

void HighScoreStartWindow::stepCheckProfile() {
    const LevelProgressProfile* record = onlineRecord();
    if (!record || record->highScoreName.empty()) {
        // The dialog gets the local profile's name to start with, or an empty field when that is
        // still the default name. No request is made and step stays 2, so the later step tests of
        // this update do not match.
        const Profiles* profiles = Profiles::instance();
        const str local = profiles->activeProfile;
        goToHighScoreProfile(local == profiles->getDefaultName() ? str() : local);
        return;
    }
    postStep(HighScoreProtocol::kValidProfileName,
             HighScoreProtocol::validProfileBody(record->highScoreName, record->highScoreProfileId));
}

void HighScoreStartWindow::postStep(const char* page, const str& body) {
    request.reset();
    request = HighScoreProtocol::post(page, body);
    connectWindow->setVisible(true);
    connectWindow->initVars();
    // Moves from the posting step to the waiting step behind it, which updateSelf polls in the
    // same update.
    ++step;
}

// Without a request the answer is -1, which the waiting steps treat as not finished yet. They read
// the contents at 1 and report a failed transfer at 2.
int HighScoreStartWindow::pollRequest() { return request ? request->getStatus() : -1; }

bool HighScoreStartWindow::stepAwaitProfile() {
    const int status = pollRequest();
    if (status < 0) return false;
    if (status == 2) setConnectionError(kProfileCheckTransport);
    // A failed transfer returns true as well: its message is already up, and the contents are not
    // read.
    if (status != 1) return true;
    switch (HighScoreProtocol::readProfileCheck(request->getContents())) {
        case HighScoreProtocol::ProfileCheck::Valid:
            // Limits are fetched only when due; otherwise the chain jumps from 3 to 6.
            initVars(HighScoreLimits::instance()->shouldFetchNewLimits() ? 4 : 6);
            break;
        case HighScoreProtocol::ProfileCheck::Invalid:
            request.reset();
            goToHighScoreProfile(str());
            break;
        case HighScoreProtocol::ProfileCheck::Unknown:
            setConnectionError(kProfileCheckReply);
            break;
    }
    return true;
}

bool HighScoreStartWindow::stepAwaitLimits() {
    const int status = pollRequest();
    if (status < 0) return false;
    if (status == 2) setConnectionError(kLimitsTransport);
    if (status != 1) return true;
    HighScoreProtocol::Limits limits;
    switch (HighScoreProtocol::readLimits(request->getContents(), limits)) {
        case HighScoreProtocol::XmlResult::Read:
            // Applied before step 6, so the upload is built from best times that the limits have
            // already changed.
            HighScoreProtocol::applyLimits(limits, *HighScoreLimits::instance(), *LevelProgress::instance(),
                                           *LevelDefinitions::instance());
            initVars(6);
            break;
        case HighScoreProtocol::XmlResult::NoMarker: setConnectionError(kLimitsNoMarker); break;
        case HighScoreProtocol::XmlResult::NoRoot: setConnectionError(kLimitsNoRoot); break;
    }
    return true;
}

bool HighScoreStartWindow::stepAwaitProfileScores() {
    const int status = pollRequest();
    if (status < 0) return false;
    if (status == 2) setConnectionError(kScoresTransport);
    if (status != 1) return true;
    HighScoreProtocol::ProfileScores scores;
    switch (HighScoreProtocol::readProfileScores(request->getContents(), scores)) {
        case HighScoreProtocol::XmlResult::Read: {
            const LevelProgressProfile* record = onlineRecord();
            uploadText = HighScoreProtocol::uploadBody(
                HighScoreProtocol::buildUpload(scores, record ? record->highScoreProfileId : -1,
                                               *LevelProgress::instance()));
            connectWindow->setVisible(false);
            request.reset();
            // Set by hand and not through initVars, which would wipe the upload text just built.
            step = 8;
            break;
        }
        case HighScoreProtocol::XmlResult::NoMarker: setConnectionError(kScoresNoMarker); break;
        case HighScoreProtocol::XmlResult::NoRoot: setConnectionError(kScoresNoRoot); break;
    }
    return true;
}

bool HighScoreStartWindow::stepAwaitUpload() {
    const int status = pollRequest();
    if (status < 0) return false;
    if (status == 2) setConnectionError(kUploadTransport);
    if (status != 1) return true;
    if (HighScoreProtocol::readUploadDone(request->getContents())) goToHighScoreWindow();
    else setConnectionError(kUploadReply);
    return true;
}

void HighScoreStartWindow::setConnectionError(int code) {
    // The step keeps its number; from here on updateSelf only watches the button, until initVars
    // clears the flag.
    errorFlag = true;
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    connectWindow->setVisible(true);
    connectWindow->initVars();
    connectWindow->setProgressLabel(HighScoreProtocol::connectionErrorText(code));
    connectWindow->setButtonText(strings->getString("ok"));
}

void HighScoreStartWindow::goToHighScoreProfile(str name) {
    if (HighScoreProfileWindow* profile = Screens::instance()->highScoreProfileWindow) {
        profile->setAlwaysActive(true);
        profile->initVars(std::move(name));
        profile->setVisible(true);
    }
    setAlwaysActive(false);
    setVisible(false);
}

void HighScoreStartWindow::goToHighScoreWindow() {
    if (HighScoreWindow* table = Screens::instance()->highScoreWindow) {
        table->setAlwaysActive(true);
        table->initVars();
        table->setVisible(true);
    }
    setAlwaysActive(false);
    setVisible(false);
}

void HighScoreStartWindow::backToMainMenu() {
    // With the request dropped, a reply that comes after leaving is not acted on.
    request.reset();
    OnlineScreens::leaveForMainMenu(this);
}
