/*
 * Exercises file access through TFile and the stdio-like pf_ functions on real temporary folders:
 * how prefixed names find their folder, how writes replace a file, how folders are walked, and how
 * loose files and pack entries share one name space. Folders, resource map and pack hook are
 * process-wide, so the fixture swaps them in for each test and restores them afterwards. Walks of
 * asset folders see only what the last scan found, so tests that add assets rescan before walking.
 * Results are mostly checked on disk, past TFile itself.
 */
#include "platform/TFile.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Temporary folders for every prefix and the data root; the kit's folders,
// resource map and pack hook are put back afterwards.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are copied before anything is changed, since the scan at the end of this method
        // refills the live map.
        mSavedFolders = TFile::GetFolders();
        mSavedMap = TFile::GetResourceMap();
        TFolders folders;
        // The folders are given with their closing slash.
        folders.data = data.str() + "/";
        folders.user = user.str() + "/";
        folders.common = common.str() + "/";
        folders.desktop = desktop.str() + "/";
        TFile::SetFolders(folders);
        TFile::ScanFolderForResources(folders.data);
    }
    void TearDown() override {
        // The hook goes first: a test's scanner may refer to that test's local variables, which
        // are gone by now, so no later scan may call it.
        TFile::SetPackScanner(nullptr);
        TFile::SetFolders(mSavedFolders);
        // GetResourceMap() returns a reference, so this assignment puts the saved contents back
        // into the live map.
        TFile::GetResourceMap() = mSavedMap;
    }
    void rescan() { TFile::ScanFolderForResources(TFile::GetFolders().data); }

    std::vector<std::string> walk(const std::string& folder) {
        std::vector<std::string> names;
        std::string name;
        // The walk keeps no state of its own: the name just returned goes back in and is the place
        // to continue from. An empty name starts at the beginning.
        while (TFile::GetNextFile(folder, &name, false)) {
            names.push_back(name);
            // Stops after 101 names, so a walk that keeps returning the same name fails a
            // comparison instead of hanging the run.
            if (names.size() > 100) break;  // a walk that does not end
        }
        return names;
    }

    // Files in a folder other than the ones named, e.g. temporaries left over.
    static std::vector<std::string> filesIn(const fs::path& dir) {
        std::vector<std::string> names;
        // The error_code overloads do not throw, so a folder that does not exist gives an empty
        // list. Subfolders are listed like files.
        std::error_code ec;
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            names.push_back(it->path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Open to the tests, which write and read here directly and so check TFile against the disk
    // and not against itself.
    TempDir data, user, common, desktop;

private:
    TFolders mSavedFolders;
    TResourceMap mSavedMap;
};

// A pack entry as the pack scanner would register it.
class FakeEntry : public TResourceSource {
public:
    explicit FakeEntry(std::string bytes) : mBytes(std::move(bytes)) {}
    bool ReadAll(std::string& bytes) const override {
        bytes = mBytes;
        return true;
    }

private:
    std::string mBytes;
};

std::string readAll(const std::string& name) {
    std::string bytes;
    // The marker keeps a failed read apart from an empty file, which gives an empty string.
    if (!TFile::ReadWholeFile(name, bytes)) return "<missing>";
    return bytes;
}

}  // namespace

