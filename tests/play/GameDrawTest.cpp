// The gameplay screen's frame on the recording renderer: the order of its
// layers, particles, panels and queued shapes, and the hand-over's
// cross-fade and fade through black; and the goo drawn alike at the same
// tick of two fresh starts and in every frame of a tick.
#include "GameFixture.h"

#include "platform/TEvent.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "play/Cheats.h"
#include "world/ElementEngine.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ElementEntity.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Cell.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"

#include <algorithm>
#include <optional>

namespace {

class GameDrawTest : public GameTest {
protected:
    // The records that drew the named cell.
    static bool drewCell(const TDrawRecord& r, const char* cellName) {
        const ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cellName);
        if (!pair || r.kind != TDrawRecord::kSprite || !r.texture) return false;
        if (r.texture != pair->getImageMap()->getTexture()) return false;
        // A clipped picture draws a part of its cell.
        const ZGUI::Cell* cell = pair->getImageMap()->getCell(pair->getCell());
        const TRect& s = r.spec.mSourceRect;
        return cell && s.left >= cell->x1 && s.left < cell->x2 && s.top >= cell->y1 && s.top < cell->y2;
    }
    // The position of the first record satisfying the test; -1 without one.
    template <typename Test>
    static int firstIndex(const std::vector<TDrawRecord>& records, Test test, int from = 0) {
        for (int i = from; i < int(records.size()); ++i)
            if (test(records[size_t(i)])) return i;
        return -1;
    }
    std::vector<TDrawRecord> recordDraw() {
        TRenderer::GetInstance()->StartRecording();
        game->draw();
        return TRenderer::GetInstance()->StopRecording();
    }
};

// A plain green, as only the queued shape here is drawn.
bool isQueuedShape(const TDrawRecord& r) {
    return r.kind == TDrawRecord::kTriangles && !r.texture && !r.vertices.empty() && r.vertices[0].color.Green() == 255 &&
           r.vertices[0].color.Red() == 0 && r.vertices[0].color.Blue() == 0;
}

TEST_F(GameDrawTest, AFrameDrawsBottomToTop) {
    ASSERT_TRUE(play("fixtureone"));
    step();
    // A view over both layers' pictures: the ground's at (-200, -400), the
    // canopy's at (0, -200) behind its parallax.
    SpriteCamera* camera = game->getSpriteCamera();
    camera->setPos({-100, -300});
    camera->setZoom(1.0);
    Particle* particle = game->getParticleEngine()->popInactive();
    ASSERT_NE(particle, nullptr);
    particle->setParticleType(2);
    particle->pos = camera->getPos();
    particle->size = 40;
    particle->life = 10;
    game->getParticleEngine()->pushActive(particle);
    ZGUI::Shapes::instance()->addDelayDrawFillCircle(true, -100, -300, 20, 0, 1, 0, 1);

    const auto records = recordDraw();
    const int ground = firstIndex(records, [](const TDrawRecord& r) { return drewCell(r, "goohead") && r.spec.mAlpha > 0.9f; });
    const int particles = firstIndex(records, [](const TDrawRecord& r) { return drewCell(r, "particle2"); });
    const int canopy = firstIndex(records, [](const TDrawRecord& r) { return drewCell(r, "goohead") && r.spec.mAlpha < 0.9f; });
    const int panel = firstIndex(records, [](const TDrawRecord& r) { return drewCell(r, "growthbar_back"); });
    const int queued = firstIndex(records, isQueuedShape);
    ASSERT_GE(ground, 0);
    ASSERT_GE(particles, 0);
    ASSERT_GE(canopy, 0);
    ASSERT_GE(panel, 0);
    ASSERT_GE(queued, 0);
    EXPECT_LT(ground, particles) << "the ordinary layers first";
    EXPECT_LT(particles, canopy) << "the draw-above layers over the particles";
    EXPECT_LT(canopy, panel) << "the panels over the level";
    EXPECT_LT(panel, queued) << "the queued shapes last";

    step();
    EXPECT_EQ(firstIndex(recordDraw(), isQueuedShape), -1) << "the next update discards the queued shapes";
}

