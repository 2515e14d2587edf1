// Particles: the pool (taking, handing back, running dry, clearing), a
// particle's life on the fixed step (age, motion, spin with its wrap, fade,
// growth), the picture of each type, drawing with the particle's blend, and
// conversion into the next level's coordinates.
#include "platform/TFile.h"
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "world/MultiLevel.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/GameHooks.h"
#include "zgui/ui/Manager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The first two cells are whole pictures. The third is 16 x 16 cut out of a 20 x 20 original, 2 in
// from the left and top, for the checks on centre and scale. There is no particle5, which the
// picture test relies on.
const char* const kMaps = R"(<imagemaps>
  <imagemap name="parts" width="64" height="32">
    <cell name="particle1" x1="0" y1="0" x2="16" y2="16"/>
    <cell name="particle2" x1="16" y1="0" x2="48" y2="32"/>
    <cell name="particle3" x1="48" y1="0" x2="64" y2="16" cropoffsetx="2" cropoffsety="2" origwidth="20" origheight="20"/>
  </imagemap>
</imagemaps>
)";

class ParticleTest : public ::testing::Test {
protected:
    // The order matters: the map and picture are written first, then the platform opens that
    // directory, then the manager and image maps read through it, and the engine comes last.
    ParticleTest() {
        data.write("graphics/imagemaps.xml", kMaps);
        // White pixels in the size the map names, 64 x 32, so that the cells lie within the
        // picture.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        IMG_SavePNG(s, (data.str() + "/graphics/parts.png").c_str());
        SDL_FreeSurface(s);
        platform = std::make_unique<TestPlatform>(data.str());
        // A fresh manager assumes normal blending and only tells the renderer
        // of changes. Made now, its loading step draws before the test does.
        TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
        ZGUI::Manager::instance();
        ZGUI::ImageMaps::instance()->get("parts")->loadAllGraphics();
        engine = std::make_unique<ParticleEngine>(nullptr, 300);
    }
    // Takes things down with the platform last, as the others were made on top of it. The
    // instances are shared by the whole process, so they are deleted here to let the next test
    // start with its own directory.
    ~ParticleTest() override {
        engine.reset();
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
        platform.reset();
    }

    // A particle taken, set up by the caller and handed back.
    Particle* emit(const std::function<void(Particle&)>& setUp) {
        // Returns null when the pool is dry, and then setUp is not called. The pointer stays the
        // engine's; tests go on reading it after the particle has died, since it only goes back to
        // the pool.
        Particle* p = engine->popInactive();
        if (!p) return nullptr;
        setUp(*p);
        engine->pushActive(p);
        return p;
    }

    static std::vector<TDrawRecord> record(const std::function<void()>& draw) {
        TRenderer::GetInstance()->StartRecording();
        draw();
        return TRenderer::GetInstance()->StopRecording();
    }

    // Declared before the platform so that the directory is removed only after the platform is
    // gone.
    TempDir data;
    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<ParticleEngine> engine;
};

}  // namespace

TEST_F(ParticleTest, APoolOfParticlesRunsDryAndRefills) {
    EXPECT_EQ(engine->getNumInactive(), 300);
    // A set, so that a particle handed out twice while still active would leave the count below
    // 300.
    std::set<Particle*> taken;
    for (int i = 0; i < 300; ++i) {
        Particle* p = emit([](Particle& q) { q.life = 1; });
        ASSERT_NE(p, nullptr);
        taken.insert(p);
    }
    EXPECT_EQ(taken.size(), 300u);
    EXPECT_EQ(engine->popInactive(), nullptr) << "all 300 active";
    // None of these has lived out its life, so this shows that clearing hands back active
    // particles as well as dead ones.
    engine->clearActive();
    EXPECT_EQ(engine->getNumActive(), 0);
    for (int i = 0; i < 300; ++i) EXPECT_NE(engine->popInactive(), nullptr) << i;
    EXPECT_EQ(engine->popInactive(), nullptr) << "the 301st";
}

TEST_F(ParticleTest, ClearingReversesTheOrderOfThePool) {
    Particle* a = emit([](Particle& q) { q.life = 1; });
    Particle* b = emit([](Particle& q) { q.life = 1; });
    // The pool gives out last what came back last. Clearing works from the newest active particle
    // to the oldest, so b goes back first, then a on top of it, and a is taken first.
    engine->clearActive();
    EXPECT_EQ(engine->popInactive(), a) << "a went back last";
    EXPECT_EQ(engine->popInactive(), b);
}

