// The goos' helper arrows in play: when they search and what they find, the
// fades on a change of target, where the goo's eyes look, and what is drawn
// (the arrow's base, length, colours and distance fade, the reticle's marks)
// on the recording renderer.
#include "GameFixture.h"

#include "platform/TRenderer.h"
#include "play/HelperArrow.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Cell.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

#include <cmath>

namespace {

// The step of one update at normal speed.
constexpr double kStep = ZGUI::Timer::kFixedStep;
// A quiet corner of the open test level, away from its entities (world units).
const ZGUI::Vector2d kCorner(-800, 600);

class HelperArrowTest : public GameTest {
protected:
    // The open test level with the goo in a quiet corner, its arrow not yet updated.
    void playInCorner(int players = 1) {
        ASSERT_TRUE(play("fixtureone", 1, players));
        continuePastTip();
        step();  // the goo's controller takes charge
        goo = game->getGreyGoo(0);
        moveGoo(goo, kCorner);
        arrow = game->getHelperArrow(0);
        ASSERT_NE(arrow, nullptr);
        arrow->initGreyGoo(goo);
    }
    // A copy of the level's small rock with that area, its edge the given
    // gap from the goo's edge, straight to the goo's right.
    std::shared_ptr<ElementEntity> mealAt(double area, double gap, double dy = 0.0) {
        std::shared_ptr<ElementEntity> rock;
        std::vector<std::shared_ptr<Element>> all;
        game->getLevel()->getElementEngine()->getLayer(0)->getAllEntities(all);
        for (const auto& e : all) {
            auto entity = std::dynamic_pointer_cast<ElementEntity>(e);
            if (entity && entity->getName() == "rock1") rock = entity;
        }
        EXPECT_NE(rock, nullptr);
        if (!rock) return nullptr;
        auto meal = rock->cloneEntity();
        meal->setAngle(0.0);
        meal->setWidth(meal->areaToWidth(area));
        meal->setAreaFromWidth();
        meal->setPos(kCorner + ZGUI::Vector2d(goo->getRadius() + gap + meal->getRadius(), dy));
        meal->setLevel(game->getLevel());
        game->getLevel()->getElementEngine()->addElement(meal, 0);
        return meal;
    }
    // The goo's eyes, asked as its look asks, and the arrow's own answer.
    void expectEyes(ZGUI::Vector2d p) {
        ZGUI::Vector2d target;
        ASSERT_TRUE(game->getEyeBallTarget(goo.get(), target));
        EXPECT_FALSE(target != p);
        EXPECT_FALSE(arrow->getEyeBallTarget() != p);
    }
    std::shared_ptr<ElementEntity> goo;
    HelperArrow* arrow = nullptr;
};

// One arrow per goo, the goo's own; none for another entity.
TEST_F(HelperArrowTest, EachGooHasItsArrow) {
    ASSERT_TRUE(play("fixtureone", 1, 2));
    ASSERT_EQ(game->getNumHelperArrows(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game->getEntityHelperArrow(game->getGreyGoo(i).get()), game->getHelperArrow(i));
        EXPECT_EQ(game->getHelperArrow(i)->getGoo(), game->getGreyGoo(i));
    }
    ElementEntity stranger;
    EXPECT_EQ(game->getEntityHelperArrow(&stranger), nullptr);
    ZGUI::Vector2d target;
    EXPECT_FALSE(game->getEyeBallTarget(&stranger, target));
    EXPECT_TRUE(game->getEyeBallTarget(game->getGreyGoo(1).get(), target));
}

// A search at the first update, then every seventh (0.1 s at 0.016 s);
// at once when the found target dies.
TEST_F(HelperArrowTest, SearchesAtTheFirstUpdateThenEverySeventh) {
    playInCorner();
    std::vector<int> searches;
    for (int n = 1; n <= 15; ++n) {
        arrow->update(kStep);
        if (arrow->getSearchClock() == 0.0) searches.push_back(n);
    }
    EXPECT_EQ(searches, (std::vector<int>{1, 8, 15}));

    auto meal = mealAt(200.0, 50.0);
    for (int n = 0; n < 7; ++n) arrow->update(kStep);
    ASSERT_EQ(arrow->getFoundTarget(), meal);
    arrow->update(kStep);
    ASSERT_GT(arrow->getSearchClock(), 0.0);
    meal->setDead();
    arrow->update(kStep);
    EXPECT_EQ(arrow->getSearchClock(), 0.0) << "searched again at once";
    EXPECT_EQ(arrow->getFoundTarget(), nullptr);
}

// What the search takes: below the goo's area, with a gap between the two
// below the goo's radius + 300.
TEST_F(HelperArrowTest, TheSearchTakesSmallerEntitiesNearby) {
    const struct {
        const char* what;
        double areaShare;
        double gap;        // world units
        bool fromTheReach;  // the gap counted from the goo's radius + 300
        bool found;
    } cases[] = {
        {"three quarters, near", 0.75, 50, false, true},
        {"three quarters, a little inside the reach", 0.75, -10, true, true},
        {"three quarters, a little beyond the reach", 0.75, 10, true, false},
        {"the goo's own area", 1.0, 50, false, false},
        {"larger", 1.5, 50, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        playInCorner();
        const double gap = c.fromTheReach ? goo->getRadius() + 300 + c.gap : c.gap;
        auto meal = mealAt(goo->getActualArea() * c.areaShare, gap);
        arrow->update(kStep);
        EXPECT_EQ(arrow->getFoundTarget() == meal, c.found);
        EXPECT_EQ(arrow->getShownTarget() == meal, c.found);
    }
}

// A goo without an active controller searches nothing and keeps what it found.
TEST_F(HelperArrowTest, NoSearchWithoutAController) {
    playInCorner();
    auto bare = std::make_shared<ElementEntity>();
    bare->setPos(kCorner);
    bare->setActualArea(goo->getActualArea());
    mealAt(200.0, 20.0);
    HelperArrow lone(game->getSession());
    lone.initGreyGoo(bare);
    for (int n = 0; n < 20; ++n) lone.update(kStep);
    EXPECT_EQ(lone.getFoundTarget(), nullptr);
    EXPECT_GT(lone.getSearchClock(), 0.3);
}

// The arrow fades in over a sixth of a second; a new target fades the old
// one out over another sixth, then the new one in; the eyes turn at once.
TEST_F(HelperArrowTest, FadesOnAChangeOfTarget) {
    playInCorner();
    auto first = mealAt(200.0, 100.0);
    arrow->update(kStep);
    ASSERT_EQ(arrow->getShownTarget(), first);
    EXPECT_TRUE(arrow->getFadeIn());
    EXPECT_NEAR(arrow->getOpacity(), 6 * 0.016, 1e-9);
    expectEyes(first->getPos());
    int updates = 1;
    while (arrow->getFadeIn() && updates < 100) {
        arrow->update(kStep);
        ++updates;
    }
    EXPECT_EQ(updates, 11) << "1 / (6 x 0.016) = 10.4 updates";
    EXPECT_DOUBLE_EQ(arrow->getOpacity(), 1.0);

    // A larger, nearer meal scores better: the next search finds it.
    auto second = mealAt(goo->getActualArea() * 0.9, 20.0, -60.0);
    while (arrow->getFoundTarget() != second && updates < 100) {
        arrow->update(kStep);
        ++updates;
    }
    ASSERT_EQ(arrow->getFoundTarget(), second);
    EXPECT_EQ(arrow->getShownTarget(), first) << "the old target fades out first";
    EXPECT_TRUE(arrow->getFadeOut());
    expectEyes(second->getPos());
    int out = 1;
    while (arrow->getShownTarget() == first && out < 100) {
        arrow->update(kStep);
        ++out;
    }
    EXPECT_EQ(out, 11);
    EXPECT_TRUE(arrow->getFadeIn());
    EXPECT_DOUBLE_EQ(arrow->getOpacity(), 0.0);
}

// Without a target the eyes look at a wander point within 200 units of the
// goo on each axis, changed after 1 to 3 seconds.
TEST_F(HelperArrowTest, WithoutATargetTheEyesWander) {
    playInCorner();
    ZGUI::Vector2d last;
    double interval = arrow->getWanderInterval();
    int changes = 0;
    int sinceChange = 0;
    for (int n = 0; n < 600; ++n) {
        arrow->update(kStep);
        ++sinceChange;
        ASSERT_EQ(arrow->getFoundTarget(), nullptr);
        if (arrow->getWanderPoint() != last) {
            ++changes;
            EXPECT_NEAR(sinceChange * 0.016, interval, 0.0161) << "after the interval drawn before";
            const ZGUI::Vector2d offset = arrow->getWanderPoint() - goo->getPos();
            EXPECT_LE(std::fabs(offset.x), 200.0);
            EXPECT_LE(std::fabs(offset.y), 200.0);
            interval = arrow->getWanderInterval();
            EXPECT_GE(interval, 1.0);
            EXPECT_LE(interval, 3.0);
            last = arrow->getWanderPoint();
            sinceChange = 0;
        }
        expectEyes(arrow->getWanderPoint());
    }
    EXPECT_GE(changes, 3) << "9.6 s of wandering";
}

// The arrow's length from the areas alone: 15 pixels up to a diameter of
// 0.4 of the goo's, 37 at the goo's size; the marks 12 to 16 pixels.
TEST_F(HelperArrowTest, LengthsAndMarkSizes) {
    const struct {
        double targetArea, gooArea, length;
    } arrows[] = {{0.0, 100, 15}, {16, 100, 15}, {4, 100, 15}, {100, 100, 37}, {49, 100, 15 + 22 * 0.5}, {10, 0, 15}};
    for (const auto& a : arrows)
        EXPECT_NEAR(HelperArrow::arrowLength(a.targetArea, a.gooArea), a.length, 1e-9) << a.targetArea;
    const struct {
        double radius, mark;
    } marks[] = {{0, 12}, {15, 12}, {32.5, 14}, {50, 16}, {500, 16}};
    for (const auto& m : marks) EXPECT_NEAR(HelperArrow::reticleMarkSize(m.radius), m.mark, 1e-9) << m.radius;
}

// Drawn: nothing before a target; then the pale back and the arrow in the
// target's colour with their tail on the base at 0.65 of the goo's radius,
// as long as the areas say at any zoom, and four marks at the target's
// corners, their size fixed on the screen.
TEST_F(HelperArrowTest, DrawsTheArrowAndTheReticle) {
    playInCorner();
    const ZGUI::ImageMapCellPair* arrowPair = ZGUI::ImageMaps::instance()->getPair("helperarrow");
    const ZGUI::ImageMapCellPair* backPair = ZGUI::ImageMaps::instance()->getPair("helperarrowback");
    const ZGUI::ImageMapCellPair* reticlePair = ZGUI::ImageMaps::instance()->getPair("reticle");
    ASSERT_TRUE(arrowPair && backPair && reticlePair);
    auto drawn = [&](double zoom) {
        SpriteCamera* camera = game->getSpriteCamera();
        camera->setPos(kCorner);
        camera->setZoom(zoom);
        SpriteToScreen mapping;
        mapping.setIsLevelEditor(false);
        mapping.setToCamera(camera, 1, 1, 0, 0, 800, 600);
        TRenderer::GetInstance()->StartRecording();
        arrow->draw(&mapping);
        return std::make_pair(TRenderer::GetInstance()->StopRecording(), mapping);
    };
    EXPECT_TRUE(drawn(1.0).first.empty()) << "nothing before a target";

    auto meal = mealAt(goo->getActualArea() * 0.5, 150.0);
    meal->setColour(ZGUI::Colour(0.2f, 0.6f, 1.0f, 1.0f));
    for (int n = 0; n < 12; ++n) arrow->update(kStep);
    ASSERT_EQ(arrow->getShownTarget(), meal);
    ASSERT_DOUBLE_EQ(arrow->getOpacity(), 1.0);
    const double length = HelperArrow::arrowLength(meal->getActualArea(), goo->getActualArea());
    for (double zoom : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        const auto [records, mapping] = drawn(zoom);
        ASSERT_EQ(records.size(), 6u) << "back, arrow, four marks";
        const auto side = [](const TDrawRecord& r, int a, int b) {
            return std::hypot(r.vertices[size_t(b)].pos.x - r.vertices[size_t(a)].pos.x,
                              r.vertices[size_t(b)].pos.y - r.vertices[size_t(a)].pos.y);
        };
        for (int i = 0; i < 2; ++i) {
            const TDrawRecord& r = records[size_t(i)];
            EXPECT_NEAR(side(r, 0, 1), length, 0.01) << "the same length at every zoom";
            // The tail, 5 px in on the middle line, lands on the base.
            const float tx = r.vertices[0].pos.x + (r.vertices[1].pos.x - r.vertices[0].pos.x) * 5.0f / 48.0f +
                             (r.vertices[3].pos.x - r.vertices[0].pos.x) * 0.5f;
            const float ty = r.vertices[0].pos.y + (r.vertices[1].pos.y - r.vertices[0].pos.y) * 5.0f / 48.0f +
                             (r.vertices[3].pos.y - r.vertices[0].pos.y) * 0.5f;
            const ZGUI::Vector2d base = goo->getPos() + ZGUI::Vector2d(0.65 * goo->getRadius(), 0.0);
            EXPECT_NEAR(tx, mapping.spriteToScreenX(base.x), 0.05);
            EXPECT_NEAR(ty, mapping.spriteToScreenY(base.y), 0.05);
        }
        EXPECT_EQ(records[0].texture, backPair->getImageMap()->getTexture());
        EXPECT_NEAR(records[0].spec.mAlpha, 0.15f, 0.01f) << "the pale back";
        EXPECT_NEAR(records[1].spec.mAlpha, 1.0f, 0.01f);
        EXPECT_EQ(records[1].texture, arrowPair->getImageMap()->getTexture());
        const ZGUI::Colour colour = meal->getFinalEffectColour();
        EXPECT_NEAR(records[1].spec.mTint.r, colour.r, 0.01f) << "the target's colour";
        EXPECT_NEAR(records[1].spec.mTint.g, colour.g, 0.01f);
        EXPECT_NEAR(records[1].spec.mTint.b, colour.b, 0.01f);
        const double mark = HelperArrow::reticleMarkSize(meal->getRadius());
        const double w = meal->getWidth() / 2, h = meal->getHeight() / 2;
        // Top left, top right, bottom right, bottom left.
        const ZGUI::Vector2d corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        const double turns[] = {0.0, 270.0, 180.0, 90.0};
        for (int i = 0; i < 4; ++i) {
            const TDrawRecord& r = records[size_t(2 + i)];
            EXPECT_EQ(r.texture, reticlePair->getImageMap()->getTexture());
            EXPECT_NEAR(side(r, 0, 1), mark, 0.05) << "the mark's size on the screen";
            const ZGUI::Vector2d corner = meal->getPos() + corners[i];
            const float cx = (r.vertices[0].pos.x + r.vertices[2].pos.x) / 2;
            const float cy = (r.vertices[0].pos.y + r.vertices[2].pos.y) / 2;
            EXPECT_NEAR(cx, mapping.spriteToScreenX(corner.x), 0.05) << "corner " << i;
            EXPECT_NEAR(cy, mapping.spriteToScreenY(corner.y), 0.05) << "corner " << i;
            // Turned so each copy of the top-left mark points into the box.
            const double turn = std::atan2(-(r.vertices[1].pos.y - r.vertices[0].pos.y),
                                           r.vertices[1].pos.x - r.vertices[0].pos.x) * 180.0 / M_PI;
            EXPECT_NEAR(std::fmod(turn + 360.0, 360.0), turns[i], 0.01) << "corner " << i;
        }
    }
}

// The distance fade: 0 with the target at the arrow's base, and for a target
// no longer alive it never rises again, however far the goo moves off.
TEST_F(HelperArrowTest, TheDistanceFade) {
    playInCorner();
    auto meal = mealAt(goo->getActualArea() * 0.5, 150.0);
    for (int n = 0; n < 12; ++n) arrow->update(kStep);
    ASSERT_EQ(arrow->getShownTarget(), meal);
    SpriteToScreen mapping;
    mapping.setToCamera(game->getSpriteCamera(), 1, 1, 0, 0, 800, 600);
    arrow->draw(&mapping);
    EXPECT_DOUBLE_EQ(arrow->getDistanceFade(), 1.0) << "far from the base";
    // On the base: the arrow vanishes.
    const ZGUI::Vector2d base = goo->getPos() + ZGUI::Vector2d(0.65 * goo->getRadius(), 0.0);
    meal->setPos(base);
    arrow->update(kStep);
    arrow->draw(&mapping);
    EXPECT_NEAR(arrow->getDistanceFade(), 0.0, 1e-9);
    // Being eaten, with the goo drawing away from it: the arrow stays dark.
    meal->setDead();
    for (int n = 1; n <= 10; ++n) {
        goo->setPos(base - ZGUI::Vector2d(40.0 * n, 0.0));
        arrow->update(kStep);
        arrow->draw(&mapping);
        EXPECT_NEAR(arrow->getDistanceFade(), 0.0, 1e-9) << n;
    }
}

}  // namespace
