/*
 * Runs one logo page on a clock of its own. start() loads the picture and zeroes the clock,
 * update() adds game time and derives the alpha from it, and draw() uses that alpha. The picture
 * pointer also serves as state: while it is empty, draw() does nothing and isDone() is true.
 */
#include "front/LogoScreen.h"

#include "zgui/core/Timer.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/ui/Manager.h"

#include <algorithm>
#include <utility>

LogoScreen::LogoScreen() = default;

LogoScreen::~LogoScreen() { stop(); }

void LogoScreen::setChunkedImage(str folder_, str name) {
    folder = std::move(folder_);
    pictureName = std::move(name);
}

void LogoScreen::start() {
    // A picture still held is kept, so starting again only resets the clock.
    if (!pictureName.empty() && !picture) {
        picture = std::make_unique<ZGUI::ChunkedImage>(folder, pictureName);
        // A description whose picture files all failed to load shows nothing.
        bool anyLoaded = false;
        for (int i = 0; i < picture->getNumFiles(); ++i) anyLoaded = anyLoaded || picture->getChunkMap(i)->getLoaded();
        if (!picture->isImageLoaded() || !anyLoaded) picture.reset();
    }
    elapsedTime = 0.0;
    if (playIntroMusic) IntroLoop::instance()->play();
}

void LogoScreen::update() {
    elapsedTime += ZGUI::Timer::instance()->getDeltaT();
    const double t = elapsedTime;
    // With times of 0.5, 3 and 0.5 s, t = 0.25 gives 0.25 / 0.5 = 0.5, and t = 3.75 gives (4 -
    // 3.75) / 0.5 = 0.5. A fade time of 0 never reaches its division.
    if (t < fadeInTime)
        alpha = t / fadeInTime;
    else if (t < fadeInTime + showTime)
        alpha = 1.0;
    else if (t < getTotalTime())
        alpha = (getTotalTime() - t) / fadeOutTime;
    else
        alpha = 0.0;
    alpha = std::clamp(alpha, 0.0, 1.0);
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
}

bool LogoScreen::isDone() const { return !picture || elapsedTime >= getTotalTime(); }

void LogoScreen::draw() {
    if (!picture) return;
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    // Centred on the screen whatever the window's place; a picture larger
    // than the screen starts at negative coordinates.
    const int x = (manager->getWidth() - picture->getWidth()) / 2;
    const int y = (manager->getHeight() - picture->getHeight()) / 2;
    picture->blitAlphaRectFx(x, y, float(alpha));
}

void LogoScreen::stop() { picture.reset(); }