// Each name is resolved before its file exists, then written and read back through the same name,
// so resolving does not depend on the file being there.
TEST_F(FileTest, NamesResolveToTheirFolders) {
    struct Case {
        std::string name;
        fs::path expected;
    };
    // The last row has no prefix and lands in the data folder. The second shows that subfolders
    // after a prefix are kept.
    const Case cases[] = {
        {"user:84219p123.xml", user.path() / "84219p123.xml"},
        {"user:sub/options.xml", user.path() / "sub/options.xml"},
        {"common:strings_extra.xml", common.path() / "strings_extra.xml"},
        {"desktop:nomlixreplay", desktop.path() / "nomlixreplay"},
        {"levels/a.bin", data.path() / "levels/a.bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFile::ResolvePath(c.name), c.expected.string()) << c.name;
        // The contents include the name, so two names that landed in the same file would show up
        // in the read below.
        ASSERT_TRUE(TFile::WriteWholeFile(c.name, "x:" + c.name)) << c.name;
        EXPECT_TRUE(fs::is_regular_file(c.expected)) << c.name;
        EXPECT_EQ(readAll(c.name), "x:" + c.name);
    }
    // A prefix alone names no file, and an unset folder is never the working
    // directory.
    EXPECT_EQ(TFile::ResolvePath("user:"), "");
    // Works on a copy with one folder emptied; TearDown puts the saved folders back.
    TFolders none = TFile::GetFolders();
    none.user.clear();
    TFile::SetFolders(none);
    EXPECT_EQ(TFile::ResolvePath("user:a.xml"), "");
    TFile file;
    EXPECT_FALSE(file.Open("user:a.xml", TFile::kWriteBinary));
    EXPECT_FALSE(file.IsValid());
}

TEST_F(FileTest, WritingCreatesFoldersAndKeepsBytesInEveryMode) {
    // The length of 17 is given because the text contains a zero byte, where a plain literal would
    // be cut off. The blank after \xff also ends the hex escape, which would otherwise swallow the
    // "e" of "end".
    const std::string bytes("line\r\nnext\n\0\xff end", 17);
    for (int writeMode : {TFile::kWriteBinary, TFile::kWriteText}) {
        TFile out;
        ASSERT_TRUE(out.Open("user:a/b/c/file.bin", writeMode));
        // The first write ends after "line\r", so the line break is split over two writes. A mode
        // that translated line ends would have to show it.
        EXPECT_EQ(out.Write(bytes.data(), 5), 5u);
        EXPECT_EQ(out.Write(bytes.data() + 5, uint32_t(bytes.size() - 5)), bytes.size() - 5);
        EXPECT_EQ(out.Size(), int64_t(bytes.size()));
        EXPECT_EQ(out.Tell(), int64_t(bytes.size()));
        char c;
        // A file opened for writing gives nothing to read; the count is 0 and the file stays
        // usable for the Close() below.
        EXPECT_EQ(out.Read(&c, 1), 0u);
        EXPECT_TRUE(out.Close());
        EXPECT_FALSE(out.IsValid());

        for (int readMode : {TFile::kReadBinary, TFile::kReadText}) {
            TFile in;
            ASSERT_TRUE(in.Open("user:a/b/c/file.bin", readMode));
            EXPECT_EQ(in.Size(), int64_t(bytes.size()));
            // Four bytes longer than the file, so Read() has to stop at the end and report 17
            // rather than the 21 asked for.
            std::string back(bytes.size() + 4, '?');
            EXPECT_EQ(in.Read(back.data(), uint32_t(back.size())), bytes.size());
            back.resize(bytes.size());
            EXPECT_EQ(back, bytes) << "modes " << writeMode << "/" << readMode;
            EXPECT_TRUE(in.AtEnd());
            EXPECT_EQ(in.Write("x", 1), 0u);
        }
    }
    // Both rounds wrote the same target, and neither may leave a temporary beside it.
    EXPECT_EQ(filesIn(user.path() / "a/b/c"), std::vector<std::string>{"file.bin"});
}

// New contents collect in a temporary and take the target's place only when the file is closed, so
// until then a reader still finds the old file complete.
TEST_F(FileTest, ReplacementHappensOnlyAtClose) {
    user.write("save.xml", "old");
    {
        TFile out;
        ASSERT_TRUE(out.Open("user:save.xml", TFile::kWriteText));
        EXPECT_EQ(out.Write("new content", 11), 11u);
        EXPECT_EQ(user.read("save.xml"), "old");
        EXPECT_EQ(filesIn(user.path()).size(), 2u) << "a temporary beside the target";
        EXPECT_TRUE(out.Close());
        // The first Close() has already committed and released the file, so a second one has
        // nothing to do and reports failure.
        EXPECT_FALSE(out.Close()) << "closing twice";
    }
    EXPECT_EQ(user.read("save.xml"), "new content");
    EXPECT_EQ(filesIn(user.path()), std::vector<std::string>{"save.xml"});

    // The destructor commits a write that was never closed.
    {
        TFile out;
        ASSERT_TRUE(out.Open("user:save.xml", TFile::kWriteBinary));
        // No Close() follows: leaving the scope has to be enough.
        out.Write("third", 5);
    }
    EXPECT_EQ(user.read("save.xml"), "third");
    EXPECT_EQ(filesIn(user.path()), std::vector<std::string>{"save.xml"});

    // Reopening an open file closes (commits) the first one.
    TFile out;
    ASSERT_TRUE(out.Open("user:one.txt", TFile::kWriteBinary));
    out.Write("1", 1);
    // The same object is opened for another target without a Close(), which must not lose what was
    // written to one.txt.
    ASSERT_TRUE(out.Open("user:two.txt", TFile::kWriteBinary));
    out.Write("2", 1);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(user.read("one.txt"), "1");
    EXPECT_EQ(user.read("two.txt"), "2");
}

// What a killed writer leaves goes at the next start; what a running writer
// (another process) is still writing, and every other file, stays.
TEST_F(FileTest, StaleTemporariesAreRemovedLiveOnesAndOtherFilesStay) {
    // The name the writer gives its temporaries, as it stands mid-write.
    std::string ownTemporary;
    {
        TFile out;
        ASSERT_TRUE(out.Open("user:save.xml", TFile::kWriteBinary));
        // No save.xml exists yet, so the one entry found in the folder is the temporary.
        for (const auto& name : filesIn(user.path()))
            if (name != "save.xml") ownTemporary = name;
        out.Write("x", 1);
    }
    // The name is a dot, the target's name, ".tmp-", the writer's process id, a dash and a random
    // part. The cases below are built on this pattern.
    ASSERT_EQ(ownTemporary.rfind(".save.xml.tmp-" + std::to_string(getpid()) + "-", 0), 0u) << ownTemporary;

    // The parent process serves as another writer that is running during the test.
    const std::string live = std::to_string(getppid());
    // The id 99999999 is far above the largest one Linux hands out, 4194304, so it stands for a
    // writer that is gone. The rows marked false each miss the pattern in one way or belong to a
    // live process.
    const struct {
        const char* what;
        std::string name;
        bool removed;
    } cases[] = {
        {"this process's own, left by an earlier run of the same id", ownTemporary, true},
        {"a writer that no longer runs", ".options.xml.tmp-99999999-Ab3dE9", true},
        {"a writer of old, without an id", ".84219p123.xml.tmp-q1W2e3", true},
        {"a writer that runs", ".options.xml.tmp-" + live + "-Zz9Yy8", false},
        {"not six random characters", ".options.xml.tmp-99999999-Ab3dE", false},
        {"no target name", "..tmp-99999999-Ab3dE9", false},
        {"not hidden", "options.xml.tmp-99999999-Ab3dE9", false},
        {"a saved file", "options.xml", false},
        {"a rescue", "options.xml.bad", false},
    };
    for (const auto& c : cases) user.write(c.name, "left");
    // The clean-up does not go down into subfolders, even for a name that fits.
    user.write("inside/.options.xml.tmp-99999999-Ab3dE9", "not this folder's");
    // A folder whose name fits the pattern has to stay as well; only files are removed.
    fs::create_directories(user.path() / ".folder.tmp-99999999-Ab3dE9");

    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.removed) expected.push_back("user:" + c.name);
    std::vector<std::string> removed = TFile::RemoveStaleTemporaries("user:");
    // Both lists are sorted because the order of removal is not part of what is checked.
    std::sort(removed.begin(), removed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& c : cases) EXPECT_EQ(user.exists(c.name), !c.removed) << c.what;
    EXPECT_TRUE(user.exists("inside/.options.xml.tmp-99999999-Ab3dE9"));
    EXPECT_TRUE(fs::is_directory(user.path() / ".folder.tmp-99999999-Ab3dE9"));
    EXPECT_TRUE(TFile::RemoveStaleTemporaries("user:").empty()) << "nothing more the second time";
    EXPECT_TRUE(TFile::RemoveStaleTemporaries("nouser:").empty()) << "not a folder prefix";
}

