#pragma once
// The online profile create dialog, named "highscoreprofilewindow": the
// start window opens it when the active profile has no online profile, or
// the server no longer knows it. The typed name goes to the server; its
// "profileid:" + digits reply stores the new id and the name with the
// profile's progress, saves, and resumes the start window at its scores
// step. Cancel slides it out and fades the main menu in.
#include "online/OnlineProfileDialog.h"

class HighScoreProfileWindow : public OnlineProfileDialog {
public:
    HighScoreProfileWindow();

    // Ready for showing with name in the field (cut to 12 characters).
    void initVars(str name);
    void cancelAction() override;

    static constexpr int kGooSeed = 4132;

protected:
    std::unique_ptr<ZGUI::HttpPost> makeRequest(const str& name) override;
    void handleReply(const str& reply, const str& sentName) override;
};
