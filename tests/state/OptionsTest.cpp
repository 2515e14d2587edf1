/*
 * Exercises the player's options from end to end: loading and saving options.xml, bringing values
 * into range, handing them on to ZGUI::Settings, choosing the install hash and listing the files
 * that begin with it. A test usually puts files into a temporary user folder, obtains the Options
 * singleton and checks its getters, then often saves and compares the text written. The files must
 * be in place before the singleton is created, because its values come from what is on disk at
 * that moment; fresh() replaces it to imitate a restart. The singletons are shared by the whole
 * process, so the fixture deletes them after each test.
 */
#include "platform/TPlatform.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Settings.h"
#include "zgui/core/StringTable.h"
#include "support/CommaLocale.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

class OptionsTest : public ::testing::Test {
protected:
    // Singletons outlive the fixture object, so one left alive would carry this test's values into
    // the next test of the same process.
    void TearDown() override {
        Options::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
        ZGUI::StringTable::deleteInstance();
    }
    // A new Options as at start-up, reading the files as they are now.
    Options* fresh() {
        // instance() hands back an existing object, so without this delete the files would not be
        // read again. Pointers obtained earlier dangle afterwards, which is why callers assign the
        // result to their own pointer.
        Options::deleteInstance();
        return Options::instance();
    }

    // As a member, this is built before the test body and destroyed after TearDown(), so the
    // folders still exist while the singletons are deleted.
    TempFolders folders;
};

// "options.xml" as the game writes it with every default in place.
const std::string kDefaultFile =
    "<options\n"
    "    lih=\"84219\"\n"
    "    twoplayergoo1control=\"arrows\"\n"
    "    twoplayergoo2control=\"asdf\"\n"
    "    highdetail=\"false\"\n"
    "    playedcredits=\"false\">\n"
    "    <display\n"
    "        width=\"800\"\n"
    "        height=\"600\"\n"
    "        depth=\"16\"\n"
    "        windowed=\"false\">\n"
    "    </display>\n"
    "    <control\n"
    "        sensitivity=\"5.000000e-01\"\n"
    "        joystickon=\"false\">\n"
    "    </control>\n"
    "    <sound\n"
    "        musicvolume=\"6.500000e-01\"\n"
    "        effectvolume=\"6.500000e-01\">\n"
    "    </sound>\n"
    "</options>\n";

// The label in what tells which step or table row failed. Exact comparison of doubles works here:
// 0.5 is exact in binary, and "6.500000e-01" parses to the same double as the literal 0.65. The
// goo controls are device numbers, 2 for "arrows" and 3 for "asdf".
void expectDefaults(const Options* o, const std::string& what) {
    EXPECT_EQ(o->getWidth(), 800) << what;
    EXPECT_EQ(o->getHeight(), 600) << what;
    EXPECT_EQ(o->getDepth(), 16) << what;
    EXPECT_FALSE(o->getWindowed()) << what;
    EXPECT_EQ(o->getUseDepth(), 16) << what;
    EXPECT_EQ(o->getMouseSensitivity(), 0.5) << what;
    EXPECT_EQ(o->getMusicVolume(), 0.65) << what;
    EXPECT_EQ(o->getSoundEffectVolume(), 0.65) << what;
    EXPECT_FALSE(o->isJoystickOn()) << what;
    EXPECT_EQ(o->getTwoPlayerGoo1Control(), 2) << what;
    EXPECT_EQ(o->getTwoPlayerGoo2Control(), 3) << what;
    EXPECT_FALSE(o->getHighDetail()) << what;
    EXPECT_FALSE(o->getPlayedCredits()) << what;
    EXPECT_EQ(o->getInstallHash(), "84219") << what;
}

}  // namespace

