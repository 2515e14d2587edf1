// The game's folders stand in one order, each on the ones before it:
// platform, text, zgui/core, zgui/media, zgui/ui, world, defs, state, the
// screens (play, front and online, which open one another) and app. A file
// includes only its own folder and those before it; a lower folder reaches a
// higher one through an interface it declares and the higher one implements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders by their place in the order; equal places are peers.
const std::map<std::string, int> kLayers = {
    {"platform", 0}, {"text", 1},  {"zgui/core", 2}, {"zgui/media", 3}, {"zgui/ui", 4}, {"world", 5},
    {"defs", 6},     {"state", 7}, {"play", 8},      {"front", 8},      {"online", 8},  {"app", 9},
};

// The includes allowed to point up the order, each with its reason.
struct Exception {
    std::string file;
    std::string include;
    std::string reason;
};
const std::vector<Exception> kExceptions = {
    {"zgui/ui/Manager.cpp", "world/ParticleEngine.h",
     "the manager makes, updates and draws the particles over every window, which are the world's particle engine"},
};

struct Include {
    std::string file;  // as "folder/name"
    std::string target;
};

// The folder of a path inside the source tree ("zgui/ui/Window.h" gives
// "zgui/ui"); empty when it is none of the game's.
std::string folderOf(const std::string& path) {
    std::string best;
    for (const auto& [folder, place] : kLayers)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// Every quoted include of every source and header file of the folders.
std::vector<Include> readIncludes(const fs::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> includes;
    for (const auto& [folder, place] : kLayers) {
        // Subfolders belong to their folder (none of the folders holds another).
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, kInclude)) includes.push_back({file, m[1]});
        }
    }
    return includes;
}

bool pointsUp(const Include& inc) {
    const std::string from = folderOf(inc.file), to = folderOf(inc.target);
    return !to.empty() && kLayers.at(to) > kLayers.at(from);
}

const Exception* exceptionFor(const Include& inc) {
    for (const Exception& e : kExceptions)
        if (e.file == inc.file && e.include == inc.target) return &e;
    return nullptr;
}

const fs::path kRoot = fs::path(NOMLIX_TEST_SOURCE_DIR) / "..";

TEST(LayersTest, NoIncludePointsUpTheOrder) {
    const std::vector<Include> includes = readIncludes(kRoot);
    std::set<std::string> folders;
    for (const Include& inc : includes) folders.insert(folderOf(inc.file));
    ASSERT_EQ(folders.size(), kLayers.size()) << "every folder has files with includes";

    std::set<const Exception*> used;
    for (const Include& inc : includes) {
        if (!pointsUp(inc)) continue;
        if (const Exception* e = exceptionFor(inc)) {
            used.insert(e);
            continue;
        }
        ADD_FAILURE() << inc.file << " includes " << inc.target << ", which stands above it";
    }
    for (const Exception& e : kExceptions)
        EXPECT_TRUE(used.count(&e)) << e.file << " no longer includes " << e.include << ": drop its exception";
}

// The rule itself, on includes made up for the purpose.
TEST(LayersTest, TheOrderAndItsPeers) {
    struct Case {
        Include inc;
        bool up;
    } cases[] = {
        {{"zgui/media/Shapes.cpp", "zgui/ui/Manager.h"}, true},
        {{"zgui/core/Input.cpp", "state/Options.h"}, true},
        {{"state/LevelProgress.cpp", "play/Cheats.h"}, true},
        {{"play/GameWindow.cpp", "app/Startup.h"}, true},
        {{"zgui/ui/Manager.cpp", "zgui/core/Timer.h"}, false},
        {{"zgui/ui/Manager.cpp", "zgui/ui/Window.h"}, false},
        {{"front/LevelSelect.cpp", "play/GameWindow.h"}, false},
        {{"play/GameWindow.cpp", "front/LevelSelect.h"}, false},
        {{"online/HighScoreWindow.cpp", "front/ScreenParts.h"}, false},
        {{"app/Startup.cpp", "platform/TPlatform.h"}, false},
        {{"text/TFlatFile.cpp", "pugixml.hpp"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pointsUp(c.inc), c.up) << c.inc.file << " -> " << c.inc.target;
}

}  // namespace
