// The shipped comics: every comic function of "comics.lua", run in the
// whole game, builds 2 to 4 pages whose pictures load and whose captions and
// tags the string table filled; the shipped multi-levels name only these.
#include "ComicFixture.h"
#include "support/BuildPaths.h"

#include "text/TTextGraphic.h"
#include "zgui/media/ChunkedImage.h"

#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The global functions "comics.lua" defines, in order.
std::vector<std::string> comicFunctions() {
    const std::string text = readFile(std::filesystem::path(NOMLIX_DATA_DIR) / "scripts" / "comics.lua");
    std::vector<std::string> names;
    // The name must follow "function " at the very start of a line, so local or indented functions
    // are passed over. Names with a dot or colon do not match either, as the bracket must come
    // right after the identifier. Group 2 is the name.
    const std::regex definition(R"((^|\n)function ([A-Za-z_][A-Za-z0-9_]*)\s*\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), definition); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[2].str());
    return names;
}

class ComicDataTest : public ComicTest {};

TEST_F(ComicDataTest, EveryComicBuildsPagesWithPicturesAndFilledTexts) {
    const std::vector<std::string> functions = comicFunctions();
    // An unreadable script would give an empty list and a loop that checks nothing; the exact
    // count stops that.
    ASSERT_EQ(functions.size(), 7u) << "six chapter openings and the final level's end";
    for (const std::string& name : functions) {
        SCOPED_TRACE(name);
        // Removes the pages of the comic before, so that the page count below belongs to this one.
        comics->clearComics();
        ASSERT_TRUE(lua(name + "()"));
        ASSERT_TRUE(comics->showingComic());
        const int pages = comics->getNumComics();
        EXPECT_GE(pages, 2);
        EXPECT_LE(pages, 4);
        // Counted over the whole comic, so a single page may have no hover area.
        int tags = 0;
        for (int i = 0; i < pages; ++i) {
            SCOPED_TRACE(i);
            Comic* page = comics->getComicByIndex(i);
            // Stops here if there is no picture, since the lines below use it.
            ASSERT_NE(page->getPicture(), nullptr) << "a plain page name";
            EXPECT_TRUE(page->getPicture()->isImageLoaded());
            EXPECT_EQ(page->getPicture()->getWidth(), 800);
            EXPECT_EQ(page->getPicture()->getHeight(), 600);
            // One picture is made of several files, and each has to be loaded.
            for (int f = 0; f < page->getPicture()->getNumFiles(); ++f)
                EXPECT_TRUE(page->getPicture()->getChunkMap(f)->getLoaded());
            EXPECT_GE(page->getNumTexts(), 1);
            for (int t = 0; t < page->getNumTexts(); ++t) {
                const std::string caption = page->getText(t)->getTextGraphic()->GetText();
                EXPECT_FALSE(caption.empty());
                EXPECT_EQ(caption.find("#####"), std::string::npos) << caption;
                // Inside the picture's caption band.
                EXPECT_GE(page->getText(t)->getY1(), 12);
                EXPECT_LE(page->getText(t)->getY2(), 108);
            }
            for (int m = 0; m < page->getNumMouseOvers(); ++m) {
                const std::string text = page->getMouseOver(m)->getText();
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find("#####"), std::string::npos) << text;
                ++tags;
            }
        }
        EXPECT_GE(tags, 2) << "a few hover areas per comic";
    }
    comics->clearComics();
}

// The first level of each chapter that ships names its opening comic, and
// no multi-level names a comic function that "comics.lua" lacks.
TEST_F(ComicDataTest, TheShippedLevelsNameTheirComics) {
    // The names come from the script itself, so renaming a function there without changing the
    // levels fails here.
    const std::vector<std::string> functions = comicFunctions();
    const std::set<std::string> defined(functions.begin(), functions.end());
    // Level file name without extension, and the comic it must open with. A level missing from the
    // folder is passed over, as the check runs from the files found.
    const std::map<std::string, std::string> openings = {
        {"lab2", "comic_lab2"}, {"dinopart1", "comic_dinopart1"}, {"egyptpart1", "comic_egyptpart1"},
        {"romepart1", "comic_romepart1"}, {"japanpart1", "comic_japanpart1"}, {"futurepart1", "comic_futurepart1"},
    };
    const std::filesystem::path folder = std::filesystem::path(NOMLIX_DATA_DIR) / "levels" / "multilevels";
    int named = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string level = entry.path().stem().string();
        const std::string text = readFile(entry.path());
        std::smatch m;
        // Both attributes are optional. The pattern takes what stands between the quotes, so an
        // empty value counts as naming a function "", which is not defined, and fails.
        for (const char* attribute : {"comicstartfunction", "comicendfunction"}) {
            if (std::regex_search(text, m, std::regex(std::string(attribute) + "=\"([^\"]*)\""))) {
                EXPECT_TRUE(defined.count(m[1].str())) << level << " names " << m[1].str();
                ++named;
            }
        }
        // For these levels the start attribute is required and must name the very comic in the
        // table, not just some defined one.
        const auto opening = openings.find(level);
        if (opening != openings.end()) {
            ASSERT_TRUE(std::regex_search(text, m, std::regex("comicstartfunction=\"([^\"]*)\""))) << level;
            EXPECT_EQ(m[1].str(), opening->second) << level;
        }
        // This level is tested for its end comic, the seventh function, which the table of
        // openings does not hold.
        if (level == "futurefull") {
            ASSERT_TRUE(std::regex_search(text, m, std::regex("comicendfunction=\"([^\"]*)\"")));
            EXPECT_EQ(m[1].str(), "comic_futurefull_end");
        }
    }
    // Without this an empty folder, or a pattern that matches nothing, would let the test pass
    // unchecked.
    EXPECT_GE(named, 2);
}

}  // namespace
