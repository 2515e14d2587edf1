// The options dialog, the two-player controls over it and the display
// restart notice in the running game: what acts at once, what ok stores and
// writes, where ok returns, the devices' exclusion rule and the live goos.
#include "FrontFixture.h"

#include "front/DisplayConfirmWindow.h"
#include "front/MainMenu.h"
#include "front/OptionsWindow.h"
#include "front/TwoPlayerControlWindow.h"
#include "play/GameWindow.h"
#include "screenbase/Screens.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/CheckBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Slider.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/ToggleButtonGroup.h"
#include "zgui/ui/Transition.h"

#include <memory>

namespace {

namespace ScreenPartsForTest {
// The pause dialog's way in for the options dialog.
std::unique_ptr<ZGUI::Transition> slideIn() {
    // Both types sit on one transition, so the fade and the slide run over the same total time of
    // 0.25.
    auto t = std::make_unique<ZGUI::Transition>();
    t->setType(ZGUI::transitionOpacityIn);
    t->setType2(ZGUI::transitionSlideFrom);
    t->setAngle(90);
    t->setTotalTime(0.25);
    return t;
}
}  // namespace ScreenPartsForTest

class OptionsDialogsTest : public FrontTest {
protected:
    // The base set-up has to come first, since reaching the main menu and looking screens up by
    // name need the running game. A fatal failure in SetUp keeps googletest from running the test
    // body, so the tests use the options and controls pointers without checking them again.
    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
        menu = screenAs<MainMenu>("mainmenu");
        options = screenAs<OptionsWindow>("optionswindow");
        controls = screenAs<TwoPlayerControlWindow>("twoplayercontrolwindow");
        ASSERT_NE(options, nullptr);
        ASSERT_NE(controls, nullptr);
    }
    // Expects the main menu to be in front. The settle lets the way in finish, so a test that
    // wants to see the state during the slide has to click the button itself.
    void openOptions() {
        click(menu->getOptionsButton());
        settle();
        ASSERT_TRUE(isShownAndActive("optionswindow"));
    }
    void openControls() {
        click(options->getTwoPlayerControlButton());
        settle();
        ASSERT_TRUE(isShownAndActive("twoplayercontrolwindow"));
    }
    // The device a goo's group shows: 1 mouse, 2 arrows, 3 W A S D.
    static int shown(ZGUI::ToggleButtonGroup* group) { return group->getSelectedIndex() + 1; }
    // Devices count from 1 and buttons from 0, so W A S D, device 3, is button 2. This is the
    // reverse of shown().
    void pick(ZGUI::ToggleButtonGroup* group, int device) { click(group->getButton(device - 1)); }

    MainMenu* menu = nullptr;
    OptionsWindow* options = nullptr;
    TwoPlayerControlWindow* controls = nullptr;
};

// The options are set before the dialog opens, so the boxes have to take their state from them on
// the way in.
TEST_F(OptionsDialogsTest, TheDialogShowsTheOptionsAndItsVersion) {
    Options* o = Options::instance();
    o->setHighDetail(true);
    o->setWindowed(true);
    openOptions();
    EXPECT_TRUE(options->getHighDetailBox()->getSelected());
    // The box is the inverse of the stored option: windowed true shows as an unticked full screen
    // box.
    EXPECT_FALSE(options->getFullScreenBox()->getSelected());
    EXPECT_DOUBLE_EQ(options->getGooSpeedSlider()->getSliderValue(), 0.5);
    EXPECT_DOUBLE_EQ(options->getSoundEffectSlider()->getSliderValue(), 0.65);
    EXPECT_DOUBLE_EQ(options->getMusicSlider()->getSliderValue(), 0.65);
    EXPECT_EQ(OptionsWindow::versionText(), "1.0.8.0");
    EXPECT_EQ(options->getFromWindow(), OptionsWindow::kToMainMenu);
    EXPECT_TRUE(options->contains(1, 1)) << "it claims the whole screen";
}

