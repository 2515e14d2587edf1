// The change player dialog with its name and delete dialogs in the running
// game: the list and its buttons, the name rules and refusals, adding,
// renaming, choosing and deleting profiles with their files, the loading
// text before file work, and a valid active profile whatever was deleted.
#include "FrontFixture.h"

#include "front/ChangePlayerWindow.h"
#include "front/DeletePlayerWindow.h"
#include "front/EnterNameWindow.h"
#include "front/MainMenu.h"
#include "front/PlayerNameButton.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Functions.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/TextInput.h"
#include "zgui/ui/ToggleButtonGroup.h"
#include "zgui/ui/Transition.h"

#include <cstdint>
#include <filesystem>

namespace {

// The tests start with one profile, "Player 1", which is active and has its save files. The window
// pointers are borrowed from the running game and are not deleted here.
class ProfileDialogsTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        profiles = Profiles::instance();
        toMainMenu();
        menu = screenAs<MainMenu>("mainmenu");
        players = screenAs<ChangePlayerWindow>("changeplayerwindow");
        names = screenAs<EnterNameWindow>("enternamewindow");
        deleter = screenAs<DeletePlayerWindow>("deleteplayerwindow");
    }
    void openChangePlayer() {
        click(menu->getChangePlayerButton());
        settle();
        ASSERT_TRUE(isShownAndActive("changeplayerwindow"));
    }
    // Compares the whole text, spaces and case included, and clicks the first match. A missing
    // name is recorded as a failure, but the test goes on with the old selection.
    void select(const std::string& name) {
        for (int i = 0; i < players->getPlayerList()->getNumButtons(); ++i)
            if (players->getEntry(i)->getText() == name) {
                click(players->getEntry(i));
                return;
            }
        ADD_FAILURE() << "no entry " << name;
    }
    // New player, a typed name, ok; back in the change player dialog.
    void addPlayer(const std::string& name) {
        // Expects the change player dialog to be in front. The first settle brings the name dialog
        // in; the second covers the file work after ok and the way back. A refused name would
        // leave the name dialog open.
        click(players->getNewPlayerButton());
        settle();
        type(name);
        click(names->getOkButton());
        settle();
    }
    void renameSelected(const std::string& name) {
        click(players->getEditNameButton());
        settle();
        // The dialog opens with the old name in the input, so it is emptied first. Otherwise the
        // typed text would be added to that name.
        names->setPlayerName("");
        type(name);
        click(names->getOkButton());
        settle();
    }
    // Deletes whichever entry is selected, so a test selects first, or relies on the active
    // profile being selected when the dialog opens.
    void deleteSelected() {
        click(players->getDeletePlayerButton());
        settle();
        click(deleter->getYesButton());
        settle();
    }
    void okToMainMenu() {
        click(players->getOkButton());
        settle();
        ASSERT_TRUE(isShownAndActive("mainmenu"));
    }
    // Reads the names from the buttons rather than from the profiles, so a list that was not
    // rebuilt after a change is noticed.
    std::vector<str> listed() const {
        std::vector<str> out;
        for (int i = 0; i < players->getPlayerList()->getNumButtons(); ++i) out.push_back(players->getEntry(i)->getText());
        return out;
    }
    // A save file's name is made of the install hash, the hash of the profile name and a
    // two-letter kind, "pr" for level progress or "ea" for eaten entities. The typed name itself
    // does not appear in it, and two names with the same hash share their files.
    std::string fileOf(const std::string& name, const char* kind) const {
        return Options::instance()->getInstallHash() + profiles->hashProfileName(name) + kind + ".xml";
    }
    // True only when both files are there, so it turns false as soon as one of them is gone.
    bool filesOf(const std::string& name) const {
        return savedExists(fileOf(name, "pr")) && savedExists(fileOf(name, "ea"));
    }
    // White text of the loading line at the screen's top left.
    bool loadingTextShown() const {
        // Looks at 100 by 20 pixels of the last frame, 2000 in all, and counts those close to
        // white. More than 20 have to be lit, so a few bright pixels do not pass for text. The
        // frame is stored row by row, hence y * w + x.
        int w = 0;
        const std::vector<uint32_t> frame = platform.pixels(&w);
        int lit = 0;
        for (int x = 20; x < 120; ++x)
            for (int y = 20; y < 40; ++y) lit += PixelNear(frame[size_t(y * w + x)], 0xffffffffu, 40) ? 1 : 0;
        return lit > 20;
    }

    Profiles* profiles = nullptr;
    MainMenu* menu = nullptr;
    ChangePlayerWindow* players = nullptr;
    EnterNameWindow* names = nullptr;
    DeletePlayerWindow* deleter = nullptr;
};

