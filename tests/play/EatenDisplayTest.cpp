// The eaten display: where the card, its frame, the name and the turning
// picture go; the card's pale tint; the slide in at a meal, the time-out
// after 4 s of play and the meals that come while it slides; what a pause
// stops; the prototype's copy in the meal's colour; and the panel without a
// prototype or without its pictures.
#include "PanelFixture.h"
#include "play/EatenDisplay.h"
#include "play/GameWindow.h"
#include "text/TTextGraphic.h"
#include "world/ElementEntity.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// An eaten display that records the pictures it draws instead of drawing them.
class RecordingEatenDisplay : public EatenDisplay {
public:
    using EatenDisplay::EatenDisplay;
    // One call of the drawing hook, with the arguments just as the panel passed them. The entity
    // pointer does not own its target; the tests only compare it with the panel's shown entity.
    struct Drawn {
        ElementEntity* entity;
        ZGUI::Vector2d centre;
        double angle, width, opacity;
    };
    // Grows with each draw and is not emptied by draw itself, so a test that counts the pictures
    // of one frame clears it first.
    std::vector<Drawn> drawn;

protected:
    // Stands in for the panel's own picture drawing, so place, angle, width and opacity can be
    // checked exactly and no prototype here needs a picture. Tests of the real drawing make a
    // plain EatenDisplay instead.
    void drawShownEntity(ElementEntity& e, ZGUI::Vector2d centre, double angle, double width, double opacity) override {
        drawn.push_back({&e, centre, angle, width, opacity});
    }
};

// Ties three names together for each creature: the meal's name, the prototype listed under that
// name, and the text key of its display name. A test that needs a creature without a prototype
// adds only the text.
class EatenDisplayTest : public PanelTest {
protected:
    // The picture set is a parameter so that a derived fixture can run the same set-up without
    // pictures.
    explicit EatenDisplayTest(Pictures pictures = kDataSetPictures) : PanelTest(pictures) {
        addTexts({{"test_goo_disp", "Goo"},
                  {"test_long_disp", "A Very Long Creature Name"},
                  {"test_mouse_disp", "Mouse"}});
        // The key must equal the meal's name, since that is what links an eaten entity to the
        // prototype shown for it.
        for (const char* name : {"goo", "longname", "mouse"}) prototypes->defs[name] = entity(name, "");
    }

    // Without a game window there is no pause to obey, and the panel's time simply runs.
    RecordingEatenDisplay* makePanel(GameWindow* gameWindow = nullptr) { return make<RecordingEatenDisplay>(gameWindow); }

    // Ticks until the panel runs no transition (a slide-in chained behind a
    // slide-out takes over at the next tick, so none is missed); the ticks
    // it took.
    int settle(EatenDisplay* panel) {
        // Ticks at least once, so a transition started just before the call gets going and a panel
        // at rest costs one tick. The limit of 1000 ticks, 16 s of play, ends the loop if a
        // transition hangs; the expectations after the call then fail instead of the test running
        // forever.
        int ticks = 0;
        do {
            tick();
            ++ticks;
        } while (panel->getTransition() && ticks < 1000);
        return ticks;
    }

    // The text key follows from the name: "goo" gives "test_goo_disp", while "longname" is the
    // exception and gives "test_long_disp". The name is made a std::string before it is compared,
    // because comparing two char pointers would compare addresses.
    static std::shared_ptr<ElementEntity> meal(const char* name = "goo", ZGUI::Colour c = ZGUI::Colour(0)) {
        return entity(name, std::string("test_") + (std::string(name) == "longname" ? "long" : name) + "_disp", c);
    }

    // The drawn background's tint.
    TColor cardTint(EatenDisplay* panel) {
        // With no card drawn the result is -1 in each channel, which no expected tint comes near,
        // so the caller's comparison fails cleanly instead of reading an empty list.
        const std::vector<DrawnCell> card = cellsNamed(record([&] { panel->draw(); }), "eatendisplay_background");
        return card.empty() ? TColor(-1, -1, -1, -1) : card[0].tint;
    }