TEST_F(ParticleTest, ATakenParticleStartsFresh) {
    // The values differ from the fresh ones, so a field that is not reset shows up below.
    Particle* p = emit([](Particle& q) {
        q.pos = ZGUI::Vector2d(5, 6);
        q.vel = ZGUI::Vector2d(1, 2);
        q.setParticleType(2);
        q.red = 0.1f;
        q.alpha = 0.2f;
        q.size = 40;
        q.sizeVel = 3;
        q.angle = 50;
        q.angleVel = 9;
        // Shorter than one step of 0.016 s, so a single update ends it.
        q.life = 0.01f;
        q.additive = true;
    });
    engine->update(ZGUI::Timer::kFixedStep);  // its life is over: back to the pool
    EXPECT_EQ(engine->getNumActive(), 0);
    Particle* again = engine->popInactive();
    // The particle just returned lies on top of the pool, so the next one taken is the same object
    // with its old values to clear.
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->imageMap, nullptr);
    EXPECT_EQ(again->cell, -1);
    EXPECT_EQ(again->red, 1);
    EXPECT_EQ(again->alpha, 1);
    EXPECT_EQ(again->fade, 1);
    EXPECT_EQ(again->size, 1);
    EXPECT_EQ(again->sizeVel, 0);
    EXPECT_EQ(again->angle, 1);
    EXPECT_EQ(again->angleVel, 0);
    EXPECT_EQ(again->age, 0);
    EXPECT_EQ(again->life, 0);
    EXPECT_FALSE(again->additive);
    EXPECT_FALSE(again->dead);
    EXPECT_EQ(again->pos.x, 5) << "position and velocity are the emitter's to set";
    EXPECT_EQ(again->vel.y, 2);
}

TEST_F(ParticleTest, AParticleLivesMovesTurnsFadesAndGrows) {
    Particle* p = emit([](Particle& q) {
        q.life = 0.5f;
        q.vel = ZGUI::Vector2d(100, -50);
        q.sizeVel = 10;
        q.size = 2;
        q.angle = 0;
        q.angleVel = 90;
    });
    // 31 * 0.016 = 0.496 s, just short of the life of 0.5. So x is 100 * 0.496 = 49.6, the size 2
    // + 10 * 0.496 = 6.96, the angle 90 * 0.496 = 44.64 and the fade is down to 0.008.
    for (int i = 0; i < 31; ++i) engine->update(ZGUI::Timer::kFixedStep);  // 0.496 s
    EXPECT_FALSE(p->dead);
    EXPECT_EQ(engine->getNumActive(), 1);
    EXPECT_NEAR(p->age, 0.496, 1e-5);
    EXPECT_NEAR(p->pos.x, 49.6, 1e-3);
    EXPECT_NEAR(p->pos.y, -24.8, 1e-3);
    EXPECT_NEAR(p->size, 6.96, 1e-4);
    EXPECT_NEAR(p->angle, 44.64, 1e-3);
    EXPECT_NEAR(p->fade, 1 - 0.496 / 0.5, 1e-5);
    const ZGUI::Vector2d before = p->pos;
    // The age is checked before the motion: at 0.512 s the particle is over its life and goes back
    // to the pool where it last stood.
    engine->update(ZGUI::Timer::kFixedStep);  // 0.512 s
    EXPECT_TRUE(p->dead);
    EXPECT_EQ(engine->getNumActive(), 0);
    EXPECT_EQ(engine->getNumInactive(), 300);
    EXPECT_EQ(p->pos.x, before.x) << "a particle that dies does not move";
}

TEST_F(ParticleTest, FadeFallsLinearlyOverTheLife) {
    Particle* p = emit([](Particle& q) { q.life = 0.32f; });
    // Stops at 19 because the 20th step brings the age to 0.32, the whole life, where rounding
    // would decide whether it still lives.
    for (int step = 1; step <= 19; ++step) {
        engine->update(ZGUI::Timer::kFixedStep);
        EXPECT_NEAR(p->fade, 1 - step * 0.016 / 0.32, 1e-5) << step;
    }
}

