#pragma once
// When a goo says yum-yum: after a burst of eating worth more than 1.5 times
// its own area, at most once every 10 s. The meal total drains by 0.55 x the
// goo's area per second; within the 10 s it is held at 1.5 x the area, so no
// yum-yum is saved up for later. A dead goo says nothing. Areas in square
// world units, times in seconds. Owned by its entity.
class ElementEntity;
struct WorldTick;

class EntityYumYumSound {
public:
    static constexpr double kBurst = 1.5;
    static constexpr double kPeriod = 10.0;
    static constexpr double kDrainPerSecond = 0.55;

    EntityYumYumSound() = default;

    // Once per update of the goo while it has a body; the yum-yum placed
    // against the tick's host's goos.
    void update(ElementEntity* goo, const WorldTick& tick);
    // At each meal, before the eater grows.
    void notifyEntityEaten(ElementEntity* eater, ElementEntity* eaten);

    double getMealTotal() const { return mealTotal; }
    double getTimeSinceYumYum() const { return timeSinceYumYum; }

private:
    double mealTotal = 0.0;
    double timeSinceYumYum = 1000.0;
};
