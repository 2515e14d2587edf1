#pragma once
// A goo's colour: a neutral grey that, for a moment after each meal, takes on
// the colour of what was eaten. Each meal's influence rises within 0.15 s,
// holds until 1.5 s and fades out by 2.5 s; its weight is 3 x the eaten
// area / the eater's area (a meal of a third of the goo tints fully), and
// overlapping meals mix. The entity copies getR, getG and getB into its own
// colour after each update. Owned by its entity; owns its meals.
#include "world/EatenColour.h"

#include <vector>

class ElementEntity;

class EntityColourModifier {
public:
    static constexpr double kGrey = 0.7;
    static constexpr double kRiseTime = 0.15;
    static constexpr double kHoldUntil = 1.5;
    static constexpr double kGoneAt = 2.5;

    EntityColourModifier() = default;
    virtual ~EntityColourModifier() = default;

    // A meal: the eaten entity's final effect colour, weighed against the
    // eater's area before the meal counts.
    virtual void eatEntity(ElementEntity* eater, ElementEntity* eaten);
    // Ages the meals by dt seconds (dropping those past 2.5 s) and mixes
    // the colour.
    virtual void update(ElementEntity* entity, double dt);
    double getR() const { return red; }
    double getG() const { return green; }
    double getB() const { return blue; }
    // Copies from the other modifier into this one: its colour and a copy of
    // each of its meals, replacing this one's.
    void copyInto(const EntityColourModifier& other);

    const std::vector<EatenColour>& getMeals() const { return meals; }

private:
    double red = kGrey;
    double green = kGrey;
    double blue = kGrey;
    std::vector<EatenColour> meals;  // oldest first
};
