// Pictures of the online start's connection dialog for a person to look at,
// drawn in process on the software renderer into this test's working folder
// ("online-waiting.png", "online-error.png"); screenshots/make copies them.
// Nothing here is compared with a picture.
#include "OnlineFixture.h"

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

}  // namespace