TEST_F(OptionsTest, FirstRunTakesTheDefaultsAndWritesThem) {
    Options* o = Options::instance();
    EXPECT_EQ(o, Options::instance());
    expectDefaults(o, "first run");
    // With no file to read, readXML() reports false, and neither this call nor creating the object
    // may create one.
    EXPECT_FALSE(o->readXML());
    EXPECT_FALSE(folders.user.exists("options.xml"));  // nothing is written before asked

    o->writeXML();
    // The whole text is compared, so attribute order, indentation and number format are all part
    // of what a change to the writer must preserve.
    EXPECT_EQ(folders.user.read("options.xml"), kDefaultFile);
    // Read back, the file changes nothing and is written the same again.
    expectDefaults(fresh(), "read back");
    Options::instance()->writeXML();
    EXPECT_EQ(folders.user.read("options.xml"), kDefaultFile);
}

// Each value set here differs from its default, so a setting that is not saved or not read back
// shows up after the restart. The volumes also sit on the two ends of their range, 0 and 1.
TEST_F(OptionsTest, SettingsSurviveASaveAndARestart) {
    Options* o = Options::instance();
    o->setWindowed(true);
    o->setMouseSensitivity(0.8125);
    o->setMusicVolume(0.0);
    o->setSoundEffectVolume(1.0);
    o->setJoystickOn(true);
    o->setTwoPlayerGoo1Control(1);
    o->setTwoPlayerGoo2Control(4);
    o->setHighDetail(true);
    o->setPlayedCredits(true);
    // A window has no colour depth of its own to ask for: getUseDepth() gives -1 while windowed,
    // although the stored depth is still 16.
    EXPECT_EQ(o->getUseDepth(), -1);
    o->writeXML();

    o = fresh();
    EXPECT_TRUE(o->getWindowed());
    EXPECT_EQ(o->getUseDepth(), -1);
    EXPECT_EQ(o->getMouseSensitivity(), 0.8125);
    EXPECT_EQ(o->getMusicVolume(), 0.0);
    EXPECT_EQ(o->getSoundEffectVolume(), 1.0);
    EXPECT_TRUE(o->isJoystickOn());
    EXPECT_EQ(o->getTwoPlayerGoo1Control(), 1);
    EXPECT_EQ(o->getTwoPlayerGoo2Control(), 4);
    EXPECT_TRUE(o->getHighDetail());
    EXPECT_TRUE(o->getPlayedCredits());
    // Doubles keep the seven digits of "%e": a finer value comes back rounded.
    o->setMouseSensitivity(0.123456789);
    o->writeXML();
    // 0.123456789 is written as "1.234568e-01", one digit before the point and six after, hence
    // 0.1234568.
    EXPECT_EQ(fresh()->getMouseSensitivity(), 0.1234568);
}

TEST_F(OptionsTest, StoredSizesAreKeptButTheScreenIsAlways800By600) {
    folders.user.write("options.xml",
                       "<options><display width=\"1024\" height=\"768\" depth=\"32\" windowed=\"true\"/></options>");
    Options* o = Options::instance();
    EXPECT_EQ(o->getWidth(), 800);
    EXPECT_EQ(o->getHeight(), 600);
    EXPECT_EQ(o->getDepth(), 32);
    EXPECT_EQ(o->getUseDepth(), -1);
    // Leaving windowed mode brings the stored depth of 32 back into use, so -1 must never
    // overwrite the stored value.
    o->setWindowed(false);
    EXPECT_EQ(o->getUseDepth(), 32);
    o->writeXML();
    const std::string text = folders.user.read("options.xml");
    // The getters said 800 by 600, yet the file must still hold 1024 by 768. Saving from the
    // getters would lose the player's stored size.
    EXPECT_NE(text.find("        width=\"1024\"\n        height=\"768\"\n        depth=\"32\"\n"), std::string::npos)
        << text;
}

