#pragma once
// The online start window, named "highscorestartwindow": runs the requests
// that come before the online table, one step per reply. It checks the
// player's online profile (or hands over to the create dialog), fetches the
// time limits once per run, asks which best times the server holds, uploads
// those it lacks or holds worse, then hands over to the online table. It
// shows nothing of its own: a black screen with its connection dialog, which
// shows the wait, a failure's code, and leads back to the main menu.
//
// Steps: 2 profile check, 3 its wait, 4 limits, 5 their wait, 6 profile
// scores, 7 their wait (builds the upload), 8 upload, 9 its wait. Owns its
// connection dialog and its one pending request.
#include "platform/str.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <memory>

class ConnectHighScoreWindow;
namespace ZGUI {
class HttpPost;
}

class HighScoreStartWindow : public ZGUI::Window, public ZGUI::Listener {
public:
    HighScoreStartWindow();
    ~HighScoreStartWindow() override;

    void updateSelf() override;
    void draw() override;
    void messageActivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;

    // Starts over at a step: the dialog hidden, the request dropped, the
    // upload and the error forgotten.
    void initVars(int step);
    // Hands over to the create dialog, its name field showing name.
    void goToHighScoreProfile(str name);
    // Hands over to the online table.
    void goToHighScoreWindow();
    // Shows "connectionerror (Code:N)" with an "ok" button; no step runs
    // until the button leads back to the main menu.
    void setConnectionError(int code);

    int getStep() const { return step; }
    ConnectHighScoreWindow* getConnectWindow() const { return connectWindow.get(); }
    bool hasPendingRequest() const { return request != nullptr; }
    bool isShowingError() const { return errorFlag; }
    const str& getUploadText() const { return uploadText; }

private:
    // Each returns false when the update must end at once.
    void stepCheckProfile();
    bool stepAwaitProfile();
    bool stepAwaitLimits();
    bool stepAwaitProfileScores();
    bool stepAwaitUpload();
    // Posts body to page and moves on to the step after.
    void postStep(const char* page, const str& body);
    // The pending request's status: 0 pending, 1 ended, 2 failed; -1 when
    // there is none.
    int pollRequest();
    void backToMainMenu();

    int step = 0;
    std::unique_ptr<ZGUI::HttpPost> request;
    str uploadText;
    bool errorFlag = false;
    std::unique_ptr<ConnectHighScoreWindow> connectWindow;
};
