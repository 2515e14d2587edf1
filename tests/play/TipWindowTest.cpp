// The tip dialog over a level being started: its layout for the text and
// the picture a tip function gives, the dimming that fades with it, play
// frozen until its continue button, and the tip cleared at the next start.
#include "DialogFixture.h"

#include "play/TipWindow.h"
#include "platform/TPlatform.h"
#include "text/TTextGraphic.h"
#include "world/ElementEntity.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

#include <box2d/b2_body.h>
#include <lua.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Seven lines whatever the font: taller than a picture's 100 pixels less the
// room for the button.
const char* const kSevenLines = "one<br>two<br>three<br>four<br>five<br>six<br>seven";

class TipWindowTest : public DialogTest {
protected:
    TipWindowTest() {
        // The tip functions take what they show from globals a test sets.
        multiLevel("fixturetipped", R"(<multilevel victorytype="0" tipscriptfunction="tip_from_globals">)"
                                    R"(<level name="testopen" triggerarea="3000"/></multilevel>)");
        multiLevel("fixturetextonly", R"(<multilevel victorytype="0" tipscriptfunction="tip_text_only">)"
                                      R"(<level name="testopen" triggerarea="3000"/></multilevel>)");
    }
    void SetUp() override {
        DialogTest::SetUp();
        tip = game->getTipWindow();
        ASSERT_NE(tip, nullptr);
        lua("function tip_from_globals()\n"
            "  setTipTitle(tipTitle) setTipText(tipText) setTipImage(tipImage) activateTipWindow()\n"
            "end\n"
            "function tip_text_only() setTipText('only text') activateTipWindow() end\n");
    }
    void lua(const std::string& line) {
        EXPECT_TRUE(ScriptManager::instance()->getScript()->DoLuaString(line.c_str())) << line;
    }
    // A level started whose tip function shows that text, picture and title;
    // then a tick, which places the dialog.
    void showTip(const std::string& text, const std::string& image = "", const std::string& title = "") {
        lua("tipText = [[" + text + "]] tipImage = '" + image + "' tipTitle = '" + title + "'");
        ASSERT_TRUE(play("fixturetipped"));
        ASSERT_TRUE(tip->isVisible());
        tick();
    }
    void dismiss() {
        click(tip->getContinueButton());
        settle();
        ASSERT_FALSE(tip->isVisible());
    }
    // The size, and centred in the play (an odd margin splits to within a pixel).
    void expectCentredInPlay(int width, int height) {
        EXPECT_EQ(tip->getPixWidth(), width);
        EXPECT_EQ(tip->getPixHeight(), height);
        EXPECT_NEAR(tip->getLeft() - game->getLeft(), game->getRight() - tip->getRight(), 1);
        EXPECT_NEAR(tip->getTop() - game->getTop(), game->getBottom() - tip->getBottom(), 1);
    }
    bool relativeMouse() const { return TPlatform::GetInstance()->GetCursorMode() == 1; }

    TipWindow* tip = nullptr;
};

TEST_F(TipWindowTest, BuiltHiddenOnTopOfThePlayWithItsWidgets) {
    EXPECT_EQ(tip->getParent(), game);
    EXPECT_EQ(tip->getName(), "tipwindow");
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(tip->isAlwaysOnTop());
    EXPECT_FALSE(tip->isAlwaysActive());
    EXPECT_EQ(tip->getPixWidth(), 300);
    EXPECT_EQ(tip->getPixHeight(), 340);
    expectGooSeed(tip, 7326);
    EXPECT_EQ(tip->getContinueButton()->getText(), text("continue"));
    EXPECT_EQ(tip->getContinueButton()->getPixWidth(), 100);
    EXPECT_EQ(tip->getContinueButton()->getPixHeight(), ZGUI::TextButton::kHeight) << "asked for 30";
    EXPECT_TRUE(tip->getContinueButton()->isAlwaysOnTop());
    EXPECT_EQ(tip->getTextBox()->getPixWidth(), 200);
    EXPECT_EQ(tip->getTextBox()->getPixHeight(), 200);
    EXPECT_FALSE(tip->getTextBox()->contains(tip->getTextBox()->getPixPosX(), tip->getTextBox()->getPixPosY()))
        << "presses pass through the text";
}

