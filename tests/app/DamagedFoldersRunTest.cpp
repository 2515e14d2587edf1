// Damaged and hostile user folders run through the real program: each
// problem is said once, naming the real file, every rescue copy is kept, only
// valid files are saved, and the change player dialog fits on the screen
// whatever the profile list held. Also: pointer positions at the int limits
// in an events file.
#include "../front/ProgramRun.h"

#include "platform/TXmlNode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kList = "84219p123.xml";
const std::string kProgress = "842190210365pr.xml";
const std::string kEaten = "842190210365ea.xml";
const std::string kOptions = "options.xml";

// As in the game-run tests: the main menu takes clicks by this tick.
constexpr int kMenuShownTick = 240;

std::string listOf(const std::string& active, const std::vector<std::string>& names) {
    std::string xml = "<profiles active=\"" + active + "\">";
    for (const auto& n : names) xml += "<profile name=\"" + n + "\"/>";
    return xml + "</profiles>";
}

const std::string kGoodList = listOf("Player 1", {"Player 1"});
const std::string kGoodProgress =
    "<levelprogress highscoreprofileid=\"5\" highscorename=\"Ann\"><level name=\"lab2\" gameversion=\"8\" "
    "leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" completed=\"true\" time=\"35000\" tc=\"361474\"/>"
    "</levelprogress>";
const std::string kGoodEaten = "<eatenentities/>";
const std::string kGoodOptions = "<options><display windowed=\"true\"/></options>";

// Skips every logo page as it shows, opens the change player dialog, takes
// a picture of it and closes the window, which saves everything.
std::string openChangePlayerAndClose() {
    std::string events;
    for (int t = 1; t < kMenuShownTick - 20; t += 2) events += std::to_string(t) + " 7 0 10 10 0\n";
    events += clickAt(kMenuShownTick, 722, 572);
    events += closeWindow(kMenuShownTick + 80);
    return events;
}
constexpr int kDialogShotTick = kMenuShownTick + 60;
constexpr int kDialogRunTicks = kMenuShownTick + 100;

// The dialog, 360 x 400 pixels in the middle of the screen, and inside it
// the strip between the seventh entry and the buttons, where nothing is
// drawn while at most seven entries are listed.
bool inDialog(int x, int y) { return x >= 220 && x < 580 && y >= 100 && y < 500; }
bool inStripBelowEntries(int x, int y) { return x >= 240 && x < 560 && y >= 380 && y < 430; }

// Pixels that differ from the reference picture outside the dialog and in
// the strip below its entries.
int strayPixels(const Picture& shot, const Picture& reference) {
    int stray = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if ((!inDialog(x, y) || inStripBelowEntries(x, y)) && shot.at(x, y) != reference.at(x, y)) ++stray;
    return stray;
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int linesWith(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

std::unique_ptr<TXmlNode> parsed(const std::string& bytes) {
    auto doc = std::make_unique<TXmlNode>();
    if (!doc->ParseBytes(bytes.data(), bytes.size()) || doc->GetChildCount() == 0) return nullptr;
    return doc;
}

double number(const TXmlNode* node, const char* attribute) {
    const char* value = node ? node->GetAttribute(attribute) : nullptr;
    return value ? std::strtod(value, nullptr) : NAN;
}

// The four saved files as the game may write them: their roots, every value
// in range (the stored width and height kept as they were), the list keeping
// the rules of adding a profile.
void expectValidSavedFiles(const TempDir& dir) {
    const auto options = parsed(dir.read("user/" + kOptions));
    ASSERT_TRUE(options) << "options";
    const TXmlNode* root = options->GetChildAt(0);
    EXPECT_EQ(root->GetName(), "options");
    const TXmlNode* display = root->GetChild("display");
    const TXmlNode* control = root->GetChild("control");
    const TXmlNode* sound = root->GetChild("sound");
    // The width and height are stored as read, never used for the display.
    EXPECT_TRUE(std::isfinite(number(display, "width")));
    EXPECT_TRUE(std::isfinite(number(display, "height")));
    EXPECT_GE(number(display, "depth"), 16);
    EXPECT_LE(number(display, "depth"), 32);
    for (const auto& [node, attribute] : {std::pair{control, "sensitivity"}, {sound, "musicvolume"},
                                          {sound, "effectvolume"}}) {
        const double v = number(node, attribute);
        EXPECT_TRUE(v >= 0 && v <= 1) << attribute << " = " << v;
    }

    const auto list = parsed(dir.read("user/" + kList));
    ASSERT_TRUE(list) << "profile list";
    root = list->GetChildAt(0);
    EXPECT_EQ(root->GetName(), "profiles");
    std::set<std::string> names;
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        const char* name = root->GetChildAt(i)->GetAttribute("name");
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(std::string(name).empty()) << "an empty name (spaces count)";
        EXPECT_TRUE(names.insert(name).second) << "a repeated name: " << name;
    }
    EXPECT_LE(names.size(), 7u);
    EXPECT_TRUE(names.count(root->GetAttribute("active") ? root->GetAttribute("active") : ""))
        << "the active profile is listed";

    const auto progress = parsed(dir.read("user/" + kProgress));
    ASSERT_TRUE(progress) << "progress";
    root = progress->GetChildAt(0);
    EXPECT_EQ(root->GetName(), "levelprogress");
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        const TXmlNode* level = root->GetChildAt(i);
        EXPECT_GE(number(level, "numplayers"), 1);
        EXPECT_LE(number(level, "numplayers"), 2);
        EXPECT_GE(number(level, "time"), 0);
        EXPECT_LE(number(level, "time"), 7200000);
    }

    const auto eaten = parsed(dir.read("user/" + kEaten));
    ASSERT_TRUE(eaten) << "eaten totals";
    root = eaten->GetChildAt(0);
    EXPECT_EQ(root->GetName(), "eatenentities");
    for (size_t i = 0; i < root->GetChildCount(); ++i) EXPECT_GE(number(root->GetChildAt(i), "num"), 0);
}

