// The level-won dialog's grid of eaten kinds as it is drawn: each kind's
// prototype at nine tenths of its cell, shadow first; the kind being counted
// fading in over its pause and later kinds not drawn yet; the particles a
// count step gives off; the click while the count runs.
#include "VictoryFixture.h"

#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "world/ElementEntity.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "zgui/media/Font.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/GraphicGroupBox.h"

#include <algorithm>
#include <cmath>

namespace {

struct Drawn {
    const ElementEntity* entity;
    ZGUI::Vector2d centre;
    double angle;
    double width;
    double opacity;
    bool shadowOnly;
};

// The dialog with the drawing of each kind's prototype recorded.
class RecordingVictoryWindow : public VictoryWindow {
public:
    std::vector<Drawn> drawn;

protected:
    void drawEntity(ElementEntity& entity, ZGUI::Vector2d centre, double width, double opacity,
                    bool shadowOnly) override {
        drawn.push_back({&entity, centre, 0.0, width, opacity, shadowOnly});
        VictoryWindow::drawEntity(entity, centre, width, opacity, shadowOnly);
    }
};

class VictoryGridTest : public VictoryWindowTest {
protected:
    void SetUp() override {
        VictoryWindowTest::SetUp();
        recording = std::make_unique<RecordingVictoryWindow>();
        recording->setVisible(false);
        manager->addWindow(recording.get());
        victory = recording.get();
    }
    void TearDown() override {
        if (recording) manager->getRoot()->removeWindow(recording.get());
        recording.reset();
        VictoryWindowTest::TearDown();
    }
    // What the next tick's frame draws of the prototypes.
    std::vector<Drawn> drawnInNextTick() {
        recording->drawn.clear();
        tick();
        frame();
        return recording->drawn;
    }
    // A press in the box, then ticks to the end of the count.
    void countFastToTheEnd() {
        ZGUI::Window* box = victory->getEatenBox();
        victory->messageMousePressed((box->getLeft() + box->getRight()) / 2, (box->getTop() + box->getBottom()) / 2,
                                     1);
        for (int i = 0; i < 500 && !victory->isCountDone(); ++i) tick();
        ASSERT_TRUE(victory->isCountDone());
    }
    void hide() {
        victory->setAlwaysActive(false);
        victory->setVisible(false);
    }
    static std::vector<double> opacitiesOf(const std::vector<Drawn>& drawn, int eatenIndex) {
        std::vector<double> found;
        for (const Drawn& d : drawn)
            if (d.entity == prototypeOf(eatenIndex).get()) found.push_back(d.opacity);
        return found;
    }