TEST_F(ParticleTest, AnglesWrapOnceIntoTheHalfTurns) {
    struct Case {
        float angle, angleVel, expected;
    };
    // The first case turns 200 * 0.016 = 3.2 to reach 182.2, which wraps to -177.8. The last
    // reaches 179 + 1600 = 1779 and loses a single 360, so a very fast spin can leave the angle
    // outside the half turns.
    const Case cases[] = {
        {179, 200, -177.8f},
        {-179, -200, 177.8f},
        {10, 100, 11.6f},
        {179, 100000, 1779 - 360},  // wrapped once only
    };
    for (const Case& c : cases) {
        Particle* p = emit([&](Particle& q) {
            q.life = 1;
            q.angle = c.angle;
            q.angleVel = c.angleVel;
        });
        ASSERT_NE(p, nullptr);
        engine->update(ZGUI::Timer::kFixedStep);
        EXPECT_NEAR(p->angle, c.expected, 1e-3) << c.angle << " + " << c.angleVel;
        // Hands the particle back, so the next case does not update it along with its own.
        engine->clearActive();
    }
}

TEST_F(ParticleTest, EachTypeHasItsPicture) {
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    struct Case {
        int type;
        const char* cell;
    };
    const Case cases[] = {{0, "particle1"}, {1, "particle1"}, {2, "particle2"}, {3, "particle3"},
                          {4, "particle1"}, {6, "particle1"}};
    for (const Case& c : cases) {
        Particle* p = engine->popInactive();
        p->setParticleType(c.type);
        EXPECT_EQ(p->imageMap, maps->getPair(c.cell)->imageMap) << c.type;
        EXPECT_EQ(p->cell, maps->getPair(c.cell)->cell) << c.type;
        // No life is set here, which does no harm as long as nothing updates the engine: the
        // particle stays active until the draw below.
        engine->pushActive(p);
    }
    // "particle5" is not in this registry; unknown types have no picture either.
    for (int type : {5, -1, 7}) {
        Particle* p = engine->popInactive();
        p->setParticleType(type);
        EXPECT_EQ(p->imageMap, nullptr) << type;
        p->life = 1;
        engine->pushActive(p);
    }
    // Nine particles are active, six with a picture and three without.
    EXPECT_EQ(record([&] { engine->draw(nullptr); }).size(), 6u) << "the particles without a picture draw nothing";
}

TEST_F(ParticleTest, DrawnCentredAtTheirWidthWithTheirBlend) {
    Particle* glow = emit([](Particle& q) {
        q.setParticleType(0);  // 16 pixels wide
        q.pos = ZGUI::Vector2d(100, 200);
        // Size is the drawn width, so a picture 16 wide is scaled by 32 / 16 = 2.
        q.size = 32;
        q.angle = 45;
        q.life = 1;
        q.red = 1;
        q.green = 0.5f;
        q.blue = 0.25f;
        q.alpha = 0.5f;
        q.additive = true;
    });
    emit([](Particle& q) {
        q.setParticleType(3);  // cropped: uncropped 20 wide
        q.pos = ZGUI::Vector2d(50, 60);
        q.size = 10;
        q.angle = 0;
        q.life = 1;
    });
    // No velocity is given, so the particles stay where they were put. After 0.496 s the fade is
    // 0.504 and the glow's alpha 0.5 * 0.504 = 0.252.
    for (int i = 0; i < 31; ++i) engine->update(ZGUI::Timer::kFixedStep);  // the glow at about half its life
    const float fade = glow->fade;
    auto drawn = record([&] { engine->draw(nullptr); });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].blendMode, int(TRenderer::kBlendAdditive));
    // The tint's own alpha stays 1. The particle's alpha and fade go into mAlpha instead, so they
    // are not applied twice.
    EXPECT_EQ(drawn[0].spec.mTint, TColor(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(drawn[0].spec.mAlpha, 0.5f * fade) << "about 0.25 at half life";
    EXPECT_NEAR(drawn[0].spec.mAlpha, 0.25, 0.01);
    EXPECT_EQ(drawn[0].spec.mCenter, TVec2(8, 8));
    EXPECT_EQ(drawn[0].spec.mMatrix.Apply(TVec2(0, 0)), TVec2(100, 200));
    // The picture is turned by 45 degrees, so its top edge has both an x and a y part and its
    // width is the length of the two together.
    const float w = drawn[0].vertices[1].pos.x - drawn[0].vertices[0].pos.x;
    const float h = drawn[0].vertices[1].pos.y - drawn[0].vertices[0].pos.y;
    EXPECT_NEAR(std::sqrt(w * w + h * h), 32, 1e-3) << "16 pixels drawn 32 wide";
    EXPECT_EQ(drawn[1].blendMode, int(TRenderer::kBlendNormal)) << "additive particles restore normal blending";
    // The middle of the original is at 10, and the crop takes off 2, which leaves 8. The scale
    // also goes by the original width: 10 / 20 = 0.5, not 10 / 16.
    EXPECT_EQ(drawn[1].spec.mCenter, TVec2(8, 8)) << "the centre of the uncropped 20 x 20 less the crop";
    EXPECT_FLOAT_EQ(drawn[1].spec.mMatrix.m[0][0], 0.5f);
    // The picture is shared by particles of other types, so the additive blend must not stay on it
    // after the draw.
    EXPECT_EQ(ZGUI::ImageMaps::instance()->getPair("particle1")->imageMap->getBlendMode(), 0);

    // Through a camera mapping: world units to pixels.
    SpriteToScreen m;
    // 1600 x 1200 world units on 800 x 600 pixels halves everything: (100, 200) lands on (50, 100)
    // and the scale of 0.5 becomes 0.25.
    m.spriteLeft = 0;
    m.spriteTop = 0;
    m.spriteRight = 1600;
    m.spriteBottom = 1200;
    m.displayWidth = 800;
    m.displayHeight = 600;
    m.updateSpriteCoords();
    drawn = record([&] { engine->draw(&m); });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].spec.mMatrix.Apply(TVec2(0, 0)), TVec2(50, 100));
    EXPECT_NEAR(drawn[1].spec.mMatrix.m[0][0], 0.25f, 1e-6);
}

