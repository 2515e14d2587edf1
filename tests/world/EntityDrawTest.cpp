// Drawing an entity and its sounds: when the shadow is drawn, how a flipped
// sprite is posed, victims under their eater, emitters only in the editor,
// drawToScreen putting everything back, the clips, and the volumes, pans and
// looping voices of its sounds.
#include "world/EntityController.h"
#include "world/EntityEmitter.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/VisualRep.h"
#include "world/VisualRepAnimations.h"
#include "zgui/core/Settings.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/SoundSampleLoop.h"
#include "zgui/media/Sprite.h"

#include "LifeFixture.h"
#include "WorldPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A look that logs its drawing under a tag and remembers its last pose.
class LoggingLook : public TestLook {
public:
    // The log is borrowed, not owned. It belongs to the fixture, so it outlives the entities that
    // tests create as locals and the looks inside them.
    LoggingLook(std::string tag, std::vector<std::string>* log) : TestLook(VisualRep::movement, tag), log(log) {}
    void draw(SpriteToScreen*) override { log->push_back(tag); }
    // Logs under a different name from draw(), so a test can count shadows apart from the ordinary
    // drawing of the same look. The colour and offset are not kept.
    void drawForceAllColour(SpriteToScreen*, ZGUI::Colour&, ZGUI::Vector2d&) override {
        log->push_back(tag + " shadow");
    }
    void setPos(ZGUI::Vector2d p) override { pos = p; }
    void setAngle(double a) override { angle = a; }
    // Keeps the width and drops the flag; DrawToScreenPutsEverythingBack reads the width to see
    // which form the look was asked for.
    void setMiniVars(double width, bool) override { miniWidth = width; }
    // The copy takes the log pointer along with the last pose, so a cloned look writes into the
    // same log as its source.
    std::unique_ptr<VisualRep> clone() const override { return std::make_unique<LoggingLook>(*this); }
    std::vector<std::string>* log;
    ZGUI::Vector2d pos;
    double angle = 0, miniWidth = 0;
};

// Shared ground for the drawing and sound tests: an 800 x 600 screen seen through a default
// camera, a host that reports a closest goo, two looping sounds, and the log that the looks write
// to.
class EntityDrawTest : public WorldPictures {
protected:
    EntityDrawTest() {
        // Each loop gets two voices, numbered from 0. The file has to be written before rescan()
        // for the sound system to find "hum" and "first" by name.
        writeFile("sounds/soundeffects.xml", R"(<soundeffects>
  <loopsound name="hum" filename="hum" num="2"/>
  <loopsound name="first" filename="first" num="2"/>
</soundeffects>
)");
        rescan();
        screen.setToCamera(&camera, 1, 1, 0, 0, 800, 600);
        host.hasClosestGoo = true;
    }
    // The timer is a single shared instance that would otherwise outlive the test, so it is
    // deleted here and the next test does not inherit its state.
    ~EntityDrawTest() override { ZGUI::Timer::deleteInstance(); }
    // Builds an entity whose only look is a LoggingLook. The look is handed over as a raw pointer
    // and the entity keeps it from then on.
    std::shared_ptr<ElementEntity> looked(const std::string& tag, double x = 0) {
        auto e = std::make_shared<ElementEntity>();
        e->setPos(ZGUI::Vector2d(x, 0));
        e->addVisualRep(new LoggingLook(tag, &log));
        e->calcOtherVars();
        return e;
    }
    // The cast is unchecked, so this is valid just for entities made by looked(), whose first look
    // is known to be a LoggingLook.
    static LoggingLook& look(ElementEntity& e) { return static_cast<LoggingLook&>(*e.getVisualReps()[0]); }

    LifeHost host;
    SpriteCamera camera;
    SpriteToScreen screen;
    std::vector<std::string> log;
};

