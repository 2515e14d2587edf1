// The logo pages on the fixed tick: each page's fade-in, standing time and
// fade-out, skipping by a mouse release, missing pictures, the hand-over to
// the main menu and the front-end music. The pages come from a small data
// folder of the test's own, so every page has (or lacks) its picture.
#include "app/AppHooks.h"
#include "front/LogoScreen.h"
#include "front/LogoScreens.h"
#include "front/MainMenu.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "screenbase/Screens.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Input.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A data folder with a chunked picture for each of the given pages (0 the
// title page, 1..3 the distributor pages), each one chunk of a small PNG.
class LogoData {
public:
    // Each page gets the same PNG bytes. The width and height go only into the XML description,
    // while the chunk stays 30 x 40, so a test can claim any picture size without needing a
    // picture file that big.
    LogoData(std::initializer_list<int> pagesWithPicture, int width = 64, int height = 48) {
        std::ifstream in(std::string(NOMLIX_DATA_DIR) + "/graphics/front_icons.png", std::ios::binary);
        std::stringstream png;
        png << in.rdbuf();
        // Both tables are indexed by the page number, so a page given to the constructor must be 0
        // to 3. The three distributor pages share one picture name and differ only by folder.
        const std::string folders[] = {"", "distributorlogo1/", "distributorlogo2/", "distributorlogo3/"};
        const std::string names[] = {"zarvologo", "distributor_logo", "distributor_logo", "distributor_logo"};
        for (int page : pagesWithPicture) {
            const std::string base = "graphics/" + folders[page] + names[page];
            // The "_0" belongs to the picture file. The description keeps the bare name and refers
            // to "name_0" without its extension.
            dir.write(base + "_0.png", png.str());
            dir.write(base + ".xml", "<chunkedimage width=\"" + std::to_string(width) + "\" height=\"" +
                                         std::to_string(height) + "\"><file name=\"" + names[page] +
                                         "_0\"><chunk srcX1=\"0\" srcY1=\"0\" srcX2=\"30\" srcY2=\"40\" dstX=\"0\" "
                                         "dstY=\"0\"/></file></chunkedimage>");
        }
    }
    std::string str() const { return dir.str(); }
    // Lets a test add files after the fixture is built, as long as they are written before the
    // code under test opens them.
    void write(const std::string& relative, const std::string& bytes) const { dir.write(relative, bytes); }

private:
    TempDir dir;
};

// Runs the logo screens with a main menu to hand over to, on a virtual clock. The constructor
// arguments choose which pages have a picture and the size each description states; the derived
// fixtures below differ only in these.
class LogoScreensTest : public ::testing::Test {
protected:
    explicit LogoScreensTest(std::initializer_list<int> pages = {0, 1, 2, 3}, int width = 64, int height = 48)
        : data(pages, width, height), platform(data.str()) {}

    // The game's hooks tell the logo screens of each release, as in a run.
    void SetUp() override {
        ZGUI::Manager::setGameHooks(AppHooks::instance());
        // Parks the pointer far outside the 800 x 600 screen, so no window lies under it when a
        // test begins.
        ZGUI::Input::instance()->messageMouseMove(-1000, -1000);
        manager = ZGUI::Manager::instance();
        mainMenu = new MainMenu();
        mainMenu->setVisible(false);
        logos = new LogoScreens();
        logos->setVisible(false);
        manager->addWindow(logos);
        manager->addWindow(mainMenu);
        Screens* screens = Screens::instance();
        // The screens are registered both by named pointer and in the table indexed by ScreenId,
        // so a lookup by either way finds the windows of this test.
        screens->logoScreens = logos;
        screens->mainMenu = mainMenu;
        screens->windows[size_t(ScreenId::logoScreens)] = logos;
        screens->windows[size_t(ScreenId::mainMenu)] = mainMenu;
        manager->initRun();
    }
    // The registry is reset first, so it holds no pointer to a window about to be deleted. The
    // windows leave the root before they are deleted, because this fixture owns them. Dropping the
    // singletons keeps a playing loop, the clock or the input state from reaching the next test.
    void TearDown() override {
        *Screens::instance() = Screens();
        manager->getRoot()->removeWindow(logos);
        manager->getRoot()->removeWindow(mainMenu);
        delete logos;
        delete mainMenu;
        IntroLoop::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Manager::setGameHooks(nullptr);
        ZGUI::EggTimers::deleteInstance();
        ZGUI::Input::deleteInstance();
        ZGUI::Timer::deleteInstance();
    }

