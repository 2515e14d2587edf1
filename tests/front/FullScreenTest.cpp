// The main menu full screen (the first start's display) on screens wider than
// the picture: the picture is scaled once as a whole, so no line runs darker
// across a button or the panel than in the picture itself; the bars beside it
// are black; and a click on the screen lands on the button drawn there.
#include "FrontFixture.h"

#include "front/MainMenu.h"
#include "zgui/ui/TextButton.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

struct ScreenSize {
    int width, height;
};

int luminance(uint32_t p) { return (int((p >> 16) & 0xff) * 3 + int((p >> 8) & 0xff) * 6 + int(p & 0xff)) / 10; }

class FullScreenTest : public FrontTest {
protected:
    // The frame as the game draws it, read back as the screen shows it and
    // as the picture before it is scaled.
    void drawFrame() {
        TRenderer* r = TRenderer::GetInstance();
        r->BeginFrame();
        manager->draw();
        ASSERT_TRUE(r->ReadPixels(screen, screenWidth, screenHeight));
        int w = 0, h = 0;
        ASSERT_TRUE(r->ReadPicture(picture, w, h));
        ASSERT_EQ(w, 800);
        ASSERT_EQ(h, 600);
        placed = r->GetPictureRect();
    }
    uint32_t screenAt(int x, int y) const { return screen[size_t(y) * size_t(screenWidth) + size_t(x)]; }
    // The picture scaled up smoothly at a screen pixel: what the screen should show there.
    int expectedLuminance(int x, int y) const {
        const double u = (x - placed.left + 0.5) * 800.0 / placed.GetWidth() - 0.5;
        const double v = (y - placed.top + 0.5) * 600.0 / placed.GetHeight() - 0.5;
        const int x0 = std::clamp(int(std::floor(u)), 0, 799), y0 = std::clamp(int(std::floor(v)), 0, 599);
        const int x1 = std::min(x0 + 1, 799), y1 = std::min(y0 + 1, 599);
        const double fx = std::clamp(u - x0, 0.0, 1.0), fy = std::clamp(v - y0, 0.0, 1.0);
        auto at = [&](int px, int py) { return double(luminance(picture[size_t(py) * 800 + size_t(px)])); };
        return int(std::lround((at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                               (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy));
    }
    TPoint toScreen(int x, int y) const {
        return TPoint(placed.left + int((x + 0.5) * placed.GetWidth() / 800.0),
                      placed.top + int((y + 0.5) * placed.GetHeight() / 600.0));
    }
    // Pixels along a line of the screen (picture points a to b, kept within
    // the picture) darker than the picture scaled up shows there.
    int darkerPixels(TPoint a, TPoint b) const {
        const TPoint from = toScreen(std::clamp(a.x, 0, 799), std::clamp(a.y, 0, 599));
        const TPoint to = toScreen(std::clamp(b.x, 0, 799), std::clamp(b.y, 0, 599));
        int darker = 0;
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x)
                if (luminance(screenAt(x, y)) < expectedLuminance(x, y) - kSeam) ++darker;
        return darker;
    }
    // A click as the system reports it, on a point of the screen.
    void clickOnScreen(TPoint p) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = p.x;
                e.motion.y = p.y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = p.x;
                e.button.y = p.y;
            }
            SDL_PushEvent(&e);
            for (TEvent event; platform.platform()->GetEvent(&event) && event.mType != TEvent::kIdle;) send(event);
            tick();
        }
    }

    // The thin lines of pictures scaled one by one were far darker than this.
    static constexpr int kSeam = 24;
    std::vector<uint32_t> screen, picture;
    int screenWidth = 0, screenHeight = 0;
    TRect placed;
};

TEST_F(FullScreenTest, TheMainMenuIsOnePictureScaledWithBlackBarsAndClicksLandOnItsButtons) {
    toMainMenu();
    auto* menu = screenAs<MainMenu>("mainmenu");
    ASSERT_NE(menu, nullptr);
    const std::vector<ZGUI::TextButton*> buttons = {
        menu->getSinglePlayerButton(), menu->getTwoPlayerButton(), menu->getHighScoresButton(),
        menu->getGalleryButton(),      menu->getOptionsButton(),   menu->getExitButton(),
        menu->getChangePlayerButton()};
    for (const ScreenSize size : {ScreenSize{1280, 800}, ScreenSize{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        platform.platform()->SetHeadlessScreen(size.width, size.height);
        ASSERT_TRUE(platform.platform()->IsFullscreen());
        tick();
        drawFrame();
        ASSERT_EQ(screenWidth, size.width);
        ASSERT_EQ(screenHeight, size.height);
        ASSERT_EQ(placed.GetHeight(), size.height) << "the picture fills the screen's height";

        int bars = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if ((x < placed.left || x >= placed.right) && (screenAt(x, y) & 0xffffffu) != 0) ++bars;
        EXPECT_EQ(bars, 0) << "pixels on the bars that are not black";

        for (ZGUI::TextButton* b : buttons) {
            SCOPED_TRACE(b->getText());
            const int midX = (b->getLeft() + b->getRight()) / 2, midY = (b->getTop() + b->getBottom()) / 2;
            // Across the button and the panel around it, and down through it.
            EXPECT_EQ(darkerPixels(TPoint(b->getLeft() - 30, midY), TPoint(b->getRight() + 30, midY)), 0);
            EXPECT_EQ(darkerPixels(TPoint(midX, b->getTop() - 20), TPoint(midX, b->getBottom() + 20)), 0);
        }
        // Down the panel's middle, across every button and the gaps between them.
        const int panelX = (buttons[0]->getLeft() + buttons[0]->getRight()) / 2;
        EXPECT_EQ(darkerPixels(TPoint(panelX - 40, buttons[0]->getTop() - 30), TPoint(panelX - 40, buttons[5]->getBottom() + 30)), 0);

        // The press reaches the game inside the button drawn under it.
        ZGUI::TextButton* options = menu->getOptionsButton();
        const TPoint onScreen = toScreen((options->getLeft() + options->getRight()) / 2,
                                         (options->getTop() + options->getBottom()) / 2);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = onScreen.x;
        press.button.y = onScreen.y;
        SDL_PushEvent(&press);
        TEvent event;
        ASSERT_TRUE(platform.platform()->GetEvent(&event));
        ASSERT_EQ(event.mType, TEvent::kMouseDown);
        EXPECT_TRUE(options->getLeft() <= event.mX && event.mX < options->getRight() && options->getTop() <= event.mY &&
                    event.mY < options->getBottom())
            << event.mX << ", " << event.mY;
    }
    // And a whole click there opens the options.
    ZGUI::TextButton* options = menu->getOptionsButton();
    clickOnScreen(toScreen((options->getLeft() + options->getRight()) / 2, (options->getTop() + options->getBottom()) / 2));
    settle();
    EXPECT_TRUE(isShownAndActive("optionswindow"));
}

}  // namespace