    std::unique_ptr<RecordingVictoryWindow> recording;
};

// A kind is drawn at nine tenths of its cell, centred, where its count (a
// line of font 0, 17 pixels, along the cell's bottom) leaves it room; in a
// cell of under 85 pixels it stands in the room over its count instead,
// raised by half the count's height, so the count never hides it.
TEST_F(VictoryGridTest, EveryKindIsDrawnInItsCellOverItsCountShadowFirst) {
    ZGUI::Font* font = victory->getFont();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->getHeightPix(), 17);
    const struct {
        int kinds;
        int cell;
        double width;
        int lift;
    } cases[] = {
        {.kinds = 1, .cell = 320, .width = 288, .lift = 0},  {.kinds = 4, .cell = 160, .width = 144, .lift = 0},
        {.kinds = 5, .cell = 106, .width = 95, .lift = 0},   {.kinds = 10, .cell = 80, .width = 55, .lift = 9},
        {.kinds = 37, .cell = 45, .width = 24, .lift = 9},   {.kinds = 50, .cell = 40, .width = 19, .lift = 9},
        {.kinds = 65, .cell = 35, .width = 16, .lift = 9},   {.kinds = 100, .cell = 32, .width = 14, .lift = 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        const int first = addKinds(c.kinds);
        std::vector<std::pair<int, int>> list;
        for (int i = 0; i < c.kinds; ++i) list.emplace_back(first + i, 1 + i % 3);
        win(list);
        countFastToTheEnd();
        const std::vector<Drawn> drawn = drawnInNextTick();
        ASSERT_EQ(drawn.size(), size_t(2 * c.kinds));
        const int columns = VictoryWindow::kGridSide / c.cell;
        const int areaLeft = victory->getLeft() + 40, areaTop = victory->getTop() + 120;
        for (int i = 0; i < c.kinds; ++i) {
            SCOPED_TRACE(i);
            const Drawn& shadow = drawn[2 * i];
            const Drawn& body = drawn[2 * i + 1];
            EXPECT_EQ(shadow.entity, prototypeOf(first + i).get());
            EXPECT_EQ(body.entity, shadow.entity);
            EXPECT_TRUE(shadow.shadowOnly);
            EXPECT_FALSE(body.shadowOnly);
            const ZGUI::Vector2d centre(areaLeft + (i % columns) * c.cell + c.cell / 2,
                                        areaTop + (i / columns) * c.cell + c.cell / 2 - c.lift);
            for (const Drawn* d : {&shadow, &body}) {
                EXPECT_EQ(d->centre.x, centre.x);
                EXPECT_EQ(d->centre.y, centre.y);
                EXPECT_EQ(d->width, c.width);
                EXPECT_DOUBLE_EQ(d->opacity, 1.0) << "all counted: full opacity";
            }
        }
        hide();
    }
}

// In every grid from 4 x 4 cells down to 8 x 8, a picture's box ends above
// its count's line; larger cells keep the picture whole over the count's corner.
TEST(VictoryEntityPlaceTest, APictureInASmallCellEndsAboveItsCount) {
    constexpr int kCountHeight = 17;
    for (const int cell : {80, 64, 53, 45, 40}) {
        SCOPED_TRACE(cell);
        const VictoryWindow::EntityPlace place = VictoryWindow::entityPlace(cell, kCountHeight);
        const double pictureBottom = cell / 2.0 - place.lift + place.width / 2.0;
        const double countTop = cell / 2.0 + 0.45 * cell - kCountHeight;
        EXPECT_LE(pictureBottom, countTop + 0.5);
        EXPECT_GE(place.width, cell * 0.45 - 0.5) << "still a picture";
    }
    EXPECT_EQ(VictoryWindow::entityPlace(106, kCountHeight).width, 95);
    EXPECT_EQ(VictoryWindow::entityPlace(106, kCountHeight).lift, 0);
}

TEST_F(VictoryGridTest, TheKindBeingCountedFadesInOverItsPauseAndLaterKindsWait) {
    const int first = addKinds(3);
    const int a = first, c = first + 2;
    // The middle kind lies outside the catalogue: only its count is drawn.
    startWin({{a, 2}, {-1, 2}, {c, 2}});
    std::vector<Drawn> drawn = drawnInNextTick();
    ASSERT_EQ(drawn.size(), 2u) << "during the way in, only the first kind";
    EXPECT_EQ(drawn[0].opacity, 0.0) << "and not seen yet";
    while (victory->getTransition()) tick();

    // One tick of 0.016 s adds 0.08 of the 0.2 s pause, up to full opacity.
    std::vector<double> fades;
    while (victory->getCurrentKind() == 0) {
        drawn = drawnInNextTick();
        ASSERT_EQ(drawn.size(), 2u) << "later kinds wait";
        const std::vector<double> shown = opacitiesOf(drawn, a);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], shown[1]) << "shadow and body alike";
        fades.push_back(shown[0]);
    }
    ASSERT_GE(fades.size(), 13u);
    for (size_t i = 0; i < fades.size(); ++i) {
        const double expected = std::min(1.0, 0.08 * double(i + 2));
        EXPECT_NEAR(fades[i], expected, 1e-9) << i;
    }

    // The kind outside the catalogue draws no entity.
    for (;;) {
        drawn = drawnInNextTick();
        if (victory->getCurrentKind() != 1) break;
        EXPECT_EQ(drawn.size(), 2u);
        EXPECT_EQ(opacitiesOf(drawn, a), std::vector<double>(2, 1.0));
    }
    // The third kind begins unseen and fades in.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(opacitiesOf(drawn, a), std::vector<double>(2, 1.0));
    EXPECT_EQ(opacitiesOf(drawn, c), std::vector<double>(2, 0.0));
    drawn = drawnInNextTick();
    const std::vector<double> third = opacitiesOf(drawn, c);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_NEAR(third[0], 0.08, 1e-9);
    while (!victory->isCountDone()) tick();
    drawn = drawnInNextTick();
    EXPECT_EQ(opacitiesOf(drawn, c), std::vector<double>(2, 1.0));
}