    // As at the end of start-up: the fade-in shows the screen, which starts
    // the first page, and the screen's first update follows at once.
    // Without the fade-in the screen is simply made visible.
    void show(bool fadeIn = true) {
        if (fadeIn) {
            auto in = std::make_unique<ZGUI::Transition>();
            in->setType(ZGUI::transitionFadeIn);
            in->setTotalTime(0.5);
            // The window takes over the transition, so later checks go through getTransition() and
            // not through the local pointer.
            logos->setTransition(std::move(in));
        } else {
            logos->setVisible(true);
        }
        // This update counts as a step of 16 ms although the virtual clock has not moved. After
        // show() and n ticks a test has therefore made n + 1 updates.
        logos->update();
    }
    // One tick is 16 ms, so the 4 s of a page are 250 updates and a half-second fade takes 31.25.
    // The clock moves before the update, and the draw comes last.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform.platform()->AdvanceVirtualClock(16);
            manager->update();
            manager->draw();
        }
    }
    // Goes through the manager, as real input does, and makes no update. What the release causes
    // is therefore seen only after the next tick.
    void mouseUp() {
        TEvent up{TEvent::kMouseUp, 0, 400, 300, 0};
        manager->handleEvent(up);
    }
    // Looks the page up anew at each call, because the index may have moved on since the last
    // tick.
    LogoScreen* page() const { return logos->getPage(logos->getCurrentPageIndex()); }

    // Must stay declared before the platform: members are built in this order and the platform's
    // constructor takes the path of this folder. They are destroyed in reverse, so the folder also
    // outlives the platform.
    LogoData data;
    TestPlatform platform;
    ZGUI::Manager* manager = nullptr;
    LogoScreens* logos = nullptr;
    MainMenu* mainMenu = nullptr;
};

TEST_F(LogoScreensTest, ThePagesAreTheTitleThenThreeDistributorPagesOfFourSecondsEach) {
    const struct {
        const char* folder;
        const char* name;
    } expected[] = {{"graphics/", "zarvologo"},
                    {"graphics/distributorlogo1/", "distributor_logo"},
                    {"graphics/distributorlogo2/", "distributor_logo"},
                    {"graphics/distributorlogo3/", "distributor_logo"}};
    // An assertion that stops the test, because the loop below asks for pages 0 to 3.
    ASSERT_EQ(logos->getNumPages(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logos->getPage(i)->getFolder(), expected[i].folder);
        EXPECT_EQ(logos->getPage(i)->getPictureName(), expected[i].name);
        EXPECT_DOUBLE_EQ(logos->getPage(i)->getTotalTime(), 4.0);
        EXPECT_FALSE(logos->getPage(i)->hasPicture()) << "nothing is loaded before the screen shows";
    }
    EXPECT_EQ(logos->getName(), "logoscreens");
    EXPECT_EQ(logos->getPixWidth(), 800);
    EXPECT_EQ(logos->getPixHeight(), 600);
}