// Provokes two kinds of failure, one at the final replacement and one in the middle of writing. In
// both the target has to stay as it was and the temporary has to disappear.
TEST_F(FileTest, FailedWriteLeavesTheOldFileWhole) {
    // The commit fails when the target cannot be replaced (a folder stands there).
    user.write("blocked/inside.txt", "keep");
    {
        TFile out;
        // Opening succeeds even though a folder has the target's name, because only a temporary is
        // created at this point. The clash comes out in Close().
        ASSERT_TRUE(out.Open("user:blocked", TFile::kWriteBinary));
        out.Write("data", 4);
        EXPECT_FALSE(out.Close());
    }
    EXPECT_EQ(user.read("blocked/inside.txt"), "keep");
    EXPECT_EQ(filesIn(user.path()), std::vector<std::string>{"blocked"});

    // The disk fills up mid-write: a file-size limit makes the writes fail
    // as a full disk would.
    const std::string old = "old profile";
    user.write("profile.xml", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error that the code can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed = true;
    {
        TFile out;
        // The result is kept in a variable and not asserted on: a failed ASSERT would leave the
        // test with the limit still in force for those that follow.
        const bool opened = out.Open("user:profile.xml", TFile::kWriteText);
        const std::string big(64 * 1024, 'x');
        // Four writes of 64 KiB against a limit of 4 KiB, so the first one already goes over it.
        // Their results are not looked at, since Close() has to remember the failure.
        for (int i = 0; opened && i < 4; ++i) out.Write(big.data(), uint32_t(big.size()));
        closed = out.Close();
    }
    // Limit and handler are restored before the checks, so that output of the test run itself is
    // not cut short by them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(user.read("profile.xml"), old);
    // The folder is left from the first half; what matters is that no third entry, a temporary,
    // stands beside the two.
    EXPECT_EQ(filesIn(user.path()), (std::vector<std::string>{"blocked", "profile.xml"}));
    // The one-call form has to pass the failed commit on to its caller.
    EXPECT_FALSE(TFile::WriteWholeFile("user:blocked", "x"));
}

// The old file itself could be written, but its folder takes no new entry, so no temporary can be
// created there and the write has to fail without touching the file.
TEST_F(FileTest, ReadOnlyFolderRefusesTheWrite) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    user.write("ro/save.xml", "old");
    fs::permissions(user.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(TFile::WriteWholeFile("user:ro/save.xml", "new"));
    EXPECT_EQ(user.read("ro/save.xml"), "old");
    EXPECT_EQ(filesIn(user.path() / "ro"), std::vector<std::string>{"save.xml"});
}

TEST_F(FileTest, ReadingSeeksAndStopsAtTheEnd) {
    user.write("ten.bin", "0123456789");
    TFile in;
    ASSERT_TRUE(in.Open("user:ten.bin", TFile::kReadBinary));
    char buf[16] = {};
    EXPECT_EQ(in.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(in.Tell(), 4);
    EXPECT_FALSE(in.AtEnd());

    // The rows run one after another on the same file, each starting where the one before left the
    // position.
    struct Case {
        int64_t offset;
        int whence;
        bool ok;
        int64_t position;  // after the seek
    };
    // From 4 the first row moves to 6. Going to 500 stops at the end, 10, and counts as success.
    // Going before the start is refused and leaves the position alone: 10 - 11 is -1, so it stays
    // at 10, and 7 - 8 is -1, so it stays at 7. An unknown whence is refused too.
    const Case cases[] = {
        {2, SEEK_CUR, true, 6},  {-1, SEEK_END, true, 9}, {0, SEEK_SET, true, 0},  {500, SEEK_SET, true, 10},
        {-11, SEEK_END, false, 10}, {-3, SEEK_CUR, true, 7}, {-8, SEEK_CUR, false, 7}, {1, 99, false, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in.Seek(c.offset, c.whence), c.ok) << c.offset << "/" << c.whence;
        EXPECT_EQ(in.Tell(), c.position) << c.offset << "/" << c.whence;
    }
    // The rows ended at 7, so three of the ten bytes are left although 16 are asked for.
    EXPECT_EQ(in.Read(buf, 16), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.Read(buf, 16), 0u);
    EXPECT_TRUE(in.Close());
    EXPECT_EQ(in.Read(buf, 1), 0u);
}

TEST_F(FileTest, MissingFilesDoNotOpen) {
    user.write("folder/file.txt", "x");
    // Besides names without a file, the list has an existing folder, an empty name and a bare
    // prefix. All of them have to fail in the same way in each of the calls below.
    for (const char* name : {"user:nothing.xml", "user:folder", "common:nothing", "levels/none.xml", "", "user:"}) {
        TFile file;
        EXPECT_FALSE(file.Open(name, TFile::kReadBinary)) << name;
        EXPECT_FALSE(file.IsValid());
        EXPECT_EQ(file.Size(), 0);
        // Filled beforehand to show that a failed read empties the string, so a caller cannot take
        // old contents for the file's.
        std::string bytes = "stale";
        EXPECT_FALSE(TFile::ReadWholeFile(name, bytes)) << name;
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(pf_open(name, "rb"), nullptr) << name;
        EXPECT_FALSE(TFile::DeleteFile(name)) << name;
    }
    TFile file;
    EXPECT_FALSE(file.Open("user:folder/file.txt", 7)) << "no such mode";
    EXPECT_TRUE(TFile::DeleteFile("user:folder/file.txt"));
    EXPECT_FALSE(user.exists("folder/file.txt"));
    // The file is gone by now, so deleting it again reports failure instead of passing silently.
    EXPECT_FALSE(TFile::DeleteFile("user:folder/file.txt"));
}

TEST_F(FileTest, UserFolderWalksInByteOrder) {
    // An empty folder ends the walk at its first step.
    EXPECT_TRUE(walk("user:").empty());
    for (const char* name : {"b.xml", "84219p123.xml", "a.xml", "B.xml", "84219p123.xml~"}) user.write(name, "x");
    user.write("sub/inner.xml", "x");
    // Byte order puts digits before capitals and capitals before small letters, and a name before
    // a longer one that begins with it, hence the entry with "~" in second place. The file in sub
    // does not appear, as a walk covers one folder only.
    EXPECT_EQ(walk("user:"), (std::vector<std::string>{"user:84219p123.xml", "user:84219p123.xml~", "user:B.xml",
                                                       "user:a.xml", "user:b.xml"}));
    EXPECT_EQ(walk("user:sub/"), std::vector<std::string>{"user:sub/inner.xml"});
    // The closing slash may be left out; the names returned have it either way.
    EXPECT_EQ(walk("user:sub"), std::vector<std::string>{"user:sub/inner.xml"});
    EXPECT_TRUE(walk("user:nowhere/").empty());

    // The walk goes on from the name passed back, even one that is gone.
    std::string name = "user:a.xml";
    ASSERT_TRUE(TFile::GetNextFile("user:", &name));
    EXPECT_EQ(name, "user:b.xml");
    // No file has this name. It sorts after "user:a.xml" because "0" follows "." in byte order, so
    // the next name is b.xml and a.xml is not returned again.
    name = "user:a0";
    ASSERT_TRUE(TFile::GetNextFile("user:", &name));
    EXPECT_EQ(name, "user:b.xml");
    // Without a place for the name there is nowhere to continue from or to return to, so the walk
    // ends.
    EXPECT_FALSE(TFile::GetNextFile("user:", nullptr));
}

TEST_F(FileTest, AssetFoldersWalkTheResourceMap) {
    for (const char* name : {"levels/b.xml", "levels/a.bin", "levels/a.xml", "levels/multilevels/m.xml",
                             "strings.xml", "scripts/tips.lua"})
        data.write(name, name);
    rescan();
    // Names from levels/multilevels/ are left out although they begin with the same folder.
    EXPECT_EQ(walk("levels/"), (std::vector<std::string>{"levels/a.bin", "levels/a.xml", "levels/b.xml"}));
    EXPECT_EQ(walk("levels"), walk("levels/"));
    EXPECT_EQ(walk("levels/multilevels/"), std::vector<std::string>{"levels/multilevels/m.xml"});
    // The empty name stands for the data folder itself, where only strings.xml lies directly.
    EXPECT_EQ(walk(""), std::vector<std::string>{"strings.xml"});
    EXPECT_TRUE(walk("fonts/").empty());
    // One entry for each of the six files written, so the folders themselves are not counted.
    EXPECT_EQ(TFile::GetResourceMap().Size(), 6u);
    EXPECT_EQ(readAll("levels/multilevels/m.xml"), "levels/multilevels/m.xml");

    // A file written after the scan is still read, though the walk knows only
    // the scanned names.
    data.write("levels/late.xml", "late");
    EXPECT_EQ(readAll("levels/late.xml"), "late");
    // Still the three scanned names; late.xml would need another scan to join them.
    EXPECT_EQ(walk("levels/").size(), 3u);
    // A loose file reads what is on disk when it is opened.
    data.write("strings.xml", "changed");
    EXPECT_EQ(readAll("strings.xml"), "changed");
}

TEST_F(FileTest, LooseFilesWinOverPackEntries) {
    // Records each call of the hook, to show that one scan calls it once, with the data folder.
    std::vector<std::string> scannedFolders;
    // The hook registers pic.png, which also exists as a loose file, and two names that only the
    // pack has.
    TFile::SetPackScanner([&](const str& folder, TResourceMap& map) {
        scannedFolders.push_back(folder);
        map.Add("graphics/pic.png", std::make_shared<FakeEntry>("from pack"));
        map.Add("fonts/only.mvec", std::make_shared<FakeEntry>("pack only"));
        map.Add("graphics/upper.png", std::make_shared<FakeEntry>("lower-cased by the pack"));
    });
    data.write("graphics/pic.png", "loose");
    rescan();
    EXPECT_EQ(scannedFolders, std::vector<std::string>{TFile::GetFolders().data});
    EXPECT_EQ(readAll("graphics/pic.png"), "loose");
    EXPECT_EQ(readAll("fonts/only.mvec"), "pack only");
    // The pack registered this name in small letters, and a request in mixed case still has to
    // find it.
    EXPECT_EQ(readAll("Graphics/Upper.PNG"), "lower-cased by the pack");
    EXPECT_EQ(TFile::ResolvePath("graphics/pic.png"), (data.path() / "graphics/pic.png").string());
    EXPECT_EQ(TFile::ResolvePath("fonts/only.mvec"), "") << "a pack entry is no file of its own";
    // The name held by both the loose file and the pack comes up once, and pack entries take their
    // place in the same order.
    EXPECT_EQ(walk("graphics/"), (std::vector<std::string>{"graphics/pic.png", "graphics/upper.png"}));
    EXPECT_EQ(walk("fonts/"), std::vector<std::string>{"fonts/only.mvec"});
    // A pack entry cannot be written through its name, in contrast to a data name that no pack
    // holds, which NamesResolveToTheirFolders writes without trouble.
    EXPECT_FALSE(TFile::WriteWholeFile("fonts/only.mvec", "x"));

    // The pf_ functions reach pack entries as well, not just files on disk.
    PFILE* f = pf_open("fonts/only.mvec", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pf_getc(f), 'p');
    pf_close(f);

    // Without the hook a new scan forgets the pack.
    TFile::SetPackScanner(nullptr);
    rescan();
    // The map is built anew by each scan, so the entry goes with the hook, while the loose file is
    // found as before.
    EXPECT_EQ(readAll("fonts/only.mvec"), "<missing>");
    EXPECT_EQ(readAll("graphics/pic.png"), "loose");
}

TEST_F(FileTest, ByteReadingBehavesLikeStdio) {
    // Four bytes, among them a zero and 0xff, the two values that careless byte handling takes for
    // an end. The length is given because of the zero.
    data.write("fonts/f.mvec", std::string("ab\0\xff", 4));
    PFILE* f = pf_open("fonts/f.mvec", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pf_eof(f), 0);
    EXPECT_EQ(pf_getc(f), 'a');
    EXPECT_EQ(pf_getc(f), 'b');
    EXPECT_EQ(pf_getc(f), 0);
    // As a signed char, 0xff would be -1, the usual value of EOF, and a reader would stop one byte
    // early.
    EXPECT_EQ(pf_getc(f), 255) << "bytes are unsigned";
    EXPECT_EQ(pf_eof(f), 0) << "the end is noticed only by a read that hits it";
    EXPECT_EQ(pf_getc(f), EOF);
    EXPECT_NE(pf_eof(f), 0);
    EXPECT_EQ(pf_getc(f), EOF);

    // The size, as the text engine takes it.
    EXPECT_EQ(pf_seek(f, 0, SEEK_END), 0);
    EXPECT_EQ(pf_tell(f), 4);
    EXPECT_EQ(pf_eof(f), 0) << "a seek clears the end";
    EXPECT_EQ(pf_seek(f, 1, SEEK_SET), 0);
    char buf[8] = {};
    // From position 1 the two bytes are "b" and zero, which leaves the position at 3, one short of
    // the end.
    EXPECT_EQ(pf_read(buf, 1, 2, f), 2u);
    EXPECT_EQ(std::string(buf, 2), std::string("b\0", 2));
    EXPECT_EQ(pf_eof(f), 0);
    EXPECT_EQ(pf_seek(f, 0, SEEK_SET), 0);
    // Two items of three bytes need six, but the file has four. Only the first item is whole, so 1
    // is returned, yet the position moves to 4 and the end is noticed.
    EXPECT_EQ(pf_read(buf, 3, 2, f), 1u) << "one whole item of three bytes";
    EXPECT_NE(pf_eof(f), 0);
    EXPECT_EQ(pf_tell(f), 4);
    // Five back from the end of a four-byte file would be -1, before the start, so the seek fails.
    EXPECT_EQ(pf_seek(f, -5, SEEK_END), -1);
    EXPECT_EQ(pf_close(f), 0);

    f = pf_open("fonts/f.mvec", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pf_getc(f), 'a');
    pf_close(f);
    // These functions only read: a mode that could write is refused at opening.
    EXPECT_EQ(pf_open("fonts/f.mvec", "w"), nullptr);
    EXPECT_EQ(pf_open("fonts/f.mvec", "r+"), nullptr);
    EXPECT_EQ(pf_open(nullptr, "r"), nullptr);
    // A null file counts as one at its end, so a loop that reads until EOF stops even if the
    // opening failed.
    EXPECT_EQ(pf_getc(nullptr), EOF);
    EXPECT_NE(pf_eof(nullptr), 0);
    EXPECT_EQ(pf_close(nullptr), EOF);
}

// Runs without the fixture, so folders and resource map come from the platform's own start. Files
// are written through prefixed names and looked for in the platform's folders.
TEST(FilePlatform, StartSetsTheFoldersAndScansTheData) {
    TestPlatform tp;
    EXPECT_TRUE(TFile::WriteWholeFile("user:options.xml", "<options/>"));
    EXPECT_EQ(tp.userDir().read("options.xml"), "<options/>");
    EXPECT_TRUE(TFile::WriteWholeFile("desktop:nomlixreplay", "r"));
    EXPECT_TRUE(tp.desktopDir().exists("nomlixreplay"));
    // Being in the map shows that the start has scanned the data folder, as nothing here asks for
    // a scan.
    EXPECT_TRUE(TFile::GetResourceMap().Contains("settings.cfg"));
    std::string bytes;
    EXPECT_TRUE(TFile::ReadWholeFile("settings.cfg", bytes));
}

namespace {

// A source whose text reading differs, as a pack entry's does.
class LineEndEntry : public TResourceSource {
public:
    // The raw reading keeps the carriage return and gives four bytes; the text reading below gives
    // three, so the length alone tells which one was used.
    bool ReadAll(std::string& bytes) const override {
        bytes = "a\r\nb";
        return true;
    }
    bool ReadText(std::string& bytes) const override {
        bytes = "a\nb";
        return true;
    }
};

}  // namespace

// The mode decides which of a source's two readings is taken: the text modes use ReadText(), while
// binary mode and whole-file reading use ReadAll().
TEST_F(FileTest, TextModesReadThroughTheSourcesTextReading) {
    TFile::SetPackScanner([](const str&, TResourceMap& map) { map.Add("lines.txt", std::make_shared<LineEndEntry>()); });
    data.write("loose.txt", "x\r\ny");
    rescan();
    auto read = [](const char* name, int mode) {
        TFile file;
        if (!file.Open(name, mode)) return std::string("<missing>");
        // The buffer is sized by Size() and then cut to what Read() delivered, so a size that is
        // too small for the chosen reading would show up as lost text.
        std::string bytes(size_t(file.Size()), '\0');
        bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
        return bytes;
    };
    EXPECT_EQ(read("lines.txt", TFile::kReadText), "a\nb");
    EXPECT_EQ(read("lines.txt", TFile::kReadBinary), "a\r\nb");
    EXPECT_EQ(readAll("lines.txt"), "a\r\nb");
    EXPECT_EQ(read("loose.txt", TFile::kReadText), "x\r\ny") << "a loose file reads the same in both modes";
    PFILE* f = pf_open("lines.txt", "r");
    ASSERT_NE(f, nullptr);
    char buf[8];
    // Three bytes, so "r" without "b" takes the text reading; the raw one would have given four.
    EXPECT_EQ(pf_read(buf, 1, sizeof buf, f), 3u);
    pf_close(f);
}