// The counts stand on both sides of each limit: 0 and 1 for editing, deleting and ok, 6 and 7 for
// adding. Seven profiles are the most the dialog lets the player reach.
TEST_F(ProfileDialogsTest, TheButtonsFollowTheNumberOfProfiles) {
    const struct {
        int profiles;
        bool editDeleteOk;
        bool newPlayer;
    } cases[] = {{0, false, true}, {1, true, true}, {6, true, true}, {7, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profiles);
        // The names are put straight into the list, so no save files are made. The buttons do not
        // follow by themselves and have to be rebuilt with loadPlayerButtons().
        profiles->profileNames.clear();
        for (int i = 0; i < c.profiles; ++i) profiles->profileNames.push_back("P" + std::to_string(i));
        players->loadPlayerButtons();
        EXPECT_EQ(players->getPlayerList()->getNumButtons(), c.profiles);
        EXPECT_EQ(players->getEditNameButton()->isVisible(), c.editDeleteOk);
        EXPECT_EQ(players->getDeletePlayerButton()->isVisible(), c.editDeleteOk);
        EXPECT_EQ(players->getOkButton()->isVisible(), c.editDeleteOk);
        EXPECT_EQ(players->getNewPlayerButton()->isVisible(), c.newPlayer);
    }
}

TEST_F(ProfileDialogsTest, EntriesStandThirtyPixelsApartAndOpeningSelectsTheActiveProfile) {
    for (const char* n : {"Ann", "Ben", "Cat", "Dan", "Eve", "Fay"}) profiles->addProfile(n);
    profiles->setActiveProfile("Cat");
    openChangePlayer();
    EXPECT_EQ(players->getSelectedName(), "Cat");
    // With "Player 1" in front of the six added names, entry 6 is the last of seven. Six steps of
    // 30 are 180, so a top of 245 puts the first entry at 65.
    EXPECT_EQ(players->getEntry(6)->getTop() - players->getTop(), 245);
    EXPECT_EQ(players->getEntry(6)->getPixHeight(), 30);

    // A selection beyond a shorter list moves to its last entry.
    select("Fay");
    // Leaves "Player 1", "Ann" and "Ben". The selection was at index 6 and moves to index 2, the
    // last one left.
    profiles->profileNames.resize(3);
    players->loadPlayerButtons();
    EXPECT_EQ(players->getSelectedName(), "Ben");
}

TEST_F(ProfileDialogsTest, OkOnTheActiveProfileReloadsNothingSavesTheListAndReturns) {
    openChangePlayer();
    // The address is kept, not a copy, to tell later whether the very same record is still in use.
    const LevelProgressProfile* record = LevelProgress::instance()->getLevelProgressProfile();
    const std::string list = Options::instance()->getInstallHash() + "p123.xml";
    // The list file is removed first, so finding it again proves that ok wrote it.
    std::filesystem::remove(platform.userDir().path() / list);
    click(players->getOkButton());
    // The click only marks the switch as pending. The file work waits for a later tick, so that a
    // frame with the loading text can be shown before it.
    EXPECT_TRUE(players->isSwitchPending());
    EXPECT_TRUE(loadingTextShown()) << "the frame before the switch shows the loading text";
    // Nothing else reacts while the switch waits.
    players->buttonReleased(players->getNewPlayerButton());
    players->buttonReleased(players->getOkButton());
    tick();
    EXPECT_FALSE(players->isSwitchPending());
    EXPECT_FALSE(names->isVisible());
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile(), record) << "the same record";
    EXPECT_TRUE(savedExists(list));
    // The switch happened in the tick before; one more is needed to draw a frame without the text.
    tick();
    EXPECT_FALSE(loadingTextShown()) << "drawn no more after the switch";
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));
    EXPECT_FALSE(players->isVisible());
}