TEST_F(LogoScreensTest, UndisturbedEachPageFadesInStandsAndFadesOutThenTheMainMenuFadesIn) {
    show();
    ASSERT_TRUE(logos->isVisible());
    // Updates since the screen showed (its first one ran at once) and what
    // the current page shows after them.
    const struct {
        // Counted from the showing of the screen and not from the row before, so the rows must
        // stay in rising order.
        int updates;
        int page;
        double alpha;
    } timeline[] = {
        {1, 0, 0.032},     // 16 ms into a 0.5 s fade-in
        {15, 0, 0.48},     //
        {31, 0, 0.992},    //
        {32, 0, 1.0},      // standing from 0.5 s
        {218, 0, 1.0},     // 3.488 s
        {219, 0, 0.992},   // fading out from 3.5 s
        {249, 0, 0.032},   //
        {250, 1, 0.0},     // 4 s: the next page starts in the same update
        {251, 1, 0.032},   //
        {500, 2, 0.0},     //
        {750, 3, 0.0},     //
        {999, 3, 0.032},   //
    };
    // Starts at 1 for the update made in show(). The first row thus ticks 0 times and the second
    // 15 - 1 = 14 times.
    int done = 1;
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.updates);
        tick(step.updates - done);
        done = step.updates;
        EXPECT_EQ(logos->getCurrentPageIndex(), step.page);
        // Worked for row 219: 219 x 16 ms = 3.504 s, which is 4 ms into the fade-out, so alpha is
        // 1 - 0.004 / 0.5 = 0.992. Row 249 has 16 ms left: 0.016 / 0.5 = 0.032.
        EXPECT_NEAR(page()->getAlpha(), step.alpha, 1e-9);
        EXPECT_TRUE(page()->hasPicture());
        for (int i = 0; i < 4; ++i) {
            if (i != step.page) {
                EXPECT_FALSE(logos->getPage(i)->hasPicture()) << "page " << i << " is freed";
            }
        }
    }
    // After 999 updates, 15.984 s, the last page still has one step to go, so no change may have
    // begun.
    EXPECT_EQ(logos->getTransition(), nullptr);
    EXPECT_FALSE(mainMenu->isVisible());

    // 16 s: the last page is done and the hand-over starts; the last page
    // stays current until the screen hides.
    tick();
    ASSERT_NE(logos->getTransition(), nullptr);
    EXPECT_TRUE(logos->getTransition()->isOut());
    EXPECT_EQ(logos->getCurrentPageIndex(), 3);
    EXPECT_FALSE(logos->isAlwaysActive());
    // The limit of 10 ticks makes a change that does not end fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 10 && logos->isVisible(); ++i) tick();
    EXPECT_FALSE(logos->isVisible());
    EXPECT_FALSE(logos->getPage(3)->hasPicture()) << "hiding stops the page";
    tick();
    ASSERT_TRUE(mainMenu->isVisible());
    ASSERT_NE(mainMenu->getTransition(), nullptr);
    EXPECT_TRUE(mainMenu->getTransition()->isIn());
}

TEST_F(LogoScreensTest, AReleaseEndsThePageAndTheNextOneHasAlreadyMovedOneStep) {
    show();
    // With the update in show() this makes 301. Page index 1 began at update 250, so it is 0.816 s
    // old and far from its own end; only the releases can end it at the next tick.
    tick(300);  // on page 2 (index 1)
    ASSERT_EQ(logos->getCurrentPageIndex(), 1);
    // Several releases before one update skip one page only.
    mouseUp();
    mouseUp();
    mouseUp();
    EXPECT_TRUE(logos->isMouseReleased());
    tick();
    EXPECT_EQ(logos->getCurrentPageIndex(), 2);
    // A release ends the page before the update's step is taken, so the new page already gets
    // those 16 ms. A page that follows a timeout starts at 0 instead, as the row for update 250 in
    // the timeline above shows.
    EXPECT_NEAR(page()->getElapsedTime(), 0.016, 1e-12);
    EXPECT_FALSE(logos->isMouseReleased());
    EXPECT_FALSE(logos->getPage(1)->hasPicture());
    // A second update without a release shows that the three releases were kept as one flag and
    // not as a count.
    tick();
    EXPECT_EQ(logos->getCurrentPageIndex(), 2);

    // The window's own release message counts the same.
    logos->messageMouseReleased(5, 5, 1);
    tick();
    EXPECT_EQ(logos->getCurrentPageIndex(), 3);
}

