#pragma once
// The online table screen, named "highscorewindow": 15 rows of one level's
// online table around the player's rank. Opening it asks the server for the
// player's rank on the selected level, then for the rows from seven ranks
// above it; top, up and down page by 15 ranks while no request runs; the
// level button opens the level choice, the change-name button the rename
// dialog, ok fades to the main menu. Rows of the player's online name are
// green. The level shown first is the one started last (every level start
// tells it); a level chosen here stays until the next start.
//
// Request states: 0 idle, 1 rank request due, 2 waiting for the rank,
// 3 scores request due, 4 waiting for the scores. A failure shows its code
// in the connection dialog, whose button leads back to the main menu; no
// step runs until the screen is opened anew or a level is chosen.
//
// Owns its widgets, its two dialogs and its one pending request.
#include "platform/str.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/OwnedWindows.h"

#include <array>
#include <memory>

class ConnectHighScoreWindow;
class HighScoreChangeLevelWindow;
struct HighScoreLevel;
namespace ZGUI {
class GraphicButton;
class HttpPost;
class TextButton;
}  // namespace ZGUI

// One row of the table.
struct HighScoreValue {
    int rank = 0;
    str name;
    str shownName;  // the name as drawn: plain text, cut to fit its column
    int score = 0;  // milliseconds
    // The reply gave this row a readable time; a row it did not fill, or
    // filled without one, shows no time rather than 0:00.00.
    bool hasScore = false;
};

class HighScoreWindow : public ZGUI::FancyWindow, public ZGUI::Listener {
public:
    static constexpr int kRows = 15;
    // Highest start rank of the window around the player's rank, and of
    // paging.
    static constexpr int kMaxRankStart = 100000;
    static constexpr int kMaxPageStart = 10000000;
    static constexpr int kGooSeed = 4363;

    HighScoreWindow();
    ~HighScoreWindow() override;

    void updateSelf() override;
    void draw() override;
    void messageActivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* sender) override;

    // Shows the selected level from the player's rank: the requests start
    // over at the next update; the rows stay until new ones arrive.
    void initVars();
    // A level is being started: it becomes the selected level when it has an
    // online table (another keeps the selection).
    void setSelectedLevel(const str& levelName, int numPlayers, bool deadly);
    void setConnectionError(int code);

    void okAction();
    void changePlayerNameAction();
    void changeLevelAction();
    void goToTopAction();
    void goUpAction();
    void goDownAction();

    int getSelectedLevel() const { return selectedLevel; }
    // The name of the level whose start was last announced (also one
    // without an online table).
    const str& getLastStartedLevelName() const { return lastStartedLevelName; }
    int getStartRank() const { return startRank; }
    int getEndRank() const { return endRank; }
    // Where the table's two requests stand: idle (the rows are shown or an
    // error is), the rank to ask at the next update, the rank awaited, the
    // rows to ask, the rows awaited.
    enum class RequestState { idle, askRank, awaitRank, askScores, awaitScores };
    RequestState getRequestState() const { return requestState; }
    bool hasError() const { return errorFlag; }
    const HighScoreValue& getRow(int i) const { return rows[size_t(i)]; }
    // The time a row shows: its score as minutes, seconds and hundredths, or
    // nothing when it has none.
    static str rowTimeText(const HighScoreValue& row);
    ConnectHighScoreWindow* getConnectWindow() const { return connectWindow.get(); }
    HighScoreChangeLevelWindow* getChangeLevelWindow() const { return changeLevelWindow.get(); }
    ZGUI::TextButton* getOkButton() const { return okButton; }
    ZGUI::TextButton* getChangeNameButton() const { return changeNameButton; }
    ZGUI::TextButton* getLevelButton() const { return levelButton; }
    ZGUI::GraphicButton* getTopButton() const { return topButton; }
    ZGUI::GraphicButton* getUpButton() const { return upButton; }
    ZGUI::GraphicButton* getDownButton() const { return downButton; }

    // The start rank of a page: 1 to ten million.
    static int pageStart(int start);
    // The start rank of the window around a rank: seven ranks above it, 1
    // to 100000.
    static int rankWindowStart(int rank);

    // A name from the server as plain text for the text engine: "<" and "\"
    // get its escaping backslash.
    static str plainText(const str& name);
    // A name as its row draws it: plain text, cut with "..." to what fits
    // between the rank and the time (a name from the server may be a
    // megabyte long).
    static str shownName(const str& name, int rank);

private:
    // The selected entry; null when there is none.
    const HighScoreLevel* selectedEntry() const;
    void restartFromRank();
    void showLevelName();
    void post(const char* page, const str& body);
    void stepAwaitRank();
    void stepAwaitScores();
    void page(int start);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::TextButton* changeNameButton = nullptr;
    ZGUI::TextButton* levelButton = nullptr;
    ZGUI::GraphicButton* topButton = nullptr;
    ZGUI::GraphicButton* upButton = nullptr;
    ZGUI::GraphicButton* downButton = nullptr;
    std::array<HighScoreValue, kRows> rows;
    std::unique_ptr<ZGUI::HttpPost> request;
    std::unique_ptr<ConnectHighScoreWindow> connectWindow;
    std::unique_ptr<HighScoreChangeLevelWindow> changeLevelWindow;
    int selectedLevel = 0;
    str lastStartedLevelName;
    int startRank = 1;
    int endRank = 1 + kRows;
    RequestState requestState = RequestState::idle;
    bool errorFlag = false;
};
