#pragma once
// One logo page: a chunked picture that fades in, stands and fades out on
// game time (seconds of the fixed step), drawn centred on the screen. The
// picture is loaded when the page starts and freed when it stops, so at most
// one logo picture is in memory; a page whose picture does not load has
// nothing to show and is done at once. Owns its picture.
#include "platform/str.h"

#include <memory>

namespace ZGUI {
class ChunkedImage;
}

class LogoScreen {
public:
    LogoScreen();
    ~LogoScreen();
    LogoScreen(const LogoScreen&) = delete;
    LogoScreen& operator=(const LogoScreen&) = delete;

    // The picture's folder (ending in "/") and its name without ".xml";
    // loads nothing.
    void setChunkedImage(str folder, str name);
    void setFadeInTime(double seconds) { fadeInTime = seconds; }
    void setShowTime(double seconds) { showTime = seconds; }
    void setFadeOutTime(double seconds) { fadeOutTime = seconds; }
    // Starting the page starts the front-end music.
    void setPlayIntroMusic(bool on) { playIntroMusic = on; }

    // Loads the picture when needed and restarts the page's clock.
    void start();
    // One fixed step: the clock, the alpha, and a black screen behind.
    void update();
    // No picture, or the whole time has passed.
    bool isDone() const;
    void draw();
    // Frees the picture.
    void stop();

    bool hasPicture() const { return picture != nullptr; }
    double getElapsedTime() const { return elapsedTime; }
    double getAlpha() const { return alpha; }
    double getTotalTime() const { return fadeInTime + showTime + fadeOutTime; }
    const str& getFolder() const { return folder; }
    const str& getPictureName() const { return pictureName; }

private:
    std::unique_ptr<ZGUI::ChunkedImage> picture;
    str pictureName;
    str folder;
    double fadeInTime = 0.0;
    double showTime = 0.0;
    double fadeOutTime = 0.0;
    double elapsedTime = 0.0;
    double alpha = 0.0;
    bool playIntroMusic = false;
};