    // Rounds to the nearest count of 16 ms ticks: 2 s is 125 ticks, 4 s is 250 and 12 s is 750.
    static int ticksFor(double seconds) { return int(std::lround(seconds / 0.016)); }
    // The tick in which a transition of that length reaches its end.
    static int ticksToEnd(double seconds) { return int(std::ceil(seconds / 0.016)); }
    // The top of the panel at rest, 10 pixels above the screen's bottom.
    static int restingTop(EatenDisplay* panel) { return manager()->getHeight() - 10 - panel->getPixHeight(); }
};

// Differs from its base only in the picture set; the texts and prototypes are still there, so
// whatever is not drawn is missing for want of pictures alone.
class EatenDisplayNoPicturesTest : public EatenDisplayTest {
protected:
    EatenDisplayNoPicturesTest() : EatenDisplayTest(kNoPictures) {}
};

}  // namespace

// ---------------------------------------------------------------- places

TEST_F(EatenDisplayTest, TheCardItsFrameAndThePictureHaveTheirPlaces) {
    auto* panel = makePanel();
    EXPECT_EQ(panel->getName(), "eatendisplay");
    EXPECT_FALSE(panel->isVisible()) << "hidden until the first meal";
    panel->setEatenEntity(meal());
    settle(panel);
    // Drops whatever was recorded while the panel slid in, so the count below covers just the one
    // draw that follows.
    panel->drawn.clear();
    const std::vector<TDrawRecord> frame = record([&] { panel->draw(); });
    const std::vector<DrawnCell> card = cellsNamed(frame, "eatendisplay_background");
    const std::vector<DrawnCell> border = cellsNamed(frame, "eatendisplay_border");
    ASSERT_EQ(card.size(), 1u);
    ASSERT_EQ(border.size(), 1u);
    EXPECT_EQ(panel->getPixWidth(), card[0].w) << "the card's own size";
    EXPECT_EQ(panel->getPixHeight(), card[0].h);
    EXPECT_EQ(card[0].x, 10);
    EXPECT_EQ(card[0].y + card[0].h, manager()->getHeight() - 10) << "10 pixels from the bottom";
    EXPECT_EQ(border[0].x, card[0].x);
    EXPECT_EQ(border[0].y, card[0].y);
    EXPECT_EQ(border[0].tint, TColor(1, 1, 1, 1)) << "the frame is not tinted";

    ASSERT_EQ(panel->drawn.size(), 1u) << "one picture per frame";
    const RecordingEatenDisplay::Drawn& d = panel->drawn[0];
    EXPECT_EQ(d.entity, panel->getShownEntity().get());
    EXPECT_EQ(d.centre.x, (panel->getLeft() + panel->getRight()) / 2);
    EXPECT_EQ(d.centre.y, (panel->getTop() + panel->getBottom()) / 2 - 14) << "above the middle";
    EXPECT_EQ(d.width, EatenDisplay::MAX_DISP_SIZE);
    // The line above ties the width to the constant; this one pins the constant's value, so a
    // change to it is noticed here.
    EXPECT_EQ(d.width, 85);
    EXPECT_DOUBLE_EQ(d.opacity, 1.0);
    EXPECT_DOUBLE_EQ(d.angle, panel->getSpinAngle());
}

// The panel's own drawing hook: the entity draws its picture on the card
// and keeps its place in the world.
TEST_F(EatenDisplayTest, TheShownEntityDrawsItsOwnPicture) {
    // The real panel, because the recording one would swallow the very drawing this test looks
    // for.
    auto* panel = make<EatenDisplay>(nullptr);
    // Set before the meal, since the panel copies the prototype when the meal arrives. The eaten
    // entity itself is given no picture, so a medal on the card can only have come through the
    // prototype.
    prototypes->defs["mouse"]->setImageName("level_medal_gold");
    panel->setEatenEntity(meal("mouse"));
    settle(panel);
    const std::shared_ptr<ElementEntity> shown = panel->getShownEntity();
    ASSERT_NE(shown, nullptr);
    // Place and width are noted before the draw. Drawing on the card uses another centre and size,
    // and none of that may stick to the entity.
    const ZGUI::Vector2d before = shown->getPos();
    const double width = shown->getWidth();
    const std::vector<DrawnCell> picture = cellsNamed(record([&] { panel->draw(); }), "level_medal_gold");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_NEAR(picture[0].x + picture[0].w / 2.0, (panel->getLeft() + panel->getRight()) / 2.0, 2);
    EXPECT_EQ(shown->getPos().x, before.x);
    EXPECT_EQ(shown->getPos().y, before.y);
    EXPECT_EQ(shown->getWidth(), width);
}

