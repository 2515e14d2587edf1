#pragma once
// The base of an entity's behaviours. Each controller keeps its own decision
// clock (updateSelf runs every updatePeriod seconds, a new period drawn
// between the bounds each time), a speed and an acceleration limit (entity
// widths per second and per second squared), a priority, an affect distance
// (world units) and ordered affect rules saying which other entities it
// responds to. A second priority and distance, the first values, apply
// while a controller marked first is in charge of the entity (first mode).
//
// The entity owns its controllers through std::shared_ptr; the controller
// points back at the entity and the level without owning them, and holds
// any other entity it acts on (a target, a threat) weakly. Affect rules
// are shared by a controller and its clones.
#include "platform/str.h"
#include "world/Condition.h"
#include "world/WorldTick.h"

#include <memory>
#include <vector>

class AffectEntity;
class Element;
class ElementEntity;
class Level;

class EntityController {
public:
    EntityController() = default;
    virtual ~EntityController();

    // Hooks of the entity's set-up after loading and after placement.
    virtual void initPostLoadVars(bool) {}
    virtual void postAddElement() {}
    virtual bool isAttackingEntity(ElementEntity*) { return false; }
    virtual ElementEntity* getAttackingEntity() { return nullptr; }
    virtual void setNeededImages() {}

    virtual void setEntity(ElementEntity* e) { entity = e; }
    virtual ElementEntity* getEntity() const { return entity; }
    virtual void setLevel(Level* l) { level = l; }
    virtual Level* getLevel() const { return level; }

    // Stores both bounds and draws a new period; the next update then runs
    // updateSelf at once.
    virtual void setUpdatePeriodBounds(double min, double max);
    // A period drawn uniformly between the bounds.
    virtual void calcNewUpdatePeriod();

    // Inserts the rule by the ordering rule: a conditional category rule goes
    // to the front, an unconditional one after the run of rules for its
    // category that starts where it lands; all-entities rules stand after
    // every category rule.
    virtual void addAffectEntity(std::shared_ptr<AffectEntity> rule);
    virtual void addAffectEntity(str name);
    virtual void addDontAffectEntity(str name);
    virtual void addAffectEntity(str name, Condition::Code condition);
    virtual void addDontAffectEntity(str name, Condition::Code condition);
    virtual void addAffectEntityAll(Condition::Code condition);
    virtual void addDontAffectEntityAll(Condition::Code condition);

    // Whether the controller responds to other: a moving non-player entity
    // ignores a static non-player one it outsizes by more than its
    // ignore-if-bigger factor; otherwise the first matching rule decides,
    // and no match means no.
    virtual bool affectEntity(ElementEntity* other);
    // Whether the rules may respond to some entity of the AI category: false
    // only when affectEntity says no to every entity of it, whatever the
    // sizes (no rule for it says yes, or the first that holds always says
    // no). The searches pass over such candidates without reading them.
    bool mayAffectCategory(int category) const;
    // An entity by affectEntity, a wall by whether it stops the own entity,
    // anything else no.
    virtual bool affectElement(Element* element);

    virtual void setMaxSpeed(double s) { maxSpeed = s; }
    virtual double getMaxSpeed() const { return maxSpeed; }
    virtual void setAccel(double a) { accel = a; }
    virtual double getAccel() const { return accel; }

    // These four ignore a negative value.
    virtual void setPriority(double p);
    virtual void setFirstPriority(double p);
    virtual void setAffectDist(double d);
    virtual void setCurrentAffectDist(bool use, double distance);
    virtual void setFirstAffectDist(double d);
    double getAffectDist() const { return affectDist; }
    double getFirstAffectDist() const { return firstAffectDist; }
    double getFirstPriority() const { return firstPriority; }
    virtual void setFirst(bool f) { first = f; }
    bool isFirst() const { return first; }

    // The first priority in first mode, else the priority.
    double getEffectivePriority() const { return firstMode ? firstPriority : priority; }
    // The first distance in first mode; else the current distance while this
    // controller is the one in charge and uses one; else the distance.
    double getEffectiveAffectDistance(EntityController* active) const {
        if (firstMode) return firstAffectDist;
        if (useCurrentAffectDist && active == this) return currentAffectDist;
        return affectDist;
    }

    // The periodic decision, in the update of the tick.
    virtual void updateSelf(const WorldTick&, EntityController*) {}
    // The priority the entity compares when it chooses the controller to run.
    virtual double getPriority() { return priority; }
    // Steering for one update, the tick's, while this controller is in charge.
    virtual void doControl(const WorldTick&) {}
    // Whether a look-ahead avoider may take over from this controller.
    virtual bool allowAvoid() { return true; }
    virtual void setAICategoriesFromStrings();
    // A copy of the same kind; the affect rules are shared with the copy.
    virtual std::shared_ptr<EntityController> clone() const;

    // One entity update: stores the mode; unless frozen (first mode, not a
    // first controller, first priority 0 or less) the clock advances by the
    // tick's length and, once it reaches the period, restarts and updateSelf
    // runs.
    void update(const WorldTick& tick, bool firstMode_, EntityController* active) {
        firstMode = firstMode_;
        if (firstMode && !first && firstPriority <= 0.0) return;
        timeSinceUpdate += tick.dt;
        if (timeSinceUpdate >= updatePeriod) decide(tick, active);
    }
    // The same as that many updates, one after another.
    void updateTimes(const WorldTick& tick, bool firstMode, EntityController* active, int count);
    // How many updates of that length in that mode may follow, up to most,
    // before the clock comes round (the one in which it does not counted).
    int updatesWithoutDecision(double dt, bool firstMode, int most) const;

    const std::vector<std::shared_ptr<AffectEntity>>& getAffectRules() const { return affectRules; }
    // Whether a nearest-entity search in the level for what the rules take
    // within the gap surely finds nothing: the rules take a few categories
    // only, and no entity of them is that near
    // (ElementEngine::noneOfCategoriesWithin). False when it cannot be told
    // cheaply: the search must then run.
    bool surelyFindsNothing(double gap) const;
    double getUpdatePeriod() const { return updatePeriod; }
    // Both as the entity's updates so far leave them (ElementEntity::settleRest).
    double getTimeSinceUpdate() const;
    bool getFirstMode() const;

protected:
    EntityController(const EntityController&) = default;
    // The clock restarts on a new period, and updateSelf runs.
    void decide(const WorldTick& tick, EntityController* active);
    EntityController& operator=(const EntityController&) = delete;

    ElementEntity* entity = nullptr;
    Level* level = nullptr;
    double updatePeriodMin = 0.15;
    double updatePeriodMax = 0.25;
    double updatePeriod = 0.2;
    double timeSinceUpdate = 0.0;
    double maxSpeed = 2.0;
    double accel = 10.0;
    double priority = 0.0;
    double firstPriority = 0.0;
    double affectDist = 0.0;
    bool useCurrentAffectDist = false;
    double currentAffectDist = 0.0;
    double firstAffectDist = 0.0;
    bool first = false;
    bool firstMode = false;
    std::vector<std::shared_ptr<AffectEntity>> affectRules;
};
