// The eaten-colour tint: a meal's colour rising, holding and fading, the
// weight of its size, meals mixing, and the copy into the next level's goo.
#include "world/EntityColourModifier.h"

#include "ComponentScene.h"

#include <cmath>

namespace {

using ZGUI::Colour;

struct Meal {
    Colour colour;
    double area;  // against the goo's 30
};

// The goo's area is fixed at 30, so a meal of area 10 is a third of it and has full weight. The
// expected colours below rest on that number.
class TintTest : public ComponentTest {
protected:
    TintTest() { goo.setActualArea(30); }
    // The goo eats an entity of that colour and area.
    void eat(EntityColourModifier& m, const Meal& meal) {
        // The eaten entity is gone when this returns, so the modifier has to take its colour and
        // size during the call.
        ElementEntity eaten;
        eaten.setColour(meal.colour);
        eaten.setActualArea(meal.area);
        m.eatEntity(&goo, &eaten);
    }
    static void updates(EntityColourModifier& m, int n) {
        for (int i = 0; i < n; ++i) m.update(nullptr, ZGUI::Timer::kFixedStep);
    }
    static void expectColour(const EntityColourModifier& m, double r, double g, double b, double tolerance = 1e-4) {
        EXPECT_NEAR(m.getR(), r, tolerance);
        EXPECT_NEAR(m.getG(), g, tolerance);
        EXPECT_NEAR(m.getB(), b, tolerance);
    }
    ElementEntity goo;
    const Colour red{1, 0, 0, 1}, blue{0, 0, 1, 1};
};

TEST_F(TintTest, AMealOfAThirdOfTheGooRisesHoldsAndFades) {
    EntityColourModifier m;
    expectColour(m, 0.7, 0.7, 0.7);
    eat(m, {red, 10});
    ASSERT_EQ(m.getMeals().size(), 1u);
    EXPECT_DOUBLE_EQ(m.getMeals()[0].weight, 1);
    expectColour(m, 0.7, 0.7, 0.7);  // nothing until it updates

    struct Step {
        int updates;  // since the meal
        double r, g, b;
    };
    // At full weight a channel goes from grey 0.7 to the meal's value by the factor alone: 0.016 /
    // 0.15 = 0.1067 after one update gives red 0.7 + 0.3 * 0.1067 = 0.7320. From 1.5 s to 2.5 s
    // the factor falls from 1 to 0, so 2.0 s gives 0.5.
    const Step steps[] = {
        {1, 0.7320, 0.6253, 0.6253},  // a step of 0.016 s: a factor of 0.1067
        {10, 1, 0, 0},                // 0.16 s: on the plateau
        {93, 1, 0, 0},                // 1.488 s: still on it
        {125, 0.85, 0.35, 0.35},      // 2.0 s: half way back
        {156, 0.7 + 0.3 * 0.004, 0.7 - 0.7 * 0.004, 0.7 - 0.7 * 0.004},  // 2.496 s: nearly grey
        {157, 0.7, 0.7, 0.7},         // 2.512 s: gone
    };
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.updates);
        updates(m, s.updates - done);
        done = s.updates;
        expectColour(m, s.r, s.g, s.b, 1e-3);
    }
    EXPECT_TRUE(m.getMeals().empty());
}

TEST_F(TintTest, AMealIsRemovedOnlyPast2Point5Seconds) {
    EntityColourModifier m;
    eat(m, {red, 10});
    updates(m, 156);
    ASSERT_EQ(m.getMeals().size(), 1u);
    EXPECT_NEAR(m.getMeals()[0].age, 2.496, 1e-9);
    m.update(nullptr, ZGUI::Timer::kFixedStep);
    EXPECT_TRUE(m.getMeals().empty());
    expectColour(m, 0.7, 0.7, 0.7);
}

TEST_F(TintTest, SmallMealsTintALittleAndMealsMix) {
    struct Case {
        const char* name;
        std::vector<Meal> meals;
        double r, g, b;
    };
    // Grey gives way by the weight: 0.1 of blue leaves red at 0.7 * 0.9 = 0.63 and lifts blue to
    // 0.7 + 0.3 * 0.1 = 0.73. Two full meals average to half red and half blue, with no grey left.
    const Case cases[] = {
        {"blue of a thirtieth (weight 0.1)", {{blue, 1}}, 0.63, 0.63, 0.73},
        {"red and blue of a third each", {{red, 10}, {blue, 10}}, 0.5, 0, 0.5},
        {"a meal as big as the goo tints no more than fully", {{red, 30}}, 1, 0, 0},
        {"an eaten colour times its effect colour", {{Colour(0.5f, 1, 1, 1), 10}}, 0.5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityColourModifier m;
        for (const Meal& meal : c.meals) eat(m, meal);
        // 20 updates are 0.32 s, past the rise and before the fade, so only weight and mixing
        // decide the colour.
        updates(m, 20);
        expectColour(m, c.r, c.g, c.b);
    }
}

TEST_F(TintTest, TheColourComesFromTheEatenEntitysFinalEffectColour) {
    EntityColourModifier m;
    ElementEntity eaten;
    eaten.setColour(Colour(1, 1, 1, 1));
    eaten.setEffectColour(Colour(0, 1, 0, 1));
    eaten.setActualArea(10);
    m.eatEntity(&goo, &eaten);
    updates(m, 20);
    expectColour(m, 0, 1, 0);
}

TEST_F(TintTest, CopyIntoTakesTheOthersColourAndMealsOnly) {
    EntityColourModifier previous, next;
    eat(previous, {red, 10});
    updates(previous, 50);
    // Two blue meals, so that one left over would change both the count and the colour.
    eat(next, {blue, 10});
    eat(next, {blue, 10});
    next.copyInto(previous);
    ASSERT_EQ(next.getMeals().size(), 1u) << "its own meals are gone";
    EXPECT_NEAR(next.getMeals()[0].age, 0.8, 1e-9);
    expectColour(next, 1, 0, 0);
    // An age of 0.8 + 70 * 0.016 = 1.92 s lies in the fade, where a wrong age would show. Both run
    // the same sums from the same state, so exact equality holds.
    updates(next, 70);
    updates(previous, 70);
    EXPECT_EQ(next.getR(), previous.getR()) << "the tint carries on as it would have";
    EXPECT_EQ(next.getG(), previous.getG());
}

}  // namespace