// A picture whose corners are drawn turns on the card: at every turn its
// drawn corners stay inside the card's picture area, above the line over the
// name and within the frame; a round picture keeps nearly its full width.
TEST_F(EatenDisplayTest, ATurnedPictureStaysInsideTheCardsPictureArea) {
    // cornersDrawn picks the check: pictures that fill their corners must stay within the picture
    // area at each look, while the round one only has to be drawn wide enough.
    struct Case {
        const char* what;
        const char* cell;
        bool cornersDrawn;
    };
    const Case cases[] = {
        {"a square drawn to its corners", "gui_window_fill", true},
        {"a wall twice as wide as tall", "lab_wall", true},
        {"a round medal", "level_medal_gold", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(c.cell);
        ASSERT_NE(pair, nullptr);
        ASSERT_NE(pair->getImageMap(), nullptr);
        // The order matters: the picture is named, marked as needed and loaded before size and
        // coverage are worked out from it, and all of this is done on the prototype before the
        // meal copies it.
        prototypes->defs["mouse"]->setImageName(c.cell);
        prototypes->defs["mouse"]->setNeededImages();
        ZGUI::ImageMaps::instance()->loadUnloadNeeded();
        prototypes->defs["mouse"]->calcSizeAndCoverage();
        // Serves below to tell the picture's sprites from those of the card and frame in the
        // recorded frame.
        const std::shared_ptr<TTexture> texture = pair->getImageMap()->getTexture();
        ASSERT_NE(texture, nullptr);
        auto* panel = make<EatenDisplay>(nullptr);
        panel->setEatenEntity(meal("mouse"));
        settle(panel);
        if (!c.cornersDrawn) {
            EXPECT_GE(panel->getPictureWidth(), 75.0) << "a square of its size would be drawn 59 wide";
        }

        // A whole turn at 30 degrees a second, a look every 24 degrees.
        const double left = panel->getLeft(), top = panel->getTop();
        int looked = 0;
        // 750 ticks in steps of 50 make 15 looks. Each step is 0.8 s, or 24 degrees at 30 degrees
        // a second, and 15 times 24 is the full 360.
        for (int t = 0; t < ticksFor(12.0); t += 50) {
            // Each meal sets the time shown back to zero. Without it the panel would time out
            // after 4 s, long before the 12 s of the turn are over.
            panel->setEatenEntity(meal("mouse"));  // kept on the card
            tick(50);
            // The bounds start inside out, so if no sprite of the picture is drawn minX stays
            // above maxX and the assertion below stops the test, rather than the area checks
            // passing on nothing.
            double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
            for (const TDrawRecord& r : record([&] { panel->draw(); })) {
                if (r.kind != TDrawRecord::kSprite || r.texture != texture) continue;
                for (const TTransformedLitVert& v : r.vertices) {
                    // Measured from the panel's corner, so the limits below are pixels on the card
                    // and do not depend on where the panel stands on the screen.
                    minX = std::min(minX, double(v.pos.x) - left);
                    maxX = std::max(maxX, double(v.pos.x) - left);
                    minY = std::min(minY, double(v.pos.y) - top);
                    maxY = std::max(maxY, double(v.pos.y) - top);
                }
            }
            ASSERT_LT(minX, maxX) << "the picture was drawn";
            ++looked;
            if (!c.cornersDrawn) continue;
            SCOPED_TRACE("turned to " + std::to_string(panel->getSpinAngle()));
            // Inside the frame's inner edge (7 pixels in) and above the line
            // over the name (99 pixels down).
            EXPECT_GE(minX, 7.0);
            EXPECT_LE(maxX, 101.0);
            EXPECT_GE(minY, 7.0);
            EXPECT_LE(maxY, 99.0);
        }
        // Guards the loop itself: fewer looks would leave part of the turn unchecked.
        EXPECT_EQ(looked, 15);
    }
}

TEST_F(EatenDisplayTest, TheNameSitsInItsBoxAndAWrappedOneLower) {
    struct Case {
        const char* what;
        const char* name;
        int lines;
        int fontIndex;
        int y;
    };
    const Case cases[] = {
        {"one line, at the panel's font", "goo", 1, 0, 102},
        {"wider than a line: the smaller font's height, 2 pixels lower", "longname", 2, 1, 104},
    };
    // Both cases use the face of font 0; only the height is taken from the font at the case's
    // index.
    const str fontName = ZGUI::Fonts::instance()->getFont(0)->getFontName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* panel = makePanel();
        panel->setEatenEntity(meal(c.name));
        settle(panel);
        EXPECT_EQ(panel->getNameText()->GetLineCount(), c.lines);
        const std::vector<Span> drawn = textSpans(record([&] { panel->draw(); }));
        // An assertion, not an expectation, and placed before the graphic is created: leaving the
        // test here leaks nothing.
        ASSERT_FALSE(drawn.empty());
        // The same name laid out on its own, drawn where the panel should.
        TTextGraphic* expected = TTextGraphic::Create(
            panel->getNameText()->GetText(), 98, 32, TTextGraphic::kCentre | TTextGraphic::kVerticalCentre,
            fontName.c_str(), unsigned(ZGUI::Fonts::instance()->getFont(c.fontIndex)->getHeightPix()),
            TColor(0, 0, 0, float(ZGUI::Manager::textColourA)));
        // Compares the drawn text piece by piece with the reference, so a wrong wrap, height,
        // alignment, colour or offset would show. The name's box starts 5 pixels in from the
        // card's left edge.
        EXPECT_EQ(drawn, drawnAt(expected, panel->getLeft() + 5, panel->getTop() + c.y, -4));
        // The graphic was made by Create and is given back by hand; it is still needed up to the
        // comparison above.
        TTextGraphic::Destroy(expected);
    }
}