// The framework and the world never read Options: they read the settings the
// options hand on whenever a file is read or a value changes.
TEST_F(OptionsTest, TheFrameworkSeesWhatTheOptionsReadAndChange) {
    using ZGUI::Settings;
    // These values all differ from the first-run settings, so a field that is not handed on is
    // noticed. The size is the exception in what it yields: 1024 by 768 must arrive as 800 by 600.
    folders.user.write("options.xml",
                       "<options highdetail=\"true\"><display width=\"1024\" height=\"768\" depth=\"32\" "
                       "windowed=\"true\"/><control sensitivity=\"0.25\" joystickon=\"true\"/>"
                       "<sound musicvolume=\"0.5\" effectvolume=\"0.75\"/></options>");
    Options* o = Options::instance();
    {
        const Settings& read = Settings::current();
        EXPECT_EQ(read.width, 800);
        EXPECT_EQ(read.height, 600);
        EXPECT_EQ(read.useDepth, -1);
        EXPECT_TRUE(read.windowed);
        EXPECT_TRUE(read.highDetail);
        EXPECT_TRUE(read.joystickOn);
        EXPECT_EQ(read.mouseSensitivity, 0.25);
        EXPECT_EQ(read.musicVolume, 0.5);
        EXPECT_EQ(read.soundEffectVolume, 0.75);
    }

    // Pairs one setter call with a test of the settings that should follow from it; name labels a
    // failure.
    struct Change {
        const char* name;
        std::function<void(Options*)> apply;
        std::function<bool(const Settings&)> seen;
    };
    // The rows run in order on one Options object, and each changes the value then in force, so
    // stale settings cannot satisfy the check. Windowed starts as true from the file, goes off and
    // exposes depth 32, then goes on again and returns to -1.
    const Change changes[] = {
        {"windowed off", [](Options* x) { x->setWindowed(false); },
         [](const Settings& s) { return !s.windowed && s.useDepth == 32; }},
        {"windowed on", [](Options* x) { x->setWindowed(true); },
         [](const Settings& s) { return s.windowed && s.useDepth == -1; }},
        {"high detail", [](Options* x) { x->setHighDetail(false); }, [](const Settings& s) { return !s.highDetail; }},
        {"joystick", [](Options* x) { x->setJoystickOn(false); }, [](const Settings& s) { return !s.joystickOn; }},
        {"sensitivity", [](Options* x) { x->setMouseSensitivity(0.9); },
         [](const Settings& s) { return s.mouseSensitivity == 0.9; }},
        {"music", [](Options* x) { x->setMusicVolume(0.1); }, [](const Settings& s) { return s.musicVolume == 0.1; }},
        {"effects", [](Options* x) { x->setSoundEffectVolume(0.2); },
         [](const Settings& s) { return s.soundEffectVolume == 0.2; }},
    };
    // Settings::current() is asked again after each change, so the check does not depend on
    // whether a reference taken earlier follows later changes.
    for (const Change& change : changes) {
        change.apply(o);
        EXPECT_TRUE(change.seen(Settings::current())) << change.name;
    }

    // Without options the first-run settings are back, as a new run starts.
    Options::deleteInstance();
    // From here on o dangles. The depth expected is the default 16, not the 32 of the file, which
    // shows that nothing of the deleted options remains. TearDown() deletes once more, so
    // deleteInstance() has to accept that there is no instance.
    const Settings& gone = Settings::current();
    EXPECT_FALSE(gone.windowed);
    EXPECT_EQ(gone.useDepth, 16);
    EXPECT_EQ(gone.mouseSensitivity, 0.5);
    EXPECT_EQ(gone.musicVolume, 0.65);
    EXPECT_EQ(gone.soundEffectVolume, 0.65);
}

