// The copies aside of damaged saved files: every one is kept (up to a few,
// then the oldest goes), none twice, and the message names the one used by
// its real path.
#include "SavedStateFixture.h"

#include "platform/TPlatform.h"
#include "state/SavedFile.h"
#include "zgui/core/XmlDocument.h"

#include <chrono>

namespace {

// Every test runs with kVerboseDebug set to "1". TearDown sets it back and must then call the base
// version itself, since overriding hides the step that resets the singletons.
class SavedFileTest : public SavedStateTest {
protected:
    void SetUp() override { TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1"); }
    void TearDown() override {
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
        SavedStateTest::TearDown();
    }
    // Loads options.xml as the game does; what was said meanwhile.
    std::string loadOptions(SavedFile::Load expected) {
        ::testing::internal::CaptureStderr();
        // A fresh document for each load, so nothing read earlier can affect the result.
        ZGUI::XmlDocument doc;
        EXPECT_EQ(SavedFile::load(doc, "user:options.xml", "options"), expected);
        // Ends the capture. GoogleTest allows one stderr capture at a time, so each call has to
        // finish its own before the next begins.
        return ::testing::internal::GetCapturedStderr();
    }
    // Sets a file's age: written that many minutes ago.
    void age(const std::string& name, int minutes) const {
        // The ages are set by hand because files written in the same instant could share a time,
        // leaving no clear oldest one.
        std::filesystem::last_write_time(platform.userDir().path() / name,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutes));
    }
    std::string real(const std::string& name) const { return (platform.userDir().path() / name).string(); }
};

// Each case lays out earlier rescues, loads a damaged options.xml and checks which name received
// its bytes. The first free name is taken in the order .bad, .bad1 up to .bad4. With all five
// taken, the one with the largest age is replaced, here .bad1 at 9 minutes.
TEST_F(SavedFileTest, EveryRescueIsKeptAndTheMessageNamesIt) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> before;  // rescues there: name, minutes old
        std::string damaged;
        std::string keptAs;
    } cases[] = {
        {"the first", {}, "<options", "options.xml.bad"},
        {"an older one there", {{"options.xml.bad", 5}}, "<options", "options.xml.bad1"},
        {"a gap is filled", {{"options.xml.bad", 5}, {"options.xml.bad2", 4}}, "<options", "options.xml.bad1"},
        {"all taken: the oldest goes",
         {{"options.xml.bad", 3}, {"options.xml.bad1", 9}, {"options.xml.bad2", 2}, {"options.xml.bad3", 4},
          {"options.xml.bad4", 1}},
         "<options", "options.xml.bad1"},
        {"the same bytes are not kept twice", {{"options.xml.bad", 5}, {"options.xml.bad1", 4}}, "old 1",
         "options.xml.bad1"},
        {"a wrong root", {}, "<profiles/>", "options.xml.bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the folder is emptied or rescues of the previous case
        // would count in this one.
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        int n = 0;
        for (const auto& [name, minutes] : c.before) {
            // The text comes from the position in the list: the second rescue holds "old 1", which
            // is what the case with the same bytes loads as its damaged file.
            write(name, "old " + std::to_string(n++));
            age(name, minutes);
        }
        write("options.xml", c.damaged);

        const std::string said = loadOptions(SavedFile::Load::Damaged);
        EXPECT_EQ(read(c.keptAs), c.damaged);
        n = 0;
        for (const auto& [name, minutes] : c.before) {
            const std::string old = "old " + std::to_string(n++);
            // A replaced rescue has lost its old text and is skipped. When the old text equals the
            // damaged bytes, nothing was replaced, so it is still checked.
            if (name != c.keptAs || old == c.damaged) {
                EXPECT_EQ(read(name), old) << name << " is kept";
            }
        }
        size_t rescues = 0;
        for (const std::string& name : files()) rescues += name.rfind("options.xml.bad", 0) == 0 ? 1 : 0;
        // A new copy adds one unless its bytes were there already, and five is the limit: 0 + 1 =
        // 1 for the first, 2 + 0 = 2 for the same bytes, min(5 + 1, 5) = 5 when all are taken.
        EXPECT_EQ(rescues, std::min<size_t>(c.before.size() + (c.damaged.rfind("old", 0) == 0 ? 0 : 1), 5));

        EXPECT_NE(said.find(real("options.xml") + ": "), std::string::npos) << said;
        // The line break closes the name; without it "options.xml.bad" would also match a message
        // naming options.xml.bad1.
        EXPECT_NE(said.find("kept as " + real(c.keptAs) + "\n"), std::string::npos) << said;
        EXPECT_EQ(said.find("user:"), std::string::npos) << "the real path, not the kit's prefix: " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(SavedFileTest, MessagesNameTheRealPath) {
    // An empty file, something unreadable, a failed save: each names the
    // file where the player finds it.
    write("options.xml", "");
    std::string said = loadOptions(SavedFile::Load::Damaged);
    EXPECT_EQ(said.find("user:"), std::string::npos) << said;
    EXPECT_NE(said.find(real("options.xml") + ": empty"), std::string::npos) << said;

    // A folder now stands under the file's name, so the path exists but can't be read as a file.
    // That gives Unreadable, where the empty file gave Damaged.
    blockFile("options.xml");
    said = loadOptions(SavedFile::Load::Unreadable);
    EXPECT_NE(said.find(real("options.xml") + ": there but cannot be read"), std::string::npos) << said;

    ::testing::internal::CaptureStderr();
    ZGUI::XmlDocument doc;
    ZGUI::XmlElement root("profiles");
    doc.setRoot(root);
    // Writing inside list.xml makes it a folder, so the save has no file to replace and must fail.
    write("list.xml/blocker", "x");
    EXPECT_FALSE(SavedFile::save(doc, "user:list.xml"));
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("user:"), std::string::npos) << said;
    EXPECT_NE(said.find(real("list.xml") + ": "), std::string::npos) << said;
    // No a.xml was written here: the path is worked out from the name alone.
    EXPECT_EQ(SavedFile::shown("user:a.xml"), real("a.xml"));
}

TEST_F(SavedFileTest, StaleTemporariesGoAtStartAndAreNamedOnce) {
    write(".options.xml.tmp-99999999-Ab3dE9", std::string(4096, 'x'));
    write("options.xml", "<options/>");
    ::testing::internal::CaptureStderr();
    SavedFile::removeStaleTemporaries("user:");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The complete listing shows that the real options.xml survives and that no rescue copy is
    // made of the temporary.
    EXPECT_EQ(files(), std::vector<std::string>{"options.xml"});
    // Comparing the whole output proves a single message, with nothing said about options.xml.
    EXPECT_EQ(said, real(".options.xml.tmp-99999999-Ab3dE9") + ": removed, left behind by an interrupted save\n");
}

}  // namespace
