// The shipped level scripts against the shipped multi-levels, after the
// start-up scripts ran in the whole game: every script function a
// multi-level names exists, and every tip function gives a text the string
// table filled and a picture the data set has, for one and two players,
// plain and deadly.
#include "GameFixture.h"
#include "support/BuildPaths.h"

#include "play/TipWindow.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/TextBox.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/media/ImageMaps.h"

#include <lua.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShippedMultiLevel {
    std::string name;
    std::string tip, music, comicStart, comicEnd;
};

std::vector<ShippedMultiLevel> shippedMultiLevels() {
    namespace fs = std::filesystem;
    std::vector<ShippedMultiLevel> found;
    for (const auto& entry : fs::directory_iterator(fs::path(NOMLIX_DATA_DIR) / "levels" / "multilevels")) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ZGUI::XmlDocument document;
        document.loadString(text.str());
        ZGUI::XmlElement root = document.getRoot("multilevel");
        EXPECT_TRUE(root.isValid()) << entry.path();
        ShippedMultiLevel m;
        m.name = entry.path().stem().string();
        m.music = "levelmusic_default";
        root.queryStringAttribute("tipscriptfunction", m.tip);
        root.queryStringAttribute("levelmusicscript", m.music);
        root.queryStringAttribute("comicstartfunction", m.comicStart);
        root.queryStringAttribute("comicendfunction", m.comicEnd);
        found.push_back(m);
    }
    return found;
}

class LevelScriptsTest : public GameTest {
protected:
    std::string eval(const std::string& expression) {
        TScript* host = ScriptManager::instance()->getScript();
        EXPECT_TRUE(host->DoLuaString(("result = tostring(" + expression + ")").c_str())) << expression;
        lua_State* L = host->GetState();
        lua_getglobal(L, "result");
        const char* text = lua_tostring(L, -1);
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }
    std::string text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }
};

TEST_F(LevelScriptsTest, EveryFunctionAShippedMultiLevelNamesExists) {
    const std::vector<ShippedMultiLevel> levels = shippedMultiLevels();
    ASSERT_FALSE(levels.empty());
    int tips = 0;
    for (const ShippedMultiLevel& m : levels) {
        SCOPED_TRACE(m.name);
        for (const std::string& function : {m.tip, m.music, m.comicStart, m.comicEnd}) {
            if (function.empty()) continue;
            EXPECT_EQ(eval("type(" + function + ")"), "function") << function;
        }
        tips += m.tip.empty() ? 0 : 1;
    }
    EXPECT_GE(tips, 4) << "the levels that teach name their tips";
}

// Each tip function run on the gameplay screen in every variant: a text
// without a missing string, a picture that exists or none, and the tip shown
// where it should be.
TEST_F(LevelScriptsTest, EveryTipGivesATextAndAPictureOfTheDataSet) {
    struct Variant {
        int players;
        bool deadly;
    };
    const Variant variants[] = {{1, false}, {2, false}, {1, true}, {2, true}};
    TipWindow* tip = game->getTipWindow();
    for (const Variant& v : variants) {
        // The screen holds a level of that variant; each tip function runs on it.
        ASSERT_TRUE(play("fixtureone", 1, v.players, v.deadly));
        for (const ShippedMultiLevel& m : shippedMultiLevels()) {
            if (m.tip.empty()) continue;
            SCOPED_TRACE(m.name + (v.players == 2 ? ", two players" : ", one player") + (v.deadly ? ", deadly" : ""));
            tip->clearTipVars();
            game->setTipVisible(false);
            EXPECT_TRUE(ScriptManager::instance()->getScript()->DoLuaString((m.tip + "()").c_str()));
            const bool shows = game->isTipVisible();
            // The burner room, the arena, the beast pens, the recycling deck
            // and the boulevard teach only when deadly.
            const std::set<std::string> deadlyOnly = {"lab4", "romeglad1", "romegladcas1", "romelionfish1",
                                                      "romelionfishcas1", "futurecatrat1", "futuretank2"};
            EXPECT_EQ(shows, !deadlyOnly.count(m.name) || v.deadly);
            if (shows) {
                EXPECT_FALSE(tip->getTipText().empty());
                EXPECT_FALSE(tip->getTextBox()->isVertBarShown()) << "the text fits its box";
            }
            EXPECT_EQ(tip->getTipText().find("#####"), std::string::npos) << tip->getTipText();
            if (!tip->getTipImage().empty()) {
                EXPECT_NE(ZGUI::ImageMaps::instance()->getPair(tip->getTipImage()), nullptr) << tip->getTipImage();
            }
            if (shows) tip->resumeGame();
            settle();
        }
    }
}

// The first level's tip names each player's device in two-player play.
TEST_F(LevelScriptsTest, TheFirstTipNamesEachPlayersDevice) {
    const struct {
        int players;
        std::vector<std::string> named;
    } cases[] = {
        {1, {text("tipsteerone")}},
        // Under the default options: arrows for the first goo, W A S D for the second.
        {2, {text("tipdevice_arrows"), text("tipdevice_asdf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        ASSERT_TRUE(play("lab2", 1, c.players));
        const std::string shown = game->getTipWindow()->getTipText();
        for (const std::string& part : c.named) EXPECT_NE(shown.find(part), std::string::npos) << shown;
        EXPECT_NE(shown.find(text("tiptimed")), std::string::npos) << "the clock of timed play";
        game->getTipWindow()->resumeGame();
        settle();
    }
}

}  // namespace