TEST_F(OptionsTest, DevicesAreStoredByName) {
    struct Case {
        const char* attributes;  // of the root element
        int goo1, goo2;
    };
    // The two controls are taken as a pair: if either attribute is missing or empty, both keep
    // their defaults 2 and 3. Once both have text, each is looked up by itself, and an unknown
    // name such as "joystick" gives 0. Case counts, so "Mouse" and "ASDF" are unknown as well.
    const Case cases[] = {
        {"twoplayergoo1control=\"mouse\"", 2, 3},  // one alone changes neither
        {"twoplayergoo2control=\"mouse\"", 2, 3},
        {"twoplayergoo1control=\"mouse\" twoplayergoo2control=\"\"", 2, 3},
        {"twoplayergoo1control=\"mouse\" twoplayergoo2control=\"asdf\"", 1, 3},
        {"twoplayergoo1control=\"joystick\" twoplayergoo2control=\"arrows\"", 0, 2},
        {"twoplayergoo1control=\"keyboard\" twoplayergoo2control=\"all\"", 4, 0},
        {"twoplayergoo1control=\"Mouse\" twoplayergoo2control=\"ASDF\"", 0, 0},
    };
    for (const Case& c : cases) {
        folders.user.write("options.xml", std::string("<options ") + c.attributes + "/>");
        const Options* o = fresh();
        EXPECT_EQ(o->getTwoPlayerGoo1Control(), c.goo1) << c.attributes;
        EXPECT_EQ(o->getTwoPlayerGoo2Control(), c.goo2) << c.attributes;
    }

    // A number no device has is written as "all" and read back as 0.
    Options* o = fresh();
    // 7 and -1 lie on either side of the valid numbers 0 to 4, so both ends of the lookup are
    // tried.
    o->setTwoPlayerGoo1Control(7);
    o->setTwoPlayerGoo2Control(-1);
    o->writeXML();
    EXPECT_NE(folders.user.read("options.xml").find("twoplayergoo1control=\"all\"\n    twoplayergoo2control=\"all\""),
              std::string::npos);
    o = fresh();
    EXPECT_EQ(o->getTwoPlayerGoo1Control(), 0);
    EXPECT_EQ(o->getTwoPlayerGoo2Control(), 0);
}

TEST_F(OptionsTest, DeviceNamesAndNumbers) {
    // The position in this array is the device number, so the order matters: "arrows" at index 2
    // must convert to 2 and back. The names are what options.xml stores, so renaming one would
    // make existing files fall back to 0.
    const char* names[] = {"all", "mouse", "arrows", "asdf", "keyboard"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ControllerGreyGoo::inputDeviceIntToString(i), names[i]);
        EXPECT_EQ(ControllerGreyGoo::inputDeviceStringToInt(names[i]), i);
    }
    for (int n : {-1, 5, 7, 1000}) EXPECT_EQ(ControllerGreyGoo::inputDeviceIntToString(n), "all") << n;
    // Names must match exactly: neither case nor a trailing blank is forgiven, and what does not
    // match becomes 0, the number of "all".
    for (const char* s : {"", "Mouse", "mouse ", "joystick", "wasd"})
        EXPECT_EQ(ControllerGreyGoo::inputDeviceStringToInt(s), 0) << s;
}

