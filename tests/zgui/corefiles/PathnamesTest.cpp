/*
 * Checks the folder prefixes that the Pathnames singleton hands out and its listing of one folder
 * by bare file name. The fixture gives each test its own temporary folders and drops the singleton
 * afterwards, so an instance made in one test does not carry over into the next. The listing tests
 * write files into those folders first and then compare the names that come back.
 */
#include "zgui/core/Pathnames.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZGUI::Pathnames;

namespace {

class PathnamesTest : public ::testing::Test {
protected:
    // Runs after each test, also when an expectation failed, so the next test starts without an
    // instance.
    void TearDown() override { Pathnames::deleteInstance(); }
    TempFolders folders;
};

}  // namespace

TEST_F(PathnamesTest, PrefixesOfEveryFolder) {
    const Pathnames* p = Pathnames::instance();
    // A second call must return the same object, hence the comparison of pointers.
    EXPECT_EQ(p, Pathnames::instance());
    EXPECT_EQ(p->getEditableAssets(), "");
    EXPECT_EQ(p->getScripts(), "scripts/");
    EXPECT_EQ(p->getLevels(), "levels/");
    EXPECT_EQ(p->getGraphics(), "graphics/");
    EXPECT_EQ(p->getSound(), "sounds/");
    EXPECT_EQ(p->getFonts(), "fonts/");
    EXPECT_EQ(p->getPreferences(), "user:");
    EXPECT_EQ(p->getDesktop(), "desktop:");

    // Joined by plain concatenation, the names resolve to the kit's folders.
    EXPECT_EQ(TFile::ResolvePath(p->getPreferences() + "options.xml"), folders.user.str() + "/options.xml");
    EXPECT_EQ(TFile::ResolvePath(p->getDesktop() + "nomlixreplay"), folders.desktop.str() + "/nomlixreplay");
    EXPECT_EQ(TFile::ResolvePath(p->getLevels() + "lab1.xml"), folders.data.str() + "/levels/lab1.xml");
    // Made again after deleteInstance, and deleteInstance twice is safe.
    Pathnames::deleteInstance();
    Pathnames::deleteInstance();
    EXPECT_EQ(Pathnames::instance()->getScripts(), "scripts/");
}

TEST_F(PathnamesTest, AllFilesOfAFolderByBareName) {
    folders.user.write("options.xml", "x");
    folders.user.write("84219p123.xml", "x");
    folders.user.write("84219abc0001pr.xml", "x");
    folders.user.write("sub/inner.xml", "x");  // folders and their files are not listed
    // The entry already in the vector shows that names are appended and the vector is not cleared
    // first.
    std::vector<std::string> names = {"kept"};
    Pathnames::instance()->getAllFilesInFolder("user:", names);
    // Expected in byte order after the kept entry: "84219abc0001pr.xml" precedes "84219p123.xml"
    // because 'a' sorts before 'p'.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "84219abc0001pr.xml", "84219p123.xml", "options.xml"}));

    folders.data.write("levels/b.xml", "x");
    folders.data.write("levels/a.bin", "x");
    folders.data.write("levels/multilevels/m.xml", "x");
    folders.rescan();
    names.clear();
    Pathnames::instance()->getAllFilesInFolder(Pathnames::instance()->getLevels(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"a.bin", "b.xml"}));

    names.clear();
    Pathnames::instance()->getAllFilesInFolder("desktop:", names);
    EXPECT_TRUE(names.empty());
    // An unknown folder adds nothing, just like an empty one.
    Pathnames::instance()->getAllFilesInFolder("nosuchfolder/", names);
    EXPECT_TRUE(names.empty());
}