// Follows each setting through three places: the control, the options object and the file. High
// detail and music reach the object before ok, the other two sliders only with ok, and nothing
// reaches the file until then.
TEST_F(OptionsDialogsTest, HighDetailAndMusicActAtOnceTheRestWaitsForOk) {
    Options* o = Options::instance();
    openOptions();
    click(options->getHighDetailBox());
    EXPECT_TRUE(o->getHighDetail());

    // The three values differ from the starting 0.65, 0.65 and 0.5, so a setting that is stored
    // too early shows up. The sliders are set by call rather than dragged, and the tick lets the
    // game react before the options are read.
    options->getMusicSlider()->setSliderValue(0.2);
    options->getSoundEffectSlider()->setSliderValue(0.9);
    options->getGooSpeedSlider()->setSliderValue(0.1);
    tick();
    EXPECT_DOUBLE_EQ(o->getMusicVolume(), 0.2);
    EXPECT_DOUBLE_EQ(MusicSystem::instance()->getMusicVolume(), 0.2) << "the playing music follows the slider";
    EXPECT_DOUBLE_EQ(o->getSoundEffectVolume(), 0.65);
    EXPECT_DOUBLE_EQ(o->getMouseSensitivity(), 0.5);
    EXPECT_FALSE(savedExists("options.xml"));

    click(options->getOkButton());
    // Read before the settle, so ok has to store and write while the dialog is still on its way
    // out.
    EXPECT_DOUBLE_EQ(o->getSoundEffectVolume(), 0.9);
    EXPECT_DOUBLE_EQ(o->getMouseSensitivity(), 0.1);
    EXPECT_DOUBLE_EQ(SoundEffectSystem::instance()->getGlobalEffectVolume(), 0.9);
    const std::string file = saved("options.xml");
    EXPECT_NE(file.find("highdetail=\"true\""), std::string::npos) << file;
    // Numbers are written in exponent form with six decimals, so 0.2 has to be searched for as
    // 2.000000e-01.
    EXPECT_NE(file.find("musicvolume=\"2.000000e-01\""), std::string::npos) << file;
    EXPECT_NE(file.find("effectvolume=\"9.000000e-01\""), std::string::npos) << file;
    EXPECT_NE(file.find("sensitivity=\"1.000000e-01\""), std::string::npos) << file;
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(options->isVisible());
}

TEST_F(OptionsDialogsTest, TheFullScreenBoxSwitchesAtOnceAndOkStoresTheModeReached) {
    // In a window to begin with.
    platform.platform()->SetFullscreen(false);
    TEvent changed;
    // Takes out the event that the switch to a window may have queued, so that the read after the
    // click gets the click's own event. This one is not sent on, which is why the option is set by
    // hand on the next line.
    platform.platform()->GetEvent(&changed);
    Options::instance()->setWindowed(true);
    openOptions();
    ASSERT_FALSE(options->getFullScreenBox()->getSelected());
    // The click switches the platform but leaves the option to the event, so the test has to fetch
    // that event and send it into the game itself.
    click(options->getFullScreenBox());
    EXPECT_TRUE(platform.platform()->IsFullscreen());
    // The platform reports the change, which sets the option and the box.
    platform.platform()->GetEvent(&changed);
    ASSERT_EQ(changed.mType, TEvent::kFullscreenChanged);
    send(changed);
    EXPECT_FALSE(Options::instance()->getWindowed());
    EXPECT_TRUE(options->getFullScreenBox()->getSelected());

    // A switch made by the platform itself reaches the box, and ok keeps it.
    platform.platform()->SetFullscreen(false);
    platform.platform()->GetEvent(&changed);
    send(changed);
    EXPECT_FALSE(options->getFullScreenBox()->getSelected());
    click(options->getOkButton());
    // The last click on the box asked for full screen, yet the platform went back to a window
    // afterwards. Ok stores the mode reached, so windowed is true.
    EXPECT_TRUE(Options::instance()->getWindowed());
    EXPECT_NE(saved("options.xml").find("windowed=\"true\""), std::string::npos);
}

TEST_F(OptionsDialogsTest, OpenedFromThePauseDialogOkReturnsThere) {
    // As the pause dialog opens it: it stays visible below.
    ZGUI::Window* paused = screen("gamepaused");
    // Builds by hand the state the pause dialog would leave. The options dialog is moved to the
    // top after the pause dialog, as the later move decides which one lies above.
    paused->setVisible(true);
    manager->moveChildToTopMes("gamepaused");
    manager->moveChildToTopMes("optionswindow");
    // This value selects the way back: with it ok wakes the pause dialog, without touching the
    // main menu.
    options->setFromWindow(OptionsWindow::kToPauseDialog);
    options->setTransition(ScreenPartsForTest::slideIn());
    options->setAlwaysActive(true);
    settle();
    click(options->getOkButton());
    // The pause dialog is active again as soon as ok is clicked, while the options dialog still
    // has its leaving transition. Only after the settle is the options dialog hidden.
    EXPECT_TRUE(paused->isAlwaysActive());
    ASSERT_NE(options->getTransition(), nullptr);
    settle();
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(paused->isVisible());
    EXPECT_FALSE(menu->isAlwaysActive());
    EXPECT_TRUE(savedExists("options.xml"));
}