TEST_F(OptionsTest, InstallHashFromInstallTxt) {
    // hasInstallTxt separates a missing install.txt from an empty one, which lead to different
    // results. lih makes a similar distinction: null writes no options.xml, while "" writes one
    // with an empty attribute.
    struct Case {
        const char* what;
        bool hasInstallTxt;
        std::string installTxt;
        const char* lih;  // in the options file; null: no options file
        std::string hash;
    };
    // A hash is accepted when exactly five ASCII letters or digits remain after bytes above 127
    // are dropped and the text is cut at a zero byte. "ab", two high bytes and "cde" make seven
    // bytes, of which five count. That literal is split because "cde" would otherwise be read as
    // part of the hex escape. The explicit lengths 7 and 6 keep the zero bytes, at which a plain C
    // string would end.
    const Case cases[] = {
        {"no install.txt", false, "", "zzzzz", "84219"},
        {"five letters", true, "abcde", nullptr, "abcde"},
        {"letters and digits", true, "A1b2C", "zzzzz", "A1b2C"},
        {"a line end makes six", true, "abcde\n", nullptr, "84219"},
        {"four digits", true, "1234", nullptr, "84219"},
        {"six digits", true, "123456", nullptr, "84219"},
        {"bytes above 127 are skipped", true, "ab\xC3\xA9" "cde", nullptr, "abcde"},
        {"up to a zero byte", true, std::string("abcde\0f", 7), nullptr, "abcde"},
        {"a zero byte leaves too few", true, std::string("abc\0de", 6), nullptr, "84219"},
        // Five characters, but not safe in a file name.
        {"a folder step", true, "../ab", nullptr, "84219"},
        {"a slash", true, "ab/cd", nullptr, "84219"},
        {"a prefix", true, "user:", nullptr, "84219"},
        {"blanks", true, "ab de", nullptr, "84219"},
        {"a dot", true, "ab.de", nullptr, "84219"},
        {"a control byte", true, "ab\tde", nullptr, "84219"},
        // An empty install.txt brings back the hash the options file recorded.
        {"empty brings back lih", true, "", "Q7x9Z", "Q7x9Z"},
        {"empty without lih", true, "", "", "84219"},
        {"empty without options.xml", true, "", nullptr, "84219"},
        {"empty with an unsafe lih", true, "", "..\\x/", "84219"},
        {"empty with a short lih", true, "", "1234", "84219"},
        {"lih alone changes nothing", false, "", "Q7x9Z", "84219"},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // Each pass ends by writing options.xml, so without this clearing a row that wants no file
        // would find the previous row's hash.
        std::filesystem::remove(folders.user.path() / "install.txt", ec);
        std::filesystem::remove(folders.user.path() / "options.xml", ec);
        if (c.hasInstallTxt) folders.user.write("install.txt", c.installTxt);
        if (c.lih) folders.user.write("options.xml", std::string("<options lih=\"") + c.lih + "\"/>");
        Options* o = fresh();
        EXPECT_EQ(o->getInstallHash(), c.hash) << c.what;
        // The options file records the hash in force.
        o->writeXML();
        // Recording the hash matters for later runs, since an empty install.txt takes it back from
        // lih. A refused hash must not stay in the file either, so the search is for the hash in
        // force.
        EXPECT_NE(folders.user.read("options.xml").find("lih=\"" + c.hash + "\""), std::string::npos) << c.what;
    }
}

TEST_F(OptionsTest, BadOptionsFilesLeaveTheDefaults) {
    // loads is the expected result of readXML(): whether the file parses as XML, which is separate
    // from whether it holds anything usable.
    struct Case {
        const char* what;
        std::string file;
        bool loads;
    };
    // Half of the default file ends before the root element is closed, so it cannot parse.
    const std::string truncated = kDefaultFile.substr(0, kDefaultFile.size() / 2);
    // The rows marked true parse but offer nothing valid in the right place. A boolean needs the
    // exact word: "1", "yes", "TRUE" and "on" all leave false. The length 12 of the binary row
    // covers four raw bytes plus the eight characters of "<options", since the leading zero byte
    // would otherwise end the string.
    const Case cases[] = {
        {"empty", "", false},
        {"blank", " \n\t\n", false},
        {"truncated", truncated, false},
        {"not XML", "width=1024 windowed=true", false},
        {"binary", std::string("\0\x01\x02\xFF<options", 12), false},
        // The root is read whatever its name: here it has nothing to read.
        {"another kind of file", "<profiles><profile name=\"Player 1\" active=\"true\"/></profiles>", true},
        {"children without their attributes", "<options><display/><control/><sound/></options>", true},
        {"empty values", "<options lih=\"\" highdetail=\"\"><display width=\"\" windowed=\"\"/>"
                         "<control sensitivity=\"\"/><sound musicvolume=\"\"/></options>", true},
        {"booleans that are not true or false",
         "<options highdetail=\"1\" playedcredits=\"yes\"><display windowed=\"TRUE\"/>"
         "<control joystickon=\"on\"/></options>", true},
        {"attributes on the wrong element", "<options width=\"1\" sensitivity=\"9\" musicvolume=\"0\">"
                                            "<display highdetail=\"true\"/></options>", true},
    };
    for (const Case& c : cases) {
        folders.user.write("options.xml", c.file);
        Options* o = fresh();
        expectDefaults(o, c.what);
        // Creating the object gives no result to check, so the file is read a second time for its
        // return value. That repeated read must leave the defaults alone too.
        EXPECT_EQ(o->readXML(), c.loads) << c.what;
        expectDefaults(o, c.what);
    }
    // A missing file: full screen even when the window flag was set before.
    std::filesystem::remove(folders.user.path() / "options.xml");
    Options* o = fresh();
    // This flag is set in memory and not saved. The failed readXML() keeps it, while a new object,
    // having no file, starts in full screen.
    o->setWindowed(true);
    EXPECT_FALSE(o->readXML());
    EXPECT_TRUE(o->getWindowed());
    EXPECT_FALSE(fresh()->getWindowed());
}

