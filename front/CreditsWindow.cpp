/*
 * Scrolls a single laid-out text block up the screen and then hands over to the victory window.
 * The constructor builds the text once, messageActivate resets the position for each showing,
 * updateSelf moves it by game time and draw paints the visible part. Both the end of the text and
 * the skip button lead to setTransitionOut, whose leaving flag stops updateSelf from starting the
 * exit again.
 */
#include "front/CreditsWindow.h"

#include "platform/TTypes.h"
#include "play/VictoryWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/Options.h"
#include "text/TTextGraphic.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Font.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>

namespace {

// The text is laid out once in a box this tall, far more than the lines need.
constexpr unsigned kTextBoxWidth = 800;
constexpr unsigned kTextBoxHeight = 10000;
constexpr double kOutSeconds = 1.0;
constexpr double kVictoryInSeconds = 0.5;
constexpr double kVictorySlideDegrees = 90.0;  // up the screen
constexpr double kFrontEndLoopFadeIn = 1.5;
constexpr double kSongFadeOut = 0.6;

}  // namespace

str CreditsWindow::creditsText() {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    str all;
    // Keys are numbered from 1, so the loop includes kNumLines itself. Raising that count needs a
    // matching string for each new number.
    for (int i = 1; i <= kNumLines; ++i) all += strings->getString("credits" + ZGUI::intToString(i)) + "\n";
    return all;
}

CreditsWindow::CreditsWindow() {
    setName("creditswindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(800, 600);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);

    skipButton = std::make_unique<ZGUI::TextButton>();
    skipButton->setText(ZGUI::StringTable::instance()->getString("skipcredits"));
    skipButton->setPixSize(100, 20);
    skipButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    skipButton->setPixAlPos(20, 20);
    skipButton->setVisible(false);
    skipButton->setListener(this);
    addWindow(skipButton.get());

    ZGUI::Font* font = getFont();
    const str fontName = font ? font->getFontName() : str();
    // Without a font the layout uses an empty font name and 17 pixel lines. The max guards the
    // cast, since a negative height would turn into a huge unsigned value.
    const unsigned lineHeight = font ? unsigned(std::max(font->getHeightPix(), 0)) : 17u;
    text = TTextGraphic::Create(creditsText(), kTextBoxWidth, kTextBoxHeight, TTextGraphic::kCentre, fontName.c_str(),
                                lineHeight, TColor(1, 1, 1, 1));
}

CreditsWindow::~CreditsWindow() {
    // The text came from TTextGraphic::Create and is released through its counterpart Destroy, not
    // by a smart pointer as the button is.
    TTextGraphic::Destroy(text);
    text = nullptr;
}

// This empty override and the next keep the base class's handling of these events from running.
void CreditsWindow::transitionFinished(bool) {}

void CreditsWindow::messageBecomeInvisible() {}

void CreditsWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::Window::messageCallback(event); }

void CreditsWindow::messageActivate() {
    leaving = false;
    skipButton->setVisible(Options::instance()->getPlayedCredits());
    // One full height down, so the first line starts below the visible area. Resetting here makes
    // each showing start from the beginning.
    scrollPosition = ZGUI::Manager::instance()->getHeight();
    ZGUI::Window::messageActivate();
}

void CreditsWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack();
    ZGUI::Window::updateSelf();
    // Moves before the leaving test, so the text keeps rising during the fade-out instead of
    // freezing.
    scrollPosition -= kRiseSpeed * ZGUI::Timer::instance()->getDeltaT();
    if (leaving || !text) return;
    TRect bounds(0, 0, 0, 0);
    text->GetTextBounds(&bounds, 1.0f);
    // The block is gone once its bottom edge is above the window's top. A text 1100 pixels high on
    // a 600 pixel screen travels 1700 pixels, which takes 34 seconds at 50 per second.
    if (scrollPosition < -bounds.bottom) {
        Options::instance()->setPlayedCredits(true);
        setTransitionOut();
    }
}

void CreditsWindow::draw() {
    if (text) {
        const int x = getLeft();
        const int y = ZGUI::roundToInt(getTop() + scrollPosition);
        // Drawn as one block with its top left at (x, y); the lines wholly
        // above or below the screen are left out, so a frame rasterises only
        // what shows, however long the credits grow.
        const int screenBottom = ZGUI::Manager::instance()->getHeight();
        const auto& lines = text->GetLines();
        size_t first = 0;
        int firstTop = y;
        while (first < lines.size() && firstTop + lines[first]->height <= 0) firstTop += lines[first++]->height;
        if (first < lines.size() && firstTop < screenBottom) {
            text->SetScrollLine(float(first));
            // The rectangle reaches 10000 / 100 = 100 pixels past the screen's bottom, leaving
            // room for a line cut by that edge.
            const int shownHeight = screenBottom - firstTop + int(kTextBoxHeight) / 100;
            text->Draw(TRect(x, firstTop, x + int(kTextBoxWidth), firstTop + shownHeight), 1.0f, 0, 1.0f, nullptr);
            // Put back to the first line, so the scroll offset used for drawing does not stay on
            // the shared text object.
            text->SetScrollLine(0.0f);
        }
    }
    ZGUI::Window::draw();
}

void CreditsWindow::buttonReleased(ZGUI::Button* button) {
    if (button == skipButton.get()) setTransitionOut();
}

void CreditsWindow::setTransitionOut() {
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kOutSeconds);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionOpacityIn, kVictoryInSeconds,
                                                             ZGUI::transitionSlideFrom, kVictorySlideDegrees);
    ZGUI::Window* victory = Screens::instance()->window(ScreenId::victoryWindow);
    if (victory) {
        victory->setAlwaysActive(true);
        ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::victoryWindow);
    } else {
        setTransition(std::move(out));
        setAlwaysActive(false);
    }
    IntroLoop::instance()->playFade(kFrontEndLoopFadeIn);
    MusicSystem::instance()->stop(kSongFadeOut);
    MusicSystem::instance()->setJukeboxOn(false);
    leaving = true;
}
