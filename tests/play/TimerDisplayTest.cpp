// The timer panel: the time left as minutes and whole seconds rounded up,
// its place in the top-right corner on its picture, and nothing drawn
// without the picture.
#include "PanelFixture.h"
#include "play/TimerDisplay.h"
#include "zgui/core/Functions.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"

#include <limits>

namespace {

class TimerDisplayTest : public PanelTest {};

class TimerDisplayWithoutPicturesTest : public PanelTest {
protected:
    TimerDisplayWithoutPicturesTest() : PanelTest(kNoPictures) {}
};

}  // namespace

TEST_F(TimerDisplayTest, TheTimeLeftInMinutesAndSecondsRoundedUp) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        const char* shown;
    };
    // In turn on one panel: a time within the second shown keeps its text,
    // one across it changes it.
    const Case cases[] = {
        {100, "1:40"},   {65.2, "1:06"},   {9.5, "0:10"},  {0.01, "0:01"},  {0, "0:00"},
        {754, "12:34"},  {60, "1:00"},     {59.99, "1:00"}, {59.001, "1:00"}, {59, "0:59"},
        {58.5, "0:59"},  {1, "0:01"},      {3600, "60:00"}, {-3, "0:00"},    {kNaN, "0:00"},
        {-0.5, "0:00"},  {0.5, "0:01"},
    };
    auto* timer = make<TimerDisplay>();
    EXPECT_EQ(timer->getTimeLabel()->getText(), "0:00") << "a new panel";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        timer->setTimeLeft(c.seconds);
        EXPECT_EQ(timer->getTimeLabel()->getText(), c.shown);
    }
}

TEST_F(TimerDisplayTest, TheTimeSitsInItsBoxOnTheTopRightPicture) {
    auto* timer = make<TimerDisplay>();
    timer->setTimeLeft(754);
    tick(2);  // the label takes its text's size, then is centred by it
    EXPECT_EQ(timer->getName(), "timerdisplay");
    const std::vector<DrawnCell> drawn = cellsNamed(record([&] { timer->draw(); }), "timer");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(timer->getRight(), manager()->getWidth() - 10);
    EXPECT_EQ(timer->getTop(), 10);
    EXPECT_EQ(timer->getPixWidth(), drawn[0].w) << "the picture's own size";
    EXPECT_EQ(drawn[0].x, timer->getLeft());
    EXPECT_EQ(drawn[0].y, 10);

    ZGUI::Window* box = timer->getTimeHolder();
    EXPECT_EQ(box->getLeft(), timer->getLeft());
    EXPECT_EQ(box->getTop(), timer->getTop());
    EXPECT_EQ(box->getPixWidth(), 55);
    EXPECT_EQ(box->getPixHeight(), 30);
    ZGUI::Label* label = timer->getTimeLabel();
    EXPECT_EQ(label->getLeft() + label->getRight(), box->getLeft() + box->getRight()) << "centred across, to a pixel";
    EXPECT_LE(std::abs(label->getTop() + label->getBottom() - box->getTop() - box->getBottom()), 1) << "and down";
    EXPECT_DOUBLE_EQ(label->getOpacity(), ZGUI::Manager::textColourA);

    const InkBox ink = textInk(record([&] { timer->draw(); }), ZGUI::Manager::textColourR,
                               ZGUI::Manager::textColourG, ZGUI::Manager::textColourB);
    ASSERT_TRUE(ink.found);
    EXPECT_GE(ink.left, box->getLeft());
    EXPECT_LE(ink.right, box->getRight());
}

TEST_F(TimerDisplayWithoutPicturesTest, WithoutItsPictureNothingIsDrawn) {
    auto* timer = make<TimerDisplay>();
    timer->setTimeLeft(42);
    tick(2);
    EXPECT_TRUE(record([&] { timer->draw(); }).empty());
    EXPECT_EQ(timer->getTimeLabel()->getText(), "0:42") << "it still keeps the time";
}