// Every number read is brought into its range: what has no leading number
// (or is NaN) gives the default, what lies outside its range the nearest end,
// and a number with text behind it its leading number. The file written
// afterwards holds only values in range. Width and height are only stored,
// never used: kept as read, whatever their size.
TEST_F(OptionsTest, NumbersAreBroughtIntoTheirRange) {
    // expected is a double for whole numbers too; it holds the largest one used here, 2147483647,
    // exactly.
    struct Case {
        const char* element;
        const char* attribute;
        const char* value;
        double expected;
    };
    // Depth is held to 16 to 32, sensitivity and volumes to 0 to 1. "99" therefore gives depth 32,
    // and "inf" gives sensitivity 1, whereas "nan" has no nearest end and gives the default 0.5.
    // Width and height have no such range, but a number too large for an int stops at 2147483647.
    const Case cases[] = {
        {"display", "width", "1920px", 1920},
        {"display", "width", "12abc", 12},
        {"display", "width", "100", 100},
        {"display", "width", "99999999999", 2147483647},
        {"display", "height", "x", 600},
        {"display", "height", "-600", -600},
        {"display", "height", "20000", 20000},
        {"display", "depth", "24bit", 24},
        {"display", "depth", "-2147483648", 16},
        {"display", "depth", "99", 32},
        {"control", "sensitivity", "0.75 fast", 0.75},
        {"control", "sensitivity", "nan", 0.5},
        {"control", "sensitivity", "-NaN", 0.5},
        {"control", "sensitivity", "-1", 0},
        {"control", "sensitivity", "inf", 1},
        {"control", "sensitivity", "fast", 0.5},
        {"sound", "musicvolume", "1e308", 1},
        {"sound", "musicvolume", "loud", 0.65},
        {"sound", "musicvolume", ".25", 0.25},
        {"sound", "effectvolume", "-7", 0},
        {"sound", "effectvolume", "1.5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + "/" + c.attribute + " = " + c.value);
        folders.user.write("options.xml", std::string("<options><") + c.element + " " + c.attribute + "=\"" +
                                              c.value + "\"/></options>");
        Options* o = fresh();
        const std::string attribute = c.attribute;
        // Width and height are only stored: the file written shows them.
        const double read = attribute == "depth"         ? o->getDepth()
                            : attribute == "sensitivity" ? o->getMouseSensitivity()
                            : attribute == "musicvolume" ? o->getMusicVolume()
                            : attribute == "effectvolume" ? o->getSoundEffectVolume()
                                                          : c.expected;
        // For width and height, read was just set to the expected value, so this line holds by
        // construction; the search in the saved text below is what checks them.
        EXPECT_EQ(read, c.expected);
        o->writeXML();
        const std::string text = folders.user.read("options.xml");
        const bool whole = attribute == "width" || attribute == "height" || attribute == "depth";
        // The text sought follows the writer's two formats: 1920 is looked for as "1920", 0.75 as
        // "7.500000e-01".
        const std::string written = whole ? std::to_string(int(c.expected)) : ZGUI::doubleToStringSci(c.expected);
        EXPECT_NE(text.find(attribute + "=\"" + written + "\""), std::string::npos) << text;
    }

    // What was changed is said once, in one line naming the real file.
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    folders.user.write("options.xml", "<options><display depth=\"-2147483648\"/><control sensitivity=\"nan\"/>"
                                      "<sound musicvolume=\"1e308\" effectvolume=\"-7\"/></options>");
    ::testing::internal::CaptureStderr();
    // The load alone runs under the capture, and its output is compared as a whole: a second
    // message or a different order of values would fail. Just the "nan" entry is marked as the
    // default, because the other three were moved to an end of their range.
    fresh();
    const std::string said = ::testing::internal::GetCapturedStderr();
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    EXPECT_EQ(said, (folders.user.path() / "options.xml").string() +
                        ": values brought into range: display/depth \"-2147483648\" -> 16, control/sensitivity "
                        "\"nan\" -> 0.5 (the default), sound/musicvolume \"1e308\" -> 1, sound/effectvolume "
                        "\"-7\" -> 0\n");
    EXPECT_FALSE(folders.user.exists("options.xml.bad")) << "a file that reads is not damaged";
}

// The root element is read whatever its name; the first element of each
// name under it counts.
TEST_F(OptionsTest, AnyRootIsReadAndItsFirstChildrenCount) {
    // 24 is within the depth range and differs from the default 16, so it can only come from this
    // file.
    const std::string other = "<settings highdetail=\"true\"><display depth=\"24\"/></settings>";
    folders.user.write("options.xml", other);
    const Options* o = Options::instance();
    EXPECT_TRUE(o->getHighDetail());
    EXPECT_EQ(o->getDepth(), 24);
    EXPECT_FALSE(folders.user.exists("options.xml.bad")) << "nothing damaged";

    // If the last display element counted, the depth would be 32. The sound element behind the
    // repeated one must still be found.
    folders.user.write("options.xml", "<options highdetail=\"true\"><display depth=\"24\"/><display depth=\"32\"/>"
                                      "<sound musicvolume=\"2.500000e-01\"/></options>");
    o = fresh();
    EXPECT_TRUE(o->getHighDetail());
    EXPECT_EQ(o->getDepth(), 24);
    EXPECT_EQ(o->getMusicVolume(), 0.25);
}

TEST_F(OptionsTest, NumbersUseTheCLocaleWhateverTheUsersLocale) {
    CommaLocale commas;
    // The locale may be impossible to set up on a machine, in which case the test is skipped
    // rather than failed.
    if (!commas.enter()) GTEST_SKIP() << "no locale with a decimal comma could be built (localedef)";
    // The locale writes a decimal comma.
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 0.5);
    // Confirms that the comma is in effect; with a decimal point in force the rest would pass
    // without testing anything.
    ASSERT_STREQ(check, "0,5");

    // Numbers with a point must be read in full, while "1,5" stops at the comma and gives 1, which
    // is in range.
    folders.user.write("options.xml", "<options><control sensitivity=\"6.250000e-01\"/>"
                                      "<sound musicvolume=\"0.5\" effectvolume=\"1,5\"/></options>");
    Options* o = Options::instance();
    const double sensitivity = o->getMouseSensitivity();
    const double music = o->getMusicVolume();
    const double effects = o->getSoundEffectVolume();
    // Back to the defaults, so that the text saved under the comma locale can be compared with
    // kDefaultFile, whose numbers have points.
    o->setMouseSensitivity(0.5);
    o->setMusicVolume(0.65);
    o->setSoundEffectVolume(0.65);
    o->writeXML();
    const std::string text = folders.user.read("options.xml");
    // Reading and writing are finished by now; the results wait in local variables so that the
    // checks run outside the comma locale.
    commas.leave();

    EXPECT_EQ(sensitivity, 0.625);
    EXPECT_EQ(music, 0.5);
    EXPECT_EQ(effects, 1.0);  // a comma ends the number
    EXPECT_EQ(text, kDefaultFile);
}