// ---------------------------------------------------------------- tint

TEST_F(EatenDisplayTest, TheCardIsAPaleShadeOfTheMealsColour) {
    struct Case {
        const char* what;
        ZGUI::Colour colour, effect;
        TColor tint;
    };
    const ZGUI::Colour white(0);
    // The expected tints follow from holding saturation to at most 0.3 and value to at least 0.7.
    // Dark green (0, 0.3, 0) has saturation 1 and value 0.3; held, the largest channel becomes 0.7
    // and the others 0.7 * (1 - 0.3) = 0.49. Pale blue (0.8, 0.8, 1) has saturation 0.2 and value
    // 1, already within both limits, so it is unchanged.
    const Case cases[] = {
        {"white", white, white, TColor(1, 1, 1, 1)},
        {"pure red: pale pink", ZGUI::Colour(3), white, TColor(1, 0.7f, 0.7f, 1)},
        {"black: light grey", ZGUI::Colour(1), white, TColor(0.7f, 0.7f, 0.7f, 1)},
        {"dark green: saturation and value both held", ZGUI::Colour(0, 0.3f, 0, 1), white,
         TColor(0.49f, 0.7f, 0.49f, 1)},
        {"already pale stays", ZGUI::Colour(0.8f, 0.8f, 1, 1), white, TColor(0.8f, 0.8f, 1, 1)},
        {"the effect colour counts", white, ZGUI::Colour(3), TColor(1, 0.7f, 0.7f, 1)},
        {"alpha plays no part", ZGUI::Colour(1, 0, 0, 0.2f), white, TColor(1, 0.7f, 0.7f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* panel = makePanel();
        auto eaten = meal();
        // Both colours are set before the meal is handed over. White in one leaves the tint to the
        // other, which is why red gives the same pink in either place.
        eaten->setColour(c.colour);
        eaten->setEffectColour(c.effect);
        panel->setEatenEntity(eaten);
        settle(panel);
        const TColor tint = cardTint(panel);
        EXPECT_NEAR(tint.r, c.tint.r, 1e-5);
        EXPECT_NEAR(tint.g, c.tint.g, 1e-5);
        EXPECT_NEAR(tint.b, c.tint.b, 1e-5);
        // Exact, unlike the colour channels: the card stays opaque even for the meal with an alpha
        // of 0.2.
        EXPECT_EQ(tint.a, 1.0f);
    }
}

TEST_F(EatenDisplayTest, AFreshCopyOfThePrototypeShowsInTheMealsColour) {
    const ZGUI::Colour blue(5);
    auto* panel = makePanel();
    auto eaten = meal("mouse", blue);
    panel->setEatenEntity(eaten);
    // Held as a shared pointer on purpose: while the first copy lives, the second cannot be
    // created at its address, so the comparison of the two pointers at the end means something.
    std::shared_ptr<ElementEntity> shown = panel->getShownEntity();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, prototypes->defs["mouse"]) << "a copy, not the prototype";
    EXPECT_NE(shown, eaten) << "nor the eaten entity";
    EXPECT_EQ(shown->getName(), "mouse");
    EXPECT_EQ(shown->getColour().b, 1.0f);
    EXPECT_EQ(shown->getColour().r, 0.0f);
    // Red is the telling channel: blue has none of it, so a colour written to the prototype by
    // mistake would turn this 1 into 0.
    EXPECT_EQ(prototypes->defs["mouse"]->getColour().r, 1.0f) << "the prototype keeps its colour";

    panel->setEatenEntity(meal("goo"));
    EXPECT_EQ(panel->getShownEntity()->getName(), "goo") << "each meal replaces the last";
    EXPECT_NE(panel->getShownEntity(), shown);
}

TEST_F(EatenDisplayTest, AMealWithoutAPrototypeShowsItsNameAndNoPicture) {
    addTexts({{"test_ghost_disp", "Ghost"}});
    auto* panel = makePanel();
    // The text exists but no prototype is listed under "ghost", so only the picture has nothing to
    // come from.
    panel->setEatenEntity(entity("ghost", "test_ghost_disp", ZGUI::Colour(3)));
    EXPECT_EQ(panel->getShownEntity(), nullptr);
    EXPECT_TRUE(panel->isVisible()) << "it still slides in";
    settle(panel);
    const std::vector<TDrawRecord> frame = record([&] { panel->draw(); });
    EXPECT_FALSE(textSpans(frame).empty()) << "the name";
    EXPECT_EQ(panel->getNameText()->GetText(), "Ghost");
    // The list has not been cleared since the panel was made, so this covers each draw up to here,
    // not only the last.
    EXPECT_TRUE(panel->drawn.empty()) << "no picture";
    // Red gives a green channel of 0.7. The tint therefore comes from the eaten entity, as there
    // is no copy to take it from.
    EXPECT_NEAR(cardTint(panel).g, 0.7f, 1e-5) << "in the meal's tint";
}

// A null meal must be ignored: no slide starts and the panel stays hidden.
TEST_F(EatenDisplayTest, NoMealChangesNothing) {
    auto* panel = makePanel();
    panel->setEatenEntity(nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getTransition(), nullptr);
}

// ---------------------------------------------------------------- slides

TEST_F(EatenDisplayTest, TheSlidesRiseFromBelowAndSinkAwayIn02Seconds) {
    struct Case {
        const char* what;
        bool in;
    };
    for (const Case& c : {Case{"slide in", true}, Case{"slide out", false}}) {
        SCOPED_TRACE(c.what);
        auto* panel = makePanel();
        panel->setEatenEntity(meal());
        settle(panel);
        const int place = panel->getTop();
        if (c.in) {
            // Hidden at its resting place first, so slideIn has to make the panel visible again
            // and bring it up from below by itself.
            panel->setVisible(false);
            panel->slideIn();
        } else {
            panel->slideOut();
        }
        ASSERT_NE(panel->getTransition(), nullptr);
        EXPECT_EQ(panel->getTransition()->isIn(), c.in);
        // Starting values that the first tick is bound to pass: a slide-in begins from a top far
        // below any screen and no opacity, a slide-out from the resting place and full opacity.
        int lastTop = c.in ? 100000 : place;
        double lastOpacity = c.in ? 0.0 : 1.0;
        int ticks = 0;
        while (panel->getTransition() && !panel->getTransition()->isDone() && ticks < 100) {
            tick();
            ++ticks;
            // The last tick is counted but not compared. By then the panel has reached its end,
            // where the strict checks for being on the way no longer hold.
            if (!panel->getTransition() || panel->getTransition()->isDone()) break;
            if (c.in) {
                EXPECT_LT(panel->getTop(), lastTop) << "rising";
                EXPECT_GT(panel->getTop(), place) << "from below";
                EXPECT_GT(panel->getOpacity(), lastOpacity) << "fading in";
            } else {
                EXPECT_GT(panel->getTop(), lastTop) << "sinking";
                EXPECT_LT(panel->getOpacity(), lastOpacity) << "fading out";
            }
            EXPECT_EQ(panel->getLeft(), 10) << "straight down the screen";
            lastTop = panel->getTop();
            lastOpacity = panel->getOpacity();
        }
        // 0.2 s is 12.5 ticks, so the end is reached in the 13th.
        EXPECT_EQ(ticks, ticksToEnd(0.2)) << "0.2 s of 16 ms ticks";
        settle(panel);
        EXPECT_EQ(panel->isVisible(), c.in);
        // Only a panel that came in has a place and opacity to keep; after a slide-out it is
        // enough that it is hidden.
        if (c.in) {
            EXPECT_EQ(panel->getTop(), place);
            EXPECT_DOUBLE_EQ(panel->getOpacity(), 1.0);
        }
    }
}

TEST_F(EatenDisplayTest, TwoMealsTwoSecondsApartSlideInOnceAndOutFourSecondsAfterTheSecond) {
    auto* panel = makePanel();
    panel->setEatenEntity(meal("goo"));
    ASSERT_NE(panel->getTransition(), nullptr);
    EXPECT_TRUE(panel->getTransition()->isIn());
    int slideIns = 0;
    for (int i = 0; i < ticksFor(2.0); ++i) {
        tick();
        if (panel->getTransition() && panel->getTransition()->isIn()) ++slideIns;
    }
    EXPECT_EQ(panel->getTransition(), nullptr);
    panel->setEatenEntity(meal("mouse"));
    EXPECT_EQ(panel->getShownEntity()->getName(), "mouse") << "in place of the first at once";
    EXPECT_EQ(panel->getTransition(), nullptr) << "no second slide-in";
    // The second meal starts the 4 s afresh, so the 2 s already shown do not count towards the
    // time-out.
    EXPECT_EQ(panel->getTimeShown(), 0.0);
    // 248 ticks are 3.968 s and the 3 further on make 4.016 s. The margin on both sides keeps the
    // test off the exact tick where the sum of many 0.016 steps meets 4.
    tick(ticksFor(4.0) - 2);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getTransition(), nullptr) << "still shown just before 4 s";
    tick(3);
    ASSERT_NE(panel->getTransition(), nullptr) << "sliding out just after";
    EXPECT_TRUE(panel->getTransition()->isOut());
    settle(panel);
    EXPECT_FALSE(panel->isVisible());
    // A time-out keeps the copy, whereas hide() lets go of it.
    EXPECT_EQ(panel->getShownEntity()->getName(), "mouse") << "the last copy stays while hidden";
}