TEST(DamagedFoldersRun, EachProblemIsSaidOnceRescuesAreKeptAndOnlyValidFilesSaved) {
    std::vector<std::string> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back("P" + std::to_string(i));
    const std::string staleTemporary = ".options.xml.tmp-99999999-Ab3dE9";

    struct Case {
        const char* what;
        std::map<std::string, std::string> files;     // written over the good folder
        // What is said, once each, after the real path of a file; nothing
        // else is said about the files written.
        std::vector<std::pair<std::string, std::string>> said;
        std::map<std::string, std::string> rescues;  // rescue files expected afterwards, with their bytes
        bool dialog = false;                          // opens the change player dialog
    };
    const Case cases[] = {
        {"an undamaged folder", {}, {}, {}, true},
        // The options, the profile list and the eaten totals are read
        // whatever their root is called.
        {"options with another root", {{kOptions, "<profiles><profile name=\"x\"/></profiles>"}}, {}, {}},
        {"a profile list with the options' root",
         {{kList, "<options><display/><control/><sound/></options>"}},
         {{kList, ": dropped 3 empty names"}},
         {{kList + ".bad", "<options><display/><control/><sound/></options>"}}},
        {"progress with another root", {{kProgress, kGoodEaten}}, {{kProgress, ": no root element \"levelprogress\""}},
         {{kProgress + ".bad", kGoodEaten}}},
        {"eaten totals with the progress' root", {{kEaten, kGoodProgress}}, {}, {}},
        {"a hundred profiles", {{kList, listOf("P50", hundred)}}, {{kList, ": dropped 93 profiles beyond seven"}},
         {{kList + ".bad", listOf("P50", hundred)}}, true},
        {"repeated and empty names",
         {{kList, listOf("Ann", {"Ann", "", "   ", "Ann", "Player 1", "Player 1"})}},
         {{kList, ": dropped an empty name, 2 repeated names (\"Ann\", \"Player 1\")"}},
         {{kList + ".bad", listOf("Ann", {"Ann", "", "   ", "Ann", "Player 1", "Player 1"})}}, true},
        {"an older rescue there",
         {{kOptions, "<options><display"}, {kOptions + ".bad", "an older rescue"}},
         {{kOptions, ": does not parse; starting from defaults, the old file is kept as"}},
         {{kOptions + ".bad", "an older rescue"}, {kOptions + ".bad1", "<options><display"}}},
        {"values out of range and NaN",
         {{kOptions, "<options><display width=\"-1\" depth=\"-2147483648\"/><control sensitivity=\"nan\"/>"
                     "<sound musicvolume=\"1e308\" effectvolume=\"-7\"/></options>"}},
         {{kOptions, ": values brought into range: display/depth \"-2147483648\" -> 16, "
                     "control/sensitivity \"nan\" -> 0.5 (the default), sound/musicvolume \"1e308\" -> 1, "
                     "sound/effectvolume \"-7\" -> 0"}},
         {}},
        {"counts and players out of range",
         {{kEaten, "<eatenentities><eatenentity name=\"mouse\" num=\"-5\"/></eatenentities>"},
          {kProgress, "<levelprogress><level name=\"lab2\" leveltype=\"timed\" numplayers=\"9\" time=\"-1\"/>"
                      "</levelprogress>"}},
         {{kEaten, ": values brought into range: eatenentity/num \"-5\" -> 0"},
          {kProgress, ": values brought into range: level/numplayers \"9\" -> 2, level/time \"-1\" -> 7200000 (no time)"}},
         {}},
        {"a stale temporary file", {{staleTemporary, std::string(4 << 20, 'x')}},
         {{staleTemporary, ": removed, left behind by an interrupted save"}}, {}},
    };

    std::unique_ptr<Picture> reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("user/" + kOptions, kGoodOptions);
        dir.write("user/" + kList, kGoodList);
        dir.write("user/" + kProgress, kGoodProgress);
        dir.write("user/" + kEaten, kGoodEaten);
        for (const auto& [name, bytes] : c.files) dir.write("user/" + name, bytes);

        const std::string shot = dir.str() + "/dialog.png", menuShot = dir.str() + "/menu.png";
        const GameResult run =
            c.dialog ? runGame(dir, openChangePlayerAndClose(), kDialogRunTicks,
                               "--screenshot " + std::to_string(kMenuShownTick - 1) + ":" + menuShot + " --screenshot " +
                                   std::to_string(kDialogShotTick) + ":" + shot)
                     : runGame(dir, closeWindow(30), 60, "");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const std::string& said = run.stderrText;
        EXPECT_EQ(said.find("user:"), std::string::npos) << "real paths only:\n" << said;
        EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
        EXPECT_EQ(linesWith(said, dir.str() + "/user/"), int(c.said.size())) << said;
        for (const auto& [name, text] : c.said) {
            const std::string real = dir.str() + "/user/" + name;
            EXPECT_EQ(occurrences(said, real + text), 1) << said;
        }
        for (const auto& [name, bytes] : c.rescues) EXPECT_EQ(dir.read("user/" + name), bytes) << name;
        int rescueFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "user"))
            rescueFiles += entry.path().filename().string().find(".bad") != std::string::npos ? 1 : 0;
        EXPECT_EQ(rescueFiles, int(c.rescues.size()));
        EXPECT_FALSE(dir.exists("user/" + staleTemporary));
        expectValidSavedFiles(dir);

        if (c.dialog) {
            auto picture = std::make_unique<Picture>(shot);
            const Picture menu(menuShot);
            ASSERT_TRUE(picture->exists());
            int changed = 0;
            for (int y = 100; y < 500; ++y)
                for (int x = 220; x < 580; ++x) changed += picture->at(x, y) != menu.at(x, y) ? 1 : 0;
            ASSERT_GT(changed, 360 * 400 / 2) << "the dialog is open";
            if (!reference)
                reference = std::move(picture);
            else
                EXPECT_EQ(strayPixels(*picture, *reference), 0) << "the dialog's entries stay inside it";
        }
    }
}

// Pointer positions at the ends of the int range reach the game clamped:
// the windows, pictures and the pointer draw them without overflowing (the
// sanitizers of the test build would stop the run).
TEST(DamagedFoldersRun, PointerPositionsAtTheIntLimitsRunClean) {
    TempDir dir;
    const std::string hi = std::to_string(INT_MAX), lo = std::to_string(INT_MIN);
    std::string events;
    // Through the loading, the logo pages and the main menu.
    int tick = 5;
    for (const auto& [x, y] : {std::pair{hi, hi}, {lo, lo}, {hi, lo}, {lo, hi}, {std::string("400"), hi}}) {
        for (const char* code : {"8 0", "5 0", "7 0", "6 1", "6 0", "6 6"})
            events += std::to_string(tick) + " " + code + " " + x + " " + y + " 0\n";
        tick += 60;
    }
    events += closeWindow(tick + 10);
    const GameResult run = runGame(dir, events, tick + 30, "");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("runtime error"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("Sanitizer"), std::string::npos) << run.stderrText;
}

}  // namespace
