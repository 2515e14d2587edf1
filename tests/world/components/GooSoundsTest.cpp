// The goo's sounds: the two sets by name, which sound may cut off which, and
// when a burst of eating says yum-yum.
#include "world/EntityGooSounds.h"
#include "world/EntityYumYumSound.h"
#include "world/WorldTick.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"

#include "ComponentPictures.h"
#include "ComponentScene.h"

#include <set>

namespace {

// Checks a goo's sounds by asking for them and then reading which registered effects are playing.
// The enum's order must match kStems, because effect() uses the value as an index and adds the set
// number to the stem. The effects come from one shared registry, so a sound started earlier can
// still be on at the next check; stopAll() and said() clear it. For yum-yum, eat() reports meals
// to the component and the outcome is read after an update.
enum Sound { die, hurt, victory, yumYum };
const char* const kStems[] = {"goodie", "goohurt", "goovictory", "gooyumyum"};

// effect(hurt, 2) looks up "goohurt2". The registry's own pointer comes back, so the tests can
// compare it with what the component's getters return.
SoundEffect* effect(Sound s, int set = 1) {
    return SoundEffectSystem::instance()->getSoundEffect(kStems[s] + std::to_string(set));
}

class GooSoundsTest : public ComponentPictures {
protected:
    // With an area of 100 the yum-yum limit of 1.5 x the area is 150, and one update drains 100 x
    // 0.55 x 0.016 = 0.88. No set is bound here, because one test needs the unbound state.
    GooSoundsTest() {
        goo->setPlayer(true);
        goo->setActualArea(100);
        goo->createEntityGooSounds();
        goo->createEntityYumYumSound();
        host.goos.push_back(goo);
        sounds = goo->getEntityGooSounds();
    }
    // Returns the whole set, so a comparison also catches a sound that plays but should not.
    std::set<Sound> playing(int set = 1) const {
        std::set<Sound> on;
        for (Sound s : {die, hurt, victory, yumYum})
            if (effect(s, set)->isPlaying()) on.insert(s);
        return on;
    }
    static void stopAll() {
        for (int set : {1, 2})
            for (Sound s : {die, hurt, victory, yumYum}) effect(s, set)->stopAllSamples();
    }

