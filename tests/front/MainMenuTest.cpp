// The main menu in the running game: its welcome line, each button's screen
// change, the profile the buttons make sure of, the gallery's snapshot and
// the trophies.
#include "FrontFixture.h"

#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "front/ChangePlayerWindow.h"
#include "front/MainMenu.h"
#include "front/ModeSelectWindow.h"
#include "front/OptionsWindow.h"
#include "online/HighScoreStartWindow.h"
#include "platform/TTexture.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/ToggleButtonGroup.h"
#include "zgui/ui/Transition.h"

#include <functional>
#include <map>
#include <memory>

namespace {

class MainMenuTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        toMainMenu();
        menu = screenAs<MainMenu>("mainmenu");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
    }
    // Gold on every level of a list, in timed mode.
    static void goldOn(const std::vector<LevelDefinition*>& levels) {
        for (const LevelDefinition* d : levels)
            LevelProgress::instance()->setProgressVars(1, d->name, d->numPlayers, d->deadly, true,
                                                       d->goldSeconds * 1000);
    }
    // Hides and shows the menu again: the trophies are counted on showing.
    void showAgain() {
        menu->setVisible(false);
        menu->setVisible(true);
    }
    int trophiesDrawn(const std::vector<TDrawRecord>& frame, std::vector<float>* xs = nullptr) {
        int n = 0;
        for (const TDrawRecord& r : frame)
            if (r.kind == TDrawRecord::kSprite && r.texture && r.texture->GetName().find("main_trophies") != std::string::npos) {
                ++n;
                if (xs) xs->push_back(r.vertices[0].pos.x);
            }
        return n;
    }

    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, TheLogoPagesLeadHereAndTheMenuTakesTheInput) {
    EXPECT_FALSE(screen("logoscreens")->isVisible());
    EXPECT_EQ(menu->getTransition(), nullptr);
    // The logo screens hand over without making the menu always-active: a
    // click makes it the active screen.
    click(menu->getChangePlayerButton());
    settle();
    EXPECT_TRUE(isShownAndActive("changeplayerwindow"));
}

TEST_F(MainMenuTest, TheWelcomeLineNamesTheActiveProfileAtEveryUpdate) {
    Profiles* profiles = Profiles::instance();
    EXPECT_EQ(menu->getWelcomeLabel()->getText(), "Welcome, Player 1!");
    EXPECT_TRUE(menu->getWelcomeLabel()->isVisible());

    profiles->changeProfileName("Player 1", "Ada 2");
    tick();
    EXPECT_EQ(menu->getWelcomeLabel()->getText(), "Welcome, Ada 2!");

    // No profile active: the line and the change-player button go; the
    // text stays as it was.
    profiles->addProfile("Bea");
    profiles->removeProfile("Ada 2");
    ASSERT_FALSE(profiles->hasActiveProfile());
    tick();
    EXPECT_FALSE(menu->getWelcomeLabel()->isVisible());
    EXPECT_FALSE(menu->getChangePlayerButton()->isVisible());
    EXPECT_EQ(menu->getWelcomeLabel()->getText(), "Welcome, Ada 2!");

    // One player makes a profile active first: "Player 1" is made anew,
    // with its progress ready to record what is played.
    click(menu->getSinglePlayerButton());
    EXPECT_EQ(profiles->activeProfile, "Player 1");
    EXPECT_EQ(profiles->profileNames, (std::vector<str>{"Bea", "Player 1"}));
    EXPECT_TRUE(LevelProgress::instance()->isInitialized());
    EXPECT_TRUE(TotalEntitiesEaten::instance()->isInitialized());
}

struct ButtonCase {
    const char* name;
    std::function<ZGUI::TextButton*(MainMenu*)> button;
    const char* target;
    bool menuStaysVisible;
};