TEST_F(ProfileDialogsTest, ANewPlayerIsAddedRenamedChosenAndDeletedWithItsFiles) {
    openChangePlayer();
    addPlayer("Zoe 7");
    EXPECT_EQ(listed(), (std::vector<str>{"Player 1", "Zoe 7"}));
    EXPECT_EQ(players->getSelectedName(), "Zoe 7") << "the new profile is selected";
    // Adding and choosing are separate steps: the selection moves to the new entry at once, but
    // the active profile changes only with ok.
    EXPECT_EQ(profiles->activeProfile, "Player 1") << "but not active until ok";
    EXPECT_TRUE(isShownAndActive("changeplayerwindow"));

    // Renaming a profile that is not active makes it the active one.
    renameSelected("Zed");
    EXPECT_EQ(listed(), (std::vector<str>{"Player 1", "Zed"}));
    EXPECT_EQ(players->getSelectedName(), "Zed") << "it keeps its place and its selection";
    EXPECT_EQ(profiles->activeProfile, "Zed");
    // The save files move along with the name: both exist under the new one, and the old pair is
    // no longer complete.
    EXPECT_TRUE(filesOf("Zed"));
    EXPECT_FALSE(filesOf("Zoe 7"));

    select("Player 1");
    okToMainMenu();
    EXPECT_EQ(profiles->activeProfile, "Player 1");
    EXPECT_EQ(menu->getWelcomeLabel()->getText(), "Welcome, Player 1!");
    const std::string list = saved(Options::instance()->getInstallHash() + "p123.xml");
    // The list file carries the active name as well as every profile's name, so both are looked
    // for after the switch back to "Player 1".
    EXPECT_NE(list.find("active=\"Player 1\""), std::string::npos) << list;
    EXPECT_NE(list.find("name=\"Zed\""), std::string::npos) << list;

    openChangePlayer();
    select("Zed");
    deleteSelected();
    EXPECT_EQ(listed(), (std::vector<str>{"Player 1"}));
    EXPECT_FALSE(filesOf("Zed"));
    EXPECT_FALSE(profiles->profileExists("Zed"));
    // "Zed" was selected but not active, so deleting it leaves the active profile alone.
    EXPECT_EQ(profiles->activeProfile, "Player 1");
}

TEST_F(ProfileDialogsTest, DeletingTheActiveProfileLeavesAValidOneOnTheWayOut) {
    profiles->addProfile("Max");
    openChangePlayer();
    deleteSelected();  // "Player 1", the active one
    // Between the deletion and ok no profile is active. Code that runs in this gap has to cope
    // with that.
    EXPECT_FALSE(profiles->hasActiveProfile());
    EXPECT_FALSE(filesOf("Player 1"));
    EXPECT_EQ(listed(), (std::vector<str>{"Max"}));
    // The selection keeps its place, index 0, and "Max" moves up from index 1 into it.
    EXPECT_EQ(players->getSelectedName(), "Max") << "the entry that moved into its place";
    okToMainMenu();
    EXPECT_EQ(profiles->activeProfile, "Max");
    // Ok has to load the progress and the eaten counts of the newly active profile as well, or the
    // menu would come back without them.
    EXPECT_TRUE(LevelProgress::instance()->isInitialized());
    EXPECT_TRUE(TotalEntitiesEaten::instance()->isInitialized());
    EXPECT_TRUE(menu->getWelcomeLabel()->isVisible());
}