// Each activation sizes the dialog for its text and picture, centred in the
// play; the widgets keep 20 pixels from its edges.
TEST_F(TipWindowTest, TheLayoutFollowsTheTextAndThePicture) {
    const ZGUI::ImageMapCellPair* picture = ZGUI::ImageMaps::instance()->getPair("tip_steer");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->imageMap->getCell(picture->cell)->origWidth, 120);
    ASSERT_EQ(picture->imageMap->getCell(picture->cell)->origHeight, 100);
    struct Case {
        const char* what;
        const char* text;
        const char* image;
        bool picture;  // shown
        int lines;     // -1: not checked
    };
    const Case cases[] = {
        {"one line, no picture", "Eat.", "", false, 1},
        {"seven lines, no picture", kSevenLines, "", false, 7},
        {"an empty text still shows the dialog", "", "", false, -1},
        {"a picture and one line", "Eat.", "tip_steer", true, 1},
        {"a picture beside a taller text", kSevenLines, "tip_steer", true, 7},
        {"a name naming no cell shows no picture", "Eat.", "nosuchcell", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showTip(c.text, c.image);
        ZGUI::TextBox* box = tip->getTextBox();
        ZGUI::Graphic* graphic = tip->getGraphic();
        EXPECT_EQ(box->getText(), c.text);
        if (c.lines >= 0) {
            EXPECT_EQ(box->getTextGraphic()->GetLineCount(), c.lines);
        }
        const int textHeight = box->getContentHeight();
        EXPECT_EQ(graphic->isVisible(), c.picture);
        if (c.picture) {
            EXPECT_EQ(graphic->getPixWidth(), 120);
            EXPECT_EQ(graphic->getPixHeight(), 100);
            expectCentredInPlay(120 + 200 + 60, std::max(textHeight + 80, 100 + 40));
            EXPECT_EQ(fromLeft(tip, graphic), 20);
            EXPECT_EQ(fromTop(tip, graphic), 20);
        } else {
            EXPECT_EQ(graphic->getImageMap(), nullptr);
            expectCentredInPlay(200 + 40, textHeight + 80);
        }
        EXPECT_EQ(fromRight(tip, box), 20);
        EXPECT_EQ(fromTop(tip, box), 20);
        EXPECT_TRUE(tip->getContinueButton()->isVisible());
        EXPECT_EQ(fromRight(tip, tip->getContinueButton()), 20);
        EXPECT_EQ(fromBottom(tip, tip->getContinueButton()), 20);
        dismiss();
    }
    showTip(kSevenLines, "tip_steer");
    EXPECT_GT(tip->getPixHeight(), 140) << "the taller text sets the height";
}

// A tip far longer than any screen (a script may hand over a megabyte): cut
// before it is laid out, and the dialog no taller than the screen, so the
// continue button stays on it and dismisses it.
TEST_F(TipWindowTest, ALongTipFitsTheScreenWithItsContinueButton) {
    for (const size_t length : {size_t(100000), size_t(1000000)}) {
        SCOPED_TRACE(length);
        lua("tipText = string.rep('Eat the small ones. ', " + std::to_string(length / 20) +
            ") tipImage = '' tipTitle = ''");
        ASSERT_TRUE(play("fixturetipped"));
        ASSERT_TRUE(tip->isVisible());
        tick();
        EXPECT_EQ(tip->getTipText().size(), length) << "kept whole";
        EXPECT_LE(tip->getTextBox()->getText().size(), 4096u + 3u) << "laid out cut";
        ZGUI::TextButton* button = tip->getContinueButton();
        EXPECT_GE(button->getTop(), 0);
        EXPECT_LE(button->getBottom(), 600);
        EXPECT_GE(tip->getTop(), 0);
        EXPECT_LE(tip->getBottom(), 600);
        dismiss();
    }
}

TEST_F(TipWindowTest, TheTitleIsKeptButNeverShown) {
    showTip("Eat.", "", "Read me");
    EXPECT_EQ(tip->getTipTitle(), "Read me");
    EXPECT_EQ(tip->getTitle(), "");
    EXPECT_FALSE(tip->getShowTitle());
}

TEST_F(TipWindowTest, ActivatingAgainWhileShownLaysOutNothing) {
    showTip("Eat.");
    const int width = tip->getPixWidth(), height = tip->getPixHeight();
    lua(std::string("setTipText('") + kSevenLines + "') activateTipWindow()");
    tick();
    EXPECT_EQ(tip->getTextBox()->getText(), "Eat.");
    EXPECT_EQ(tip->getPixWidth(), width);
    EXPECT_EQ(tip->getPixHeight(), height);
    dismiss();
    lua("activateTipWindow()");
    tick();
    EXPECT_EQ(tip->getTextBox()->getText(), kSevenLines) << "the next activation shows it";
    EXPECT_GT(tip->getPixHeight(), height);
}

TEST_F(TipWindowTest, NoKeyDismissesTheTip) {
    showTip("Eat.");
    const struct {
        const char* name;
        int32_t code;
    } keys[] = {{"escape", TEvent::kEscape}, {"space", TEvent::kSpace}, {"P", 'P'}, {"enter", TEvent::kEnter},
                {"A", 'A'}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        key(k.code);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_TRUE(tip->isAlwaysActive());
        EXPECT_EQ(tip->getTransition(), nullptr);
        EXPECT_TRUE(game->isTipVisible());
        EXPECT_FALSE(game->isPaused()) << "no pause over a tip";
    }
}

