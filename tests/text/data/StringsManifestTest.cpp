// The shipped string table has every key the game's code asks for. When code
// asks for a new key, add it to the manifest below with the number of
// arguments the code passes.
#include "platform/TPlatform.h"
#include "support/EntityRowNames.h"
#include "support/TestPlatform.h"
#include "text/TStringTable.h"
#include "text/TextEngine.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// One row of the manifest, a plain aggregate of literals that is read in one loop, in
// EveryKeyTheCodeUsesHasAText. Nothing here ties a row to the code that asks for the key, so the
// row has to be changed by hand together with that code.
struct KeyUse {
    // Written in lower case: TheFileFollowsTheTableRules refuses A to Z in the table's keys, and
    // this text is looked up there as it stands.
    const char* key;
    // From 0 to 5, because the test fills in five arguments and looks for those five. A count of n
    // means that each of the first n appears in the text, so a text that uses %2% but not %1% has
    // no valid count here.
    unsigned arguments;  // %1% .. %n% the code fills in
    // Goes into the message for a missing key and is compared with nothing; it tells whoever sees
    // the failure which part of the game loses its text.
    const char* usedBy;
};

// The order of the rows has no effect, and a key shared by several screens needs one row; a second
// one would repeat the same checks. Numbered families are written out in full, such as credits1 to
// credits54 and catname1 to catname24, so lengthening one means adding its rows here. Each size
// unit takes two rows, one ending in _abr and one in _full. The display names of entities are left
// out, since EveryDisplayNameTheEntityRowsNameHasAText collects them itself.
const KeyUse kKeysUsedByCode[] = {
    {"windowtitle", 0, "the window title at start-up"},
    {"startgameloading", 0, "the loading screen's caption"},
    {"numfrancssingular", 1, "the currency text for 1"},
    {"numfrancsplural", 1, "the currency text for other amounts"},
    {"digitgroupseparator", 0, "the separator of digit groups in numbers"},
    {"singleplayer", 0, "the main menu"},
    {"singleplayertip", 0, "the main menu"},
    {"twoplayer", 0, "the main menu"},
    {"twoplayertip", 0, "the main menu"},
    {"highscores", 0, "the main menu"},
    {"highscorestip", 0, "the main menu"},
    {"gallery", 0, "the main menu"},
    {"gallerytip", 0, "the main menu"},
    {"galleryemptytitle", 0, "the gallery's title before its first opening"},
    {"gallerytitle", 1, "the gallery's title with the total eaten"},
    {"gallerypagenumber", 2, "the gallery's page label"},
    {"skipcredits", 0, "the credits' skip button"},
    {"credits1", 0, "a line of the credits"},
    {"credits2", 0, "a line of the credits"},
    {"credits3", 0, "a line of the credits"},
    {"credits4", 0, "a line of the credits"},
    {"credits5", 0, "a line of the credits"},
    {"credits6", 0, "a line of the credits"},
    {"credits7", 0, "a line of the credits"},
    {"credits8", 0, "a line of the credits"},
    {"credits9", 0, "a line of the credits"},
    {"credits10", 0, "a line of the credits"},
    {"credits11", 0, "a line of the credits"},
    {"credits12", 0, "a line of the credits"},
    {"credits13", 0, "a line of the credits"},
    {"credits14", 0, "a line of the credits"},
    {"credits15", 0, "a line of the credits"},
    {"credits16", 0, "a line of the credits"},
    {"credits17", 0, "a line of the credits"},
    {"credits18", 0, "a line of the credits"},
    {"credits19", 0, "a line of the credits"},
    {"credits20", 0, "a line of the credits"},
    {"credits21", 0, "a line of the credits"},
    {"credits22", 0, "a line of the credits"},
    {"credits23", 0, "a line of the credits"},
    {"credits24", 0, "a line of the credits"},
    {"credits25", 0, "a line of the credits"},
    {"credits26", 0, "a line of the credits"},
    {"credits27", 0, "a line of the credits"},
    {"credits28", 0, "a line of the credits"},
    {"credits29", 0, "a line of the credits"},
    {"credits30", 0, "a line of the credits"},
    {"credits31", 0, "a line of the credits"},
    {"credits32", 0, "a line of the credits"},
    {"credits33", 0, "a line of the credits"},
    {"credits34", 0, "a line of the credits"},
    {"credits35", 0, "a line of the credits"},
    {"credits36", 0, "a line of the credits"},
    {"credits37", 0, "a line of the credits"},
    {"credits38", 0, "a line of the credits"},
    {"credits39", 0, "a line of the credits"},
    {"credits40", 0, "a line of the credits"},
    {"credits41", 0, "a line of the credits"},
    {"credits42", 0, "a line of the credits"},
    {"credits43", 0, "a line of the credits"},
    {"credits44", 0, "a line of the credits"},
    {"credits45", 0, "a line of the credits"},
    {"credits46", 0, "a line of the credits"},
    {"credits47", 0, "a line of the credits"},
    {"credits48", 0, "a line of the credits"},
    {"credits49", 0, "a line of the credits"},
    {"credits50", 0, "a line of the credits"},
    {"credits51", 0, "a line of the credits"},
    {"credits52", 0, "a line of the credits"},
    {"credits53", 0, "a line of the credits"},
    {"credits54", 0, "a line of the credits"},
    {"options", 0, "the main menu"},
    {"optionstip", 0, "the main menu"},
    {"exit", 0, "the main menu"},
    {"exittip", 0, "the main menu"},
    {"copyrightnotice", 0, "the main menu"},
    {"profilewelcome", 1, "the main menu"},
    {"changeplayer", 0, "the main menu"},
    {"modeselecttitle", 0, "the mode select"},
    {"timedbutton", 0, "the mode select"},
    {"untimedbutton", 0, "the mode select"},
    {"timedbonusbutton", 0, "the mode select"},
    {"untimedbonusbutton", 0, "the mode select"},
    {"modebackbutton", 0, "the mode select"},
    {"modebackbuttontip", 0, "the mode select"},
    {"timed_mode_desc", 0, "the mode select"},
    {"untimed_mode_desc", 0, "the mode select"},
    {"timed_bonus_desc", 0, "the mode select"},
    {"untimed_bonus_desc", 0, "the mode select"},
    {"locked_desc", 0, "the mode select"},
    {"changeplayertitle", 0, "the change player dialog"},
    {"editname", 0, "the change player dialog"},
    {"editnametip", 0, "the change player dialog"},
    {"deleteplayer", 0, "the change player dialog"},
    {"deleteplayertip", 0, "the change player dialog"},
    {"newplayer", 0, "the change player dialog"},
    {"newplayertip", 0, "the change player dialog"},
    {"ok", 0, "the change player dialog"},
    {"mainmenutip", 0, "the change player dialog"},
    {"ingameloading", 0, "the change player dialog"},
    {"cancel", 0, "the player name and delete dialogs"},
    {"enternamelabel", 0, "the player name and delete dialogs"},
    {"namealreadyexists", 0, "the player name and delete dialogs"},
    {"namenotusable", 0, "the player name and delete dialogs"},
    {"yes", 0, "the player name and delete dialogs"},
    {"no", 0, "the player name and delete dialogs"},
    {"deleteplayernotip", 0, "the player name and delete dialogs"},
    {"deleteplayerlabel", 1, "the player name and delete dialogs"},
    {"deleteplayeryestip", 1, "the player name and delete dialogs"},
    {"confirmexit", 0, "the quit confirmation"},
    {"savefailed", 2, "the notice of a failed save: the folder and the reason"},
    {"levelselectbackbutton", 0, "the level select"},
    {"levelselectbackbuttontip", 0, "the level select"},
    {"levelselectplaygame", 0, "the level select"},
    {"levelselectplaygametip", 0, "the level select"},
    {"levelselectuntimed", 0, "the level select"},
    {"levelselectuntimed2", 0, "the level select"},
    {"levelselectuntimedbonus", 0, "the level select"},
    {"levelselectuntimedbonus2", 0, "the level select"},
    {"levelselecttimed", 0, "the level select"},
    {"levelselecttimed2", 0, "the level select"},
    {"levelselecttimedbonus", 0, "the level select"},
    {"levelselecttimedbonus2", 0, "the level select"},
    {"levelcompleted", 0, "the level select"},
    {"levelselecttimeleft", 0, "the level select"},
    {"levelselectgoldtime", 0, "the level select"},
    {"levelselectsilvertime", 0, "the level select"},
    {"levelselectbronzetime", 0, "the level select"},
    {"unlockrequiregold", 2, "the level select's medal panel"},
    {"unlockrequiresilver", 2, "the level select's medal panel"},
    {"unlockrequirebronze", 2, "the level select's medal panel"},
    {"deadlyname", 0, "the level names (LevelSelect::getLevelDisplayName)"},
    {"twoplayername", 0, "the level names (LevelSelect::getLevelDisplayName)"},
    {"victorywindowtitle", 0, "the victory window"},
    {"continue", 0, "the victory window"},
    {"victorycontinuetip", 0, "the victory window"},
    {"timetaken", 0, "the victory window"},
    {"totaleaten", 0, "the victory window"},
    {"failurewindowtitle", 0, "the failure window"},
    {"retry", 0, "the failure window"},
    {"retrytip", 0, "the failure window"},
    {"retrylevelselect", 0, "the failure window"},
    {"retrylevelselecttip", 0, "the failure window"},
    {"failureeaten", 0, "the failure window"},
    {"failureeaten2", 0, "the failure window"},
    {"failuretimeout", 0, "the failure window"},
    {"failurenothingsmaller", 0, "the failure window"},
    {"gamepausedtitle", 0, "the pause dialog"},
    {"resume", 0, "the pause dialog"},
    {"resumetip", 0, "the pause dialog"},
    {"restart", 0, "the pause dialog"},
    {"restarttip", 0, "the pause dialog"},
    {"pauselevelselect", 0, "the pause dialog"},
    {"pauselevelselecttip", 0, "the pause dialog"},
    {"mainmenu", 0, "the pause dialog"},
    {"previousscreen", 0, "the options dialog"},
    {"twoplayercontrolbutton", 0, "the options dialog"},
    {"twoplayercontrolbuttontip", 0, "the options dialog"},
    {"highdetail", 0, "the options dialog"},
    {"highdetailtip", 0, "the options dialog"},
    {"fullscreen", 0, "the options dialog"},
    {"greygoospeed", 0, "the options dialog"},
    {"soundeffectvolume", 0, "the options dialog"},
    {"musicvolume", 0, "the options dialog"},
    {"versionlabel", 1, "the options dialog"},
    {"twoplayercontrolwindowtitle", 0, "the two-player controls dialog"},
    {"returntooptions", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo1", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo2", 0, "the two-player controls dialog"},
    {"twoplayercontrolmouse", 0, "the two-player controls dialog"},
    {"twoplayercontrolarrows", 0, "the two-player controls dialog"},
    {"twoplayercontrolasdf", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo1mousetip", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo1arrowstip", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo1asdftip", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo2mousetip", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo2arrowstip", 0, "the two-player controls dialog"},
    {"twoplayercontrolgoo2asdftip", 0, "the two-player controls dialog"},
    {"gameplayof", 0, "the word between the special-entity counts of the level status"},
    {"picometers_abr", 0, "the size units of the level status"},
    {"picometers_full", 0, "the size units of the level status"},
    {"nanometers_abr", 0, "the size units of the level status"},
    {"nanometers_full", 0, "the size units of the level status"},
    {"micrometers_abr", 0, "the size units of the level status"},
    {"micrometers_full", 0, "the size units of the level status"},
    {"millimeters_abr", 0, "the size units of the level status"},
    {"millimeters_full", 0, "the size units of the level status"},
    {"centimeters_abr", 0, "the size units of the level status"},
    {"centimeters_full", 0, "the size units of the level status"},
    {"meters_abr", 0, "the size units of the level status"},
    {"meters_full", 0, "the size units of the level status"},
    {"kilometers_abr", 0, "the size units of the level status"},
    {"kilometers_full", 0, "the size units of the level status"},
    {"megameters_abr", 0, "the size units of the level status"},
    {"megameters_full", 0, "the size units of the level status"},
    {"gigameters_abr", 0, "the size units of the level status"},
    {"gigameters_full", 0, "the size units of the level status"},
    {"astronomicalunit_abr", 0, "the size units of the level status"},
    {"astronomicalunit_full", 0, "the size units of the level status"},
    {"kiloastronomicalunit_abr", 0, "the size units of the level status"},
    {"kiloastronomicalunit_full", 0, "the size units of the level status"},
    {"parsec_abr", 0, "the size units of the level status"},
    {"parsec_full", 0, "the size units of the level status"},
    {"kiloparsec_abr", 0, "the size units of the level status"},
    {"kiloparsec_full", 0, "the size units of the level status"},
    {"megaparsec_abr", 0, "the size units of the level status"},
    {"megaparsec_full", 0, "the size units of the level status"},
    {"gigaparsec_abr", 0, "the size units of the level status"},
    {"gigaparsec_full", 0, "the size units of the level status"},
    {"teraparsec_abr", 0, "the size units of the level status"},
    {"teraparsec_full", 0, "the size units of the level status"},
    {"petaparsec_abr", 0, "the size units of the level status"},
    {"petaparsec_full", 0, "the size units of the level status"},
    {"exaparsec_abr", 0, "the size units of the level status"},
    {"exaparsec_full", 0, "the size units of the level status"},
    {"cattitle1", 0, "a random cat name of a placed entity"},
    {"cattitle2", 0, "a random cat name of a placed entity"},
    {"cattitle3", 0, "a random cat name of a placed entity"},
    {"cattitle4", 0, "a random cat name of a placed entity"},
    {"cattitle5", 0, "a random cat name of a placed entity"},
    {"cattitle6", 0, "a random cat name of a placed entity"},
    {"catname1", 1, "a random cat name of a placed entity, with a title"},
    {"catname2", 1, "a random cat name of a placed entity, with a title"},
    {"catname3", 1, "a random cat name of a placed entity, with a title"},
    {"catname4", 1, "a random cat name of a placed entity, with a title"},
    {"catname5", 1, "a random cat name of a placed entity, with a title"},
    {"catname6", 1, "a random cat name of a placed entity, with a title"},
    {"catname7", 1, "a random cat name of a placed entity, with a title"},
    {"catname8", 1, "a random cat name of a placed entity, with a title"},
    {"catname9", 1, "a random cat name of a placed entity, with a title"},
    {"catname10", 1, "a random cat name of a placed entity, with a title"},
    {"catname11", 1, "a random cat name of a placed entity, with a title"},
    {"catname12", 1, "a random cat name of a placed entity, with a title"},
    {"catname13", 1, "a random cat name of a placed entity, with a title"},
    {"catname14", 1, "a random cat name of a placed entity, with a title"},
    {"catname15", 1, "a random cat name of a placed entity, with a title"},
    {"catname16", 1, "a random cat name of a placed entity, with a title"},
    {"catname17", 1, "a random cat name of a placed entity, with a title"},
    {"catname18", 1, "a random cat name of a placed entity, with a title"},
    {"catname19", 1, "a random cat name of a placed entity, with a title"},
    {"catname20", 1, "a random cat name of a placed entity, with a title"},
    {"catname21", 1, "a random cat name of a placed entity, with a title"},
    {"catname22", 1, "a random cat name of a placed entity, with a title"},
    {"catname23", 1, "a random cat name of a placed entity, with a title"},
    {"catname24", 1, "a random cat name of a placed entity, with a title"},
    {"tipcontinuetip", 0, "the tip window's continue button"},
    {"tiptitle", 0, "the tips script"},
    {"tipsteerone", 0, "the tips script"},
    {"tipsteertwo", 2, "the tips script"},
    {"tipdevice_mouse", 0, "the tips script"},
    {"tipdevice_arrows", 0, "the tips script"},
    {"tipdevice_asdf", 0, "the tips script"},
    {"tipdevice_keyboard", 0, "the tips script"},
    {"tipdevice_all", 0, "the tips script"},
    {"tiplab2eat", 0, "the tips script"},
    {"nextcomic", 0, "the comic window's button"},
    {"tiptimed", 0, "the tips script"},
    {"tipdinoegg1", 0, "the tips script"},
    {"tipdinowater1", 0, "the tips script"},
    {"tipdeadly", 0, "the tips script"},
    {"tipantexplode1", 0, "the tips script"},
    {"contactingserver1", 0, "the online connection dialog"},
    {"contactingserver2", 0, "the online connection dialog"},
    {"contactingserver3", 0, "the online connection dialog"},
    {"connectionerror", 0, "the online connection dialog"},
    {"noscoreserver", 0, "the online connection dialog, with no server set"},
    {"enterprofilelabel", 0, "the online profile create dialog"},
    {"changeprofilelabel", 0, "the online profile rename dialog"},
    {"alreadyusedprofilelabel", 0, "the online profile dialogs"},
    {"highscoretitle", 0, "the online table"},
    {"changehighscorename", 0, "the online table"},
    {"changehighscorelevel", 0, "the online table"},
    {"changehighscoreleveltip", 0, "the online table"},
    {"topbuttontip", 0, "the online table"},
    {"upbuttontip", 0, "the online table"},
    {"downbuttontip", 0, "the online table"},
    {"changeleveltitle", 0, "the online table's level choice"},
};

// Starts a platform for each test and hands the test its string table. GoogleTest builds a new
// fixture object per test, so neither the platform nor the table pointer is carried over from one
// test to the next.
class StringsManifestTest : public ::testing::Test {
protected:
    // The order matters: the hooks first, then the platform, then the table that the platform
    // holds. When one of the two assertions fails, GoogleTest skips the test's body but still runs
    // TearDown, so the platform is taken down in that case as well.
    void SetUp() override {
        // Comes before the platform is created, as in StartedPlatform, where the hooks go in
        // before Start(). ZguiStringTableTest has the other case: when no start hooks ran, the
        // platform is left with an empty table.
        TextEngine::installPlatformHooks();
        platform = std::make_unique<TestPlatform>();
        table = TPlatform::GetInstance()->GetStringTable();
        // Fatal, because the next line and the tests use the pointer without a check of their own.
        ASSERT_NE(table, nullptr);
        // An empty table has to stop the test here. The loop over the table in
        // TheFileFollowsTheTableRules would otherwise have nothing to look at, and a strings.xml
        // that cannot be opened reads as no bytes, so that test would pass without having checked
        // anything.
        ASSERT_GT(table->Size(), 0u) << "no strings.xml in " << NOMLIX_DATA_DIR;
    }
    // Takes the platform down before the next test sets up its own. The table pointer is not
    // cleared and must not be used after this.
    void TearDown() override { platform.reset(); }

    // Held through a pointer so that SetUp can create it after the hooks are installed. A plain
    // member would be constructed together with the fixture, before SetUp runs.
    std::unique_ptr<TestPlatform> platform;
    // Borrowed from the platform and not deleted here; meant for use within one test.
    TStringTable* table = nullptr;
};

}  // namespace