TEST_F(VictoryGridTest, ADrawGivesOffAtMostThreeParticlesRisingInTheKindsColour) {
    ParticleEngine* engine = ParticleOverlay::ofManager();
    ASSERT_NE(engine, nullptr);
    const int kind = addKinds(2);
    const auto updateOnly = [&] {
        platform.platform()->AdvanceVirtualClock(16);
        manager->update();
    };
    // The particles the next draw emits after n updates.
    const auto emittedByDraw = [&](int updates) {
        for (int i = 0; i < updates; ++i) updateOnly();
        const int before = engine->getNumActive();
        manager->draw();
        return engine->getNumActive() - before;
    };

    // 50,000 at 10,000 a second: 160 a tick, but 3 particles a draw, also
    // after several updates without a draw.
    win({{kind, 50000}});
    tick(14);
    ASSERT_GT(victory->getTotalCount(), 0) << "past the pause";
    for (int updates : {1, 3}) {
        SCOPED_TRACE(updates);
        ASSERT_EQ(emittedByDraw(updates), 3);
        const ZGUI::ImageMapCellPair* picture = engine->getParticleImage(3);
        ASSERT_NE(picture, nullptr);
        const ZGUI::Colour colour = prototypeOf(kind)->getFinalEffectColour();
        const std::vector<Particle*>& active = engine->getActive();
        for (size_t i = active.size() - 3; i < active.size(); ++i) {
            const Particle* p = active[i];
            EXPECT_EQ(p->imageMap, picture->getImageMap());
            EXPECT_EQ(p->cell, picture->getCell());
            EXPECT_EQ(p->vel.x, 0.0);
            EXPECT_GE(-p->vel.y, 150.0) << "straight up";
            EXPECT_LE(-p->vel.y, 300.0);
            EXPECT_GE(p->size, 24.0f);
            EXPECT_LE(p->size, 30.0f);
            EXPECT_GE(p->angle, 0.0f);
            EXPECT_LE(p->angle, 360.0f);
            EXPECT_FLOAT_EQ(p->life, 0.3f);
            EXPECT_EQ(p->sizeVel, 0.0f);
            EXPECT_EQ(p->angleVel, 0.0f);
            EXPECT_FLOAT_EQ(p->red, colour.r);
            EXPECT_FLOAT_EQ(p->green, colour.g);
            EXPECT_FLOAT_EQ(p->blue, colour.b);
            // From the number at the one cell's lower right.
            const int cellRight = victory->getLeft() + 40 + 320, cellBottom = victory->getTop() + 120 + 320;
            EXPECT_GT(p->pos.x, cellRight - 100);
            EXPECT_LT(p->pos.x, cellRight - 16);
            EXPECT_GT(p->pos.y, cellBottom - 60);
            EXPECT_LT(p->pos.y, cellBottom - 16);
        }
    }

    // With no particle free the count goes on without them.
    std::vector<Particle*> held;
    while (Particle* p = engine->popInactive()) held.push_back(p);
    const int counted = victory->getTotalCount(), active = engine->getNumActive();
    tick();
    EXPECT_GT(victory->getTotalCount(), counted);
    EXPECT_LE(engine->getNumActive(), active);
    for (Particle* p : held) engine->pushActive(p);
    engine->clearActive();
    hide();

    // A kind of 5 at 30 a second counts one at a time: a particle per entity.
    win({{kind + 1, 5}});
    int emitted = 0;
    for (int i = 0; i < 100 && !victory->isCountDone(); ++i) {
        const int one = emittedByDraw(1);
        EXPECT_LE(one, 1);
        emitted += one;
    }
    EXPECT_EQ(emitted, 5);
}

