/*
 * Holds a controller's reaction rules and the clock that times its decisions. The first rule that
 * matches decides, so the order addAffectEntity builds is part of the meaning. affectEntity
 * applies the rules to one entity, while mayAffectCategory and surelyFindsNothing give cautious
 * answers for whole categories. updateTimes runs the clock and calls decide when a period is over;
 * updatesWithoutDecision forecasts the same clock without changing it, so the two must keep the
 * same conditions.
 */
#include "world/EntityController.h"

#include "world/AffectEntity.h"
#include "world/Condition.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementWall.h"
#include "world/Level.h"
#include "zgui/core/Random.h"

EntityController::~EntityController() = default;

void EntityController::setUpdatePeriodBounds(double min, double max) {
    updatePeriodMin = min;
    updatePeriodMax = max;
    calcNewUpdatePeriod();
    // Starting with a full period elapsed makes the next counted update decide at once.
    timeSinceUpdate = updatePeriod;
}

void EntityController::calcNewUpdatePeriod() { updatePeriod = ZGUI::randomDouble(updatePeriodMin, updatePeriodMax); }

void EntityController::addAffectEntity(std::shared_ptr<AffectEntity> rule) {
    // The new rule, which must not be null, goes in front of the first rule it does not yield to.
    // An all-entities rule yields to leading rules for named targets, and an unconditional rule to
    // leading rules for its own target. Added to a list holding just a conditional rule for the
    // same name, an unconditional one lands behind it as the fallback; added the other way round,
    // the conditional one still comes first.
    auto it = affectRules.begin();
    for (; it != affectRules.end(); ++it) {
        const AffectEntity& e = **it;
        if (rule->all && !e.all) continue;
        if (rule->sameTarget(e) && rule->condition == Condition::always) continue;
        break;
    }
    affectRules.insert(it, std::move(rule));
}

void EntityController::addAffectEntity(str name) {
    addAffectEntity(std::make_shared<AffectEntity>(false, std::move(name), true, Condition::always));
}

void EntityController::addDontAffectEntity(str name) {
    addAffectEntity(std::make_shared<AffectEntity>(false, std::move(name), false, Condition::always));
}

void EntityController::addAffectEntity(str name, Condition::Code condition) {
    addAffectEntity(std::make_shared<AffectEntity>(false, std::move(name), true, condition));
}

void EntityController::addDontAffectEntity(str name, Condition::Code condition) {
    addAffectEntity(std::make_shared<AffectEntity>(false, std::move(name), false, condition));
}

void EntityController::addAffectEntityAll(Condition::Code condition) {
    addAffectEntity(std::make_shared<AffectEntity>(true, str(), true, condition));
}

void EntityController::addDontAffectEntityAll(Condition::Code condition) {
    addAffectEntity(std::make_shared<AffectEntity>(true, str(), false, condition));
}

bool EntityController::affectEntity(ElementEntity* other) {
    if (!entity || !other) return false;
    // This test precedes the rules and overrides them. With an ignore factor of 4, a moving
    // non-player entity of area above 40 disregards a static non-player one of area 10.
    if (!entity->isPlayer() && !other->isPlayer() && !entity->getStaticBody() && other->getStaticBody() &&
        entity->getActualArea() > entity->getIgnoreIfBiggerArea() * other->getActualArea())
        return false;
    for (const auto& rule : affectRules)
        if (rule->affect(entity, other)) return rule->affectFlag;
    return false;
}

bool EntityController::mayAffectCategory(int category) const {
    for (const auto& rule : affectRules) {
        if (!rule->all && rule->category != category) continue;
        // A rule that always holds decides; one that holds by the sizes
        // may say yes, or say no and let the next decide; one whose
        // condition never holds is passed over.
        if (rule->condition == Condition::always) return rule->affectFlag;
        // The range test relies on the size conditions standing together in the enum, from
        // otherSmaller to otherBiggerOrEqual; one added outside that range would be passed over.
        if (rule->condition < Condition::otherSmaller || rule->condition > Condition::otherBiggerOrEqual) continue;
        if (rule->affectFlag) return true;
    }
    return false;
}