// The hand-over from "future1zk" to "future1zl" fades through black: dark
// over its first half, the level changing at its middle, clear again.
TEST_F(GameDrawTest, TheFadeThroughBlack) {
    ASSERT_TRUE(play("fixturefade"));
    MultiLevel* multi = game->getMultiLevel();
    multi->next();
    ASSERT_TRUE(multi->getTransitioningLevel());
    ASSERT_TRUE(game->requireFadingToBlackLevelTransition());
    const int width = 800, height = 600;
    auto blackCover = [&](const std::vector<TDrawRecord>& records) -> double {
        for (const TDrawRecord& r : records) {
            if (r.texture || r.kind != TDrawRecord::kTriangles || r.vertices.size() < 3) continue;
            const auto& v = r.vertices[0].color;
            if (v.Red() != 0 || v.Green() != 0 || v.Blue() != 0) continue;
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const auto& vert : r.vertices) {
                minX = std::min(minX, vert.pos.x);
                maxX = std::max(maxX, vert.pos.x);
                minY = std::min(minY, vert.pos.y);
                maxY = std::max(maxY, vert.pos.y);
            }
            if (minX <= 0 && minY <= 0 && maxX >= width && maxY >= height) return v.Alpha() / 255.0;
        }
        return -1.0;
    };
    // The multi-level's clock in steps of 0.125 s: a quarter of the hand-over each.
    setSpeed(0.125 / 0.016);
    const struct {
        double position, alpha;
    } expected[] = {{0.25, 0.5}, {0.5, 1.0}, {0.75, 0.5}};
    for (const auto& e : expected) {
        multi->update(ZGUI::Timer::instance()->getDeltaT());
        ASSERT_NEAR(multi->getTransitionPosition(), e.position, 1e-9);
        EXPECT_NEAR(blackCover(recordDraw()), e.alpha, 0.01) << e.position;
    }
}

// A filled rectangle in one colour, drawn without a picture: its bounds, or
// none when the record is something else.
struct FillBounds {
    float left, top, right, bottom;
};
std::optional<FillBounds> plainFill(const TDrawRecord& r, int red, int green, int blue) {
    if (r.texture || r.kind != TDrawRecord::kTriangles || r.vertices.size() < 3) return std::nullopt;
    const auto& c = r.vertices[0].color;
    if (c.Red() != red || c.Green() != green || c.Blue() != blue) return std::nullopt;
    FillBounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : r.vertices) {
        b.left = std::min(b.left, v.pos.x);
        b.right = std::max(b.right, v.pos.x);
        b.top = std::min(b.top, v.pos.y);
        b.bottom = std::max(b.bottom, v.pos.y);
    }
    return b;
}

// The developer's collision overlay, switched on as a developer does: the
// level's edges, and on a side-scrolling level a blue line across the
// screen at the water line.
TEST_F(GameDrawTest, TheCollisionOverlayShowsTheWaterLineOfASideScrollingLevel) {
    const struct {
        const char* level;
        bool waterLine;
    } cases[] = {{"fixtureone", false}, {"fixtureside", true}};
    type("quimbar");
    send({TEvent::kKeyDown, TEvent::kTab, 0, 0, 0});
    key('2');
    send({TEvent::kKeyUp, TEvent::kTab, 0, 0, 0});
    tick();
    ASSERT_TRUE(Cheats::instance()->getShowCollisionInfo());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(play(c.level));
        step();
        // The water line (350 in the side-scrolling level) 50 px below the
        // middle of an 800 x 600 view at one unit per pixel.
        game->getSpriteCamera()->setPos({0, 300});
        game->getSpriteCamera()->setZoom(1.0);
        int lines = 0, edges = 0;
        for (const TDrawRecord& r : recordDraw()) {
            // Across the whole width: the overlay's other blue shapes are small.
            const auto b = plainFill(r, 0, 0, 255);
            if (b && b->left <= 0.0f && b->right >= 800.0f) {
                ++lines;
                EXPECT_NEAR(b->top, 350.0f, 0.5f);
                EXPECT_NEAR(b->bottom, 351.0f, 0.5f);
            }
            if (plainFill(r, 127, 127, 255) || plainFill(r, 128, 128, 255)) ++edges;
        }
        EXPECT_EQ(lines, c.waterLine ? 1 : 0);
        EXPECT_GT(edges, 0) << "the level's edges";
    }
    send({TEvent::kKeyDown, TEvent::kTab, 0, 0, 0});
    key('2');
    send({TEvent::kKeyUp, TEvent::kTab, 0, 0, 0});
    tick();
    EXPECT_FALSE(Cheats::instance()->getShowCollisionInfo());
}