TEST_F(MainMenuTest, EachButtonOpensItsScreen) {
    const ButtonCase cases[] = {
        {"one player", [](MainMenu* m) { return m->getSinglePlayerButton(); }, "modeselectwindow", false},
        {"two players", [](MainMenu* m) { return m->getTwoPlayerButton(); }, "modeselectwindow", false},
        {"gallery", [](MainMenu* m) { return m->getGalleryButton(); }, "entitygallery", false},
        {"options", [](MainMenu* m) { return m->getOptionsButton(); }, "optionswindow", false},
        {"change player", [](MainMenu* m) { return m->getChangePlayerButton(); }, "changeplayerwindow", false},
        {"quit", [](MainMenu* m) { return m->getExitButton(); }, "confirmexitwindow", true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZGUI::Window* target = screen(c.target);
        click(c.button(menu));
        settle();
        EXPECT_TRUE(target->isVisible());
        EXPECT_TRUE(target->isAlwaysActive());
        EXPECT_EQ(menu->isVisible(), c.menuStaysVisible);
        EXPECT_FALSE(menu->isAlwaysActive());

        // Back to the menu for the next case.
        target->setAlwaysActive(false);
        target->setVisible(false);
        menu->setVisible(true);
        menu->setAlwaysActive(true);
        tick();
    }
}

TEST_F(MainMenuTest, TheScreensAreSetUpBeforeTheyShow) {
    auto* modes = screenAs<ModeSelectWindow>("modeselectwindow");
    click(menu->getTwoPlayerButton());
    // The count is set before the dialog is made active, which computes its
    // locks for two players.
    EXPECT_EQ(modes->getNumPlayers(), 2);
    EXPECT_TRUE(modes->isAlwaysActive());
    EXPECT_FALSE(modes->isVisible()) << "it shows when the menu's fade-out ends";
    EXPECT_NE(menu->getTransition(), nullptr);
    settle();
    EXPECT_TRUE(isShownAndActive("modeselectwindow"));
    modes->goToMainMenu();
    settle();

    auto* options = screenAs<OptionsWindow>("optionswindow");
    options->setFromWindow(0);
    click(menu->getOptionsButton());
    EXPECT_EQ(options->getFromWindow(), 1);
    settle();
    options->transitionOptionsToPrevious();
    settle();

    // At once, without a transition: with an online name the profile
    // check is under way (here it fails at once, no server being set).
    auto* online = screenAs<HighScoreStartWindow>("highscorestartwindow");
    LevelProgress::instance()->getLevelProgressProfile()->highScoreName = "Ann";
    click(menu->getHighScoresButton());
    EXPECT_EQ(online->getStep(), 3);
    EXPECT_TRUE(online->isVisible());
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MainMenuTest, TheChangePlayerDialogOpensOnTheActiveProfile) {
    Profiles* profiles = Profiles::instance();
    profiles->addProfile("Bea");
    profiles->addProfile("Cy");
    profiles->setActiveProfile("Bea");
    click(menu->getChangePlayerButton());
    auto* players = screenAs<ChangePlayerWindow>("changeplayerwindow");
    EXPECT_EQ(players->getPlayerList()->getNumButtons(), 3);
    EXPECT_EQ(players->getSelectedName(), "Bea");
}

// Three eatable kinds, in place before the game starts (the eaten totals and
// the gallery's snapshot are laid out from them when they are made) and gone
// with the game.
class MainMenuGalleryTest : public MainMenuTest {
protected:
    void SetUp() override {
        for (const char* kind : {"vole", "ant", "cat"})
            EatenEntityDefs::instance()->eatenEntityDefs.push_back(std::make_shared<EatenEntityDef>(nullptr, kind));
        MainMenuTest::SetUp();
    }
    void TearDown() override {
        MainMenuTest::TearDown();
        EatenEntityDefs::deleteInstance();
    }
    // The counts of the three kinds here (the built table's kinds follow them).
    static std::map<std::string, int> counts(const TotalEntitiesEatenProfile* p) {
        std::map<std::string, int> out;
        for (const auto& [name, entityNum] : p->entityNums)
            if (name == "vole" || name == "ant" || name == "cat") out[name] = entityNum->num;
        return out;
    }
    // A profile whose save files hold these eaten totals.
    void addProfileWithTotals(const std::string& name, const std::string& eatenXml) {
        const std::string stem = Options::instance()->getInstallHash() + Profiles::instance()->hashProfileName(name);
        platform.userDir().write(stem + "pr.xml", "<levelprogress/>");
        platform.userDir().write(stem + "ea.xml", eatenXml);
        ASSERT_TRUE(Profiles::instance()->addProfile(name));
    }
    void backToMenu() {
        ZGUI::Window* gallery = screen("entitygallery");
        settle();
        ASSERT_TRUE(gallery->isVisible());
        gallery->setAlwaysActive(false);
        gallery->setVisible(false);
        menu->setVisible(true);
        menu->setAlwaysActive(true);
        tick();
    }
};

TEST_F(MainMenuGalleryTest, TheGalleryMakesSureOfAProfileAndTakesItsSnapshotAtThePress) {
    Profiles::instance()->removeProfile("Player 1");
    TotalEntitiesEatenProfile* gallery = TotalEntitiesEaten::instance()->getGalleryEatenNumProfile();
    ASSERT_NE(gallery, nullptr);
    // The three kinds here and those of the built table.
    ASSERT_EQ(gallery->entityNums.size(), EatenEntityDefs::instance()->eatenEntityDefs.size());
    // Counts in the snapshot that the active totals do not have.
    std::vector<EntityNum*> entries;
    for (auto& [name, entityNum] : gallery->entityNums) {
        entityNum->num = 99;
        entries.push_back(entityNum);
    }
    click(menu->getGalleryButton());
    EXPECT_EQ(Profiles::instance()->activeProfile, "Player 1");
    EXPECT_TRUE(TotalEntitiesEaten::instance()->isInitialized());
    EXPECT_NE(menu->getTransition(), nullptr);
    EXPECT_EQ(counts(gallery), (std::map<std::string, int>{{"ant", 0}, {"cat", 0}, {"vole", 0}}))
        << "the snapshot copies the new profile's counts";
    std::vector<EntityNum*> after;
    for (auto& entry : gallery->entityNums) after.push_back(entry.second);
    EXPECT_EQ(after, entries) << "the entries themselves stay: the gallery keeps pointers to them";
}

TEST_F(MainMenuGalleryTest, TheGalleryShowsTheTotalsOfTheMomentOfThePress) {
    Profiles* profiles = Profiles::instance();
    TotalEntitiesEatenProfile* gallery = TotalEntitiesEaten::instance()->getGalleryEatenNumProfile();
    addProfileWithTotals("Ada", "<eatenentities><eatenentity name=\"cat\" num=\"4\"/>"
                                "<eatenentity name=\"vole\" num=\"12\"/></eatenentities>");
    profiles->setActiveProfile("Ada");
    ASSERT_EQ(TotalEntitiesEaten::instance()->getTotalEntitiesEaten(), 16);
    // An older snapshot, each kind at its own count.
    int stale = 90;
    for (auto& entry : gallery->entityNums) entry.second->num = stale++;

    click(menu->getGalleryButton());
    const std::map<std::string, int> ada = {{"ant", 0}, {"cat", 4}, {"vole", 12}};
    EXPECT_EQ(counts(gallery), ada) << "each kind takes its own count";

    // A profile that has eaten nothing becomes active after the press: the
    // snapshot stays as it was taken...
    backToMenu();
    ASSERT_TRUE(profiles->addProfile("Bea"));
    profiles->setActiveProfile("Bea");
    ASSERT_EQ(TotalEntitiesEaten::instance()->getTotalEntitiesEaten(), 0);
    tick();
    EXPECT_EQ(counts(gallery), ada);
    // ...until the next press.
    click(menu->getGalleryButton());
    EXPECT_EQ(counts(gallery), (std::map<std::string, int>{{"ant", 0}, {"cat", 0}, {"vole", 0}}));
}

TEST_F(MainMenuTest, TrophiesNeedGoldOnEveryLevelForTheirPlayerCount) {
    LevelDefinitions* levels = LevelDefinitions::instance();
    EXPECT_FALSE(menu->hasOnePlayerTrophy());
    EXPECT_EQ(trophiesDrawn(tickRecorded()), 0);

    // Gold on every one-player main level but on no bonus level.
    goldOn(levels->mainSingleLevels);
    showAgain();
    EXPECT_FALSE(menu->hasOnePlayerTrophy());

    // Exactly as many gold results as one-player levels.
    goldOn(levels->bonusSingleLevels);
    showAgain();
    EXPECT_TRUE(menu->hasOnePlayerTrophy());
    EXPECT_FALSE(menu->hasTwoPlayerTrophy());
    EXPECT_EQ(trophiesDrawn(tickRecorded()), 1);

    // A silver result on one level is not gold.
    const LevelDefinition* last = levels->bonusTwoLevels.back();
    goldOn(levels->mainTwoLevels);
    goldOn(std::vector<LevelDefinition*>(levels->bonusTwoLevels.begin(), levels->bonusTwoLevels.end() - 1));
    LevelProgress::instance()->setProgressVars(1, last->name, 2, last->deadly, true, last->silverSeconds * 1000);
    showAgain();
    EXPECT_FALSE(menu->hasTwoPlayerTrophy());

    LevelProgress::instance()->setProgressVars(1, last->name, 2, last->deadly, true, last->goldSeconds * 1000);
    showAgain();
    EXPECT_TRUE(menu->hasTwoPlayerTrophy());
    std::vector<float> xs;
    // Both at the screen's top-left; the one-player trophy first.
    EXPECT_EQ(trophiesDrawn(tickRecorded(), &xs), 2);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_LT(xs[0], xs[1]) << "each keeps its place on the shared canvas";
}

TEST_F(MainMenuTest, UntimedGoldDoesNotCount) {
    for (const LevelDefinition* d : LevelDefinitions::instance()->mainSingleLevels)
        LevelProgress::instance()->setProgressVars(0, d->name, 1, d->deadly, true, 1000);
    for (const LevelDefinition* d : LevelDefinitions::instance()->bonusSingleLevels)
        LevelProgress::instance()->setProgressVars(0, d->name, 1, d->deadly, true, 1000);
    showAgain();
    EXPECT_FALSE(menu->hasOnePlayerTrophy());
}

TEST_F(MainMenuTest, TheTrophyPicturesAreLoadedOnlyWhileTheMenuShows) {
    ZGUI::ImageMap* trophies = ZGUI::ImageMaps::instance()->getPair("main_trophy_gold")->getImageMap();
    EXPECT_TRUE(trophies->getLoaded());
    click(menu->getOptionsButton());
    settle();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(trophies->getLoaded());
    screenAs<OptionsWindow>("optionswindow")->transitionOptionsToPrevious();
    settle();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(trophies->getLoaded());
}

}  // namespace