// The player's detail setting reaches the drawing through the camera; the
// setting in force is not read.
TEST_F(EntityDrawTest, TheShadowNeedsHighDetailOrAWideEntity) {
    // The first two rows pin the width limit at low detail: 25 is still too narrow and 25.5 is
    // enough. The third shows that high detail gives a shadow even at width 10.
    const struct {
        bool highDetail;
        double width;
        int shadows;
    } cases[] = {{false, 25, 0}, {false, 25.5, 1}, {true, 10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ZGUI::Settings settings;
        // The global setting is made the opposite of the camera's. If drawing read the setting
        // instead, the first row would gain a shadow and the third would lose its own.
        settings.highDetail = !c.highDetail;
        ZGUI::Settings::setCurrent(settings);
        camera.setHighDetail(c.highDetail);
        screen.setToCamera(&camera, 1, 1, 0, 0, 800, 600);
        log.clear();
        auto e = looked("e");
        e->setShadowType(2);  // the look in black
        e->setWidth(c.width);
        e->draw(&screen);
        EXPECT_EQ(std::count(log.begin(), log.end(), "e shadow"), c.shadows);
    }
    // The current settings are global, so the defaults are put back for the tests that follow.
    ZGUI::Settings::setCurrent(ZGUI::Settings());
}

TEST_F(EntityDrawTest, AFlippedEntityDrawsItsSpriteAtMinusItsAngleFlipped) {
    ElementEntity e;
    e.setImageName("goo1");
    e.setAngle(30);
    e.setFlipY(true);
    e.draw(&screen);
    // The angle is negated on the sprite alone. Had the draw written -30 back into the entity, the
    // second draw, without the flip, would not give 30.
    EXPECT_EQ(e.getSprite()->getAngle(), -30);
    ZGUI::ImageMap* map;
    int cell;
    bool flipX, flipY;
    e.getSprite()->getImageMapAndCell(map, cell, flipX, flipY);
    EXPECT_FALSE(flipX);
    EXPECT_TRUE(flipY);
    e.setFlipY(false);
    e.draw(&screen);
    EXPECT_EQ(e.getSprite()->getAngle(), 30);
}

TEST_F(EntityDrawTest, VictimsAreDrawnUnderTheirEater) {
    auto eater = looked("eater");
    // The victims sit on opposite sides of the eater, yet the expected log follows the order in
    // which they were eaten, with the eater last and so on top.
    auto first = looked("first", 10), second = looked("second", -10);
    eater->eatEntity(first, eater, WorldHost::current());
    eater->eatEntity(second, eater, WorldHost::current());
    eater->draw(&screen);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "eater"}));
}

TEST_F(EntityDrawTest, AnEmitterIsDrawnOnlyInTheEditor) {
    auto e = looked("emitter");
    e->setEntityEmitter(std::make_shared<EntityEmitter>());
    e->draw(&screen);
    EXPECT_TRUE(log.empty());
    screen.setIsLevelEditor(true);
    e->draw(&screen);
    // The log is not cleared between the two draws, so a single entry also proves that the first
    // one drew nothing.
    EXPECT_EQ(log, std::vector<std::string>{"emitter"});
}

// What a draw puts on the screen: each sprite's texture, corners and colour.
std::vector<std::string> drawn(const std::vector<TDrawRecord>& records) {
    std::vector<std::string> out;
    for (const TDrawRecord& r : records) {
        // The texture's address stands in for its identity. That is enough to compare draws made
        // in one run, but the strings mean nothing outside it.
        std::string line = std::to_string(reinterpret_cast<uintptr_t>(r.texture.get()));
        for (const TTransformedLitVert& v : r.vertices)
            line += " " + std::to_string(v.pos.x) + "," + std::to_string(v.pos.y) + "," + std::to_string(v.color.argb);
        out.push_back(line);
    }
    return out;
}

