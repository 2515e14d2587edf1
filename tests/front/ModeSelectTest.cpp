// The mode select: the bonus locks, the descriptions under the pointer, the
// level select set up by each mode, the way back, the padlocks and the
// dialog's claim on the whole screen.
#include "FrontFixture.h"

#include "front/LevelSelect.h"
#include "front/MainMenu.h"
#include "front/ModeSelectWindow.h"
#include "platform/TTexture.h"
#include "play/Cheats.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

// Each test starts on the main menu with the mode select and the level select at hand. The dialog
// is reached by pressing a menu button, so the player count it works with comes from that press.
// Its locks depend on the recorded progress, which lives in the LevelProgress singleton: a test
// that runs several cases must clear or add to it deliberately.
class ModeSelectTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
        menu = screenAs<MainMenu>("mainmenu");
        modes = screenAs<ModeSelectWindow>("modeselectwindow");
        levels = screenAs<LevelSelect>("levelselect");
        ASSERT_NE(modes, nullptr);
    }
    // Needs the menu shown and active, since it presses the menu's own buttons; a test that opens
    // the dialog twice has to bring the menu back first.
    void open(int players) {
        click(players == 1 ? menu->getSinglePlayerButton() : menu->getTwoPlayerButton());
        settle();
        ASSERT_TRUE(isShownAndActive("modeselectwindow"));
    }
    // Records a result on the level that decides the bonus locks. timeMode is 1 for timed and 0
    // for untimed; the last argument is in milliseconds, so 100000 is 100 seconds.
    static void winFinalLevel(int timeMode, int players) {
        LevelProgress::instance()->setProgressVars(timeMode, "futurefull", players, false, true, 100000);
    }
    // Asks the timed bonus button only; the test of the locks checks that both bonus buttons
    // agree.
    bool bonusOpen() const { return modes->getTimedBonusButton()->isEnabled(); }
    str description() const { return modes->getDescription()->getText(); }
    // Aims at the widget's centre and lets two updates pass before the description is read.
    void pointAt(ZGUI::Window* w) {
        moveTo((w->getLeft() + w->getRight()) / 2, (w->getTop() + w->getBottom()) / 2);
        tick(2);
    }

    MainMenu* menu = nullptr;
    ModeSelectWindow* modes = nullptr;
    LevelSelect* levels = nullptr;
};