TEST_F(ProfileDialogsTest, DeletingTheOnlyProfileLeavesOnlyTheNewPlayerButton) {
    openChangePlayer();
    click(players->getDeletePlayerButton());
    settle();
    // The question names the selected profile, so the player sees which one would go before
    // answering.
    EXPECT_EQ(deleter->getQuestionLabel()->getText(), "Delete Player 1 and all their progress?");
    click(deleter->getNoButton());
    settle();
    EXPECT_TRUE(profiles->profileExists("Player 1")) << "no keeps it";
    EXPECT_TRUE(isShownAndActive("changeplayerwindow"));

    deleteSelected();
    EXPECT_EQ(players->getPlayerList()->getNumButtons(), 0);
    EXPECT_FALSE(players->getOkButton()->isVisible());
    EXPECT_FALSE(players->getEditNameButton()->isVisible());
    EXPECT_TRUE(players->getNewPlayerButton()->isVisible());

    // The only way on is a new profile, which ok then makes active.
    addPlayer("Kim");
    // The new profile is already selected when the dialog returns, which is why ok can make it
    // active without a click on the list.
    okToMainMenu();
    EXPECT_EQ(profiles->activeProfile, "Kim");
}

TEST_F(ProfileDialogsTest, TheNameInputTakesLettersDigitsAndSpacesWithinItsWidth) {
    openChangePlayer();
    click(players->getNewPlayerButton());
    settle();
    EXPECT_EQ(names->getPlayerName(), "");
    EXPECT_FALSE(names->getOkButton()->isVisible()) << "no ok for an empty name";
    type("A");
    EXPECT_TRUE(names->getOkButton()->isVisible());
    // From these characters only b, x, 9, the space and z are taken. With the A before them this
    // gives "Abx9 z"; the rest is dropped without ending the input.
    type("<b>&\"x'!/.9 z");
    EXPECT_EQ(names->getPlayerName(), "Abx9 z");
    key(TEvent::kBackspace);
    EXPECT_EQ(names->getPlayerName(), "Abx9 ");

    names->setPlayerName("");
    // The limit is the width of the text, not a number of characters, so a wide letter reaches it
    // early. The lower bound of 3 catches an input that takes next to nothing.
    type(std::string(40, 'W'));
    const std::string wide = names->getPlayerName();
    EXPECT_LT(wide.size(), 40u) << "a character that would not fit is not taken";
    EXPECT_GT(wide.size(), 3u);

    // Escape does nothing; Enter acts as ok.
    names->setPlayerName("");
    type("Lou");
    key(TEvent::kEscape);
    // Still active after Escape, so the text survives and the Enter below can add it.
    EXPECT_TRUE(names->isAlwaysActive());
    key(TEvent::kEnter);
    settle();
    EXPECT_TRUE(profiles->profileExists("Lou"));
    EXPECT_TRUE(isShownAndActive("changeplayerwindow"));
}

// A typed name is taken as it stands: spaces around it and a name of spaces
// count, and a name differing only in its spaces is another name.
TEST_F(ProfileDialogsTest, TypedNamesKeepTheirSpaces) {
    openChangePlayer();
    // Refused: the dialog stays open, nothing is added.
    click(players->getNewPlayerButton());
    settle();
    EXPECT_FALSE(names->getOkButton()->isVisible()) << "nothing typed";
    type("Player 1");
    key(TEvent::kEnter);
    tick(2);
    EXPECT_TRUE(names->getNameExistsLabel()->isVisible());
    EXPECT_TRUE(isShownAndActive("enternamewindow"));
    click(names->getCancelButton());
    settle();

    // Accepted as new profiles, as typed.
    for (const char* typed : {" ", " Player 1 ", "  Kim  ", "Jo Ann"}) {
        // The quotes make leading and trailing spaces visible in a failure message.
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        click(players->getNewPlayerButton());
        settle();
        type(typed);
        EXPECT_TRUE(names->getOkButton()->isVisible());
        key(TEvent::kEnter);
        settle();
        ASSERT_TRUE(isShownAndActive("changeplayerwindow"));
        // New profiles go to the end of the list, so the last entry is the one just typed, with
        // its spaces.
        EXPECT_EQ(listed().back(), typed);
    }
    // Renamed: spaces around the profile's own name make another name.
    select("Player 1");
    renameSelected(" Pat ");
    // Five names in all: the renamed profile keeps the first place, and the four added ones follow
    // in the order they were typed.
    EXPECT_EQ(listed(), (std::vector<str>{" Pat ", " ", " Player 1 ", "  Kim  ", "Jo Ann"}));
    okToMainMenu();
    const std::string list = saved(Options::instance()->getInstallHash() + "p123.xml");
    for (const char* name : {" Pat ", " ", " Player 1 ", "  Kim  ", "Jo Ann"})
        EXPECT_NE(list.find("name=\"" + std::string(name) + "\""), std::string::npos) << list;
}

