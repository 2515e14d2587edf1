/*
 * Shows a waiting text that advances with game time and records a button release for the owner to
 * poll. A round starts with initVars, which forgets the last press and restarts the cycle;
 * updateSelf then adds up the elapsed time and changes the text. setProgressLabel replaces the
 * text and stops the cycle, and only initVars starts it again, so the owner must call that before
 * each new wait.
 */
#include "online/ConnectHighScoreWindow.h"

#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

namespace {

constexpr int kWidth = 350, kHeight = 160;
constexpr int kButtonWidth = 100, kButtonHeight = 30, kButtonMargin = 30;
constexpr int kTextWidth = 310, kTextHeight = 60, kTextTop = 20;
constexpr int kWaitingTexts = 3;

str text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }

}  // namespace

ConnectHighScoreWindow::ConnectHighScoreWindow() : ModalDialog(kShade) {
    setName("connecthighscorewindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setFullScreenContains(true);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(kWidth, kHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    // Beneath the button and the text, which come after.
    randomizeGooGraphics(kGooSeed);

    button = std::make_unique<ZGUI::TextButton>();
    button->setUseVirtCoordPos(false, false);
    button->setUseVirtCoordDim(false, false);
    button->setPixSize(kButtonWidth, kButtonHeight);
    button->setAlign(ZGUI::alignCenter, ZGUI::alignBottom);
    button->setPixAlPos(kButtonMargin, kButtonMargin);
    button->setText(text("cancel"));
    button->setListener(this);
    addWindow(button.get());

    progressText = std::make_unique<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignCenter);
    progressText->setPixSize(kTextWidth, kTextHeight);
    progressText->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    progressText->setPixAlPos(0, kTextTop);
    progressText->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    progressText->setText(text("contactingserver1"));
    addWindow(progressText.get());
}

// The widgets leave the tree before they go.
ConnectHighScoreWindow::~ConnectHighScoreWindow() {
    // The unique_ptr members are destroyed after this body ends, and addWindow was given only
    // their raw pointers, so the tree must let go of them first.
    removeWindow(button.get());
    removeWindow(progressText.get());
}

void ConnectHighScoreWindow::initVars() {
    pressed = false;
    cycling = true;
    progressIndex = 0;
    progressTime = 0.0;
    // Must come after progressIndex is reset, since the text is chosen by that index.
    showProgressText();
    button->setText(text("cancel"));
}

void ConnectHighScoreWindow::setProgressLabel(str label) {
    cycling = false;
    progressIndex = 0;
    progressTime = 0.0;
    progressText->setText(std::move(label));
}

// Changes the caption only: a release sets the same pressed flag whether the button reads "cancel"
// or "ok".
void ConnectHighScoreWindow::setButtonText(str label) { button->setText(std::move(label)); }

void ConnectHighScoreWindow::showProgressText() {
    // The key count is tied to kWaitingTexts, which also wraps progressIndex, so the index always
    // names one of these keys.
    static const char* const keys[kWaitingTexts] = {"contactingserver1", "contactingserver2", "contactingserver3"};
    progressText->setText(text(keys[progressIndex]));
}

void ConnectHighScoreWindow::buttonReleased(ZGUI::Button* sender) {
    if (sender == button.get()) pressed = true;
}

void ConnectHighScoreWindow::messageActivate() { ModalDialog::messageActivate(); }

void ConnectHighScoreWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
    if (cycling) {
        progressTime += ZGUI::Timer::instance()->getDeltaT();
        // The time must exceed the limit, and what is left over is dropped. With steps of 0.125 s
        // the sum reaches 0.25, then 0.375, so the text changes on the third step and counting
        // restarts at 0, not 0.075.
        if (progressTime > kCycleSeconds) {
            progressTime = 0.0;
            progressIndex = (progressIndex + 1) % kWaitingTexts;
            showProgressText();
        }
    }
    ModalDialog::updateSelf();
}

