// Pictures of the online screens for a person to look at, drawn in process
// on the software renderer into this test's working folder: the start's
// connection dialog ("online-waiting.png", "online-error.png"), the table
// with the player's row and the level choice over it ("online-table.png",
// "online-level-choice.png"), the create dialog ("online-create.png") and
// the rename dialog after a taken name ("online-rename.png");
// screenshots/make copies them.
// Nothing here is compared with a picture.
#include "OnlineFixture.h"

#include "online/HighScoreChangeLevelWindow.h"
#include "online/HighScoreChangeProfileWindow.h"
#include "online/HighScoreWindow.h"
#include "zgui/ui/TextInput.h"

namespace {

class OnlinePicturesTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        toMainMenu();
        setOnlineProfile("Ann", 5);
        moveTo(770, 570);
    }
    void saveNextFrame(const char* file) {
        tick();
        TRenderer::GetInstance()->BeginFrame();
        platform.platform()->AdvanceVirtualClock(16);
        manager->update();
        manager->draw();
        EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot(file));
    }
};

TEST_F(OnlinePicturesTest, Waiting) {
    server.setReply(HighScoreProtocol::kValidProfileName, "valid", 200, true);
    open();
    ASSERT_TRUE(tickUntil([&] { return server.requestCount() > 0; }));
    tick(20);  // the second waiting text
    saveNextFrame("online-waiting.png");
    server.release();
}

TEST_F(OnlinePicturesTest, Error) {
    server.setReply(HighScoreProtocol::kValidProfileName, "Valid");
    open();
    ASSERT_TRUE(tickUntil([&] { return start->isShowingError(); }));
    saveNextFrame("online-error.png");
}

// A table of 15 players around Ann, who is eighth.
void fillTable(ScoreServer& server) {
    const char* names[] = {"Mika", "Oskar", "Lena", "Pip", "Yusuf", "Greta", "Tom", "Ann",
                           "Bea", "Ravi", "Noor", "Ida", "Jonas", "Kai", "Sol"};
    for (int i = 0; i < 15; ++i) {
        const int id = i == 7 ? 5 : 100 + i;
        if (i != 7) server.addProfile(names[i], id);
        server.setScore("lab2", "one", id, 41000 + i * 1370 + i * i * 37);
    }
    server.addProfile("Ann", 5);
}

TEST_F(OnlinePicturesTest, Table) {
    fillTable(server);
    open();
    auto* table = screenAs<HighScoreWindow>("highscorewindow");
    ASSERT_TRUE(tickUntil([&] { return (table->isVisible() && table->getRequestState() == HighScoreWindow::RequestState::idle &&
                                        !table->getConnectWindow()->isVisible()) ||
                                       table->hasError() || start->isShowingError(); }));
    // The picture is of the table: an error in its place is a fault.
    ASSERT_FALSE(table->hasError()) << "the table showed an error";
    ASSERT_FALSE(start->isShowingError()) << "the connection failed";
    saveNextFrame("online-table.png");
    click(table->getLevelButton());
    tick(2);
    saveNextFrame("online-level-choice.png");
}

TEST_F(OnlinePicturesTest, ProfileDialogs) {
    auto* create = screenAs<HighScoreProfileWindow>("highscoreprofilewindow");
    ZGUI::Window* menu = screen("mainmenu");
    menu->setAlwaysActive(false);
    menu->setVisible(false);
    create->setAlwaysActive(true);
    create->initVars("Player Two");
    create->setVisible(true);
    tick(2);
    saveNextFrame("online-create.png");
    create->setAlwaysActive(false);
    create->setVisible(false);

    server.addProfile("Ann", 5);
    server.addProfile("Mika", 6);
    auto* rename = screenAs<HighScoreChangeProfileWindow>("highscorechangeprofilewindow");
    rename->setAlwaysActive(true);
    rename->initVars();
    rename->setVisible(true);
    tick();
    rename->getNameInput()->setText("Mika");
    rename->okAction();
    ASSERT_TRUE(tickUntil([&] { return !rename->isRequestPending(); }));
    saveNextFrame("online-rename.png");
}

}  // namespace