TEST_F(EntityDrawTest, ALookNotPosedOutOfViewDrawsAsOnePosedAllAlong) {
    // Two creatures with the same animated look walk the same way out of the
    // view and back, turning and flipping on the way; one is drawn at every
    // update (its look posed all along), the other only while in view.
    const auto creature = [this] {
        // Both creatures come from the same steps, so any difference in what they draw must come
        // from how often they were drawn.
        auto e = std::make_shared<ElementEntity>();
        auto look = std::make_unique<VisualRepAnimations>();
        look->addAnimation("walk");
        look->addAnimation("blink");
        e->addVisualRep(look.release());
        e->setWidth(30);
        e->calcOtherVars();
        e->initActiveVisualRep(tickWith(&host));
        return e;
    };
    auto watched = creature(), walker = creature();
    std::shared_ptr<ElementEntity> copy;
    int inView = 0;
    for (int tick = 0; tick < 200; ++tick) {
        SCOPED_TRACE(tick);
        // Out to 1,980 units and back, the view reaching 400 either side.
        const double x = tick < 100 ? tick * 20.0 : (200 - tick) * 20.0;
        for (const auto& e : {watched, walker}) {
            e->setPos(ZGUI::Vector2d(x, 0.5 * x));
            // The heading turns 7 degrees a tick and wraps at 360. The flip goes on at tick 60 (x
            // = 1200) and off at tick 150 (x = 1000), both far out of view, so the walker passes
            // through each change without being drawn.
            e->setAngle(std::fmod(tick * 7.0, 360.0));
            e->setFlipY(tick >= 60 && tick < 150);
            e->update(tickWith(&host));
        }
        // At tick 120 x is 1600 and the walker was last drawn at tick 20, so the copy is taken
        // from a look whose pose is long out of date.
        if (tick == 120) copy = std::make_shared<ElementEntity>(*walker);  // copied out of view
        // The watched creature is drawn at every tick, in view or not, and its output is the
        // reference for the copy and the walker in the same tick.
        const std::vector<std::string> seen = drawn(record([&] { watched->draw(&screen); }));
        if (copy) {
            EXPECT_EQ(drawn(record([&] { copy->draw(&screen); })), seen) << "a copy taken out of view";
            // Dropped after one comparison, so the copy is checked on its very first draw and not
            // updated afterwards.
            copy.reset();
        }
        if (x > 400) continue;
        ++inView;
        EXPECT_EQ(drawn(record([&] { walker->draw(&screen); })), seen);
    }
    // Ticks 0 to 20 and 180 to 199 have x at most 400, which makes 41 comparisons. The check
    // guards against a changed path that would leave the loop comparing almost nothing.
    EXPECT_GT(inView, 40);
}

TEST_F(EntityDrawTest, DrawToScreenPutsEverythingBack) {
    auto e = looked("picture", 70);
    e->setAngle(10);
    e->setWidth(40);
    e->setAspectRatio(2);  // the taller side gets the given size
    e->calcOtherVars();
    e->drawToScreen(ZGUI::Vector2d(500, 350), 45, 120, 1, false, 0, ZGUI::Vector2d());
    EXPECT_EQ(log, std::vector<std::string>{"picture"});
    // The look keeps the last pose it was given, so it shows what was used during the draw, while
    // the entity's own values are checked further down. With the screen's middle at (400, 300),
    // the point (500, 350) becomes (100, 50) in the world.
    EXPECT_NEAR(look(*e).pos.x, 100, 1e-9) << "the default camera puts the entity at the screen point";
    EXPECT_NEAR(look(*e).pos.y, 50, 1e-9);
    EXPECT_EQ(look(*e).angle, 45);
    EXPECT_EQ(look(*e).miniWidth, 1000) << "never the small form";
    EXPECT_EQ(e->getPos().x, 70);
    EXPECT_EQ(e->getAngle(), 10);
    EXPECT_EQ(e->getWidth(), 40);
    // Height follows from width times aspect ratio, 40 x 2, so this also shows that the size used
    // for the draw was undone on both sides.
    EXPECT_EQ(e->getHeight(), 80);
    EXPECT_FALSE(e->getSettings().dontUseMini);
}

