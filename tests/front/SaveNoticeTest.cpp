// The notice of a failed save: over whatever screen shows, one dialog with
// the folder and the reason however many saves fail, holding the mouse until
// its ok button closes it.
#include "FrontFixture.h"

#include "front/MainMenu.h"
#include "front/SaveNotice.h"
#include "state/Options.h"
#include "zgui/ui/TextButton.h"

#include <filesystem>

namespace {

class SaveNoticeTest : public FrontTest {
protected:
    // Makes the options' save fail: a folder stands where the file goes.
    void blockOptions() const { platform.userDir().write("options.xml/blocker", "x"); }
    void unblockOptions() const { std::filesystem::remove_all(platform.userDir().path() / "options.xml"); }
};

TEST_F(SaveNoticeTest, AFailedSaveShowsOneNoticeWithTheFolderAndTheReason) {
    toMainMenu();
    SaveNotice* notice = saveNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    blockOptions();
    EXPECT_FALSE(Options::instance()->writeXML());
    EXPECT_FALSE(Options::instance()->writeXML());
    tick();
    ASSERT_TRUE(notice->isVisible());
    const std::string folder = platform.userDir().str();
    const std::string text = notice->getText();
    EXPECT_NE(text.find(folder), std::string::npos) << text;
    EXPECT_EQ(text.find(folder, text.find(folder) + 1), std::string::npos) << "the folder said once: " << text;
    EXPECT_NE(text.find("something that cannot be read stands in its place"), std::string::npos) << text;

    // Another failure joins the notice that shows.
    EXPECT_FALSE(Options::instance()->writeXML());
    tick();
    EXPECT_EQ(notice->getText(), text);
    EXPECT_EQ(manager->getRoot()->getChildren().front(), notice) << "above every screen";

    // The screen behind hears no click while the notice shows.
    clickAt(400, 207);  // the main menu's one-player button
    tick(5);
    EXPECT_FALSE(screen("modeselectwindow")->isVisible());
    click(notice->getOkButton());
    EXPECT_FALSE(notice->isVisible());
    unblockOptions();
    EXPECT_TRUE(Options::instance()->writeXML());
    tick();
    EXPECT_FALSE(notice->isVisible()) << "a save that works shows nothing";
}

}  // namespace