// An ordinary hand-over, from the open test level to the side-scrolling one
// at the same scale: the previous level's ordinary layers stay fully drawn,
// the current level's fade in at p, the previous level's draw-above layers
// fade out at 1 - p. Each level drawn alone through its camera gives the
// pictures and their own alphas; the frame must draw the same in that order
// with the opacities applied.
TEST_F(GameDrawTest, AnOrdinaryHandOverCrossFades) {
    ASSERT_TRUE(play("fixturecross"));
    step();
    MultiLevel* multi = game->getMultiLevel();
    multi->next();
    ASSERT_TRUE(multi->getTransitioningLevel());
    ASSERT_FALSE(game->requireFadingToBlackLevelTransition());
    // The current level's boulder and goo in view; the previous level's
    // decorations of both layers in the matching view.
    SpriteCamera* camera = game->getSpriteCamera();
    camera->setPos({-300, 400});
    camera->setZoom(1.0);
    SpriteCamera oldCamera;
    oldCamera.setPos(multi->currentToOldLevelPoint(camera->getPos()));
    oldCamera.setZoom(multi->currentToOldLevelDistance(camera->getZoom()));

    struct Sprite {
        const TTexture* texture;
        float alpha;
    };
    auto sprites = [](const std::vector<TDrawRecord>& records) {
        std::vector<Sprite> out;
        for (const TDrawRecord& r : records)
            if (r.kind == TDrawRecord::kSprite) out.push_back({r.texture.get(), r.spec.mAlpha});
        return out;
    };
    auto alone = [&](Level* level, SpriteCamera* cam, bool above) {
        TRenderer::GetInstance()->StartRecording();
        if (above)
            level->getElementEngine()->drawDrawAboveLayers(cam, 0, 0, 800, 600);
        else
            level->getElementEngine()->drawDontDrawAboveLayers(cam, 0, 0, 800, 600);
        return sprites(TRenderer::GetInstance()->StopRecording());
    };
    const auto oldOrdinary = alone(multi->getLastLevel(), &oldCamera, false);
    const auto oldAbove = alone(multi->getLastLevel(), &oldCamera, true);
    const auto newOrdinary = alone(multi->getCurrentLevel(), camera, false);
    const auto newAbove = alone(multi->getCurrentLevel(), camera, true);
    ASSERT_FALSE(oldOrdinary.empty());
    ASSERT_FALSE(oldAbove.empty()) << "the canopy";
    ASSERT_FALSE(newOrdinary.empty());
    game->getParticleEngine()->clearActive();

    setSpeed(0.125 / 0.016);
    for (const double p : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(p);
        multi->update(ZGUI::Timer::instance()->getDeltaT());
        ASSERT_NEAR(multi->getTransitionPosition(), p, 1e-9);
        const struct {
            const std::vector<Sprite>* pass;
            double opacity;
            const char* what;
        } expected[] = {{&oldOrdinary, 1.0, "previous, ordinary"},
                        {&newOrdinary, p, "current, ordinary"},
                        {&oldAbove, 1.0 - p, "previous, draw-above"},
                        {&newAbove, p, "current, draw-above"}};
        const auto frame = sprites(recordDraw());
        size_t at = 0;
        for (const auto& e : expected) {
            for (const Sprite& want : *e.pass) {
                ASSERT_LT(at, frame.size()) << e.what;
                EXPECT_EQ(frame[at].texture, want.texture) << e.what << " " << at;
                EXPECT_NEAR(frame[at].alpha, want.alpha * e.opacity, 0.002) << e.what << " " << at;
                ++at;
            }
        }
        EXPECT_DOUBLE_EQ(camera->getOpacity(), 1.0) << "the camera's opacity put back";
    }
}

}  // namespace

