// Pictures of the play panels over a played fixture level for a person to
// look at, drawn in process on the software renderer into this test's
// working folder ("play-growth-bar.png", "play-special-badge.png",
// "play-meal-card-turned.png");
// screenshots/make copies them. Nothing here is compared with a picture.
#include "PlayedLevelFixture.h"

#include "play/EatenDisplay.h"
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"
#include "zgui/media/ImageMaps.h"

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

// The card of the last meal showing a kind drawn to its corners (the
// fabric of space's square tile) turned by 45 degrees, narrowed to turn
// inside the card.
TEST_F(PanelPicturesTest, MealCardTurned) {
    ASSERT_TRUE(play("fixturetimed", 1, 1));
    step(30);
    const std::shared_ptr<ElementEntity> prototype = PrototypeSource::find("fabricspace");
    ASSERT_NE(prototype, nullptr);
    prototype->setNeededImages();
    ZGUI::ImageMaps::instance()->loadUnloadNeeded();
    EatenDisplay* card = game->getEatenDisplay();
    card->setEatenEntity(prototype->cloneEntity());
    // 315 degrees, a quarter of the way round clockwise, after 1.5 s.
    step(94);
    ASSERT_TRUE(card->isVisible());
    EXPECT_NEAR(card->getSpinAngle(), 315.0, 0.5);
    EXPECT_LT(card->getPictureWidth(), 62.0) << "narrowed";
    saveNextFrame("play-meal-card-turned.png");
}

}  // namespace