TEST_F(EatenDisplayTest, AMealDuringTheSlideOutShowsAtOnceAndSlidesInAgain) {
    auto* panel = makePanel();
    panel->setEatenEntity(meal("goo"));
    settle(panel);
    const int place = panel->getTop();
    panel->slideOut();
    // 4 ticks are 0.064 s of the 0.2 s slide, so the next meal arrives well before the panel is
    // out.
    tick(4);
    ZGUI::Transition* out = panel->getTransition();
    ASSERT_NE(out, nullptr);
    panel->setEatenEntity(meal("mouse"));
    EXPECT_EQ(panel->getShownEntity()->getName(), "mouse") << "in the leaving panel at once";
    // The same object, not merely another slide-out: the meal must neither replace nor restart the
    // one under way.
    EXPECT_EQ(panel->getTransition(), out) << "the slide-out goes on";
    panel->setEatenEntity(meal("longname"));  // a second meal chains no second slide-in

    // Out completely (off the bottom of the screen, transparent), then one
    // slide-in back to its place.
    std::vector<ZGUI::Transition*> slideIns;
    bool wentOut = false;
    int ticks = 0;
    while (panel->getTransition() && ticks++ < 200) {
        tick();
        ZGUI::Transition* t = panel->getTransition();
        // Looks for the moment when the slide-out is still the panel's transition but has reached
        // its end, which shows that it was not cut short.
        if (t == out && panel->getTop() >= manager()->getHeight() && panel->getOpacity() == 0.0) wentOut = true;
        // Records a transition once, at the first tick it is seen, so the list's length is the
        // number of slide-ins and not of ticks.
        if (t && t != out && (slideIns.empty() || slideIns.back() != t)) {
            EXPECT_TRUE(wentOut) << "the slide-in waits for the slide-out";
            EXPECT_TRUE(t->isIn());
            slideIns.push_back(t);
        }
    }
    EXPECT_TRUE(wentOut);
    EXPECT_EQ(slideIns.size(), 1u);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getTop(), place);
    EXPECT_DOUBLE_EQ(panel->getOpacity(), 1.0);
    EXPECT_EQ(panel->getShownEntity()->getName(), "longname");
}