// "options.xml" is kept as the player's other saved files are: a damaged one
// is copied aside before the save that replaces it, something there that
// cannot be read is never replaced, and a failed save says so and leaves the
// old file whole.
TEST_F(OptionsTest, ADamagedOrUnwritableOptionsFileIsNotLost) {
    // The elements are never closed, so the file does not parse, and even its readable
    // windowed="true" must not be taken over.
    const std::string damaged = "<options><display windowed=\"true\"";
    folders.user.write("options.xml", damaged);
    Options* o = Options::instance();
    expectDefaults(o, "damaged");
    // No save has happened yet: loading alone must already have made the copy.
    EXPECT_EQ(folders.user.read("options.xml.bad"), damaged);
    EXPECT_TRUE(o->writeXML());
    EXPECT_EQ(folders.user.read("options.xml"), kDefaultFile) << "the save keeps the layout";
    EXPECT_EQ(folders.user.read("options.xml.bad"), damaged) << "and leaves the copy alone";

    // A folder where the file goes: nothing reads it, nothing replaces it.
    const auto path = folders.user.path() / "options.xml";
    std::filesystem::remove(path);
    // Writing a file below this name turns options.xml into a folder, so it exists but cannot be
    // read as a file.
    folders.user.write("options.xml/keep", "x");
    o = fresh();
    expectDefaults(o, "unreadable");
    o->setHighDetail(true);
    EXPECT_FALSE(o->writeXML());
    EXPECT_EQ(folders.user.read("options.xml/keep"), "x");

    // A write that fails (the disk fills up: a file-size limit makes the
    // writes fail as a full disk would) leaves the old file as it was.
    std::filesystem::remove_all(path);
    folders.user.write("options.xml", kDefaultFile);
    o = fresh();
    o->setHighDetail(true);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write return an error instead, so this has to come before the limit is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 100 bytes is less than the options file needs, so the save breaks off partway. Just the soft
    // limit is lowered; the hard one stays, so the old value can be restored without special
    // rights.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = o->writeXML();
    // The limit is lifted before any check runs, because the test's own output could be going to a
    // file and would hit it too. The signal handler follows once no write can exceed the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(folders.user.read("options.xml"), kDefaultFile);
}

