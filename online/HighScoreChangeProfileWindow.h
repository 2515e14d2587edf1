#pragma once
// The online profile rename dialog, named "highscorechangeprofilewindow":
// the online table's change-name button opens it with the stored online
// name. The typed name goes to the server with the stored id; its "success"
// stores the new name, saves, and opens the table anew. Cancel shows the
// table again as it was left.
#include "online/OnlineProfileDialog.h"

class HighScoreChangeProfileWindow : public OnlineProfileDialog {
public:
    HighScoreChangeProfileWindow();

    // Ready for showing with the stored online name in the field.
    void initVars();
    void cancelAction() override;

    static constexpr int kGooSeed = 7653;

protected:
    std::unique_ptr<ZGUI::HttpPost> makeRequest(const str& name) override;
    void handleReply(const str& reply, const str& sentName) override;
};
