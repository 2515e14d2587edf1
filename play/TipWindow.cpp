#include "play/TipWindow.h"

#include "play/DialogParts.h"
#include "play/GameWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

// The size before the first activation lays the dialog out.
constexpr int kFirstWidth = 300;
constexpr int kFirstHeight = 340;
constexpr int kGooSeed = 7326;
// Every widget keeps this distance from the dialog's edges, and the picture
// from the text.
constexpr int kMargin = 20;
constexpr int kTextBoxSize = 200;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
// Room for the button below the text: its height and the margins round it.
constexpr int kBelowText = 80;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kOutSeconds = 0.3;
constexpr double kDimFactor = 0.5;
// A tip longer than this is cut before it is laid out: far more than the
// box shows, scrolled through many times (a script may hand over a
// megabyte).
constexpr size_t kTipTextBytes = 4096;
constexpr const char* kCutMark = "...";

}  // namespace

TipWindow::TipWindow() : ZGUI::FancyWindow(false, "") {
    setName("tipwindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(kFirstWidth, kFirstHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    // The blobs are placed by the size: scattered after it is set.
    randomizeGooGraphics(kGooSeed);

    tipContinueButton = std::make_unique<ZGUI::TextButton>();
    tipContinueButton->setText(DialogParts::text("continue"));
    tipContinueButton->setTooltip(true, DialogParts::text("tipcontinuetip"));
    tipContinueButton->setUseVirtCoordPos(false, false);
    tipContinueButton->setUseVirtCoordDim(false, false);
    tipContinueButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    tipContinueButton->setPixAlPos(kMargin, kMargin);
    tipContinueButton->setPixSize(kButtonWidth, kButtonHeight);
    tipContinueButton->setAlwaysOnTop(true);
    tipContinueButton->setListener(this);
    addWindow(tipContinueButton.get());

    tipTextBox = std::make_unique<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignTop);
    tipTextBox->setText("");
    tipTextBox->setUseVirtCoordPos(false, false);
    tipTextBox->setUseVirtCoordDim(false, false);
    tipTextBox->setAlign(ZGUI::alignRight, ZGUI::alignTop);
    tipTextBox->setPixAlPos(kMargin, kMargin);
    tipTextBox->setPixSize(kTextBoxSize, kTextBoxSize);
    tipTextBox->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    // Presses pass through the text to the dialog.
    tipTextBox->setNeverContains(true);
    addWindow(tipTextBox.get());

    tipGraphic = std::make_unique<ZGUI::Graphic>();
    tipGraphic->setUseVirtCoordPos(false, false);
    tipGraphic->setUseVirtCoordDim(false, false);
    tipGraphic->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    tipGraphic->setPixAlPos(kMargin, kMargin);
    addWindow(tipGraphic.get());
}

// The widgets leave the tree before they go, so nothing reaches them while
// the dialog itself is taken down.
TipWindow::~TipWindow() {
    for (ZGUI::Window* w : {static_cast<ZGUI::Window*>(tipContinueButton.get()),
                            static_cast<ZGUI::Window*>(tipTextBox.get()), static_cast<ZGUI::Window*>(tipGraphic.get())})
        removeWindow(w);
    tipContinueButton.reset();
    tipTextBox.reset();
    tipGraphic.reset();
}

void TipWindow::clearTipVars() {
    tipTitle.clear();
    tipText.clear();
    tipImage.clear();
    loadTipImage();
}

void TipWindow::loadTipImage() {
    ZGUI::ImageMapCellPair* pair = tipImage.empty() ? nullptr : ZGUI::ImageMaps::instance()->getPair(tipImage);
    if (pair && pair->getImageMap()) {
        tipGraphic->setGraphic(pair->getImageMap(), pair->getCell());
        tipGraphic->setVisible(true);
    } else {
        tipGraphic->setGraphic(nullptr, 0);
        tipGraphic->setVisible(false);
    }
}

void TipWindow::messageActivate() {
    setTitle("");
    tipTextBox->setText(tipText.size() > kTipTextBytes ? ZGUI::cutText(tipText, kTipTextBytes) + kCutMark : tipText);
    loadTipImage();
    // Wrapped now, so that its height is the new text's.
    tipTextBox->updateSelf();
    const int textHeight = tipTextBox->getContentHeight();
    int width = tipTextBox->getPixWidth() + 2 * kMargin;
    int height = textHeight + kBelowText;
    if (tipGraphic->getImageMap()) {
        width = tipGraphic->getPixWidth() + tipTextBox->getPixWidth() + 3 * kMargin;
        height = std::max(textHeight + kBelowText, tipGraphic->getPixHeight() + 2 * kMargin);
    }
    // Never taller than the screen: the continue button stays on it.
    setPixSize(width, std::min(height, ZGUI::Manager::instance()->getHeight() - 2 * kMargin));
}

void TipWindow::resumeGame() {
    setTransition(ScreenParts::make(ZGUI::transitionSlideTo, kOutSeconds, ZGUI::transitionOpacityOut, kSlideUpDegrees));
    setAlwaysActive(false);
    if (GameWindow* game = Screens::instance()->gameWindow) {
        game->setAlwaysActive(true);
        game->setTipVisible(false);
    }
    ZGUI::Input::instance()->setUseRelativeMouse(true);
}

void TipWindow::buttonReleased(ZGUI::Button* button) {
    if (button == tipContinueButton.get()) resumeGame();
}

void TipWindow::transitionFinished(bool) {}

void TipWindow::updateSelf() { ZGUI::FancyWindow::updateSelf(); }

void TipWindow::draw() {
    ScreenParts::dimScreen(kDimFactor, getOpacity());
    ZGUI::FancyWindow::draw();
}

void TipWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }
