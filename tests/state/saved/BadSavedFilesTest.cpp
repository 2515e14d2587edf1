#include "SavedStateFixture.h"

#include "platform/TPlatform.h"
#include "state/SavedFile.h"
#include "zgui/core/XmlDocument.h"

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using BadSavedFilesTest = SavedStateTest;

const std::string kGoodProgress =
    "<levelprogress highscoreprofileid=\"5\" highscorename=\"Ann\">"
    "<level name=\"lab2\" gameversion=\"8\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" completed=\"true\" "
    "time=\"35000\" tc=\"361474\"/></levelprogress>";
const std::string kGoodEaten = "<eatenentities/>";
const std::string kGoodList = "<profiles active=\"Player 1\"><profile name=\"Player 1\"/></profiles>";

// While it lives the disk is full for this process: a file-size limit makes
// writes beyond that many bytes fail as a full disk would.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// Each saved file of "Player 1" spoilt in turn: the game starts, plays on
// from defaults or what it could read, and ends; the spoilt file's bytes are
// kept aside and no other file loses anything.
TEST_F(BadSavedFilesTest, EachFileFailsOnItsOwn) {
    enum Which { List, Progress, Eaten };
    struct Case {
        const char* what;
        Which which;
        std::string bytes;
        bool keptAside;     // a ".bad" copy is expected
        int progressItems;  // items read at start
    };
    const Case cases[] = {
        {"list missing", List, "", false, 1},
        {"list empty", List, "", false, 1},
        {"list truncated", List, kGoodList.substr(0, 30), true, 1},
        {"list not xml", List, "\x01\x02garbage", true, 1},
        // Read whatever its root is called: here three nameless profiles,
        // dropped, which keeps the list aside.
        {"list of another root", List, "<options><display width=\"800\"/><control/><sound/></options>", true, 1},
        {"progress missing", Progress, "", false, 0},
        {"progress empty", Progress, "", false, 0},
        {"progress truncated", Progress, kGoodProgress.substr(0, 80), true, 0},
        {"progress wrong root", Progress, "<eatenentities/>", true, 0},
        {"progress text only", Progress, "just words", true, 0},
        {"eaten missing", Eaten, "", false, 1},
        {"eaten empty", Eaten, "", false, 1},
        {"eaten truncated", Eaten, "<eatenentities><eaten", true, 1},
        // Read whatever its root is called: here nothing to count.
        {"eaten of another root", Eaten, kGoodProgress, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        write(listFile(), kGoodList);
        write(progressFile(kPlayer1), kGoodProgress);
        write(eatenFile(kPlayer1), kGoodEaten);
        const std::string file = c.which == List ? listFile() : c.which == Progress ? progressFile(kPlayer1)
                                                                                     : eatenFile(kPlayer1);
        const bool missing = std::string(c.what).find("missing") != std::string::npos;
        if (missing)
            remove(file);
        else
            write(file, c.bytes);

        startUp();
        EXPECT_EQ(Profiles::instance()->activeProfile, "Player 1");
        ASSERT_TRUE(LevelProgress::instance()->isInitialized());
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->items.size(), size_t(c.progressItems));
        EXPECT_EQ(exists(file + ".bad"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(read(file + ".bad"), c.bytes);
        }
        shutDown();

        // Whatever was readable is still there after the saves.
        if (c.progressItems) {
            EXPECT_NE(read(progressFile(kPlayer1)).find("time=\"35000\""), std::string::npos);
        }
        EXPECT_NE(read(listFile()).find("name=\"Player 1\""), std::string::npos);
        EXPECT_TRUE(exists(eatenFile(kPlayer1)));
        if (c.keptAside) {
            EXPECT_EQ(read(file + ".bad"), c.bytes) << "saving does not touch the copy";
        }
    }
}

// Something that is there but cannot be read is neither taken for missing
// nor replaced: the game plays on from defaults, says so once, and leaves it
// for the player to put right. Each of the three files in turn, made
// unreadable by makeUnreadable and readable again by restore.
class UnreadableFileTest : public SavedStateTest {
protected:
    void expectKeptForEachFile(const std::function<void(const std::filesystem::path&)>& makeUnreadable,
                               const std::function<void(const std::filesystem::path&)>& restore) {
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
        enum Which { List, Progress, Eaten };
        for (const Which which : {List, Progress, Eaten}) {
            const std::string file = which == List ? listFile() : which == Progress ? progressFile(kPlayer1)
                                                                                    : eatenFile(kPlayer1);
            SCOPED_TRACE(file);
            std::filesystem::remove_all(platform.userDir().path());
            std::filesystem::create_directories(platform.userDir().path());
            write(listFile(), kGoodList);
            write(progressFile(kPlayer1), kGoodProgress);
            write(eatenFile(kPlayer1), kGoodEaten);
            const std::filesystem::path path = platform.userDir().path() / file;
            const std::string before = read(file);
            makeUnreadable(path);

            ::testing::internal::CaptureStderr();
            ZGUI::XmlDocument doc;
            const char* root = which == List ? "profiles" : which == Progress ? "levelprogress" : "eatenentities";
            EXPECT_EQ(SavedFile::load(doc, "user:" + file, root), SavedFile::Load::Unreadable);
            startUp();
            EXPECT_EQ(Profiles::instance()->activeProfile, "Player 1");
            EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->items.size(),
                      which == Progress ? 0u : 1u);
            LevelProgress::instance()->setProgressVars(1, "lab3", 1, false, true, 65'000);
            shutDown();
            const std::string said = ::testing::internal::GetCapturedStderr();

            restore(path);
            EXPECT_EQ(read(file), before) << "left as it was";
            EXPECT_FALSE(exists(file + ".bad")) << "nothing could be read to keep aside";
            // Once, when it was first met; not again when the game read it or
            // at the saves.
            size_t mentions = 0;
            for (size_t at = said.find(file); at != std::string::npos; at = said.find(file, at + 1)) ++mentions;
            EXPECT_EQ(mentions, 1u) << said;
            EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
            // The other files took the run's saves.
            if (which != Progress) {
                EXPECT_NE(read(progressFile(kPlayer1)).find("lab3"), std::string::npos);
            }
            if (which != List) {
                EXPECT_NE(read(listFile()).find("name=\"Player 1\""), std::string::npos);
            }
        }
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    }
};

// A folder where the file goes stops root as well. It is moved aside and
// back, so that what it stood for can be compared.
TEST_F(UnreadableFileTest, AFolderWhereTheFileGoesIsNeverSavedOver) {
    expectKeptForEachFile(
        [](const std::filesystem::path& path) {
            std::filesystem::rename(path, path.string() + ".real");
            std::filesystem::create_directories(path / "inside");
        },
        [](const std::filesystem::path& path) {
            EXPECT_TRUE(std::filesystem::is_directory(path / "inside")) << "the folder is untouched";
            std::filesystem::remove_all(path);
            std::filesystem::rename(path.string() + ".real", path);
        });
}

TEST_F(UnreadableFileTest, AFileWithoutReadPermissionIsNeverSavedOver) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    expectKeptForEachFile(
        [](const std::filesystem::path& path) { std::filesystem::permissions(path, std::filesystem::perms::none); },
        [](const std::filesystem::path& path) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        });
}

// Renaming a profile one of whose files cannot be read is refused: the file
// could not move, and would stay behind under a name nobody has.
TEST_F(BadSavedFilesTest, AProfileWithAnUnreadableFileIsNotRenamed) {
    for (const bool progress : {true, false}) {
        SCOPED_TRACE(progress ? "progress" : "eaten totals");
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        write(listFile(), kGoodList);
        write(progressFile(kPlayer1), kGoodProgress);
        write(eatenFile(kPlayer1), kGoodEaten);
        blockFile(progress ? progressFile(kPlayer1) : eatenFile(kPlayer1));
        startUp();
        const auto before = files();
        EXPECT_FALSE(Profiles::instance()->changeProfileName("Player 1", "Ann"));
        EXPECT_EQ(Profiles::instance()->activeProfile, "Player 1");
        EXPECT_EQ(Profiles::instance()->profileNames, std::vector<std::string>{"Player 1"});
        EXPECT_EQ(files(), before);
        resetSingletons();
    }
}

TEST_F(BadSavedFilesTest, WrongTypesReadLeniently) {
    write(progressFile(kPlayer1),
          "<levelprogress highscoreprofileid=\"abc\" highscorename=\"\">"
          "<level name=\"lab2\" leveltype=\"timed\" numplayers=\"x\" deadly=\"maybe\" completed=\"true\" "
          "time=\"fast\" tc=\"1\"/></levelprogress>");
    write(eatenFile(kPlayer1), "<eatenentities><eatenentity name=\"\" num=\"q\"/></eatenentities>");
    startUp();
    const LevelProgressProfile* record = LevelProgress::instance()->getLevelProgressProfile();
    EXPECT_EQ(record->highScoreProfileId, -1) << "no leading number gives the default";
    EXPECT_EQ(record->highScoreName, "");
    ASSERT_EQ(record->items.size(), 1u);
    EXPECT_EQ(record->items[0]->numPlayers, 1);
    EXPECT_FALSE(record->items[0]->deadly);
    EXPECT_TRUE(record->items[0]->completed);
    EXPECT_EQ(record->items[0]->bestTimeMs, 7'200'000) << "the check value does not match";
    EXPECT_EQ(TotalEntitiesEaten::instance()->getTotalEntitiesEaten(), 0);
    EXPECT_FALSE(exists(progressFile(kPlayer1) + ".bad")) << "a file that parses is not damaged";
}

