// Pictures of the play panels over a played fixture level for a person to
// look at, drawn in process on the software renderer into this test's
// working folder ("play-growth-bar.png", "play-special-badge.png");
// screenshots/make copies them. Nothing here is compared with a picture.
#include "PlayedLevelFixture.h"

#include "play/EatenDisplay.h"
#include "world/ElementEntity.h"

namespace {

class PanelPicturesTest : public PlayedLevelTest {
protected:
    // Plays the level, grows the goo to the area, steers it onto the named
    // entity (made special when asked) and waits, the eaten display shown,
    // until the goo has come to rest.
    void eatThenSave(const char* level, int timeMode, double gooArea, const char* mealName, double mealArea,
                     bool special, const char* file) {
        ASSERT_TRUE(play(level, timeMode, 1));
        game->getGreyGoo(0)->setActualArea(gooArea);
        step(30);
        auto meal = entityOf(mealName, mealArea);
        ASSERT_NE(meal, nullptr);
        if (special) meal->setSpecial(1);
        ASSERT_TRUE(eat(meal));
        // The goo comes to rest under the camera; the card stays 4 s.
        step(150);
        ASSERT_TRUE(game->getEatenDisplay()->isVisible());
        ASSERT_EQ(game->getEatenDisplay()->getTransition(), nullptr) << "slid in";
        saveNextFrame(file);
    }
};

// The growth bar of the fixture's timed level, its timer and the rock just eaten.
TEST_F(PanelPicturesTest, GrowthBar) {
    eatThenSave("fixturetimed", 1, 1000, "rock1", 400, false, "play-growth-bar.png");
}

// The badge of a level won by three special entities, after a rock made
// special (the level's own special boulder is an emitter, never eaten).
TEST_F(PanelPicturesTest, SpecialBadge) {
    eatThenSave("fixturespecial", 0, 1000, "rock1", 400, true, "play-special-badge.png");
    EXPECT_EQ(game->getLevelStatus()->getNumSpecialEaten(), 1);
}

}  // namespace