// Each row is checked in two steps: first that the key is in the table, then that its text,
// formatted with five marker arguments, shows exactly the arguments the row declares. The check
// goes one way: a key of the file that no row names does not fail here.
TEST_F(StringsManifestTest, EveryKeyTheCodeUsesHasAText) {
    for (const KeyUse& use : kKeysUsedByCode) {
        // The expectations on the text print only strings and flags, so this trace is what names
        // the key in their messages.
        SCOPED_TRACE(use.key);
        // Asks the map itself, because a lookup of a missing key gives "#####" and could not be
        // told from a present text that ends up as the same marker. The assertion is fatal: the
        // first missing key ends the test and later rows are not looked at, while the expectations
        // below let the loop go on.
        ASSERT_EQ(table->GetTable().count(use.key), 1u) << "missing, used by " << use.usedBy;
        // Markers that can be found again in the result. None of them is part of another, which
        // holds up to ARG9; ARG10 would contain ARG1 and make the search below take one for the
        // other.
        const std::string text = table->GetString(use.key, "ARG1", "ARG2", "ARG3", "ARG4", "ARG5");
        // The key is known to exist at this point, so a failure here points at the text and not at
        // a missing row.
        EXPECT_NE(text, "#####");
        // Presence in the table says nothing about the text, so an empty one is caught here.
        EXPECT_FALSE(text.empty());
        // Runs over all five arguments whatever the row says, so that both a missing placeholder
        // and one too many are found. For gallerypagenumber, with 2, ARG1 and ARG2 must be in the
        // text and ARG3, ARG4 and ARG5 must not; for a row with 0 none of the five may be.
        for (unsigned n = 1; n <= 5; ++n) {
            // Looks for the marker anywhere, so a text may put %2% before %1% or use one of them
            // twice.
            const bool shown = text.find("ARG" + std::to_string(n)) != std::string::npos;
            // Compares two flags because both differences matter: without its placeholder the text
            // drops a value the code passes, and with a spare one it asks for a value the code
            // does not pass.
            EXPECT_EQ(shown, n <= use.arguments) << "argument " << n;
        }
    }
}

