/*
 * Shows fifteen rows of one level's online table and lets the player page through it or pick
 * another level. Opening the screen, choosing a level or paging sends nothing itself: it sets the
 * ranks and requestState, and updateSelf posts and polls from there, so no call waits for the
 * server. The rank reply fixes startRank and endRank, the scores request carries them, and its
 * reply fills the rows that draw shows. Both requests use the one request slot, so it is emptied
 * before the next is posted. An error stops this chain until restartFromRank clears the flag.
 */
#include "online/HighScoreWindow.h"

#include "online/ConnectHighScoreWindow.h"
#include "online/HighScoreChangeLevelWindow.h"
#include "online/HighScoreChangeProfileWindow.h"
#include "online/HighScoreLevels.h"
#include "online/HighScoreProtocol.h"
#include "online/OnlineScreens.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/HttpPost.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

constexpr int kWidth = 390, kHeight = 560;
constexpr int kButtonHeight = 36;
constexpr double kLeaveSeconds = 0.3;
// The rows: stripes from (21, 110) to (324, 135), 25 pixels apart; the text
// from x 24, 5 pixels below the stripe's top; the time ending at x 319.
constexpr int kStripeLeft = 21, kStripeRight = 324, kRowTop = 110, kRowHeight = 25;
// Rank, name and time share the 295 pixels from 24 to 319, counted from the window's left edge
// like the stripes. shownName works out a name's room from these same values, so moving a column
// here also changes where names are cut.
constexpr int kTextLeft = 24, kTextDown = 5, kTimeRight = 319;
// The widest time a row shows, and the room kept between name and time.
constexpr const char* kWidestTime = "00:00.00";
constexpr int kNameGap = 8;
// No name longer than this fits a row: longer ones are cut before they are
// measured.
constexpr size_t kNameBytes = 256;
constexpr const char* kCutMark = "...";

// The error codes: the rank reply unreadable, of neither kind, its transfer
// failed; the scores reply without a root, without its marker, its transfer
// failed.
constexpr int kRankBadNumber = 10, kRankUnknown = 11, kRankTransport = 12;
constexpr int kScoresNoRoot = 13, kScoresNoMarker = 14, kScoresTransport = 15;

str text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }

// Turns off virtual coordinates for both position and size, so that the sizes and offsets given
// afterwards count as pixels.
void inPixels(ZGUI::Window* w) {
    w->setUseVirtCoordPos(false, false);
    w->setUseVirtCoordDim(false, false);
}

// May be null, so callers test it: the rank request then sends the id -1, and draw marks no row as
// the player's.
const LevelProgressProfile* onlineRecord() { return LevelProgress::instance()->getLevelProgressProfile(); }

}  // namespace