TEST_F(OptionsTest, InstallFilesAreTheUserFilesBeginningWithTheHash) {
    // With no install.txt the hash is 84219. A name counts when it starts with those characters,
    // whatever follows: "842190000123pr.xml" belongs, while "8421" is too short and "x84219.xml"
    // has the hash in the wrong place.
    for (const char* name : {"84219p123.xml", "842190000123pr.xml", "84219", "8421", "12345p123.xml",
                             "options.xml", "x84219.xml", "84219abc.xml"})
        folders.user.write(name, "x");
    // A folder whose name starts with the hash must not be listed, nor the file inside it.
    folders.user.write("84219dir/inner.xml", "x");
    Options* o = Options::instance();
    // Nothing is offered until resetIterateInstallFiles() has scanned the folder.
    EXPECT_FALSE(o->hasMoreInstallFiles());
    o->resetIterateInstallFiles();
    std::vector<std::string> names;
    while (o->hasMoreInstallFiles()) names.push_back(o->nextInstallFile());
    // The names come sorted by character: the bare hash first as the shortest, then a digit after
    // it, then letters.
    EXPECT_EQ(names, (std::vector<std::string>{"84219", "842190000123pr.xml", "84219abc.xml", "84219p123.xml"}));

    // Each reset scans again.
    folders.user.write("84219new.xml", "x");
    // One file is added and one removed, so a list kept from the first scan would be wrong both
    // ways. "84219new.xml" sorts before "84219p123.xml" because n comes before p.
    std::filesystem::remove(folders.user.path() / "84219abc.xml");
    o->resetIterateInstallFiles();
    names.clear();
    while (o->hasMoreInstallFiles()) names.push_back(o->nextInstallFile());
    EXPECT_EQ(names, (std::vector<std::string>{"84219", "842190000123pr.xml", "84219new.xml", "84219p123.xml"}));
}