// The display names of the static objects and of the creatures, people and
// objects of the dinosaur world, Egypt, the lab, the future world and space,
// Rome and Japan: plain names without arguments.
TEST_F(StringsManifestTest, EveryDisplayNameTheEntityRowsNameHasAText) {
    // The names come from entityRowNames and not from a list kept here, so a renamed entity is
    // checked without a change to this test.
    const std::vector<EntityRowName> keys = entityRowNames("key");
    // The exact number guards the loop below: if no rows were found, it would run over nothing and
    // pass. Adding or removing a named row means changing this number. The check is not fatal, so
    // the names that were found are still looked up.
    EXPECT_EQ(keys.size(), 221u);
    for (const EntityRowName& k : keys) {
        // Gives the row as well as the key, so that the entity concerned can be found from the
        // message.
        SCOPED_TRACE(k.name + ", row " + k.row);
        ASSERT_EQ(table->GetTable().count(k.name), 1u);
        const std::string text = table->GetString(k.name, "ARG1", "ARG2", "ARG3", "ARG4", "ARG5");
        // The comparison with "#####" is not repeated here, since TheFileFollowsTheTableRules
        // makes it for every key of the table.
        EXPECT_FALSE(text.empty());
        // Searches for the common start of the five markers, so one search covers them all. A name
        // with the capitals ARG in it would fail too.
        EXPECT_EQ(text.find("ARG"), std::string::npos) << "a name takes no argument";
    }
}