TEST_F(LogoScreensTest, AReleaseOnTheLastPageStartsTheChangeOnceAndALaterOneStaysRecorded) {
    show();
    // 41 updates are 0.656 s, past the 0.5 s fade-in. While that still ran, the change to the menu
    // would have to wait and the transition found below would be the wrong one.
    tick(40);  // past the screen's own fade-in
    for (int i = 0; i < 3; ++i) {
        mouseUp();
        tick();
    }
    ASSERT_EQ(logos->getCurrentPageIndex(), 3);
    mouseUp();
    tick();
    // Kept so that the check after the next release can tell the same running change from a newly
    // started one.
    ZGUI::Transition* change = logos->getTransition();
    ASSERT_NE(change, nullptr);
    // The update that starts the change uses up the release. The later release finds the change
    // already running and is not used up.
    EXPECT_FALSE(logos->isMouseReleased());
    mouseUp();
    tick();
    EXPECT_EQ(logos->getTransition(), change) << "a second change is not started";
    EXPECT_TRUE(logos->isMouseReleased()) << "the release stays recorded while the change runs";
    for (int i = 0; i < 10 && !mainMenu->isVisible(); ++i) tick();
    EXPECT_TRUE(mainMenu->isVisible());
    mouseUp();
    EXPECT_TRUE(logos->isMouseReleased()) << "the manager passes releases only while the screen shows";
}

TEST_F(LogoScreensTest, TheFrontEndMusicStartsWithTheFirstPageAndIsNeverStartedTwice) {
    IntroLoop* loop = IntroLoop::instance();
    EXPECT_FALSE(loop->isPlaying());
    show();
    tick(40);
    EXPECT_TRUE(loop->isPlaying());
    // The sound instance tells a loop that plays on from one that was stopped and started again,
    // which isPlaying() alone would not.
    const auto instance = loop->getSoundInstance();
    // Ten seconds are far longer than the four ticks below, 64 ms, so the fade cannot end by
    // itself. If it is gone afterwards, the hand-over has cancelled it.
    loop->stopFade(10.0);  // turned down meanwhile
    // Three releases lead from page index 0 to 3, and the fourth starts the change to the main
    // menu.
    for (int i = 0; i < 4; ++i) {
        mouseUp();
        tick();
    }
    ASSERT_NE(logos->getTransition(), nullptr);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(loop->isFadingOut()) << "full volume again for the main menu";
    EXPECT_EQ(loop->getSoundInstance(), instance) << "the same loop plays on";
}

TEST_F(LogoScreensTest, APageIsDrawnCentredWithItsAlphaOverBlack) {
    show();
    tick(15);
    // Recording starts after the ticks, which draw too, so the records hold exactly one frame and
    // the count of one sprite means something.
    TRenderer::GetInstance()->StartRecording();
    manager->draw();
    const auto records = TRenderer::GetInstance()->StopRecording();
    int sprites = 0;
    for (const TDrawRecord& r : records) {
        if (r.kind != TDrawRecord::kSprite || !r.texture || r.texture->GetName().find("zarvologo") == std::string::npos)
            continue;
        ++sprites;
        // 64 x 48 centred on 800 x 600: top-left at (368, 276).
        EXPECT_NEAR(r.vertices[0].pos.x, 368.0, 0.01);
        EXPECT_NEAR(r.vertices[0].pos.y, 276.0, 0.01);
        // 16 x 0.016 / 0.5 = 0.512. The screen's own fade-in is running at the same time and does
        // not lower the alpha of the page's sprite.
        EXPECT_NEAR(r.spec.mAlpha, 0.512, 1e-4);  // 16 updates into the fade-in
    }
    EXPECT_EQ(sprites, 1);
    // The picture covers x 368 to 432 and y 276 to 324, so this pixel shows only the background.
    EXPECT_TRUE(PixelNear(platform.pixel(10, 10), 0xff000000u));
}

class MissingLogoScreensTest : public LogoScreensTest {
protected:
    // The empty list must be passed: the default argument of the base would write all four
    // pictures.
    MissingLogoScreensTest() : LogoScreensTest({}) {}
};