HighScoreWindow::HighScoreWindow() : ZGUI::FancyWindow(false, "") {
    setName("highscorewindow");
    setTitle(text("highscoretitle"));
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    inPixels(this);
    setPixSize(kWidth, kHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(kGooSeed);

    auto makeTextButton = [&](const char* key, int x, int y, int width, int alignX, int alignY) {
        ZGUI::TextButton* button = widgets.make<ZGUI::TextButton>();
        inPixels(button);
        button->setPixSize(width, kButtonHeight);
        button->setAlign(alignX, alignY);
        button->setPixAlPos(x, y);
        button->setText(text(key));
        button->setListener(this);
        addWindow(button);
        return button;
    };
    okButton = makeTextButton("ok", 20, 20, 100, ZGUI::alignRight, ZGUI::alignBottom);
    changeNameButton = makeTextButton("changehighscorename", 125, 20, 150, ZGUI::alignRight, ZGUI::alignBottom);
    levelButton = makeTextButton("changehighscorelevel", 140, 60, 350, ZGUI::alignCenter, ZGUI::alignTop);
    levelButton->setTooltip(true, text("changehighscoreleveltip"));

    auto makeArrow = [&](const char* up, const char* down, const char* over, const char* tipKey, int y) {
        ZGUI::GraphicButton* button = widgets.make<ZGUI::GraphicButton>();
        inPixels(button);
        button->setGraphic(up, down, over, up);
        button->setAlign(ZGUI::alignRight, ZGUI::alignTop);
        button->setPixAlPos(20, y);
        button->setTooltip(true, text(tipKey));
        button->setListener(this);
        addWindow(button);
        return button;
    };
    // The top button shows the up button's pressed picture.
    topButton = makeArrow("arrow_button_top", "arrow_button_up_down", "arrow_button_top_over", "topbuttontip", 109);
    upButton = makeArrow("arrow_button_up", "arrow_button_up_down", "arrow_button_up_over", "upbuttontip", 144);
    downButton =
        makeArrow("arrow_button_down", "arrow_button_down_down", "arrow_button_down_over", "downbuttontip", 451);

    // Gives the rows their ranks 1 to 15 before any reply, so a first draw shows numbered, empty
    // rows.
    for (int i = 0; i < kRows; ++i) rows[size_t(i)].rank = i + 1;

    // Both dialogs belong to this window's unique_ptrs; the tree gets plain pointers, which is why
    // the destructor must take them out before it frees them.
    connectWindow = std::make_unique<ConnectHighScoreWindow>();
    connectWindow->setVisible(false);
    addWindow(connectWindow.get());
    changeLevelWindow = std::make_unique<HighScoreChangeLevelWindow>();
    changeLevelWindow->setVisible(false);
    addWindow(changeLevelWindow.get());
}

// The dialogs leave the tree before they go.
HighScoreWindow::~HighScoreWindow() {
    removeWindow(changeLevelWindow.get());
    removeWindow(connectWindow.get());
    changeLevelWindow.reset();
    connectWindow.reset();
    request.reset();
}

const HighScoreLevel* HighScoreWindow::selectedEntry() const {
    return HighScoreLevels::instance()->getLevel(selectedLevel);
}

// Without a selected entry the button keeps the text it had.
void HighScoreWindow::showLevelName() {
    if (const HighScoreLevel* level = selectedEntry()) levelButton->setText(level->displayName);
}

// Drops a request still under way, so a late reply for the former level can't fill the rows.
// endRank is one past the last rank shown: 1 and 16 stand for ranks 1 to 15.
void HighScoreWindow::restartFromRank() {
    request.reset();
    startRank = 1;
    endRank = 1 + kRows;
    requestState = RequestState::askRank;
    errorFlag = false;
}

void HighScoreWindow::initVars() {
    connectWindow->setVisible(false);
    showLevelName();
    restartFromRank();
}

// Changes the selection only. The button's text and the rows follow at the next initVars, so a
// call while the table is hidden starts no request.
void HighScoreWindow::setSelectedLevel(const str& levelName, int numPlayers, bool deadly) {
    lastStartedLevelName = levelName;
    const int index = HighScoreLevels::instance()->findLevelIndex(levelName, numPlayers, deadly);
    if (index >= 0) selectedLevel = index;
}

// Leaves requestState where it was; it is errorFlag that keeps updateSelf from polling the failed
// request again. The message and button text come after the dialog's initVars, so that nothing it
// sets can replace them.
void HighScoreWindow::setConnectionError(int code) {
    errorFlag = true;
    connectWindow->setVisible(true);
    connectWindow->initVars();
    connectWindow->setProgressLabel(HighScoreProtocol::connectionErrorText(code));
    connectWindow->setButtonText(text("ok"));
}

// Frees the old request before making the new one, so two never exist at once, and brings up the
// connection dialog for the wait.
void HighScoreWindow::post(const char* page, const str& body) {
    request.reset();
    request = HighScoreProtocol::post(page, body);
    connectWindow->setVisible(true);
    connectWindow->initVars();
}

// Handles one concern per update, in this order: the connection dialog's button, the open level
// choice, then the requests. While the level choice is open no request is posted or polled; after
// a cancel the steps go on from the state they were in. The base class update runs in each case.
void HighScoreWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
    if (connectWindow->isVisible() && connectWindow->getButtonPressed()) {
        request.reset();
        OnlineScreens::leaveForMainMenu(this);
    } else if (changeLevelWindow->isVisible()) {
        if (changeLevelWindow->getOkClicked()) {
            // With nothing chosen the table keeps its level.
            const int chosen = changeLevelWindow->getSelectedLevelIndex();
            if (HighScoreLevels::instance()->getLevel(chosen)) selectedLevel = chosen;
            showLevelName();
            restartFromRank();
            changeLevelWindow->setVisible(false);
        } else if (changeLevelWindow->getCancelClicked()) {
            changeLevelWindow->setVisible(false);
        }
    } else if (!errorFlag) {
        const HighScoreLevel* level = selectedEntry();
        // The steps below read level without testing it, so with no entry the state must be idle
        // before they are reached.
        if (!level) requestState = RequestState::idle;
        if (requestState == RequestState::askRank) {
            const LevelProgressProfile* record = onlineRecord();
            post(HighScoreProtocol::kGetLevelRank,
                 HighScoreProtocol::levelRankBody(ZGUI::intToString(record ? record->highScoreProfileId : -1),
                                                  level->levelName, level->levelType));
            requestState = RequestState::awaitRank;
        }
        // These are separate tests rather than an else chain, so one update can go through several
        // steps: a rank reply that has arrived leads to the scores request at once, without losing
        // an update.
        if (requestState == RequestState::awaitRank) stepAwaitRank();
        if (requestState == RequestState::askScores && !errorFlag) {
            post(HighScoreProtocol::kGetLevelScores,
                 HighScoreProtocol::levelScoresBody(startRank, endRank, level->levelName, level->levelType));
            requestState = RequestState::awaitScores;
        }
        if (requestState == RequestState::awaitScores && !errorFlag) stepAwaitScores();
    }
    ZGUI::FancyWindow::updateSelf();
}

