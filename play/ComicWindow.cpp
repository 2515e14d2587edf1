/*
 * Runs the screen that shows comic pages and leaves it when they run out. The next button leads
 * through buttonReleased to continueComic, which turns the page and, once the manager reports the
 * end, starts the exit chosen by nextWindow. Pointer messages are passed on to the page in its own
 * coordinates before the base window handles them. The manager is borrowed and may be null, so
 * each use checks it first.
 */
#include "play/ComicWindow.h"

#include "play/ComicManager.h"
#include "play/DialogParts.h"
#include "play/GameWindow.h"
#include "screenbase/ScreenParts.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr double kOutSeconds = 0.5;
constexpr double kVictoryInSeconds = 0.5;
constexpr double kVictorySlideDegrees = 90.0;
constexpr double kCreditsInSeconds = 1.0;
constexpr double kIntroLoopInSeconds = 0.5;
constexpr double kMusicOutSeconds = 0.3;
// The arrow rises or falls by this many times the step: a quarter of a
// second each way.
constexpr double kArrowRate = 4.0;

}  // namespace

ComicWindow::ComicWindow() {
    setName("comicwindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(kWidth, kHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setSpriteLeft(0);
    setSpriteRight(kWidth);
    setSpriteTop(0);
    setSpriteBottom(kHeight);

    nextButton = std::make_unique<ZGUI::TextButton>();
    nextButton->setText(DialogParts::text("nextcomic"));
    nextButton->setUseVirtCoordPos(false, false);
    nextButton->setUseVirtCoordDim(false, false);
    nextButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    nextButton->setPixAlPos(kButtonInset, kButtonInset);
    nextButton->setPixSize(kButtonWidth, ZGUI::TextButton::kHeight);
    nextButton->setListener(this);
    addWindow(nextButton.get());

    tutorialArrow = ZGUI::ImageMaps::instance()->getPair(kArrowCell);
}

ComicWindow::~ComicWindow() {
    // The button is detached before it is deleted, because the base window is destroyed later and
    // must not still list it.
    removeWindow(nextButton.get());
    nextButton.reset();
}

void ComicWindow::reportPointer(int x, int y) {
    if (!comicManager) return;
    const bool overChild = someChildContains(x, y);
    // The child test takes the pointer as it came, but the page wants it relative to its corner:
    // with the window at (100, 50), a pointer at (130, 90) is sent as (30, 40).
    comicManager->messageMousePos(x - getLeft(), y - getTop(), overChild);
}

void ComicWindow::messageMouseMove(int x, int y, int button, bool moved) {
    reportPointer(x, y);
    ZGUI::Window::messageMouseMove(x, y, button, moved);
}

void ComicWindow::messageMouseDrag(int x, int y, int button, bool moved) {
    reportPointer(x, y);
    ZGUI::Window::messageMouseDrag(x, y, button, moved);
}

void ComicWindow::messageMousePressed(int x, int y, int button) {
    // Presses on the button are left out, so only presses elsewhere bring the arrow nearer.
    if (!nextButton->contains(pixParToCurX(x), pixParToCurY(y))) ++pressCount;
    ZGUI::Window::messageMousePressed(x, y, button);
}

void ComicWindow::messageActivate() {
    // Each activation starts the hint over: the arrow is clear again and waits for two new
    // presses.
    pressCount = 0;
    arrowFadingIn = true;
    arrowOpacity = 0.0;
    ZGUI::Window::messageActivate();
}

void ComicWindow::messageBecomeInvisible() {
    // This also drops the last page, which nextComic leaves in the list for the fade-out.
    if (comicManager) comicManager->clearComics();
    ZGUI::Window::messageBecomeInvisible();
}

void ComicWindow::messageCallback(ZGUI::ZEvent&) {}

void ComicWindow::buttonReleased(ZGUI::Button* button) {
    if (button == nextButton.get()) continueComic();
}

void ComicWindow::updateSelf() {
    ZGUI::Window::updateSelf();
    if (comicManager) comicManager->update();
    // From the second press on, the opacity runs up and down between 0 and 1. At 0.9 with a frame
    // of 0.05 seconds the step is 0.2; the sum of 1.1 is held at 1.0 and the direction turns.
    if (pressCount > 1) {
        const double step = kArrowRate * ZGUI::Timer::instance()->getDeltaT();
        if (arrowFadingIn) {
            arrowOpacity += step;
            if (arrowOpacity > 1.0) {
                arrowOpacity = 1.0;
                arrowFadingIn = false;
            }
        } else {
            arrowOpacity -= step;
            if (arrowOpacity < 0.0) {
                arrowOpacity = 0.0;
                arrowFadingIn = true;
            }
        }
    }
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
}

void ComicWindow::draw() {
    const double opacity = getOpacity();
    if (comicManager) comicManager->draw(getLeft(), getTop(), opacity);
    if (tutorialArrow && tutorialArrow->getImageMap()) {
        ZGUI::ImageMap* map = tutorialArrow->getImageMap();
        tutorialArrow->setCell();
        map->setBlitColour(1, 0, 0, 1);
        // The arrow ends where the button begins and fades with the window: a pulse of 0.5 at
        // window opacity 0.5 is drawn at 0.25.
        map->blitAlphaRectFx(nextButton->getLeft() - map->getCellWidth(), nextButton->getTop(), 0.0f, 1.0f,
                             float(arrowOpacity * opacity), false, false);
        // The image map belongs to the shared registry, so the red tint is taken off again;
        // otherwise it would carry over to later drawing from the same map.
        map->setBlitColour(1, 1, 1, 1);
    }
    ZGUI::Window::draw();
}

void ComicWindow::continueComic() {
    if (comicManager) comicManager->nextComic();
    // Asked after the page has turned. With two pages, the first call removes the front one and
    // stays; the second marks the comic finished and leaves in the same call, with page two still
    // there to fade.
    if (!comicManager || !comicManager->showingComic()) exitComicWindow();
}

void ComicWindow::exitComicWindow() {
    switch (nextWindow) {
        case ScreenId::gameWindow: goToGameWindow(); break;
        case ScreenId::victoryWindow: goToVictory(); break;
        case ScreenId::creditsWindow: goToCredits(); break;
        default: break;
    }
}

// Does not go through changeScreen: the game is made visible and set running at once, and this
// window is then moved to the top so that its fade plays over it.
void ComicWindow::goToGameWindow() {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    GameWindow* game = Screens::instance()->gameWindow;
    setTransition(ScreenParts::make(ZGUI::transitionOpacityOut, kOutSeconds));
    if (game) {
        game->setPaused(false);
        game->setAlwaysActive(true);
        game->setVisible(true);
    }
    setAlwaysActive(false);
    manager->moveChildToTopMes(this);
}

// The target is looked up and made always active before the change of screen; a missing window
// just skips that step. Both transitions are moved into changeScreen, so they can't be used
// afterwards.
void ComicWindow::goToVictory() {
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kOutSeconds);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionOpacityIn, kVictoryInSeconds,
                                                             ZGUI::transitionSlideFrom, kVictorySlideDegrees);
    if (ZGUI::Window* target = Screens::instance()->window(ScreenId::victoryWindow)) target->setAlwaysActive(true);
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::victoryWindow);
    IntroLoop::instance()->playFade(kIntroLoopInSeconds);
    MusicSystem::instance()->stop(kMusicOutSeconds);
    MusicSystem::instance()->setJukeboxOn(false);
}

// Follows the same steps as the victory exit but leaves the music alone.
void ComicWindow::goToCredits() {
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kOutSeconds);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kCreditsInSeconds);
    if (ZGUI::Window* target = Screens::instance()->window(ScreenId::creditsWindow)) target->setAlwaysActive(true);
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::creditsWindow);
}