TEST_F(EatenDisplayTest, AMealDuringTheSlideInStartsNoSecondOne) {
    auto* panel = makePanel();
    panel->setEatenEntity(meal("goo"));
    tick(3);
    ZGUI::Transition* in = panel->getTransition();
    ASSERT_NE(in, nullptr);
    panel->setEatenEntity(meal("mouse"));
    EXPECT_EQ(panel->getTransition(), in);
    EXPECT_EQ(panel->getShownEntity()->getName(), "mouse");
    const int ticks = settle(panel);
    EXPECT_LE(ticks, ticksFor(0.2)) << "the first slide-in ends on time";
    // A second slide-in could also have been chained to start later; a further second of play
    // shows that none was.
    tick(ticksFor(1.0));
    EXPECT_EQ(panel->getTransition(), nullptr);
    EXPECT_EQ(panel->getTop(), restingTop(panel));
}

TEST_F(EatenDisplayTest, APanelHiddenWhileItSlidesShowsAtTheNextMeal) {
    auto* panel = makePanel();
    panel->setEatenEntity(meal("goo"));
    tick(3);
    // Unlike hide(), this leaves the transition alone, so the slide is still under way on an
    // invisible panel.
    panel->setVisible(false);  // as a level load hides it
    // 0.32 s, longer than the whole slide, so it has run out before the next meal comes.
    tick(20);
    panel->setEatenEntity(meal("mouse"));
    settle(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getTop(), restingTop(panel));
}