TEST_F(ParticleTest, ParticlesMoveIntoTheNextLevelsCoordinates) {
    Particle* p = emit([](Particle& q) {
        q.pos = ZGUI::Vector2d(10, 20);
        q.vel = ZGUI::Vector2d(3, 4);
        q.size = 5;
        q.life = 1;
    });
    MultiLevel ml(nullptr);
    engine->convertOldToCurrentLevel(&ml);
    EXPECT_EQ(p->pos.x, 10) << "without levels the conversion keeps coordinates";
    EXPECT_EQ(p->vel.y, 4);
    EXPECT_EQ(p->size, 5);
    // Nothing is checked afterwards; the call only has to return when there is no level to convert
    // from.
    engine->convertOldToCurrentLevel(nullptr);
}

// Hooks that give the manager the particle overlay, as the game's do.
struct OverlayHooks : ZGUI::GameHooks {
    ZGUI::Window* findGameWindow() override { return nullptr; }
    ZGUI::Window* findLogoScreens() override { return nullptr; }
    std::unique_ptr<ZGUI::OverlayEffects> makeOverlayEffects(ZGUI::Window* root) override {
        return std::make_unique<ParticleOverlay>(root);
    }
    void update() override {}
    void fullScreenChanged(bool) override {}
    void leftButtonReleased() override {}
    bool mayRecordInput() override { return true; }
    int getScreenOverlay() override { return 0; }
};

TEST_F(ParticleTest, TheManagersParticlesLiveAboveEveryWindow) {
    EXPECT_EQ(ParticleOverlay::ofManager(), nullptr) << "a manager without the game's hooks has none";
    OverlayHooks hooks;
    // The manager made by the fixture had no hooks and so has no overlay. It is replaced by one
    // made after the hooks are set.
    ZGUI::Manager::deleteInstance();
    ZGUI::Manager::setGameHooks(&hooks);
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ZGUI::ImageMaps::instance()->get("parts")->loadAllGraphics();
    // A failed ASSERT leaves the test early, so the hooks are taken out by a destructor. It is
    // declared after the hooks and therefore runs before they go, and the manager is never left
    // with a pointer to a dead object.
    struct Uninstall {
        ~Uninstall() { ZGUI::Manager::setGameHooks(nullptr); }
    } uninstall;
    ParticleEngine* overlay = ParticleOverlay::ofManager();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getNumInactive(), 300);
    Particle* p = overlay->popInactive();
    p->setParticleType(2);
    p->pos = ZGUI::Vector2d(400, 300);
    p->vel = ZGUI::Vector2d(100, 0);
    p->size = 32;
    p->life = 1;
    overlay->pushActive(p);
    // The manager updates its overlay itself: 100 * 0.016 = 1.6 to the right, with no call to the
    // engine from here.
    manager->update();
    EXPECT_NEAR(p->pos.x, 401.6, 1e-4) << "moved by one fixed step";
    const auto drawn = record([&] { manager->draw(); });
    ASSERT_FALSE(drawn.empty());
    // What is drawn last lies on top, so the particle has to be the final record.
    const TDrawRecord& last = drawn.back();
    EXPECT_EQ(last.kind, TDrawRecord::kSprite);
    EXPECT_NEAR(last.spec.mMatrix.Apply(TVec2(0, 0)).x, 401.6, 1e-3) << "in screen pixels";
}
