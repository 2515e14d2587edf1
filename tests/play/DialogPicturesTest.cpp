// Pictures of the end-of-level and pause dialogs for a person to look at,
// drawn in process on the software renderer into this test's working folder
// ("victory-window.png", "failure-window.png", "pause-dialog.png");
// screenshots/make copies them. Nothing here is compared with a picture.
#include "VictoryFixture.h"

#include "platform/TEvent.h"
#include "play/FailureWindow.h"
#include "play/GamePaused.h"
#include "state/LevelDefinition.h"
#include "state/LevelDefinitions.h"
#include "world/ElementEntity.h"

namespace {

class DialogPicturesTest : public VictoryWindowTest {
protected:
    // The next frame, drawn whole, into the file; the pointer out of the way.
    void saveNextFrame(const char* file) {
        moveTo(770, 570);
        GameTest::saveNextFrame(file);
    }
};

// Timed, gold, the fifth of seven kinds being counted with its particles.
TEST_F(DialogPicturesTest, VictoryWindowMidCount) {
    const int first = addKinds(7);
    const int counts[] = {12, 3, 48, 1, 250, 7, 30};
    std::vector<std::pair<int, int>> kinds;
    for (int i = 0; i < 7; ++i) kinds.emplace_back(first + i, counts[i]);
    win(kinds);
    const LevelDefinition* level = LevelDefinitions::instance()->mainSingleLevels.front();
    victory->setLevelTime(level->goldSeconds * 1000 - 4321, level->name, level->numPlayers, level->deadly, 1);
    for (int i = 0; i < 2000 && (victory->getCurrentKind() < 4 || victory->getCurrentKindShown() < 130); ++i) tick();
    ASSERT_EQ(victory->getCurrentKind(), 4);
    saveNextFrame("victory-window.png");
}

TEST_F(DialogPicturesTest, FailureWindow) {
    auto* failure = screenAs<FailureWindow>("failurewindow");
    ASSERT_NE(failure, nullptr);
    failure->setMessageType(FailureWindow::messageTimeout);
    open(failure, ScreenParts::make(ZGUI::transitionFadeIn, 0.5), 0);
    settle();
    saveNextFrame("failure-window.png");
}

// Over a played fixture level: the goo steered to the level's right edge,
// where the camera stops and the goo shows beside the dialog, then paused
// by P as a player pauses.
TEST_F(DialogPicturesTest, PauseDialog) {
    auto* paused = screenAs<GamePaused>("gamepaused");
    ASSERT_NE(paused, nullptr);
    ASSERT_TRUE(play("fixtureone"));
    send({TEvent::kKeyDown, TEvent::kRight, 0, 0, 0});
    EXPECT_TRUE(stepUntil([&] { return game->getGreyGoo(0)->getPos().x > 850; }, 1500));
    send({TEvent::kKeyUp, TEvent::kRight, 0, 0, 0});
    step(90);
    key('P');
    ASSERT_TRUE(game->isPaused());
    ASSERT_TRUE(paused->isVisible());
    settle();
    saveNextFrame("pause-dialog.png");
}

}  // namespace