// A level start hides the panel whatever it was doing: no slide still
// running or waiting brings the last level's meal back.
TEST_F(EatenDisplayTest, HiddenAtALevelStartItStaysHiddenUntilTheNextMeal) {
    // Each case brings a fresh panel into another state before hide(), from no transition at all
    // to one running with a second waiting behind it.
    const struct {
        const char* name;
        std::function<void(EatenDisplay*)> before;
    } cases[] = {
        {"at rest", [this](EatenDisplay* p) { p->setEatenEntity(meal()); settle(p); }},
        {"sliding in", [this](EatenDisplay* p) { p->setEatenEntity(meal()); tick(3); }},
        {"sliding out",
         [this](EatenDisplay* p) {
             p->setEatenEntity(meal());
             settle(p);
             p->slideOut();
             tick(3);
         }},
        {"sliding out, a slide-in waiting",
         [this](EatenDisplay* p) {
             p->setEatenEntity(meal());
             settle(p);
             p->slideOut();
             tick(3);
             // The meal comes during the slide-out and chains a slide-in. If hide() ended only the
             // running transition, this waiting one would bring the panel back.
             p->setEatenEntity(meal("mouse"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = makePanel();
        c.before(panel);
        panel->hide();
        // Looks at each tick of a second, several times the length of a slide, because a brief
        // reappearance would be missed by a look at the end.
        for (int i = 0; i < ticksFor(1.0); ++i) {
            tick();
            ASSERT_FALSE(panel->isVisible()) << "tick " << i;
        }
        EXPECT_EQ(panel->getTransition(), nullptr);
        // The copy goes too, so nothing of the last level's meal is kept.
        EXPECT_EQ(panel->getShownEntity(), nullptr);

        // Hiding must not disable the panel: the next meal brings it up as usual.
        panel->setEatenEntity(meal("mouse"));
        settle(panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->getTop(), restingTop(panel));
        EXPECT_EQ(panel->getShownEntity()->getName(), "mouse");
    }
}

TEST_F(EatenDisplayTest, APanelDeletedWithASlideInWaitingLeavesNothingBehind) {
    // Owned by the test rather than made through the fixture, so that it can be deleted in the
    // middle of the test.
    auto panel = std::make_unique<EatenDisplay>(nullptr);
    root()->addWindow(panel.get());
    panel->setEatenEntity(meal("goo"));
    settle(panel.get());
    panel->slideOut();
    tick(2);
    panel->setEatenEntity(meal("mouse"));  // a slide-in chained behind the slide-out
    // Taken out of the root window before it is deleted, as the root was given only a plain
    // pointer to it.
    root()->removeWindow(panel.get());
    panel.reset();
    // 0.48 s, enough for the rest of the slide-out and the whole slide-in that was waiting. There
    // is no expectation: a transition still reaching for the deleted panel would show as a crash
    // or a memory error.
    tick(30);  // the manager is given nothing for the deleted panel
}

// ---------------------------------------------------------------- time

TEST_F(EatenDisplayTest, ThePictureTurnsClockwiseAt30DegreesPerSecond) {
    auto* panel = makePanel();
    panel->setEatenEntity(meal());
    tick(50);  // 0.8 s
    // 50 ticks are 0.8 s, or 24 degrees. Clockwise lowers the angle, so from 0 it wraps to 336.
    // The turn begins with the meal and does not wait for the slide-in.
    EXPECT_NEAR(panel->getSpinAngle(), 360 - 24, 1e-9);
    tick(ticksFor(12.0));
    // The angle is kept from 0 up to but not including 360, however long the panel has been
    // running.
    EXPECT_GE(panel->getSpinAngle(), 0.0);
    EXPECT_LT(panel->getSpinAngle(), 360.0);
}

TEST_F(EatenDisplayTest, APauseStopsTheTimeOutAndTheTurnButNotTheSlide) {
    GameWindow gameWindow;
    auto* panel = makePanel(&gameWindow);
    panel->setEatenEntity(meal());
    // Two ticks leave the slide-in unfinished but the time and angle already moving, so the pause
    // falls in the middle of all three.
    tick(2);
    const double angle = panel->getSpinAngle();
    const double shown = panel->getTimeShown();
    gameWindow.setPaused(true);
    settle(panel);
    EXPECT_EQ(panel->getTop(), restingTop(panel)) << "the slide-in ended";
    // Well past the 4 s after which an unpaused panel would leave.
    tick(ticksFor(10.0));
    // Exact comparisons are right here: while paused nothing at all may be added, not even a tiny
    // amount.
    EXPECT_EQ(panel->getSpinAngle(), angle);
    EXPECT_EQ(panel->getTimeShown(), shown);
    EXPECT_TRUE(panel->isVisible()) << "no time-out while paused";
    EXPECT_EQ(panel->getTransition(), nullptr);

    // A tip without a pause stops neither.
    gameWindow.setPaused(false);
    gameWindow.setTipVisible(true);
    tick(10);
    EXPECT_NE(panel->getSpinAngle(), angle);
    // The time goes on from where the pause caught it: 10 ticks add 0.16 s, and the paused 10 s
    // are not made up.
    EXPECT_NEAR(panel->getTimeShown(), shown + 10 * 0.016, 1e-9);
}

// ---------------------------------------------------------------- missing pictures

TEST_F(EatenDisplayNoPicturesTest, WithoutItsCardThePanelDrawsNothing) {
    auto* panel = makePanel();
    panel->setEatenEntity(meal());
    settle(panel);
    // The panel still slides in and counts as visible; only its drawing is left out.
    EXPECT_TRUE(panel->isVisible());
    // The name needs no picture of its own, yet it is left out as well, so no text floats on the
    // screen without a card behind it.
    EXPECT_TRUE(record([&] { panel->draw(); }).empty()) << "no card, frame or name";
    EXPECT_TRUE(panel->drawn.empty()) << "nor the picture";
}

