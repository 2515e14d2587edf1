// The data root the gameplay tests play over: the built data set linked in,
// and the fixture's own multi-levels beside it, never in its place.
#include "GameFixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// No fixture file takes a name the data set ships: each of its own is a file
// the built levels lack, and each shipped one is still the link.
TEST(FixtureDataRootTest, TheFixturesMultiLevelsNeverStandInForShippedOnes) {
    namespace fs = std::filesystem;
    FixtureDataRoot fixture;
    const fs::path built = fs::path(NOMLIX_DATA_DIR) / "levels" / "multilevels";
    const fs::path own = fixture.root.path() / "levels" / "multilevels";
    int mine = 0, linked = 0;
    for (const auto& entry : fs::directory_iterator(own)) {
        if (entry.is_symlink()) {
            ++linked;
            EXPECT_EQ(fs::read_symlink(entry.path()), built / entry.path().filename());
            continue;
        }
        ++mine;
        EXPECT_FALSE(fs::exists(built / entry.path().filename())) << entry.path().filename() << " is shipped";
    }
    EXPECT_GT(mine, 10);
    EXPECT_EQ(linked, std::distance(fs::directory_iterator(built), fs::directory_iterator()));
}

// Writing over a shipped name, or into a folder linked from the data set, is
// refused: the built file stays as it was, and nothing lands in the folder.
TEST(FixtureDataRootTest, NeverWritesThroughALinkToTheBuiltDataSet) {
    namespace fs = std::filesystem;
    FixtureDataRoot fixture;
    const fs::path shipped = fs::path(NOMLIX_DATA_DIR) / "levels" / "multilevels" / "testegypt.xml";
    const std::string before = bytesOf(shipped);
    ASSERT_FALSE(before.empty());
    EXPECT_THROW(fixture.multiLevel("testegypt", "<multilevel/>"), std::runtime_error);
    EXPECT_EQ(bytesOf(shipped), before);
    EXPECT_THROW(fixture.root.write("graphics/fixture-note.txt", "x"), std::runtime_error);
    EXPECT_FALSE(fs::exists(fs::path(NOMLIX_DATA_DIR) / "graphics" / "fixture-note.txt"));
}

}  // namespace