TEST_F(VictoryWindowTest, TheCountIsOutlinedInBlackAtTheCellsLowerRight) {
    win({{-1, 5}});
    while (!victory->isCountDone()) tick();
    // The one cell; the count ends 0.45 of it right of its centre, its top
    // the font's height above 0.45 of it below the centre.
    const int left = victory->getLeft() + 40, top = victory->getTop() + 120;
    const int rightX = left + 160 + 144, baseY = top + 160 + 144;
    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        void add(const TDrawRecord& r) {
            for (const auto& v : r.vertices) {
                x0 = std::min(x0, v.pos.x);
                y0 = std::min(y0, v.pos.y);
                x1 = std::max(x1, v.pos.x);
                y1 = std::max(y1, v.pos.y);
            }
        }
    };
    // Text is drawn as spans of one colour, each with its coverage as alpha;
    // at full opacity the most covered spans are opaque.
    const auto isColour = [](const TDrawRecord& r, uint8_t level) {
        uint8_t most = 0;
        for (const auto& v : r.vertices) {
            if (v.color.Red() != level || v.color.Green() != level || v.color.Blue() != level) return false;
            most = std::max(most, v.color.Alpha());
        }
        return !r.texture && most == 255;
    };
    // The dialog's last draws in the cell: the count, in black four times, then in white.
    std::vector<TDrawRecord> inCell;
    for (const TDrawRecord& r : tickRecorded()) {
        bool inside = !r.vertices.empty();
        for (const auto& v : r.vertices)
            inside = inside && v.pos.x >= left && v.pos.x <= left + 320 && v.pos.y >= top && v.pos.y <= top + 320;
        if (inside) inCell.push_back(r);
    }
    size_t first = 0;
    while (first < inCell.size() && !isColour(inCell[first], 0)) ++first;
    ASSERT_LE(first + 5, inCell.size()) << "the black outline and the white count";
    Box black, white;
    for (size_t i = first; i < first + 4; ++i) {
        EXPECT_TRUE(isColour(inCell[i], 0)) << i - first;
        black.add(inCell[i]);
    }
    ASSERT_TRUE(isColour(inCell[first + 4], 255));
    white.add(inCell[first + 4]);
    EXPECT_LE(white.x1, rightX + 1);
    EXPECT_GT(white.x1, rightX - 6) << "ending at the cell's lower right";
    EXPECT_LE(white.y1, baseY + 1);
    EXPECT_GT(white.y0, baseY - 60);
    // The black copies lie one pixel off each diagonal way.
    EXPECT_FLOAT_EQ(black.x0, white.x0 - 1);
    EXPECT_FLOAT_EQ(black.x1, white.x1 + 1);
    EXPECT_FLOAT_EQ(black.y0, white.y0 - 1);
    EXPECT_FLOAT_EQ(black.y1, white.y1 + 1);
}

TEST_F(VictoryWindowTest, TheClickSoundsWhileTheCountRuns) {
    SoundEffect* click = SoundEffectSystem::instance()->getSoundEffect("click");
    ASSERT_NE(click, nullptr) << "\"click\" ships with the data set";
    startWin({{0, 1000}});
    while (victory->getTransition()) tick();
    tick(10);
    EXPECT_FALSE(click->isPlaying()) << "not during the way in or the kind's pause";
    tick(4);
    EXPECT_GT(victory->getTotalCount(), 0);
    EXPECT_TRUE(click->isPlaying());
    while (!victory->isCountDone()) tick();
    click->stopAllSamples();
    tick(5);
    EXPECT_FALSE(click->isPlaying()) << "silent once counted";
}

// A prototype that records its own drawing on the screen, where the entity
// class draws itself there.
class SelfDrawingEntity : public ElementEntity {
public:
    virtual void drawToScreen(ZGUI::Vector2d at, double angle, double width, double opacity, bool shadowOnly, float,
                              ZGUI::Vector2d) {
        drawn.push_back({this, at, angle, width, opacity, shadowOnly});
    }
    std::vector<Drawn> drawn;
};

template <typename Entity>
constexpr bool kDrawsItself = requires(Entity& e) {
    e.drawToScreen(ZGUI::Vector2d(), 0.0, 0.0, 0.0, false, 0.0f, ZGUI::Vector2d());
};

TEST_F(VictoryWindowTest, TheGameDialogHasTheEntityDrawItself) {
    if constexpr (!kDrawsItself<ElementEntity>) GTEST_SKIP() << "the entity does not draw itself on the screen yet";
    auto entity = std::make_shared<SelfDrawingEntity>();
    auto& defs = EatenEntityDefs::instance()->eatenEntityDefs;
    defs.push_back(std::make_shared<EatenEntityDef>(entity, "selfdrawing"));
    win({{int(defs.size()) - 1, 1}});
    while (!victory->isCountDone()) tick();
    entity->drawn.clear();
    tick();
    frame();
    ASSERT_EQ(entity->drawn.size(), 2u);
    EXPECT_TRUE(entity->drawn[0].shadowOnly);
    EXPECT_FALSE(entity->drawn[1].shadowOnly);
    for (const Drawn& d : entity->drawn) {
        EXPECT_EQ(d.width, 288.0);
        EXPECT_EQ(d.angle, 0.0);
        EXPECT_DOUBLE_EQ(d.opacity, 1.0);
        EXPECT_EQ(d.centre.x, victory->getLeft() + 40 + 160);
        EXPECT_EQ(d.centre.y, victory->getTop() + 120 + 160);
    }
}

}  // namespace
