// The quit confirmation over the main menu: no gives the menu back, yes
// fades out and ends the program only when the fade has ended, and the
// shut-down then saves everything.
#include "FrontFixture.h"

#include "front/ConfirmExitWindow.h"
#include "front/MainMenu.h"
#include "state/Options.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

class ConfirmExitTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
        menu = screenAs<MainMenu>("mainmenu");
        confirm = screenAs<ConfirmExitWindow>("confirmexitwindow");
        ASSERT_NE(confirm, nullptr);
    }
    void open() {
        click(menu->getExitButton());
        // The menu stays drawn below while the dialog slides in.
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(menu->isAlwaysActive());
        settle();
        ASSERT_TRUE(isShownAndActive("confirmexitwindow"));
        EXPECT_FALSE(quitRequested()) << "the end of the way in ends nothing";
    }

    MainMenu* menu = nullptr;
    ConfirmExitWindow* confirm = nullptr;
};

TEST_F(ConfirmExitTest, NoGivesTheMenuBackAsOftenAsItIsAsked) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        open();
        // A click outside the dialog is its own: the menu behind gets none.
        clickAt(400, 207);  // the menu's one-player button
        EXPECT_TRUE(isShownAndActive("confirmexitwindow"));
        EXPECT_FALSE(screen("modeselectwindow")->isAlwaysActive());
        // Enter and Escape do nothing.
        key(TEvent::kEnter);
        key(TEvent::kEscape);
        EXPECT_TRUE(isShownAndActive("confirmexitwindow"));

        click(confirm->getNoButton());
        EXPECT_TRUE(menu->isAlwaysActive()) << "at once";
        EXPECT_FALSE(confirm->contains(1, 1)) << "sliding out, it claims nothing";
        settle();
        EXPECT_FALSE(confirm->isVisible());
        EXPECT_FALSE(confirm->isExiting());
        EXPECT_FALSE(quitRequested());
    }
}

TEST_F(ConfirmExitTest, YesEndsTheProgramWhenItsFadeHasEndedAndEverythingIsSaved) {
    open();
    click(confirm->getYesButton());
    EXPECT_TRUE(confirm->isExiting());
    ASSERT_NE(menu->getTransition(), nullptr);
    EXPECT_TRUE(menu->getTransition()->isOut());
    EXPECT_FALSE(menu->isAlwaysActive());
    EXPECT_FALSE(quitRequested()) << "not at once";
    tick(20);  // 0.32 s into the 0.5 s fade
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_FALSE(quitRequested());
    int ticks = 0;
    while (confirm->isVisible() && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_TRUE(quitRequested());

    Options::instance()->setMusicVolume(0.25);
    ZGUIfini();
    EXPECT_NE(saved("options.xml").find("musicvolume=\"2.500000e-01\""), std::string::npos);
    for (const char* file : {"84219p123.xml", "842190210365pr.xml", "842190210365ea.xml"}) EXPECT_TRUE(savedExists(file)) << file;
}

}  // namespace