TEST_F(ModeSelectTest, TheBonusModesOpenOnlyForATimedWinOfTheFinalLevelWithTheSamePlayers) {
    const struct {
        const char* name;
        int wonTimeMode;  // -1: not won
        int wonPlayers;
        int dialogPlayers;
        bool open;
    } cases[] = {
        {"a new profile", -1, 1, 1, false},
        {"won timed by one, opened for one", 1, 1, 1, true},
        {"won timed by one, opened for two", 1, 1, 2, false},
        {"won timed by two, opened for two", 1, 2, 2, true},
        {"won untimed only", 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a win would carry over: the timed win by one player in the second case
        // would open the bonus modes in the last one, which expects them locked.
        LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");  // a fresh record
        if (c.wonTimeMode >= 0) winFinalLevel(c.wonTimeMode, c.wonPlayers);
        // The count has to be in place before the activation below, because the locks are computed
        // for it.
        modes->setNumPlayers(c.dialogPlayers);
        // Switched off first so that each case goes through a real activation, even when the case
        // before left the dialog active.
        modes->setAlwaysActive(false);
        modes->setAlwaysActive(true);  // activating computes the locks
        EXPECT_EQ(modes->getTimedBonusButton()->isEnabled(), c.open);
        EXPECT_EQ(modes->getUntimedBonusButton()->isEnabled(), c.open);
        EXPECT_TRUE(modes->getTimedButton()->isEnabled());
        EXPECT_TRUE(modes->getUntimedButton()->isEnabled());
    }
}

TEST_F(ModeSelectTest, ALockedBonusButtonExplainsItselfAndDoesNothing) {
    open(1);
    ASSERT_FALSE(bonusOpen());
    const struct {
        ZGUI::Window* (*widget)(ModeSelectWindow*);
        const char* text;
    } cases[] = {
        {[](ModeSelectWindow* m) -> ZGUI::Window* { return m->getTimedButton(); }, "Race the clock!"},
        {[](ModeSelectWindow* m) -> ZGUI::Window* { return m->getUntimedButton(); }, "No clock, no rush."},
        {[](ModeSelectWindow* m) -> ZGUI::Window* { return m->getTimedBonusButton(); }, "Locked for now."},
        {[](ModeSelectWindow* m) -> ZGUI::Window* { return m->getUntimedBonusButton(); }, "Locked for now."},
        {[](ModeSelectWindow* m) -> ZGUI::Window* { return m->getBackButton(); }, ""},
    };
    for (const auto& c : cases) {
        ZGUI::Window* w = c.widget(modes);
        pointAt(w);
        SCOPED_TRACE(c.text);
        // Only the start of the text is compared. For the back button the expected text is empty,
        // so this line holds whatever is shown and the next one does the checking.
        EXPECT_EQ(description().substr(0, std::string(c.text).size()), c.text);
        EXPECT_EQ(description().empty(), std::string(c.text).empty());
    }
    // Between two buttons: nothing.
    ZGUI::Window* timed = modes->getTimedButton();
    // 5 pixels below the timed button's bottom edge, in the gap before the next button.
    moveTo(timed->getLeft() + 20, timed->getBottom() + 5);
    tick(2);
    EXPECT_EQ(description(), "");

    click(modes->getTimedBonusButton());
    settle();
    EXPECT_TRUE(isShownAndActive("modeselectwindow")) << "a locked mode leads nowhere";
}

TEST_F(ModeSelectTest, TheAllLevelsSwitchOpensTheBonusModesButTheyStillSayHowTheyAreEarned) {
    open(2);
    ASSERT_FALSE(bonusOpen());
    // Typed while the dialog is already open: the buttons must unlock without its being activated
    // again.
    type("pardix");
    ASSERT_TRUE(Cheats::instance()->getAllLevels());
    EXPECT_TRUE(bonusOpen()) << "the locks are computed again at once";
    // The button is enabled now, yet the text still follows the recorded win and not the button's
    // state.
    pointAt(modes->getUntimedBonusButton());
    EXPECT_EQ(description().substr(0, 15), "Locked for now.");

    // Two players, to match the dialog opened above. With the win recorded, the text changes
    // although the dialog was not reopened.
    winFinalLevel(1, 2);
    pointAt(modes->getTimedBonusButton());
    EXPECT_EQ(description().substr(0, 17), "Extra tricky bonu");
}

TEST_F(ModeSelectTest, EachModeSetsUpTheLevelSelectAndFadesItIn) {
    // Typed at the menu before the first dialog opens, so that the two bonus cases have enabled
    // buttons to press without any win on record.
    type("pardix");
    const struct {
        const char* name;
        ZGUI::TextButton* (ModeSelectWindow::*button)() const;
        int players;
        int timeMode;
        int levelType;
    } cases[] = {
        {"timed", &ModeSelectWindow::getTimedButton, 1, 1, 0},
        {"relaxed", &ModeSelectWindow::getUntimedButton, 2, 0, 0},
        {"timed bonus", &ModeSelectWindow::getTimedBonusButton, 2, 1, 1},
        {"relaxed bonus", &ModeSelectWindow::getUntimedBonusButton, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.players);
        click((modes->*c.button)());
        // Checked before settling: the level select is set up and made active by the press itself,
        // while the fade is still to run.
        EXPECT_EQ(levels->getTimeMode(), c.timeMode);
        EXPECT_EQ(levels->getNumPlayers(), c.players);
        EXPECT_EQ(levels->getLevelType(), c.levelType);
        EXPECT_TRUE(levels->isAlwaysActive());
        EXPECT_FALSE(modes->isAlwaysActive());
        settle();
        EXPECT_TRUE(levels->isVisible());
        EXPECT_FALSE(modes->isVisible());

        // Back to the menu for the next case, whose open() presses a menu button. The dialog needs
        // no reset, having hidden itself by the end of the fade.
        levels->setAlwaysActive(false);
        levels->setVisible(false);
        menu->setVisible(true);
        menu->setAlwaysActive(true);
        tick();
    }
}

TEST_F(ModeSelectTest, BackFadesToTheMainMenu) {
    open(1);
    click(modes->getBackButton());
    // The menu takes over at the press, while the dialog is still fading out.
    EXPECT_TRUE(menu->isAlwaysActive());
    ASSERT_NE(modes->getTransition(), nullptr);
    EXPECT_TRUE(modes->getTransition()->isOut());
    settle();
    EXPECT_FALSE(modes->isVisible());
    EXPECT_TRUE(isShownAndActive("mainmenu"));
}

TEST_F(ModeSelectTest, TheDialogClaimsTheWholeScreenWhileShownAndNothingWhileLeaving) {
    open(1);
    EXPECT_TRUE(modes->contains(1, 1));
    EXPECT_TRUE(modes->contains(0.99, 0.99));
    // Not settled afterwards on purpose: the dialog is still fading, and must already let go of
    // points inside its own area, here 10 pixels in from its top-left corner.
    modes->goToMainMenu();
    const int insideX = modes->getPixPosX() + 10, insideY = modes->getPixPosY() + 10;
    EXPECT_FALSE(modes->contains(insideX, insideY));
    EXPECT_FALSE(modes->contains(1, 1));
}

TEST_F(ModeSelectTest, PadlocksLieOverTheLockedButtonsWithTheirShadows) {
    open(1);
    // Gathers the first vertex of each padlock sprite in drawing order; the checks below rely on
    // that order.
    auto locks = [](const std::vector<TDrawRecord>& frame) {
        std::vector<std::pair<float, float>> at;
        for (const TDrawRecord& r : frame)
            if (r.kind == TDrawRecord::kSprite && r.texture && r.texture->GetName().find("front_icons") != std::string::npos)
                at.emplace_back(r.vertices[0].pos.x, r.vertices[0].pos.y);
        return at;
    };
    const auto at = locks(tickRecorded());
    // The order is shadow, lock, shadow, lock: entries 0 and 1 belong to the timed bonus button, 2
    // and 3 to the untimed one.
    ASSERT_EQ(at.size(), 4u) << "shadow and lock for each bonus button";
    ZGUI::Window* timedBonus = modes->getTimedBonusButton();
    ZGUI::Window* untimedBonus = modes->getUntimedBonusButton();
    // The cell's own transparent margins shift the drawn corner alike for
    // every draw: the shadow lies 2 pixels right of and below the lock.
    EXPECT_FLOAT_EQ(at[0].first - at[1].first, 2.0f);
    EXPECT_FLOAT_EQ(at[0].second - at[1].second, 2.0f);
    // Shadow is compared with shadow, so the 2 pixel offset cancels out and only the distance
    // between the two buttons remains.
    EXPECT_FLOAT_EQ(at[2].second - at[0].second, float(untimedBonus->getTop() - timedBonus->getTop()))
        << "the timed bonus button's lock first";

    type("pardix");
    // With both bonus modes open, neither locks nor shadows are drawn from the next frame on.
    EXPECT_TRUE(locks(tickRecorded()).empty());
}

}  // namespace