void HighScoreWindow::stepAwaitRank() {
    // A missing request counts as failed (2), so the wait ends with an error instead of lasting
    // for good. Status 0 means still pending.
    const int status = request ? request->getStatus() : 2;
    if (status == 0) return;
    if (status == 2) {
        setConnectionError(kRankTransport);
        return;
    }
    int rank = 0;
    switch (HighScoreProtocol::readLevelRank(request->getContents(), rank)) {
        case HighScoreProtocol::RankResult::Ranked:
            // The player's rank goes in the middle row: rank 40 gives a start of 33 and an end of
            // 48, so rows 33 to 47 show. A player with no rank sees the table's top instead.
            startRank = rankWindowStart(rank);
            endRank = startRank + kRows;
            break;
        case HighScoreProtocol::RankResult::NoRank:
            startRank = 1;
            endRank = 1 + kRows;
            break;
        case HighScoreProtocol::RankResult::BadNumber: setConnectionError(kRankBadNumber); return;
        case HighScoreProtocol::RankResult::Unknown: setConnectionError(kRankUnknown); return;
    }
    connectWindow->setVisible(false);
    request.reset();
    requestState = RequestState::askScores;
}

// Touches the rows only once the reply has been read, so after a failure the former rows are still
// there.
void HighScoreWindow::stepAwaitScores() {
    const int status = request ? request->getStatus() : 2;
    if (status == 0) return;
    if (status == 2) {
        setConnectionError(kScoresTransport);
        return;
    }
    std::vector<HighScoreProtocol::TableRow> got;
    switch (HighScoreProtocol::readLevelScores(request->getContents(), got)) {
        case HighScoreProtocol::XmlResult::Read: break;
        case HighScoreProtocol::XmlResult::NoMarker: setConnectionError(kScoresNoMarker); return;
        case HighScoreProtocol::XmlResult::NoRoot: setConnectionError(kScoresNoRoot); return;
    }
    // Goes through all fifteen rows, whatever the reply holds: rows it doesn't reach are blanked
    // so that none keeps an earlier page's name or time, and surplus entries are ignored. Ranks
    // come from startRank and the position, not from the reply.
    for (int i = 0; i < kRows; ++i) {
        HighScoreValue& row = rows[size_t(i)];
        row.rank = startRank + i;
        row.name.clear();
        row.score = 0;
        row.hasScore = false;
        if (i < int(got.size())) {
            row.name = got[size_t(i)].name;
            // A row without a readable time shows none.
            row.hasScore = got[size_t(i)].hasScore;
            if (row.hasScore) row.score = got[size_t(i)].score;
        }
        // Fitted here, once per reply, because the measuring would otherwise be repeated for each
        // row on every draw.
        row.shownName = shownName(row.name, row.rank);
    }
    connectWindow->setVisible(false);
    request.reset();
    requestState = RequestState::idle;
}

// Ignored unless the table is idle and free of errors, so repeated clicks can't skip pages or
// replace a request under way.
void HighScoreWindow::page(int start) {
    if (requestState != RequestState::idle || errorFlag) return;
    connectWindow->setVisible(false);
    request.reset();
    startRank = start;
    endRank = startRank + kRows;
    requestState = RequestState::askScores;
}

void HighScoreWindow::goToTopAction() { page(1); }

// Paging up from 8 would give -7 and becomes 1. The upper limit also keeps adding fifteen far from
// overflowing an int.
int HighScoreWindow::pageStart(int start) { return std::clamp(start, 1, kMaxPageStart); }

// kRows / 2 is 7 in whole numbers, so rank 40 starts at 33, while rank 3 would give -4 and starts
// at 1.
int HighScoreWindow::rankWindowStart(int rank) { return std::clamp(rank - kRows / 2, 1, kMaxRankStart); }

void HighScoreWindow::goUpAction() { page(pageStart(startRank - kRows)); }

void HighScoreWindow::goDownAction() { page(pageStart(startRank + kRows)); }