// The shipped first level in timed play: its tip holds the clock at the
// full limit and the world still until continue, then play runs.
TEST_F(TipWindowTest, PlayIsFrozenUntilContinueSlidesTheTipAway) {
    ASSERT_TRUE(play("lab2", 1, 1));
    ASSERT_TRUE(tip->isVisible());
    ASSERT_TRUE(game->getHasTimeLimit());
    auto goo = game->getGreyGoo(0);
    ASSERT_NE(goo, nullptr);
    goo->getB2Body()->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
    const ZGUI::Vector2d start = goo->getPos();
    step(30);
    EXPECT_EQ(game->getGameTime(), 0.0);
    EXPECT_EQ(game->getLevelTime(), 0.0);
    EXPECT_EQ(game->getTimerDisplay()->getTimeLeft(), game->getTimeLimit()) << "the full limit";
    EXPECT_EQ(goo->getPos().x, start.x) << "the world is not stepped";
    EXPECT_FALSE(relativeMouse()) << "the pointer is free for the dialog";
    EXPECT_TRUE(game->isAlwaysActive());
    EXPECT_TRUE(tip->isAlwaysActive());

    click(tip->getContinueButton());
    expectTransition(tip->getTransition(), ZGUI::transitionSlideTo, ZGUI::transitionOpacityOut, 90.0, 0.3);
    EXPECT_FALSE(tip->isAlwaysActive());
    EXPECT_TRUE(game->isAlwaysActive());
    EXPECT_FALSE(game->isTipVisible());
    EXPECT_TRUE(relativeMouse());
    step(30);
    EXPECT_GT(game->getGameTime(), 0.0);
    EXPECT_GT(game->getLevelTime(), 0.0);
    EXPECT_LT(game->getTimerDisplay()->getTimeLeft(), game->getTimeLimit()) << "counting down";
    EXPECT_NE(goo->getPos().x, start.x) << "the world steps again";
    settle();
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(TipWindowTest, TheDimmingFollowsTheDialogsOpacity) {
    showTip("Eat.");
    EXPECT_NEAR(dimmingAlpha(tickRecorded()), 0.5, 1.0 / 255.0);
    click(tip->getContinueButton());
    std::vector<double> alphas;
    for (int i = 0; i < 25; ++i) alphas.push_back(dimmingAlpha(tickRecorded()));
    EXPECT_LT(alphas.front(), 0.5);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1] + 1e-9) << i;
    EXPECT_LT(alphas.back(), 0.0) << "gone with the dialog";
}

// A new start empties the last tip before its own tip function runs.
TEST_F(TipWindowTest, ANewStartClearsTheLastTip) {
    const struct {
        const char* level;
        const char* text;
        bool shown;
    } cases[] = {
        {"fixtureone", "", false},
        {"fixturetextonly", "only text", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        showTip("Eat.", "tip_steer", "Read me");
        ASSERT_TRUE(tip->getGraphic()->isVisible());
        dismiss();
        game->setPaused(true);  // left through the pause dialog, which frees the pointer
        ASSERT_TRUE(play(c.level));
        EXPECT_EQ(tip->getTipText(), c.text);
        EXPECT_EQ(tip->getTipTitle(), "");
        EXPECT_EQ(tip->getTipImage(), "");
        EXPECT_FALSE(tip->getGraphic()->isVisible());
        EXPECT_EQ(tip->isVisible(), c.shown);
        EXPECT_EQ(game->isTipVisible(), c.shown);
        if (c.shown) {
            tick();
            dismiss();
        }
    }
}

// A level started while the last tip still slides away shows its own tip,
// which stays until its continue: the slide's end does not hide it.
TEST_F(TipWindowTest, ATipShownWhileTheLastSlidesAwayStays) {
    showTip("Eat.");
    click(tip->getContinueButton());
    ASSERT_NE(tip->getTransition(), nullptr);
    game->setPaused(true);  // left through the pause dialog, which frees the pointer
    showTip("Eat again.");
    settle();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(game->isTipVisible());
    EXPECT_EQ(tip->getTextBox()->getText(), "Eat again.");
    dismiss();
    EXPECT_FALSE(game->isTipVisible());
}

// The first frame of the shipped first level shows its tip's picture: the
// level start loaded the picture's map with the level.
TEST_F(TipWindowTest, AShippedTipsPictureIsDrawnAtTheFirstFrame) {
    ASSERT_TRUE(play("lab2", 1, 1));
    ASSERT_FALSE(tip->getTipImage().empty());
    ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(tip->getTipImage());
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->imageMap->getLoaded());
    const std::vector<TDrawRecord> frame = tickRecorded();
    ZGUI::Graphic* graphic = tip->getGraphic();
    ASSERT_TRUE(graphic->isVisible());
    const bool drawn = std::any_of(frame.begin(), frame.end(), [&](const TDrawRecord& r) {
        if (!r.texture || r.vertices.empty()) return false;
        float minX = 1e9f, minY = 1e9f;
        for (const auto& v : r.vertices) {
            minX = std::min(minX, v.pos.x);
            minY = std::min(minY, v.pos.y);
        }
        return std::abs(minX - float(graphic->getLeft())) < 1.5f && std::abs(minY - float(graphic->getTop())) < 1.5f;
    });
    EXPECT_TRUE(drawn) << "a picture drawn at the tip's picture place";
}

}  // namespace
