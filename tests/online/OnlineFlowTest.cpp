// A whole visit to the online scores against the stateful test server, as a
// player makes it from the main menu: a new profile creates its online
// profile, uploads its timed best times and sees its green row on the level
// it played last among another player's times; it pages, picks another
// level and renames its online profile.
#include "OnlineFixture.h"

#include "front/MainMenu.h"
#include "online/HighScoreChangeLevelWindow.h"
#include "online/HighScoreChangeProfileWindow.h"
#include "online/HighScoreLevels.h"
#include "online/HighScoreWindow.h"
#include "state/Profiles.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/TextInput.h"

namespace {

class OnlineFlowTest : public OnlineTest {};

TEST_F(OnlineFlowTest, ANewPlayersWholeVisit) {
    toMainMenu();
    // Another player with times around the new one's; more players below.
    server.addProfile("Bo", 50);
    server.setScore("lab2", "one", 50, 35000);
    server.setScore("lab3", "one", 50, 45000);
    for (int i = 0; i < 20; ++i) {
        server.addProfile("Low" + std::to_string(i), 100 + i);
        server.setScore("lab2", "one", 100 + i, 50000 + i * 100);
    }
    Profiles* profiles = Profiles::instance();
    profiles->addProfile("Cid");
    profiles->setActiveProfile("Cid");
    LevelProgress::instance()->setProgressVars(1, "lab2", 1, false, true, 40000);
    LevelProgress::instance()->setProgressVars(1, "lab3", 1, false, true, 30000);
    auto* table = screenAs<HighScoreWindow>("highscorewindow");
    auto* create = screenAs<HighScoreProfileWindow>("highscoreprofilewindow");
    auto* rename = screenAs<HighScoreChangeProfileWindow>("highscorechangeprofilewindow");
    // The level played last, as its start tells the table.
    table->setSelectedLevel("lab2", 1, false);

    click(screenAs<MainMenu>("mainmenu")->getHighScoresButton());
    ASSERT_TRUE(tickUntil([&] { return create->isVisible() || showsError(); }));
    EXPECT_EQ(create->getNameInput()->getText(), "Cid");
    tick();  // it takes keys from the update after it was opened
    key(TEvent::kEnter);
    auto idle = [&] { return table->isVisible() && table->getRequestState() == HighScoreWindow::RequestState::idle && !table->getConnectWindow()->isVisible(); };
    ASSERT_TRUE(tickUntil([&] { return idle() || showsError() || table->hasError(); }))
        << dialogText() << " start " << start->isVisible() << " step " << start->getStep() << " create "
        << create->isVisible() << " table " << table->isVisible() << " state " << int(table->getRequestState()) << " "
        << server.requestCount();
    ASSERT_FALSE(showsError()) << dialogText();
    ASSERT_FALSE(table->hasError());
    const int id = server.profileId("Cid");
    ASSERT_GT(id, 0);
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->highScoreProfileId, id);
    EXPECT_EQ(server.score("lab2", "one", id), 40000) << "uploaded";
    EXPECT_EQ(server.score("lab3", "one", id), 30000);

    // Rank 2 behind Bo: the window starts at 1.
    EXPECT_EQ(table->getStartRank(), 1);
    EXPECT_EQ(table->getRow(0).name, "Bo");
    EXPECT_EQ(table->getRow(1).name, "Cid");
    EXPECT_EQ(table->getRow(1).score, 40000);
    EXPECT_EQ(table->getRow(2).name, "Low0");

    // Down and up again.
    click(table->getDownButton());
    ASSERT_TRUE(tickUntil(idle));
    EXPECT_EQ(table->getStartRank(), 16);
    EXPECT_EQ(table->getRow(0).name, "Low13");
    EXPECT_EQ(table->getRow(7).name, "");
    click(table->getUpButton());
    ASSERT_TRUE(tickUntil(idle));
    EXPECT_EQ(table->getRow(1).name, "Cid");

    // Another level: lab3, where the player leads.
    click(table->getLevelButton());
    HighScoreChangeLevelWindow* choice = table->getChangeLevelWindow();
    ASSERT_TRUE(choice->isVisible());
    const int lab3 = HighScoreLevels::instance()->findLevelIndex("lab3", 1, false);
    choice->getListBox()->setSelected(lab3);
    click(choice->getOkButton());
    ASSERT_TRUE(tickUntil(idle));
    EXPECT_EQ(table->getSelectedLevel(), lab3);
    EXPECT_EQ(table->getRow(0).name, "Cid");
    EXPECT_EQ(table->getRow(1).name, "Bo");

    // A new online name.
    click(table->getChangeNameButton());
    ASSERT_TRUE(rename->isVisible());
    EXPECT_EQ(rename->getNameInput()->getText(), "Cid");
    type("ney");
    click(rename->getOkButton());
    ASSERT_TRUE(tickUntil(idle));
    EXPECT_FALSE(rename->isVisible());
    EXPECT_EQ(server.profileName(id), "Cidney");
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressProfile()->highScoreName, "Cidney");
    EXPECT_EQ(table->getRow(0).name, "Cidney");
    EXPECT_EQ(table->getSelectedLevel(), lab3) << "the choice stays";

    click(table->getOkButton());
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu"));

    std::vector<std::string> seen;
    for (const auto& r : server.received()) seen.push_back(r.page);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "createprofilename.htm", "getprofilescores.htm",
                        "setprofilescores.htm", "getlevelrank.htm", "getlevelscores.htm", "getlevelscores.htm",
                        "getlevelscores.htm", "getlevelrank.htm", "getlevelscores.htm", "changeprofilename.htm",
                        "getlevelrank.htm", "getlevelscores.htm"}));
}

}  // namespace