// Does nothing without a main menu, so the player isn't faded out to a screen that doesn't exist.
void HighScoreWindow::okAction() {
    ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
    if (!mainMenu) return;
    mainMenu->setAlwaysActive(true);
    ScreenParts::changeScreen(this, ScreenParts::make(ZGUI::transitionFadeOut, kLeaveSeconds),
                              ScreenParts::make(ZGUI::transitionFadeIn, kLeaveSeconds), ScreenId::mainMenu);
}

// Switches at once, without the fades that okAction uses.
void HighScoreWindow::changePlayerNameAction() {
    if (HighScoreChangeProfileWindow* rename = Screens::instance()->highScoreChangeProfileWindow) {
        rename->setAlwaysActive(true);
        rename->setVisible(true);
        rename->initVars();
    }
    setAlwaysActive(false);
    setVisible(false);
}

// Hands the dialog the current selection before showing it. Its ok and cancel are not handled
// here: updateSelf polls them while it is visible.
void HighScoreWindow::changeLevelAction() {
    changeLevelWindow->initVars(selectedLevel);
    changeLevelWindow->setVisible(true);
}

void HighScoreWindow::buttonReleased(ZGUI::Button* sender) {
    if (sender == okButton) okAction();
    else if (sender == changeNameButton) changePlayerNameAction();
    else if (sender == levelButton) changeLevelAction();
    else if (sender == topButton) goToTopAction();
    else if (sender == upButton) goUpAction();
    else if (sender == downButton) goDownAction();
}

void HighScoreWindow::messageActivate() { ZGUI::FancyWindow::messageActivate(); }

void HighScoreWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }

str HighScoreWindow::plainText(const str& name) { return ZGUI::markupLiteral(name); }

// Measures the escaped text, the same string that is drawn, but always cuts the raw name, so a cut
// can't part a backslash from the character it escapes. The rank is measured too, since a longer
// number leaves less room for the name.
str HighScoreWindow::shownName(const str& name, int rank) {
    const str cut = ZGUI::cutText(name, kNameBytes);
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    if (!font) return plainText(cut);
    const int room = kTimeRight - kTextLeft - font->getStringWidth(kWidestTime) - kNameGap;
    const str rankText = ZGUI::intToString(rank) + ". ";
    auto fits = [&](const str& text) { return font->getStringWidth(rankText + text) <= room; };
    // The sizes are compared because a name already shortened to kNameBytes must show the mark
    // even if what is left would fit.
    if (cut.size() == name.size() && fits(plainText(cut))) return plainText(cut);
    // The longest start that fits with the mark, found by halving.
    size_t low = 0, high = cut.size();
    // Keeps low at a length known to fit, or 0. The middle is rounded up: with low 4 and high 5 it
    // is 5, whereas rounding down would give 4 and, when that fits, loop forever. If not even one
    // byte fits beside the mark, the mark stands alone.
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(plainText(ZGUI::cutText(cut, middle)) + kCutMark))
            low = middle;
        else
            high = middle - 1;
    }
    return plainText(ZGUI::cutText(cut, low)) + kCutMark;
}

// A score of 83450 milliseconds is 8345 hundredths, so it shows 1 minute and 23.45 seconds.
str HighScoreWindow::rowTimeText(const HighScoreValue& row) {
    return row.hasScore ? ZGUI::timeHundredthsToHundredthsDisplay(ZGUI::timeMStoHundredths(row.score)) : str();
}

void HighScoreWindow::draw() {
    if (!isVisible()) return;
    drawFancyParts();
    const double opacity = getOpacity();
    const int left = getLeft();
    const int top = getTop();
    ZGUI::Shapes* shapes = ZGUI::Shapes::instance();
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    const LevelProgressProfile* record = onlineRecord();
    const ZGUI::Colour black(1);
    for (int i = 0; i < kRows; ++i) {
        const HighScoreValue& row = rows[size_t(i)];
        const int y = top + kRowTop + kRowHeight * i;
        const double shade = i % 2 == 0 ? 0.8 : 1.0;
        shapes->drawFillRect(nullptr, left + kStripeLeft, y, left + kStripeRight, y + kRowHeight, shade, shade, shade,
                             0.3 * opacity);
        if (!font) continue;
        // Compares the raw name, as shownName may be escaped or cut. The test for an empty name
        // keeps blank rows from turning green when the player has no online name.
        if (record && !row.name.empty() && row.name == record->highScoreName)
            font->setColour(0, 0.5, 0, opacity);
        else
            font->setColour(black.r, black.g, black.b, black.a * opacity);
        font->drawStringFromLeft(ZGUI::intToString(row.rank) + ". " + row.shownName, left + kTextLeft,
                                 y + kTextDown);
        if (row.hasScore) font->drawStringFromRight(rowTimeText(row), left + kTimeRight, y + kTextDown);
    }
    ZGUI::Window::draw();
}
