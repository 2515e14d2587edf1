/*
 * Plays a fixed list of logo pages in turn and then changes to the main menu. Becoming visible
 * starts the first page; each update advances the current page, and a noted mouse release or a
 * finished page calls moveOn(). That stops the current page before it starts the next, so one page
 * runs at a time. After the last page it begins the change to the menu, and the transition then
 * running keeps later calls from beginning it again.
 */
#include "front/LogoScreens.h"

#include "front/LogoScreen.h"
#include "front/MainMenu.h"
#include "platform/TDebug.h"
#include "platform/TPlatform.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <memory>
#include <utility>

namespace {

// A page left alone lasts 0.5 + 3 + 0.5 = 4 s.
constexpr double kFadeInSeconds = 0.5;
constexpr double kShowSeconds = 3.0;
constexpr double kFadeOutSeconds = 0.5;
constexpr double kMainMenuFadeInSeconds = 0.5;

}  // namespace

LogoScreens::LogoScreens() {
    setName("logoscreens");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(800, 600);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);

    const str graphics = ZGUI::Pathnames::instance()->getGraphics();
    struct PageInfo {
        const char* subFolder;
        const char* picture;
        bool startsMusic;
    };
    const PageInfo logoPages[] = {
        {"", "zarvologo", true},
        {"distributorlogo1/", "distributor_logo", false},
        {"distributorlogo2/", "distributor_logo", false},
        {"distributorlogo3/", "distributor_logo", false},
    };
    for (const PageInfo& info : logoPages) {
        auto page = std::make_unique<LogoScreen>();
        page->setChunkedImage(graphics + info.subFolder, info.picture);
        page->setFadeInTime(kFadeInSeconds);
        page->setShowTime(kShowSeconds);
        page->setFadeOutTime(kFadeOutSeconds);
        page->setPlayIntroMusic(info.startsMusic);
        pages.push_back(std::move(page));
    }
}

LogoScreens::~LogoScreens() = default;

// Null for an index outside the list, which lets draw() and messageBecomeInvisible() cope with an
// empty list.
LogoScreen* LogoScreens::getPage(int index) const {
    return index >= 0 && index < int(pages.size()) ? pages[size_t(index)].get() : nullptr;
}

void LogoScreens::transitionFinished(bool) {}

bool LogoScreens::moveOn() {
    if (currentPage + 1 < int(pages.size())) {
        pages[size_t(currentPage)]->stop();
        ++currentPage;
        pages[size_t(currentPage)]->start();
        return true;
    }
    // The last page stays done while the menu change runs, so updateSelf() keeps calling this;
    // false tells it that nothing was started.
    if (getTransition()) return false;
    transitionToMainMenu();
    return true;
}

void LogoScreens::updateSelf() {
    if (!pages.empty()) {
        // The release is used up only when moveOn() acted on it.
        if (mouseReleased && moveOn()) mouseReleased = false;
        // Fetched after the possible skip, so a page just started gets its first update in this
        // same step.
        LogoScreen* page = pages[size_t(currentPage)].get();
        page->update();
        if (page->isDone()) moveOn();
    }
    ZGUI::Window::updateSelf();
}

void LogoScreens::drawBetweenWindowAndTransition() {}

void LogoScreens::draw() {
    if (LogoScreen* page = getPage(currentPage)) page->draw();
    ZGUI::Window::draw();
    // The flag is not reset when the window is shown again, so the line is written once per
    // object.
    if (!firstFrameReported && currentPage == 0) {
        firstFrameReported = true;
        const TPlatform* platform = TPlatform::GetInstance();
        WriteDbg("logoscreens: first title frame after update tick %llu, at %u ms, after %d loading steps",
                 static_cast<unsigned long long>(platform->GetTickCount()), unsigned(platform->Timer()),
                 ZGUI::Manager::loadedChunks);
    }
}

void LogoScreens::messageMouseReleased(int, int, int) { mouseReleased = true; }

void LogoScreens::messageBecomeVisible() {
    currentPage = 0;
    if (!pages.empty()) pages.front()->start();
}

void LogoScreens::messageBecomeInvisible() {
    // Only the current page can still hold a picture here; moveOn() has stopped the earlier ones.
    if (LogoScreen* page = getPage(currentPage)) page->stop();
}

void LogoScreens::transitionToMainMenu() {
    IntroLoop::instance()->play();

    auto out = std::make_unique<ZGUI::Transition>();
    out->setType(ZGUI::transitionOut);
    // The logo side takes no time; what is seen is the menu's fade-in.
    out->setTotalTime(0.0);
    auto in = std::make_unique<ZGUI::Transition>();
    in->setType(ZGUI::transitionFadeIn);
    in->setTotalTime(kMainMenuFadeInSeconds);

    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::mainMenu);
}