TEST_F(OptionsDialogsTest, TheControlsDialogCoversTheOptionsAndOkUncoversThem) {
    openOptions();
    // Clicked directly instead of through openControls(), whose settle would skip the state in
    // between. During the slide the options dialog is inactive but still visible and not yet
    // marked as covered.
    click(options->getTwoPlayerControlButton());
    EXPECT_FALSE(options->isAlwaysActive());
    EXPECT_TRUE(options->isVisible());
    EXPECT_FALSE(options->isCoveredInfront()) << "both show while it slides in";
    settle();
    EXPECT_TRUE(options->isCoveredInfront());
    EXPECT_TRUE(isShownAndActive("twoplayercontrolwindow"));
    click(controls->getOkButton());
    // Uncovering happens at the click, not at the end of the slide, since the options dialog shows
    // again while the controls dialog moves away.
    EXPECT_FALSE(options->isCoveredInfront());
    EXPECT_TRUE(options->isAlwaysActive());
    settle();
    EXPECT_FALSE(controls->isVisible());
    EXPECT_TRUE(isShownAndActive("optionswindow"));
}

// No two goos may share a device after a pick. The goo that loses the arrows goes to the mouse;
// one that loses the mouse or W A S D goes to the arrows. In the first case goo 2 takes the
// arrows, 2, so goo 1 moves to 1. In the third nothing clashes, and goo 2 keeps the mouse.
TEST_F(OptionsDialogsTest, PickingTheOtherGoosDeviceMovesThatGooOff) {
    openOptions();
    openControls();
    const struct {
        const char* name;
        int goo1, goo2;  // before
        bool pickForGoo1;
        int picked;
        int goo1After, goo2After;
    } cases[] = {
        {"arrows for goo 2 while goo 1 has them", 2, 3, false, 2, 1, 2},
        {"mouse for goo 1 while goo 2 has it", 2, 1, true, 1, 1, 2},
        {"W A S D for goo 1 while goo 2 has the mouse", 2, 1, true, 3, 3, 1},
        {"W A S D for goo 2 while goo 1 has it", 3, 1, false, 3, 2, 3},
        {"the device a goo already has", 1, 2, true, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one open dialog, so each sets its own start. No tick falls between the
        // two calls, because the pair may clash halfway: going from 1, 2 to 2, 1 passes through 2,
        // 2.
        controls->getGoo1Group()->setSelectedIndex(c.goo1 - 1);
        controls->getGoo2Group()->setSelectedIndex(c.goo2 - 1);
        tick();
        pick(c.pickForGoo1 ? controls->getGoo1Group() : controls->getGoo2Group(), c.picked);
        EXPECT_EQ(shown(controls->getGoo1Group()), c.goo1After);
        EXPECT_EQ(shown(controls->getGoo2Group()), c.goo2After);
    }
}

TEST_F(OptionsDialogsTest, TheGroupsShowTheStoredDevicesAndOkStoresThemWithoutWriting) {
    Options* o = Options::instance();
    EXPECT_EQ(o->getTwoPlayerGoo1Control(), 2);
    EXPECT_EQ(o->getTwoPlayerGoo2Control(), 3);
    openOptions();
    openControls();
    EXPECT_EQ(shown(controls->getGoo1Group()), 2);
    EXPECT_EQ(shown(controls->getGoo2Group()), 3);
    // Goo 2 takes the arrows from goo 1, which moves to the mouse, so ok stores 1 and 2 in place
    // of 2 and 3.
    pick(controls->getGoo2Group(), 2);
    click(controls->getOkButton());
    EXPECT_EQ(o->getTwoPlayerGoo1Control(), 1);
    EXPECT_EQ(o->getTwoPlayerGoo2Control(), 2);
    EXPECT_FALSE(savedExists("options.xml")) << "the options dialog's ok writes them";
    settle();
    click(options->getOkButton());
    const std::string file = saved("options.xml");
    // The file holds the devices as words, not numbers: 1 is written as mouse and 2 as arrows.
    EXPECT_NE(file.find("twoplayergoo1control=\"mouse\""), std::string::npos) << file;
    EXPECT_NE(file.find("twoplayergoo2control=\"arrows\""), std::string::npos) << file;
}

TEST_F(OptionsDialogsTest, StoredDevicesTheDialogDoesNotOfferLeaveTheGroupsAsTheyWere) {
    Options* o = Options::instance();
    // Neither value has a button: device minus 1 would give the indexes -1 and 3, while the
    // offered ones are 0 to 2.
    o->setTwoPlayerGoo1Control(0);  // all
    o->setTwoPlayerGoo2Control(4);  // keyboard
    openOptions();
    openControls();
    EXPECT_EQ(shown(controls->getGoo1Group()), 1) << "the mouse, selected since construction";
    EXPECT_EQ(shown(controls->getGoo2Group()), 1) << "both on one device: shown as they are";
    // The exclusion rule acts on a pick, and none is made here. Ok therefore stores 1 for both
    // goos, replacing the 0 and the 4.
    click(controls->getOkButton());
    EXPECT_EQ(o->getTwoPlayerGoo1Control(), 1);
    EXPECT_EQ(o->getTwoPlayerGoo2Control(), 1);
}

// A gameplay screen with a two-player level's goos.
class TwoGooGameWindow : public GameWindow {
public:
    struct Goo : ElementEntity {
        // A first controller is the one in charge from the start.
        explicit Goo(std::shared_ptr<EntityController> c) {
            // Has to come before the next line, which moves the pointer away and leaves c empty.
            c->setFirst(true);
            addController(std::move(c));
        }
    };
    // The current count is used as the index, so each goo goes in behind those already there: the
    // first at 0, the second at 1.
    void addGoo(std::shared_ptr<EntityController> controller) {
        setGreyGoo(getNumGreyGoos(), std::make_shared<Goo>(std::move(controller)));
    }
};

TEST_F(OptionsDialogsTest, OkSteersTheGoosOfATwoPlayerLevelInPlay) {
    auto* game = new TwoGooGameWindow();
    game->setName("gamewindow");
    game->setVisible(false);
    GameWindow* original = Screens::instance()->gameWindow;
    ASSERT_EQ(original, screen("gamewindow"));
    // Both windows carry the same name, so the original leaves before the replacement is added. It
    // is not deleted, as it goes back in at the end.
    manager->getRoot()->removeWindow(original);
    manager->addWindow(game);
    // Screens and the manager each hold their own pointer to the gameplay screen. This sets the
    // first, and initRun() renews the second.
    Screens::instance()->gameWindow = game;
    manager->initRun();  // finds the gameplay screen again
    ASSERT_EQ(manager->getGameWindow(), game);

    // The test keeps its own shared pointers, so it can still read the devices after the goos have
    // taken the controllers.
    auto first = std::make_shared<ControllerGreyGoo>();
    auto second = std::make_shared<ControllerGreyGoo>();
    game->addGoo(first);
    openOptions();
    openControls();
    pick(controls->getGoo1Group(), 3);
    click(controls->getOkButton());
    EXPECT_EQ(first->getInputDevice(), 0) << "one goo: a one-player level keeps its device";
    settle();

    game->addGoo(second);
    game->addGoo(std::make_shared<ControllerGreyGoo>());
    // Nothing is picked this time. The groups come up with the stored 3 and 2, and ok alone hands
    // these to the first two goos. The options dialog is still open from before, so its button can
    // be clicked again.
    openControls();
    click(controls->getOkButton());
    // W A S D for goo 1 moved goo 2 from them to the arrows.
    EXPECT_EQ(first->getInputDevice(), 3);
    EXPECT_EQ(second->getInputDevice(), 2);

    // The window is taken out of the root before it is deleted, and both pointers are set back to
    // the original. Otherwise the fixture would end its run with pointers to a deleted window.
    manager->getRoot()->removeWindow(game);
    delete game;
    manager->addWindow(original);
    Screens::instance()->gameWindow = original;
    manager->initRun();
}

TEST_F(OptionsDialogsTest, TheRestartNoticeClosesWithTheOptionsDialogWithoutSaving) {
    auto* notice = screenAs<DisplayConfirmWindow>("displayconfirmwindow");
    openOptions();
    manager->moveChildToTopMes("displayconfirmwindow");
    notice->setVisible(true);
    notice->setAlwaysActive(true);
    // The notice lies over the options dialog, which therefore has to be inactive while the notice
    // takes the clicks.
    options->setAlwaysActive(false);
    settle();
    EXPECT_TRUE(notice->contains(1, 1));
    click(notice->getOkButton());
    ASSERT_NE(notice->getTransition(), nullptr);
    ASSERT_NE(options->getTransition(), nullptr) << "both leave together";
    // While it leaves, the notice is still there but claims no point, so it does not hold up
    // clicks meant for what lies below.
    EXPECT_FALSE(notice->contains(1, 1));
    settle();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    // The options dialog is closed here by the notice's ok. Only its own ok writes the file.
    EXPECT_FALSE(savedExists("options.xml"));
}

}  // namespace