TEST_F(ProfileDialogsTest, RefusedNamesShowWhyAndKeepTheDialogOpen) {
    profiles->addProfile("Bob Az");
    openChangePlayer();
    // Save files of a name no profile lists.
    platform.userDir().write(fileOf("Ghost", "pr"), "<levelprogress/>");
    // "Ghost" is in no list, but its files exist. A new profile of that name would take them over,
    // so the name counts as taken.
    platform.userDir().write(fileOf("Ghost", "ea"), "<eatenentities/>");
    // A copy of the list, compared after each case to show that a refusal adds, removes and
    // renames nothing.
    const std::vector<str> before = profiles->profileNames;
    const struct {
        const char* name;
        bool rename;   // "Player 1" renamed, else a new profile
        bool exists;   // "That name is taken."
        bool refused;  // another profile's save files
    } cases[] = {
        {"Player 1", false, true, false},
        {"Ghost", false, true, false},
        {"Bob BY", false, false, true},  // the same file names as "Bob Az"
        {"Bob Az", true, true, false},
        {"Ghost", true, true, false},
        {"Bob BY", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.rename ? " (rename)" : " (new)"));
        // Each case relies on the one before having cancelled back to this dialog with the
        // selection unchanged, since the renames act on the selected entry.
        ASSERT_EQ(players->getSelectedName(), "Player 1");
        click(c.rename ? players->getEditNameButton() : players->getNewPlayerButton());
        settle();
        ASSERT_TRUE(isShownAndActive("enternamewindow"));
        names->setPlayerName("");
        type(c.name);
        click(names->getOkButton());
        settle();
        // The two messages exclude each other. A name in the list, or with files of its own, is
        // shown as taken; one that only shares its file names with another profile is shown as
        // refused.
        EXPECT_EQ(names->getNameExistsLabel()->isVisible(), c.exists);
        EXPECT_EQ(names->getNameRefusedLabel()->isVisible(), c.refused);
        EXPECT_TRUE(isShownAndActive("enternamewindow"));
        EXPECT_EQ(profiles->profileNames, before);
        EXPECT_EQ(profiles->activeProfile, "Player 1");
        // Any change of the text hides the message.
        type("x");
        EXPECT_FALSE(names->getNameExistsLabel()->isVisible());
        EXPECT_FALSE(names->getNameRefusedLabel()->isVisible());
        click(names->getCancelButton());
        settle();
        ASSERT_TRUE(isShownAndActive("changeplayerwindow"));
    }
    // Case counts: another name.
    click(players->getNewPlayerButton());
    settle();
    type("player 1");
    click(names->getOkButton());
    settle();
    EXPECT_TRUE(profiles->profileExists("player 1"));
    EXPECT_TRUE(isShownAndActive("changeplayerwindow"));
}

TEST_F(ProfileDialogsTest, ARefusalByTheProfilesThemselvesIsShownToo) {
    profiles->addProfile("Bob Az");
    openChangePlayer();
    click(players->getNewPlayerButton());
    settle();
    // Past the dialog's own checks, as if the list changed meanwhile.
    names->setPlayerName("Bob BY");
    // Calls the adding step without the checks that ok makes first, so the refusal has to come
    // from the profiles. The dialog must still show it and stay open, rather than close as if the
    // name had been added.
    names->addAction();
    EXPECT_TRUE(names->getNameRefusedLabel()->isVisible());
    EXPECT_TRUE(names->isAlwaysActive());
    EXPECT_FALSE(profiles->profileExists("Bob BY"));
}

