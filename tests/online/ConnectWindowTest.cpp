// The connection dialog of the online screens: its layout, the cycling
// waiting texts on the game clock, the frozen error text, the button's
// latch and the shade behind it.
#include "OnlineFixture.h"

#include "zgui/ui/Graphic.h"

namespace {

class ConnectWindowTest : public OnlineTest {
protected:
    // The start window shown with its dialog waiting, nothing posted.
    void showWaiting() {
        start->setAlwaysActive(true);
        start->initVars(0);
        start->setVisible(true);
        dialog->setVisible(true);
        dialog->initVars();
        screen("mainmenu")->setVisible(false);
        tick();
    }
    static std::string text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }
    // The alpha of the last whole-screen black fill in a frame (the first
    // is the black behind everything); -1 when none.
    static double shadeAlpha(const std::vector<TDrawRecord>& frame) {
        double alpha = -1;
        for (const TDrawRecord& r : frame) {
            if (r.kind != TDrawRecord::kTriangles || r.texture || r.vertices.size() < 3) continue;
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const auto& v : r.vertices) {
                minX = std::min(minX, v.pos.x), minY = std::min(minY, v.pos.y);
                maxX = std::max(maxX, v.pos.x), maxY = std::max(maxY, v.pos.y);
            }
            const TColor32 c = r.vertices[0].color;
            if (minX <= 0 && minY <= 0 && maxX >= 800 && maxY >= 600 && c.Red() == 0 && c.Green() == 0 &&
                c.Blue() == 0 && c.Alpha() > 0)
                alpha = c.Alpha() / 255.0;
        }
        return alpha;
    }
};

TEST_F(ConnectWindowTest, TheLayout) {
    showWaiting();
    EXPECT_EQ(dialog->getName(), "connecthighscorewindow");
    EXPECT_EQ(dialog->getParent(), start);
    EXPECT_FALSE(dialog->isAlwaysActive());
    // 350 x 160 in the middle of 800 x 600.
    EXPECT_EQ(dialog->getLeft(), 225);
    EXPECT_EQ(dialog->getTop(), 220);
    EXPECT_EQ(dialog->getPixWidth(), 350);
    EXPECT_EQ(dialog->getPixHeight(), 160);
    ZGUI::TextButton* button = dialog->getButton();
    EXPECT_EQ(button->getPixWidth(), 100);
    EXPECT_EQ(button->getLeft(), 225 + 125);
    EXPECT_EQ(button->getBottom(), 220 + 160 - 30);
    ZGUI::TextBox* progress = dialog->getProgressText();
    EXPECT_EQ(progress->getPixWidth(), 310);
    EXPECT_EQ(progress->getPixHeight(), 60);
    EXPECT_EQ(progress->getLeft(), 225 + 20);
    EXPECT_EQ(progress->getTop(), 220 + 20);
    EXPECT_EQ(progress->getText(), text("contactingserver1"));
    EXPECT_EQ(button->getText(), text("cancel"));

    // The goo blobs, as many as the seed 5137 gives, beneath the button
    // and the text.
    ZGUI::FancyWindow same(false, "");
    same.setUseVirtCoordPos(false, false);
    same.setUseVirtCoordDim(false, false);
    same.setPixSize(350, 160);
    same.randomizeGooGraphics(5137);
    const auto blobs = dialog->getGooGraphics();
    ASSERT_EQ(blobs.size(), same.getGooGraphics().size());
    ASSERT_FALSE(blobs.empty());
    const auto& children = dialog->getChildren();
    const auto at = [&](ZGUI::Window* w) { return std::find(children.begin(), children.end(), w) - children.begin(); };
    for (size_t i = 0; i < blobs.size(); ++i) {
        // The first child is the top one.
        EXPECT_GT(at(blobs[i]), at(button)) << i;
        EXPECT_GT(at(blobs[i]), at(progress)) << i;
    }
}

TEST_F(ConnectWindowTest, TheWaitingTextsCycleEveryNineteenthUpdate) {
    showWaiting();
    dialog->initVars();
    const char* keys[] = {"contactingserver2", "contactingserver3", "contactingserver1", "contactingserver2"};
    for (const char* key : keys) {
        tick(18);
        EXPECT_NE(dialog->getProgressText()->getText(), text(key)) << key;
        tick();
        EXPECT_EQ(dialog->getProgressText()->getText(), text(key)) << key;
    }
}

TEST_F(ConnectWindowTest, AnErrorTextStaysAndThePressStaysUntilInitVars) {
    showWaiting();
    dialog->setProgressLabel("Something & <b>went</b> wrong");
    tick(60);
    EXPECT_EQ(dialog->getProgressText()->getText(), "Something & <b>went</b> wrong");
    EXPECT_EQ(dialog->getButton()->getText(), text("cancel")) << "until it is set";
    dialog->setButtonText(text("ok"));
    EXPECT_EQ(dialog->getButton()->getText(), text("ok"));

    // Only its own button counts.
    dialog->buttonReleased(nullptr);
    EXPECT_FALSE(dialog->getButtonPressed());
    start->setAlwaysActive(false);  // the owner would leave at once
    click(dialog->getButton());
    EXPECT_TRUE(dialog->getButtonPressed());
    dialog->setProgressLabel("other");
    dialog->setVisible(false);
    EXPECT_TRUE(dialog->getButtonPressed()) << "neither a new text nor hiding forgets it";
    dialog->initVars();
    EXPECT_FALSE(dialog->getButtonPressed());
    EXPECT_TRUE(dialog->isCycling());
    EXPECT_EQ(dialog->getProgressText()->getText(), text("contactingserver1"));
}

TEST_F(ConnectWindowTest, TheShadeFollowsTheEffectiveOpacity) {
    showWaiting();
    EXPECT_NEAR(shadeAlpha(tickRecorded()), 0.75, 1.0 / 255.0);
    start->setOpacitySelf(0.5);
    EXPECT_NEAR(shadeAlpha(tickRecorded()), 0.375, 1.0 / 255.0);
    EXPECT_TRUE(manager->getFillBack()) << "black behind everything";
}

}  // namespace