TEST_F(BadSavedFilesTest, AGoodFileIsReadWhenItsPartnerIsMissing) {
    write(progressFile(kPlayer1), kGoodProgress);
    startUp();
    EXPECT_FALSE(Profiles::instance()->profileNameFilesExist("Player 1"));
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->highScoreName, "Ann");
    shutDown();
    EXPECT_NE(read(progressFile(kPlayer1)).find("highscorename=\"Ann\""), std::string::npos);
    EXPECT_NE(read(progressFile(kPlayer1)).find("time=\"35000\""), std::string::npos);
}

TEST_F(BadSavedFilesTest, AFailedSaveLeavesTheOldFileWhole) {
    write(listFile(), kGoodList);
    write(progressFile(kPlayer1), kGoodProgress);
    write(eatenFile(kPlayer1), kGoodEaten);
    startUp();
    for (int i = 0; i < 20; ++i)
        LevelProgress::instance()->setProgressVars(1, "level" + std::to_string(i), 1, false, true, 65'000);
    const auto before = files();

    // The disk fills up while the file is written.
    bool savedOk = true;
    {
        const FullDisk full(1024);
        savedOk = LevelProgress::instance()->saveActive();
    }
    EXPECT_FALSE(savedOk);
    EXPECT_EQ(read(progressFile(kPlayer1)), kGoodProgress);
    EXPECT_EQ(files(), before) << "no temporary file is left behind";

    // A folder standing where the file goes fails the same way.
    blockFile(eatenFile(kPlayer1));
    EXPECT_FALSE(TotalEntitiesEaten::instance()->saveActive());
    EXPECT_TRUE(std::filesystem::is_directory(platform.userDir().path() / eatenFile(kPlayer1)));
}

TEST_F(BadSavedFilesTest, AReadOnlyFolderKeepsEveryFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    write(listFile(), kGoodList);
    write(progressFile(kPlayer1), kGoodProgress);
    write(eatenFile(kPlayer1), kGoodEaten);
    startUp();
    LevelProgress::instance()->setProgressVars(1, "lab3", 1, false, true, 65'000);
    std::filesystem::permissions(platform.userDir().path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(LevelProgress::instance()->saveActive());
    EXPECT_FALSE(TotalEntitiesEaten::instance()->saveActive());
    EXPECT_FALSE(Profiles::instance()->writeXML());
    // The rename happens in memory; the old files stay, as the new ones could
    // not be written.
    EXPECT_TRUE(Profiles::instance()->changeProfileName("Player 1", "Ann"));
    std::filesystem::permissions(platform.userDir().path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(read(progressFile(kPlayer1)), kGoodProgress);
    EXPECT_EQ(read(eatenFile(kPlayer1)), kGoodEaten);
    EXPECT_EQ(read(listFile()), kGoodList);
}

// A save that fails is said on the error output with its reason, without
// claiming a previous file that never was, and kept for the player's notice
// with its folder.
TEST_F(BadSavedFilesTest, AFailedSaveIsToldWithItsFolderAndReason) {
    struct Case {
        const char* what;
        bool previous;  // a previous file is there
        bool fullDisk;  // else a folder stands where the file goes
        const char* said;
        const char* reason;
    } cases[] = {
        {"a full disk over a file", true, true, "(File too large); the previous file is unchanged", "File too large"},
        {"a full disk, no file yet", false, true, "(File too large); there was no previous file", "File too large"},
        // Said once per run and file, maybe by an earlier test.
        {"a folder in the way", true, false, "", "something that cannot be read stands in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        SavedFile::takeFailures();
        if (c.previous) write("options.xml", "<options/>");
        if (!c.fullDisk) blockFile("options.xml");
        // Larger than the file-size limit, which the captured error output
        // must pass.
        ZGUI::XmlDocument doc;
        ZGUI::XmlElement root("options");
        root.setAttribute("padding", std::string(4096, 'x'));
        doc.setRoot(root);
        ::testing::internal::CaptureStderr();
        bool saved = true;
        {
            const FullDisk full(c.fullDisk ? 1024 : RLIM_INFINITY);
            saved = SavedFile::save(doc, "user:options.xml");
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        const std::vector<SavedFile::Failure> failures = SavedFile::takeFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].file, (platform.userDir().path() / "options.xml").string());
        EXPECT_EQ(failures[0].folder, platform.userDir().path().string());
        EXPECT_EQ(failures[0].reason, c.reason);
        EXPECT_TRUE(SavedFile::takeFailures().empty()) << "each failure is handed out once";
        EXPECT_EQ(files(), c.previous || !c.fullDisk ? std::vector<std::string>{"options.xml"}
                                                     : std::vector<std::string>{})
            << "no temporary file is left behind";
    }
}

// The save after a win: what could not be saved is read back from the
// files, so the game shows what the next start will find.
TEST_F(BadSavedFilesTest, WhatCouldNotBeSavedIsReadBackFromTheFiles) {
    write(listFile(), kGoodList);
    write(progressFile(kPlayer1), kGoodProgress);
    write(eatenFile(kPlayer1), kGoodEaten);
    startUp();
    LevelProgress* progress = LevelProgress::instance();
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    progress->setProgressVars(1, "lab3", 1, false, true, 65'000);
    bool saved = true;
    {
        const FullDisk full(0);
        saved = saveProfileData();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(progress->getLevelProgressItem(1, "lab3", 1, false), nullptr) << "the unsaved win is gone";
    ASSERT_NE(progress->getLevelProgressItem(1, "lab2", 1, false), nullptr) << "the saved one stays";
    EXPECT_EQ(progress->getLevelProgressItem(1, "lab2", 1, false)->bestTimeMs, 35000);
    EXPECT_EQ(progress->getLevelProgressProfile()->highScoreName, "Ann");
    EXPECT_TRUE(eaten->isInitialized());
    EXPECT_EQ(read(eatenFile(kPlayer1)), kGoodEaten);
    EXPECT_EQ(read(progressFile(kPlayer1)), kGoodProgress);
    SavedFile::takeFailures();

    // Saved, it stays.
    progress->setProgressVars(1, "lab3", 1, false, true, 65'000);
    EXPECT_TRUE(saveProfileData());
    EXPECT_NE(progress->getLevelProgressItem(1, "lab3", 1, false), nullptr);
    EXPECT_TRUE(SavedFile::takeFailures().empty());
}

}  // namespace