TEST_F(EntityDrawTest, ClipsWiderThanThePictureAreDropped) {
    const struct {
        // Opposite sides are judged by their sum against the picture: 30 + 40 is more than 64, so
        // both go to 0 rather than being trimmed; 20 + 30 fits and stays; 20 + 20 is more than the
        // height of 32.
        int left, top, right, bottom, wantLeft, wantTop, wantRight, wantBottom;
    } cases[] = {{30, 0, 40, 0, 0, 0, 0, 0}, {20, 0, 30, 0, 20, 0, 30, 0}, {0, 20, 0, 20, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        ElementEntity e;
        // The picture is set first because the clip is measured against its size.
        e.setImageName("wide");  // 64 x 32
        e.setClip(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(e.getClipLeft(), c.wantLeft);
        EXPECT_EQ(e.getClipTop(), c.wantTop);
        EXPECT_EQ(e.getClipRight(), c.wantRight);
        EXPECT_EQ(e.getClipBottom(), c.wantBottom);
    }
}

TEST_F(EntityDrawTest, VolumeAndPanFollowDistanceAndSize) {
    // Beyond 200 units the volume falls as 200 / distance: at 250 it is 0.72 x 0.8 = 0.576. Pan is
    // x / 500, held within -1 and 1, so 250 gives 0.5 and -600 gives -1. The last row shows that
    // the player's volume skips the size multiplier while the pan still applies.
    const struct {
        double area, x, volume, pan;
        bool player;
    } cases[] = {
        {2500, 100, 0.72f, 0.2f, false},  // 0.3 + 0.7 x 0.6, within 200 units
        {2500, 400, 0.36f, 0.8f, false},  // half as loud at twice 200
        {2500, 250, 0.576f, 0.5f, false},
        {2500, -600, 0.24f, -1, false},
        {100, 0, 0.3f, 0, false},  // on the goo: full, times the least multiplier
        {100, 100, 1, 0.2f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ElementEntity e;
        e.setPlayer(c.player);
        e.setActualArea(c.area);
        e.setPos(ZGUI::Vector2d(c.x, 0));
        float volume = -1, pan = -1;
        e.getVolumePan(volume, pan, &host);
        EXPECT_NEAR(volume, c.volume, 1e-6);
        EXPECT_NEAR(pan, c.pan, 1e-6);
    }
    // The multiplier rises evenly with the square root of the area, from 0 at 70 to 1 at 150. For
    // 14400 the root is 120, and (120 - 70) / (150 - 70) = 0.625; 40000 has a root of 200 and is
    // held at 1.
    const struct {
        double area, multiplier;
    } loops[] = {{4900, 0}, {14400, 0.625}, {22500, 1}, {40000, 1}};
    for (const auto& c : loops) {
        ElementEntity e;
        e.setActualArea(c.area);
        EXPECT_NEAR(e.getSoundSizeMultiplierLoopSound(), c.multiplier, 1e-12) << c.area;
    }
}

// A controller in charge that says whether it is a first controller.
class FirstController : public EntityController {
public:
    explicit FirstController(bool isFirst) {
        setFirst(isFirst);
        setPriority(0.5);
    }
    std::shared_ptr<EntityController> clone() const override { return std::make_shared<FirstController>(*this); }
};

TEST_F(EntityDrawTest, TheFirstLoopSoundPlaysOnlyUnderAFirstController) {
    SoundEffectLoop* hum = SoundEffectSystem::instance()->getSoundEffectLoop("hum");
    SoundEffectLoop* first = SoundEffectSystem::instance()->getSoundEffectLoop("first");
    // Stops the test here if either sound failed to load, since the pointers are dereferenced
    // below.
    ASSERT_TRUE(hum && first);
    ElementEntity e;
    // An area of 30000 has a root of about 173, above the 150 where loops reach full loudness, so
    // size cannot be what keeps a loop quiet here.
    e.setActualArea(30000);
    e.setLoopSound("hum");
    e.setFirstLoopSound("first");
    auto firstOne = std::make_shared<FirstController>(true);
    e.addController(firstOne);
    e.update(tickWith(&host));
    EXPECT_EQ(e.getSettings().firstLoopSoundVoice, 0);
    // A voice of -1 means the entity holds none of that loop.
    EXPECT_EQ(e.getSettings().loopSoundVoice, -1);
    EXPECT_TRUE(first->getSample(0)->isHeldBy(&e));

    // Both priorities drop to 0 so that the new controller, created with 0.5, wins the next
    // update.
    firstOne->setPriority(0);  // the non-first controller takes over
    firstOne->setFirstPriority(0);
    e.addController(std::make_shared<FirstController>(false));
    e.update(tickWith(&host));
    EXPECT_EQ(e.getSettings().loopSoundVoice, 0);
    EXPECT_EQ(e.getSettings().firstLoopSoundVoice, -1) << "the first loop's voice was stopped and the entity told";
    EXPECT_FALSE(first->getSample(0)->isHeldBy(&e));
}

TEST_F(EntityDrawTest, ASmallEntitysLoopIsSilentAndItsVoiceStopped) {
    SoundEffectLoop* hum = SoundEffectSystem::instance()->getSoundEffectLoop("hum");
    ElementEntity e;
    e.setActualArea(30000);
    e.setLoopSound("hum");
    e.update(tickWith(&host));
    // Must hold before the entity shrinks; otherwise the -1 below would also be met by a loop that
    // had never started.
    ASSERT_EQ(e.getSettings().loopSoundVoice, 0);
    // 4900 is the edge where the loop's multiplier reaches exactly 0, and that is already enough
    // to give up the voice.
    e.setActualArea(4900);
    e.update(tickWith(&host));
    EXPECT_EQ(e.getSettings().loopSoundVoice, -1);
    EXPECT_FALSE(hum->getSample(0)->isPlaying());
}

// The size that silences a creature's looping sound does not silence the
// player's goo, and a voice of the first loop is stopped like the loop's.
TEST_F(EntityDrawTest, ASmallPlayersLoopIsHeardAndASmallEntitysFirstLoopVoiceStopped) {
    SoundEffectLoop* hum = SoundEffectSystem::instance()->getSoundEffectLoop("hum");
    SoundEffectLoop* first = SoundEffectSystem::instance()->getSoundEffectLoop("first");
    ElementEntity goo;
    goo.setPlayer(true);
    // The root of 100 is 10, far below the 70 at which another entity's loop falls silent.
    goo.setActualArea(100);
    goo.setLoopSound("hum");
    goo.update(tickWith(&host));
    EXPECT_EQ(goo.getSettings().loopSoundVoice, 0);
    EXPECT_TRUE(hum->getSample(0)->isHeldBy(&goo));

    ElementEntity e;
    e.setActualArea(30000);
    e.setLoopSound("hum");
    e.setFirstLoopSound("first");
    // With a first controller in charge the entity takes a voice of "first" and not of "hum", so
    // the goo's voice above does not get in its way.
    e.addController(std::make_shared<FirstController>(true));
    e.update(tickWith(&host));
    ASSERT_EQ(e.getSettings().firstLoopSoundVoice, 0);
    e.setActualArea(4900);
    e.update(tickWith(&host));
    EXPECT_EQ(e.getSettings().firstLoopSoundVoice, -1);
    EXPECT_FALSE(first->getSample(0)->isPlaying());
}

TEST_F(EntityDrawTest, LoopSoundStoppedClearsTheVoiceOfThatEffect) {
    SoundEffectLoop* hum = SoundEffectSystem::instance()->getSoundEffectLoop("hum");
    SoundEffectLoop* first = SoundEffectSystem::instance()->getSoundEffectLoop("first");
    ElementEntity e;
    e.setLoopSound("hum");
    e.setFirstLoopSound("first");
    // The voices are set by hand, 1 for the loop and 0 for the first loop, with nothing playing.
    // Each call must then clear the voice belonging to the effect it is given and leave the other
    // alone.
    e.setLoopSoundVoices(1, 0);
    e.loopSoundStopped(hum);
    EXPECT_EQ(e.getSettings().loopSoundVoice, -1);
    EXPECT_EQ(e.getSettings().firstLoopSoundVoice, 0);
    e.loopSoundStopped(first);
    EXPECT_EQ(e.getSettings().firstLoopSoundVoice, -1);
}

TEST_F(EntityDrawTest, EveryDeathStopsTheLoopingVoices) {
    SoundEffectLoop* hum = SoundEffectSystem::instance()->getSoundEffectLoop("hum");
    // Declared outside the loop because an entity is given its address, so it has to outlive each
    // of them.
    Level level;
    // Each entry pairs a name for the failure trace with a way to die, run on a fresh entity whose
    // loop is already playing.
    const std::vector<std::pair<const char*, std::function<void(ElementEntity&)>>> deaths = {
        {"destroying itself", [](ElementEntity& e) { e.destroySelf(WorldHost::current()); }},
        {"its life length",
         [this](ElementEntity& e) {
             // So short a life that a single update is enough to end it.
             e.setLifeLength(0.01);
             e.update(tickWith(&host));
         }},
        {"staying outside",
         [&](ElementEntity& e) {
             e.setLevel(&level);
             e.setPos(ZGUI::Vector2d(level.edgeRight + 1000, 0));
             // Being outside does not kill at once; the time spent there has to build up over many
             // updates.
             for (int i = 0; i < 320; ++i) e.update(tickWith(&host));
         }},
    };
    for (const auto& [name, die] : deaths) {
        SCOPED_TRACE(name);
        ElementEntity e;
        e.setActualArea(30000);
        e.setLoopSound("hum");
        e.update(tickWith(&host));
        ASSERT_EQ(e.getSettings().loopSoundVoice, 0);
        die(e);
        EXPECT_TRUE(e.getDead());
        // The sample and the entity are checked separately: the sound itself must stop, and the
        // entity must also forget its voice number.
        EXPECT_FALSE(hum->getSample(0)->isPlaying());
        EXPECT_EQ(e.getSettings().loopSoundVoice, -1);
    }
}

}  // namespace