TEST_F(MissingLogoScreensTest, WithEveryPictureMissingAPagePassesPerUpdateAndTheMusicStillStarts) {
    // Shown without a fade-in, since a running one would hold back the change expected at the
    // fourth update.
    show(false);  // page 1 is done after its first update and page 2 starts
    EXPECT_TRUE(IntroLoop::instance()->isPlaying());
    EXPECT_EQ(logos->getCurrentPageIndex(), 1);
    tick();
    EXPECT_EQ(logos->getCurrentPageIndex(), 2);
    tick();
    EXPECT_EQ(logos->getCurrentPageIndex(), 3);
    EXPECT_EQ(logos->getTransition(), nullptr);
    EXPECT_EQ(logos->getTransition(), nullptr);
    tick();
    ASSERT_NE(logos->getTransition(), nullptr) << "the change starts at the fourth update";
    EXPECT_TRUE(logos->getTransition()->isOut());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(logos->getPage(i)->hasPicture());
}

TEST_F(MissingLogoScreensTest, WhileTheScreensOwnFadeInRunsTheChangeWaitsForIt) {
    show();
    // The address is kept to tell the fade-in from the change that later takes its place in the
    // same window.
    ZGUI::Transition* in = logos->getTransition();
    tick(2);
    EXPECT_EQ(logos->getCurrentPageIndex(), 3);
    tick();
    EXPECT_EQ(logos->getTransition(), in) << "the last page is done, but the fade-in still runs";
    int updates = 0;
    // Ends when the fade-in is gone. The count stops the loop at 100 ticks, about three times the
    // 0.5 s needed, should the fade-in stay.
    while (logos->getTransition() == in && updates < 100) {
        tick();
        ++updates;
    }
    EXPECT_EQ(logos->getTransition(), nullptr);
    tick();
    ASSERT_NE(logos->getTransition(), nullptr) << "the change follows the fade-in at the next update";
    EXPECT_TRUE(logos->getTransition()->isOut());
}

TEST_F(MissingLogoScreensTest, ADescriptionWhosePictureFilesAllFailShowsNothing) {
    data.write("graphics/broken/zarvologo.xml",
               "<chunkedimage width=\"64\" height=\"48\"><file name=\"nosuchfile\"><chunk srcX1=\"0\" srcY1=\"0\" "
               "srcX2=\"30\" srcY2=\"40\" dstX=\"0\" dstY=\"0\"/></file></chunkedimage>");
    // Shows that the description can be read, so the missing picture below comes from the file it
    // names and not from the XML.
    ASSERT_TRUE(ZGUI::ChunkedImage("graphics/broken/", "zarvologo").isImageLoaded()) << "the description itself is read";
    LogoScreen page;
    page.setChunkedImage("graphics/broken/", "zarvologo");
    // Loading happens here and not in setChunkedImage(). A page left without a picture is done at
    // once, which is why such pages pass one per update.
    page.start();
    EXPECT_FALSE(page.hasPicture());
    EXPECT_TRUE(page.isDone());
}

class LargeLogoScreensTest : public LogoScreensTest {
protected:
    LargeLogoScreensTest() : LogoScreensTest({0}, 1000, 700) {}
};

TEST_F(LargeLogoScreensTest, APictureLargerThanTheScreenIsCentredAtNegativeCoordinates) {
    show();
    TRenderer::GetInstance()->StartRecording();
    manager->draw();
    const auto records = TRenderer::GetInstance()->StopRecording();
    bool found = false;
    for (const TDrawRecord& r : records)
        if (r.kind == TDrawRecord::kSprite && r.texture && r.texture->GetName().find("zarvologo") != std::string::npos) {
            // (800 - 1000) / 2 = -100 and (600 - 700) / 2 = -50: the overhang is shared evenly and
            // not cut off at 0.
            EXPECT_NEAR(r.vertices[0].pos.x, -100.0, 0.01);
            EXPECT_NEAR(r.vertices[0].pos.y, -50.0, 0.01);
            found = true;
        }
    // Without this flag the test would pass even if no sprite of the picture were drawn, as the
    // position checks would not run.
    EXPECT_TRUE(found);
    // The missing pages after it pass one per update.
    tick(249);
    // The update in show() and these 249 make 250, exactly 4 s. The first page ends there and the
    // next one starts in the same update, but it is passed over only at the following one.
    EXPECT_EQ(logos->getCurrentPageIndex(), 1);
}

}  // namespace