namespace {

// The goo's part of the frame after the given ticks of a fresh start of the
// laboratory's first level, the goo steered right and then down (its head
// and eyes turn after it), with a frame drawn after every updatesPerFrame
// updates; its box on the screen with it.
struct GooPicture {
    int left = 0, top = 0, size = 0;
    std::vector<uint32_t> pixels;
};

class GooFramesTest : public GameDrawTest {
protected:
    GooPicture gooAfter(int ticks) {
        GooPicture out;
        // A fresh start, as a fresh run of the program starts: the game's
        // generator seeded anew.
        ZGUI::Random::deleteInstance();
        if (!play("lab2")) return out;
        continuePastTip();
        for (int t = 0; t < ticks; ++t) {
            if (t == 10) send({TEvent::kKeyDown, TEvent::kRight, 0, 0, 0});
            if (t == 50) send({TEvent::kKeyUp, TEvent::kRight, 0, 0, 0});
            if (t == 50) send({TEvent::kKeyDown, TEvent::kDown, 0, 0, 0});
            if (t == 90) send({TEvent::kKeyUp, TEvent::kDown, 0, 0, 0});
            tick();
        }
        frame();
        const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
        if (!goo) return out;
        SpriteToScreen view;
        int w = 0, h = 0;
        const std::vector<uint32_t> frame = platform.pixels(&w, &h);
        view.setToCamera(game->getSpriteCamera(), 1.0, 1.0, 0, 0, w, h);
        const int radius = int(view.spriteToScreenWidth(goo->getWidth()) / 2) + 2;
        out.left = int(view.spriteToScreenX(goo->getPos().x)) - radius;
        out.top = int(view.spriteToScreenY(goo->getPos().y)) - radius;
        out.size = 2 * radius;
        for (int y = out.top; y < out.top + out.size; ++y)
            for (int x = out.left; x < out.left + out.size; ++x)
                out.pixels.push_back(x >= 0 && y >= 0 && x < w && y < h ? frame[size_t(y) * size_t(w) + size_t(x)] : 0u);
        return out;
    }
};

}  // namespace

// Two fresh starts of a level give the goo the same look, eyes and all, at
// the same tick, however many updates each frame follows: the eyes read the
// fixed tick and the seeded generator, not the drawing.
TEST_F(GooFramesTest, TheSameTickOfTwoFreshStartsDrawsTheSameGoo) {
    const struct {
        const char* what;
        int updatesPerFrame;
    } runs[] = {{"a frame after every update", 1}, {"a frame after every fourth", 4}, {"again, every update", 1}};
    std::vector<GooPicture> seen;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        updatesPerFrame = run.updatesPerFrame;
        seen.push_back(gooAfter(160));
        ASSERT_GT(seen.back().size, 10) << "the goo is on the screen";
    }
    for (size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(runs[i].what);
        EXPECT_EQ(seen[i].left, seen[0].left);
        EXPECT_EQ(seen[i].top, seen[0].top);
        ASSERT_EQ(seen[i].pixels.size(), seen[0].pixels.size());
        int differing = 0;
        for (size_t p = 0; p < seen[0].pixels.size(); ++p)
            if (seen[i].pixels[p] != seen[0].pixels[p]) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// The meal card showing an eaten goo draws it alike in every frame of the
// same tick: posing its picture for a frame moves nothing.
TEST_F(GooFramesTest, AnEatenGooOnTheMealCardLooksTheSameInEveryFrame) {
    ASSERT_TRUE(play("lab2"));
    continuePastTip();
    const std::shared_ptr<ElementEntity> enemy = PrototypeSource::find("goo_enemy_base");
    ASSERT_NE(enemy, nullptr);
    EatenDisplay* card = game->getEatenDisplay();
    card->setEatenEntity(enemy->cloneEntity());
    tick(30);  // slid in
    ASSERT_TRUE(card->isVisible());
    const auto cardPixels = [&] {
        drawFrame();
        int w = 0, h = 0;
        const std::vector<uint32_t> all = platform.pixels(&w, &h);
        std::vector<uint32_t> out;
        for (int y = std::max(0, card->getTop()); y < std::min(h, card->getBottom()); ++y)
            for (int x = std::max(0, card->getLeft()); x < std::min(w, card->getRight()); ++x)
                out.push_back(all[size_t(y) * size_t(w) + size_t(x)]);
        return out;
    };
    const std::vector<uint32_t> first = cardPixels();
    ASSERT_FALSE(first.empty());
    for (int again = 2; again <= 4; ++again) {
        const std::vector<uint32_t> next = cardPixels();
        ASSERT_EQ(next.size(), first.size());
        int differing = 0;
        for (size_t p = 0; p < first.size(); ++p)
            if (next[p] != first[p]) ++differing;
        EXPECT_EQ(differing, 0) << "frame " << again;
    }
}