    EyeHost host;
    std::shared_ptr<ElementEntity> goo = std::make_shared<ElementEntity>();
    // Belongs to the goo and is valid only as long as it.
    EntityGooSounds* sounds = nullptr;
};

TEST_F(GooSoundsTest, EachPlayerHasASetByName) {
    sounds->setGoo1Sounds(goo.get());
    EXPECT_EQ(sounds->getGoo(), goo.get());
    EXPECT_EQ(sounds->getDieSound(), effect(die, 1));
    EXPECT_EQ(sounds->getHurtSound(), effect(hurt, 1));
    EXPECT_EQ(sounds->getVictorySound(), effect(victory, 1));
    EXPECT_EQ(sounds->getYumYumSound(), effect(yumYum, 1));
    // Binding again on the same object must replace all four sounds; the victory sound played
    // below then has to come from set 2 alone.
    sounds->setGoo2Sounds(goo.get());
    EXPECT_EQ(sounds->getDieSound(), effect(die, 2));
    EXPECT_EQ(sounds->getHurtSound(), effect(hurt, 2));
    EXPECT_EQ(sounds->getVictorySound(), effect(victory, 2));
    EXPECT_EQ(sounds->getYumYumSound(), effect(yumYum, 2));
    sounds->playVictorySound();
    EXPECT_TRUE(playing(1).empty());
    EXPECT_EQ(playing(2), std::set<Sound>{victory});
}

TEST_F(GooSoundsTest, NothingPlaysBeforeASetIsBound) {
    sounds->playEatenSound(&host);
    sounds->playDamageSound(&host);
    sounds->playVictorySound();
    sounds->playYumYumSound(&host);
    EXPECT_TRUE(playing(1).empty());
    EXPECT_TRUE(playing(2).empty());
}

TEST_F(GooSoundsTest, DieAndVictoryCutTheOthersOffHurtAndYumYumWait) {
    struct Case {
        const char* name;
        std::set<Sound> before;
        Sound requested;
        std::set<Sound> after;
    };
    // A request that has to wait changes nothing at all: in "hurt waits for hurt" the yum-yum also
    // plays on, although a hurt sound that does start would cut it off.
    const Case cases[] = {
        {"die over hurt and yum-yum", {hurt, yumYum}, die, {die}},
        {"die beside victory", {victory}, die, {die, victory}},
        {"victory over hurt and yum-yum", {hurt, yumYum}, victory, {victory}},
        {"victory beside die", {die}, victory, {die, victory}},
        {"hurt over yum-yum", {yumYum}, hurt, {hurt}},
        {"hurt beside victory", {victory}, hurt, {hurt, victory}},
        {"hurt waits for hurt", {hurt, yumYum}, hurt, {hurt, yumYum}},
        {"hurt waits for die", {die, yumYum}, hurt, {die, yumYum}},
        {"yum-yum over hurt", {hurt}, yumYum, {yumYum}},
        {"yum-yum waits for victory", {victory, hurt}, yumYum, {victory, hurt}},
        {"yum-yum waits for die", {die, hurt}, yumYum, {die, hurt}},
    };
    sounds->setGoo1Sounds(goo.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopAll();
        // Started on the effects directly, past the component's rules; otherwise a pair such as
        // hurt with yum-yum could not be set up, as each cuts the other off.
        for (Sound s : c.before) effect(s)->play(1, 0);
        switch (c.requested) {
        case die: sounds->playEatenSound(&host); break;
        case hurt: sounds->playDamageSound(&host); break;
        case victory: sounds->playVictorySound(); break;
        case yumYum: sounds->playYumYumSound(&host); break;
        }
        EXPECT_EQ(playing(), c.after);
    }
}

// The names handed to the base are the effects left out of the registry, so both getters below
// return null.
class GooSoundsMissingTest : public ComponentPictures {
protected:
    GooSoundsMissingTest() : ComponentPictures("goohurt1 gooyumyum1") {}
};

// An effect missing from the registry leaves its sound empty: it never
// plays, and counts as not playing for the others.
TEST_F(GooSoundsMissingTest, AMissingEffectIsSilentAndBlocksNothing) {
    EyeHost host;
    auto goo = std::make_shared<ElementEntity>();
    host.goos.push_back(goo);
    EntityGooSounds sounds;
    sounds.setGoo1Sounds(goo.get());
    EXPECT_EQ(sounds.getHurtSound(), nullptr);
    EXPECT_EQ(sounds.getYumYumSound(), nullptr);
    sounds.playDamageSound(&host);
    sounds.playYumYumSound(&host);
    // Dying cuts off hurt and yum-yum, which are both null here, so this also covers cutting off a
    // sound that does not exist.
    sounds.playEatenSound(&host);
    EXPECT_TRUE(effect(die)->isPlaying());
}

class YumYumTest : public GooSoundsTest {
protected:
    // Binds set 1 because said() listens to that set only.
    YumYumTest() {
        sounds->setGoo1Sounds(goo.get());
        yum = goo->getEntityYumYumSound();
    }
    // The meal is gone when this returns, so the component must take its area during the call.
    void eat(double area) {
        ElementEntity meal;
        meal.setActualArea(area);
        yum->notifyEntityEaten(goo.get(), &meal);
    }
    void update(int n = 1) {
        for (int i = 0; i < n; ++i) yum->update(goo.get(), WorldTick{ZGUI::Timer::kFixedStep, &host});
    }
    // Stops the sound after reading it, so the next call reports only a new yum-yum. Asking twice
    // about the same update gives false the second time.
    bool said() {
        const bool on = effect(yumYum)->isPlaying();
        effect(yumYum)->stopAllSamples();
        return on;
    }
    EntityYumYumSound* yum = nullptr;
};

TEST_F(YumYumTest, AFirstBurstAboveOneAndAHalfTimesTheGooSaysItAtOnce) {
    eat(150);
    update();
    EXPECT_FALSE(said()) << "exactly 1.5 x the area is not above it";
    EXPECT_NEAR(yum->getMealTotal(), 150 - 100 * 0.55 * 0.016, 1e-9) << "it drains by 0.55 x the area per second";
    // 149.12 + 1 = 150.12 is above 150. The limit is checked before the drain: drained first, the
    // total would be 149.24 and nothing would be said.
    eat(1);
    update();
    EXPECT_TRUE(said());
    EXPECT_EQ(yum->getMealTotal(), 0);
    EXPECT_NEAR(yum->getTimeSinceYumYum(), 0, 1e-12);
}

TEST_F(YumYumTest, WithinTenSecondsABurstIsHeldAtOneAndAHalfTimesAndDrainsAway) {
    eat(200);
    update();
    ASSERT_TRUE(said());
    update(100);
    eat(400);
    update();
    EXPECT_FALSE(said());
    EXPECT_NEAR(yum->getMealTotal(), 150 - 0.88, 1e-9) << "cut to 1.5 x the area, then drained";
    // The held 149.12 is gone after 170 of these updates, at 0.88 each. The time is 100 + 1 + 520
    // updates of 0.016 s.
    update(520);  // 9.936 s since the yum-yum
    EXPECT_FALSE(said()) << "nothing saved up for later";
    EXPECT_EQ(yum->getMealTotal(), 0) << "never below 0";
    // These bring the time to 10.000 s, and the update after the meal takes it past 10 s.
    update(4);
    eat(151);
    update();
    EXPECT_TRUE(said()) << "over 10 s since the last";
}

// The total is neither cut to 150 nor set back to 0, as it would be for a living goo; only the
// drain of 0.88 applies.
TEST_F(YumYumTest, ADeadGooSaysNothingButItsTotalDrains) {
    goo->setDead();
    eat(300);
    update();
    EXPECT_FALSE(said());
    EXPECT_NEAR(yum->getMealTotal(), 300 - 0.88, 1e-9);
}

// This goo never gets a sounds component. A meal of 200 is above its limit of 150, so the total
// and the time are still reset as if it had spoken.
TEST_F(YumYumTest, AGooWithoutSoundsCountsItsYumYumSilently) {
    auto quiet = std::make_shared<ElementEntity>();
    quiet->setActualArea(100);
    quiet->createEntityYumYumSound();
    EntityYumYumSound* y = quiet->getEntityYumYumSound();
    ElementEntity meal;
    meal.setActualArea(200);
    y->notifyEntityEaten(quiet.get(), &meal);
    y->update(quiet.get(), WorldTick{ZGUI::Timer::kFixedStep, &host});
    EXPECT_EQ(y->getMealTotal(), 0);
    EXPECT_NEAR(y->getTimeSinceYumYum(), 0, 1e-12);
}

}  // namespace