bool EntityController::affectElement(Element* element) {
    if (!element) return false;
    switch (element->getElementType()) {
    case elementEntity: return affectEntity(static_cast<ElementEntity*>(element));
    // The wall decides by its own type, without the rules; with no entity set, its answer is
    // false.
    case elementWall: return static_cast<ElementWall*>(element)->shouldCollideEntity(entity);
    default: return false;
    }
}

// True promises that there is no candidate; false only means that a real search is needed, so each
// doubtful case returns false.
bool EntityController::surelyFindsNothing(double gap) const {
    if (!entity || !level || !level->getElementEngine()) return false;
    // A candidate the rules take is of a category a taking rule names: an
    // all-entities rule that takes may take any.
    constexpr size_t kMostCategories = 4;
    int categories[kMostCategories];
    size_t count = 0;
    for (const auto& rule : affectRules) {
        if (!rule->affectFlag) continue;
        // A fifth taking rule would overrun the array, so the method gives up instead. Repeated
        // categories use up places too.
        if (rule->all || count == kMostCategories) return false;
        categories[count++] = rule->category;
    }
    return level->getElementEngine()->noneOfCategoriesWithin(categories, count, entity, gap);
}

void EntityController::setPriority(double p) {
    // A negative value is ignored and the old one stays; the other setters with this test behave
    // alike.
    if (p >= 0.0) priority = p;
}

void EntityController::setFirstPriority(double p) {
    if (p >= 0.0) firstPriority = p;
}

void EntityController::setAffectDist(double d) {
    if (d >= 0.0) affectDist = d;
}

void EntityController::setCurrentAffectDist(bool use, double distance) {
    useCurrentAffectDist = use;
    currentAffectDist = distance;
}

void EntityController::setFirstAffectDist(double d) {
    if (d >= 0.0) firstAffectDist = d;
}

void EntityController::setAICategoriesFromStrings() {
    for (const auto& rule : affectRules) rule->setAICategoryFromString();
}

std::shared_ptr<EntityController> EntityController::clone() const {
    return std::shared_ptr<EntityController>(new EntityController(*this));
}

void EntityController::decide(const WorldTick& tick, EntityController* active) {
    // The clock restarts before updateSelf runs, so a period or time set in there is not
    // overwritten.
    timeSinceUpdate = 0.0;
    calcNewUpdatePeriod();
    updateSelf(tick, active);
}

void EntityController::updateTimes(const WorldTick& tick, bool firstMode_, EntityController* active, int count) {
    for (int i = 0; i < count; ++i) {
        firstMode = firstMode_;
        // In first mode, a controller that is neither marked first nor given a first priority has
        // its clock stopped, not reset.
        if (firstMode && !first && firstPriority <= 0.0) continue;
        timeSinceUpdate += tick.dt;
        // Time beyond the period is dropped: with a period of 0.25 and steps of 0.1, the third
        // step decides at 0.3 and the clock restarts from 0.
        if (timeSinceUpdate >= updatePeriod) decide(tick, active);
    }
}

double EntityController::getTimeSinceUpdate() const {
    // settleRest runs before the field is read, so whatever it does to the clock is in the answer.
    if (entity) entity->settleRest();
    return timeSinceUpdate;
}

bool EntityController::getFirstMode() const {
    if (entity) entity->settleRest();
    return firstMode;
}

int EntityController::updatesWithoutDecision(double dt, bool firstMode_, int most) const {
    // Mirrors the stopped clock in updateTimes: no number of updates would bring a decision.
    if (firstMode_ && !first && firstPriority <= 0.0) return most;
    // The clock's own sums, so that the count is exact.
    double t = timeSinceUpdate;
    int count = 0;
    while (count < most) {
        // Adding step by step repeats the rounding of updateTimes, which a division might not.
        // From 0, with a period of 0.25 and steps of 0.1, the count is 2, as the third step would
        // decide.
        t += dt;
        if (t >= updatePeriod) break;
        ++count;
    }
    return count;
}