// Checks the file as a whole, including keys that neither the manifest nor the entity rows name.
// The first half walks the table as it was loaded; the second reads the raw file, because a value
// that was cut short looks like any other text once it is in the table.
TEST_F(StringsManifestTest, TheFileFollowsTheTableRules) {
    for (const auto& [key, text] : table->GetTable()) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(key.empty());
        // Looks at the ASCII capitals alone, so digits and underscores pass, as in credits10 or
        // timed_mode_desc.
        for (char c : key) EXPECT_FALSE(c >= 'A' && c <= 'Z') << "keys are lower case";
        // All five arguments are given, so that no text is judged with a placeholder short of its
        // value.
        EXPECT_NE(table->GetString(key, "1", "2", "3", "4", "5"), "#####") << "every escape resolves";
    }
    // Every cell's value runs to its closing tag: a raw '<' would cut it.
    std::ifstream in(std::string(NOMLIX_DATA_DIR) + "/strings.xml", std::ios::binary);
    // Takes the whole file as one string, so that a tag and its value can be followed across line
    // ends. The stream is opened in binary mode, which keeps the bytes as they are in the file.
    std::stringstream file;
    file << in.rdbuf();
    const std::string bytes = file.str();
    // The tag is searched for without its '>' because it can carry attributes such as Type. A
    // closing tag does not match, since a slash follows its '<'. Moving on by one character is
    // enough to leave the present match behind.
    for (size_t at = bytes.find("<Data"); at != std::string::npos; at = bytes.find("<Data", at + 1)) {
        // The first '>' after the tag's name is taken as the end of the opening tag, and the value
        // starts right after it. This relies on attribute values that have no '>' in them.
        const size_t value = bytes.find('>', at);
        // Fatal, because the position is the start of the next search, and from npos there would
        // be nothing to compare.
        ASSERT_NE(value, std::string::npos);
        // The first '<' after the opening tag must begin the closing tag, whose 7 characters are
        // compared. In a cell holding a < b, the first '<' is the one in the text, and the 7
        // characters from there start with "< b", so the check fails; the escaped form passes, and
        // so does an empty cell. The message shows up to 80 bytes from the opening tag.
        EXPECT_EQ(bytes.compare(bytes.find('<', value), 7, "</Data>"), 0) << bytes.substr(at, 80);
    }
}
