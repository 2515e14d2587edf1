// The game's folders stand in one order, each on the ones before it:
// platform, text, zgui/core, zgui/media, zgui/ui, world, defs, state, the
// screens' base (screenbase), the screens (play, front and online, which open
// one another) and app. A file
// includes only its own folder and those before it; a lower folder reaches a
// higher one through an interface it declares and the higher one implements.
// Each layer is a static library of its own that links only the libraries of
// the layers before it, so that the linker refuses a call up the order.
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders by their place in the order; equal places are peers.
const std::map<std::string, int> kLayers = {
    {"platform", 0}, {"text", 1},  {"zgui/core", 2},  {"zgui/media", 3}, {"zgui/ui", 4}, {"world", 5},  {"defs", 6},
    {"state", 7},    {"screenbase", 8}, {"play", 9}, {"front", 9},      {"online", 9},  {"app", 10},
};

// The library of each layer: the folder's name with "_" for "/"; the
// screens' folders share one.
const std::map<std::string, int> kLibraries = {
    {"nomlix_platform", 0}, {"nomlix_text", 1},  {"nomlix_zgui_core", 2}, {"nomlix_zgui_media", 3},
    {"nomlix_zgui_ui", 4},  {"nomlix_world", 5}, {"nomlix_defs", 6},      {"nomlix_state", 7},
    {"nomlix_screenbase", 8}, {"nomlix_screens", 9}, {"nomlix_app", 10},
};

std::string libraryOf(const std::string& folder) {
    if (kLayers.at(folder) == kLayers.at("play")) return "nomlix_screens";
    std::string name = "nomlix_" + folder;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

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

// An include's path from the top of the source tree: a relative one
// ("../app/Startup.h") is taken from the including file's folder.
std::string targetPath(const Include& inc) {
    if (inc.target.rfind("./", 0) != 0 && inc.target.rfind("../", 0) != 0) return inc.target;
    return (fs::path(inc.file).parent_path() / inc.target).lexically_normal().generic_string();
}

bool pointsUp(const Include& inc) {
    const std::string from = folderOf(inc.file), to = folderOf(targetPath(inc));
    return !to.empty() && kLayers.at(to) > kLayers.at(from);
}

// One command of a CMake file: its name and its arguments, comments and
// quotes dropped.
struct Command {
    std::string name;
    std::vector<std::string> args;
};

std::vector<Command> readCommands(const std::string& text) {
    std::string code;
    bool comment = false;
    for (char c : text) {
        if (c == '#') comment = true;
        if (c == '\n') comment = false;
        if (!comment) code += c;
    }
    static const std::regex kCommand(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\))");
    static const std::regex kWord(R"([^\s"]+)");
    std::vector<Command> commands;
    for (std::sregex_iterator it(code.begin(), code.end(), kCommand), end; it != end; ++it) {
        Command command{(*it)[1], {}};
        const std::string args = (*it)[2];
        for (std::sregex_iterator w(args.begin(), args.end(), kWord); w != end; ++w) command.args.push_back(w->str());
        commands.push_back(std::move(command));
    }
    return commands;
}

// The layer libraries one argument names: itself, or those inside a
// generator expression ("$<BUILD_INTERFACE:nomlix_app>").
std::vector<std::string> librariesIn(const std::string& arg) {
    if (kLibraries.count(arg)) return {arg};
    std::vector<std::string> found;
    if (arg.rfind("$<", 0) != 0) return found;
    static const std::regex kName(R"([A-Za-z0-9_]+)");
    for (std::sregex_iterator it(arg.begin(), arg.end(), kName), end; it != end; ++it)
        if (kLibraries.count(it->str())) found.push_back(it->str());
    return found;
}

// A layer's library linking another layer's library.
struct Link {
    std::string library;
    std::string linked;
};

std::vector<Link> readLinks(const std::string& cmake) {
    std::vector<Link> links;
    for (const Command& c : readCommands(cmake)) {
        if (c.name != "target_link_libraries" || c.args.empty() || !kLibraries.count(c.args[0])) continue;
        for (size_t i = 1; i < c.args.size(); ++i)
            for (const std::string& linked : librariesIn(c.args[i])) links.push_back({c.args[0], linked});
    }
    return links;
}