TEST_F(ProfileDialogsTest, RenamingToTheSameNameChangesNothingAndCancelKeepsEverything) {
    openChangePlayer();
    click(players->getEditNameButton());
    settle();
    EXPECT_EQ(names->getPlayerName(), "Player 1");
    EXPECT_EQ(names->getEditingName(), "Player 1");
    // The name exists, but it is the edited profile's own, so it is not refused as taken. It goes
    // through the same waiting step as a real rename.
    click(names->getOkButton());
    EXPECT_TRUE(names->isPending());
    EXPECT_TRUE(loadingTextShown()) << "the frame before the rename shows the loading text";
    settle();
    EXPECT_EQ(listed(), (std::vector<str>{"Player 1"}));
    EXPECT_TRUE(isShownAndActive("changeplayerwindow"));

    click(players->getEditNameButton());
    settle();
    // The typed text changes the input only. Cancel leaves without passing it on, so the list
    // stays as it was.
    type("xyz");
    click(names->getCancelButton());
    settle();
    EXPECT_EQ(listed(), (std::vector<str>{"Player 1"}));
    EXPECT_FALSE(names->isVisible());
}

TEST_F(ProfileDialogsTest, TheDialogsClaimTheWholeScreenAndDimIt) {
    openChangePlayer();
    EXPECT_TRUE(players->contains(1, 1));
    click(players->getNewPlayerButton());
    settle();
    EXPECT_TRUE(names->contains(1, 1));
    // The dimming: the black behind the dialogs stays black, the dialog
    // below is darkened to a quarter.
    const uint32_t below = platform.pixel(players->getLeft() + 30, players->getTop() + 200);
    click(names->getCancelButton());
    EXPECT_FALSE(names->contains(1, 1)) << "a dialog sliding out claims nothing";
    settle();
    const uint32_t uncovered = platform.pixel(players->getLeft() + 30, players->getTop() + 200);
    // Goes through the lowest three bytes, one colour channel each, and leaves out the top byte. A
    // channel of 200 uncovered should read 50 when dimmed, and the tolerance of 3 leaves room for
    // rounding.
    for (int shift : {0, 8, 16}) {
        const int dimmed = int((below >> shift) & 0xff), bright = int((uncovered >> shift) & 0xff);
        EXPECT_NEAR(dimmed, bright / 4, 3) << shift;
    }
}

TEST_F(ProfileDialogsTest, TypedNamesReachTheListFileEscapedAndNeverAFileName) {
    openChangePlayer();
    addPlayer("Ann Lee 2");
    select("Ann Lee 2");
    okToMainMenu();
    const std::string hash = Options::instance()->getInstallHash();
    const std::string list = saved(hash + "p123.xml");
    EXPECT_NE(list.find("name=\"Ann Lee 2\""), std::string::npos) << list;
    // Every file of the per-user folder but the options and the list is
    // named from the install hash and digits.
    for (const auto& entry : std::filesystem::directory_iterator(platform.userDir().path())) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        if (file == "options.xml" || file == hash + "p123.xml") continue;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // file name begins with the hash.
        EXPECT_EQ(file.rfind(hash, 0), 0u);
        // Cuts off the hash in front and the last six characters, "pr.xml" or "ea.xml". What is
        // left is the hash of the profile name, which has to be digits only.
        for (char c : file.substr(hash.size(), file.size() - hash.size() - 6)) EXPECT_TRUE(c >= '0' && c <= '9');
    }

    // A name the input never takes, as a hand-edited list may hold it, is
    // written escaped and read back whole.
    const std::string odd = "A&B \"C\" <D>";
    // Added through the profiles, since the input would drop the ampersand, the quotes and the
    // angle brackets.
    ASSERT_TRUE(profiles->addProfile(odd));
    openChangePlayer();
    okToMainMenu();
    const std::string escaped = saved(hash + "p123.xml");
    EXPECT_NE(escaped.find("name=\"A&amp;B &quot;C&quot; &lt;D&gt;\""), std::string::npos) << escaped;
    // Reads the list from the file again, so finding the name shows that the escaping is undone on
    // the way in.
    profiles->readXML();
    EXPECT_TRUE(profiles->profileExists(odd));
}

}  // namespace