bool linksUp(const Link& link) { return kLibraries.at(link.linked) >= kLibraries.at(link.library); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path kRoot = fs::path(NOMLIX_TEST_SOURCE_DIR) / "..";

TEST(LayersTest, NoIncludePointsUpTheOrder) {
    const std::vector<Include> includes = readIncludes(kRoot);
    std::set<std::string> folders;
    for (const Include& inc : includes) folders.insert(folderOf(inc.file));
    ASSERT_EQ(folders.size(), kLayers.size()) << "every folder has files with includes";

    int up = 0;
    for (const Include& inc : includes) {
        if (!pointsUp(inc)) continue;
        ++up;
        ADD_FAILURE() << inc.file << " includes " << inc.target << ", which stands above it";
    }
    EXPECT_EQ(up, 0);
}

// Each folder builds into its layer's library, and a library links only
// libraries of the layers before it.
TEST(LayersTest, EachLayerIsALibraryLinkingOnlyTheLayersBeforeIt) {
    std::string all = readFile(kRoot / "CMakeLists.txt");
    std::set<std::string> made;
    for (const Command& c : readCommands(all))
        if (c.name == "add_library" && !c.args.empty()) made.insert(c.args[0]);
    for (const auto& [folder, place] : kLayers) {
        const std::string cmake = readFile(kRoot / folder / "CMakeLists.txt");
        all += cmake;
        std::set<std::string> filled;
        for (const Command& c : readCommands(cmake)) {
            if ((c.name == "add_library" || c.name == "target_sources") && !c.args.empty() &&
                kLibraries.count(c.args[0]))
                filled.insert(c.args[0]);
            if (c.name == "add_library" && !c.args.empty()) made.insert(c.args[0]);
        }
        EXPECT_EQ(filled, std::set<std::string>{libraryOf(folder)}) << folder << "/CMakeLists.txt";
    }
    for (const auto& [library, place] : kLibraries) EXPECT_TRUE(made.count(library)) << library << " is made";

    const std::vector<Link> links = readLinks(all);
    EXPECT_FALSE(links.empty());
    for (const Link& link : links)
        EXPECT_FALSE(linksUp(link)) << link.library << " links " << link.linked << ", which does not stand below it";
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
        {{"online/HighScoreWindow.cpp", "screenbase/ScreenParts.h"}, false},
        {{"screenbase/ScreenParts.cpp", "state/Options.h"}, false},
        {{"screenbase/Screens.cpp", "front/MainMenu.h"}, true},
        {{"screenbase/ModalDialog.h", "play/GameWindow.h"}, true},
        {{"app/Startup.cpp", "platform/TPlatform.h"}, false},
        {{"text/TFlatFile.cpp", "pugixml.hpp"}, false},
        // Relative paths, from the including file's folder.
        {{"play/GameWindow.cpp", "../app/Startup.h"}, true},
        {{"zgui/ui/Manager.cpp", "../../world/ParticleEngine.h"}, true},
        {{"zgui/core/Input.cpp", "./../../state/Options.h"}, true},
        {{"zgui/ui/Window.cpp", "../core/Timer.h"}, false},
        {{"front/MainMenu.cpp", "./ScreenParts.h"}, false},
        {{"online/HighScoreWindow.cpp", "../front/ScreenParts.h"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pointsUp(c.inc), c.up) << c.inc.file << " -> " << c.inc.target;
}

// The link rule on made-up CMake: which layer libraries a file links where.
TEST(LayersTest, TheLinksOfMadeUpBuildFiles) {
    struct Case {
        const char* cmake;
        std::vector<std::string> up;  // "library>linked" of the links pointing up
        size_t links;
    } cases[] = {
        {"target_link_libraries(nomlix_world PUBLIC nomlix_zgui_ui box2d::box2d)", {}, 1},
        {"target_link_libraries(nomlix_zgui_ui\n  PRIVATE nomlix_world)", {"nomlix_zgui_ui>nomlix_world"}, 1},
        {"target_link_libraries(nomlix_state PUBLIC nomlix_defs)\ntarget_link_libraries(nomlix_text PUBLIC nomlix_app)",
         {"nomlix_text>nomlix_app"},
         2},
        {"target_link_libraries(nomlix_screens PUBLIC nomlix_screens)", {"nomlix_screens>nomlix_screens"}, 1},
        {"target_link_libraries(nomlix_app PUBLIC nomlix_screens \"nomlix_state\")", {}, 2},
        {"target_link_libraries(nomlix_screens PUBLIC nomlix_screenbase)", {}, 1},
        {"target_link_libraries(nomlix_screenbase PUBLIC nomlix_screens)", {"nomlix_screenbase>nomlix_screens"}, 1},
        {"# target_link_libraries(nomlix_defs PUBLIC nomlix_state)\n", {}, 0},
        {"target_link_libraries(nomlix_platform PRIVATE SDL2::SDL2) # nomlix_app", {}, 0},
        {"target_link_libraries(test_world PRIVATE nomlix_app)", {}, 0},
        {"target_sources(nomlix_world PRIVATE nomlix_app.cpp)", {}, 0},
        {"target_link_libraries(nomlix_defs PUBLIC $<BUILD_INTERFACE:nomlix_screens>)",
         {"nomlix_defs>nomlix_screens"},
         1},
        {"target_link_libraries(nomlix_app PRIVATE $<$<BOOL:ON>:nomlix_world>)", {}, 1},
        {"target_link_libraries(nomlix_world PRIVATE $<TARGET_FILE:nomlix_tool>)", {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Link> links = readLinks(c.cmake);
        std::vector<std::string> up;
        for (const Link& link : links)
            if (linksUp(link)) up.push_back(link.library + ">" + link.linked);
        EXPECT_EQ(links.size(), c.links) << c.cmake;
        EXPECT_EQ(up, c.up) << c.cmake;
    }
}

}  // namespace
