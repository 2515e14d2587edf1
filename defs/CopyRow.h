#pragma once
// A row of the table's second phase: a copy of an earlier row (its base)
// changed by an ordered list of operations, as the row gives them. The copy
// keeps its base's category unless the row registers a new one, and its
// reactions, components and controllers come on top of the base's.
//
// Controller speeds and accelerations are in entity widths per second (per
// second squared); affect distances in world units. Size conditions and
// reaction codes are written by name (otherSmaller, damage).
#include "platform/str.h"
#include "world/Condition.h"
#include "world/EntityReactions.h"
#include "zgui/core/Colour.h"

#include <optional>
#include <vector>

class ElementEntityDefs;

// One affect rule of a controller.
struct AffectRule {
    enum Kind {
        affect,        // addAffectEntity (category), or (category, condition)
        all,           // addAffectEntityAll (condition)
        dontAffect,    // addDontAffectEntity (category), or (category, condition)
    };
    Kind kind;
    const char* category = nullptr;
    std::optional<Condition::Code> condition = {};
};

// A controller's affect distance: setFirstAffectDist or setAffectDist.
struct AffectDistance {
    bool first;
    double distance;
};

// What an attack fires: the projectile's prototype, its width (times the
// shooter's), its launch speed, the firing point (in shooter widths) and the
// seconds between shots.
struct ShotRow {
    const char* prototype;
    double width;
    double speed;
    double x;
    double y;
    double period;
};

struct ControllerRow {
    enum Kind { attack, evade, avoid };
    Kind kind;
    std::vector<AffectRule> rules = {};
    std::vector<AffectDistance> distances = {};
    // The row's speed and acceleration when not given.
    std::optional<double> speed = {};
    std::optional<double> accel = {};
    // setPriority and setFirstPriority, after the speed and acceleration;
    // the controller's own defaults when not given.
    std::optional<double> priority = {};
    std::optional<double> firstPriority = {};
    // setCurrentAffectDist (true, distance): the distance while this
    // controller is the one in charge.
    std::optional<double> currentAffectDist = {};
    // An attack's projectile (setShot, setShotWidth, setShotSpeed,
    // setShotPos, setShotPeriod); other kinds take none.
    std::optional<ShotRow> shot = {};
    // An attack's farthest shot (setMaxShootDist), after the shot.
    std::optional<double> maxShootDist = {};
    // An attack that picks the biggest target it can eat
    // (setAffectBiggestEdible), set after the distances.
    bool biggestEdible = false;
};

// One operation on the copy.
struct CopyOp {
    enum Kind {
        display,               // setDisplayNameFromTable (text)
        colour,                // setColour (rgba): the draw colour
        hardTurn,              // createEntityForceHardTurn
        smoothTurn,            // setSmoothTurn (flag)
        maxAngularVel,         // setMaxAngularVel (value)
        angularAccel,          // setAngularAccel (value)
        ignoreIfBiggerArea,    // setIgnoreIfBiggerArea (value)
        initialAngularVel,     // setInitialAngularVel (value)
        goThroughEdge,         // setGoThroughEdge (flag)
        destroySelfExplosion,  // setDestroySelfExplosion (flag)
        normalDeathSound,      // setNormalDeathSound (text)
        attackSound,           // setAttackSound (text)
        loopSound,             // setLoopSound (text)
        directedTravel,        // setDirectedTravel (flag)
        staticBody,            // setStaticBody (true)
        angularDamping,        // setAngularDamping (value)
        linearDamping,         // setLinearDamping (value)
        alwaysDeadlyToGoo,     // setAlwaysDeadlyToGoo (true)
        entityReaction,        // addEntityReaction (text, condition, reaction, flag)
        entityReactionAll,     // addEntityReactionAllEntities (condition, reaction)
        controller,            // a new controller, configured and added
        eatenAs,               // EatenEntityDefs::setEaten (text)
        newKind,               // EatenEntityDefs::addAndSetEaten (text)
    };
    Kind kind;
    const char* text = nullptr;
    double value = 0;
    bool flag = false;
    Condition::Code condition = Condition::always;
    EntityReactions::Code reaction = EntityReactions::none;
    ControllerRow controllerRow{};
    ZGUI::Colour rgba{1, 1, 1, 1};
};

struct CopyRow {
    const char* name;
    const char* base;
    bool newCategory = false;
    // Every controller's speed and acceleration unless it gives its own.
    double speed = 0;
    double accel = 0;
    std::vector<CopyOp> ops;
};

// The operations, named as the rows write them.
namespace copyop {
// The size conditions and reaction codes by their names.
using enum Condition::Code;
using enum EntityReactions::Code;

CopyOp display(const char* key);
CopyOp colour(float r, float g, float b, float a);
CopyOp hardTurn();
CopyOp smoothTurn(bool on);
CopyOp maxAngularVel(double degreesPerSecond);
CopyOp angularAccel(double degreesPerSecondSquared);
CopyOp ignoreIfBiggerArea(double ratio);
CopyOp initialAngularVel(double degreesPerSecond);
CopyOp goThroughEdge(bool on);
CopyOp destroySelfExplosion(bool on);
CopyOp normalDeathSound(const char* sound);
CopyOp attackSound(const char* sound);
CopyOp loopSound(const char* sound);
CopyOp directedTravel(bool on);
CopyOp staticBody();
CopyOp angularDamping(double damping);
CopyOp linearDamping(double damping);
CopyOp alwaysDeadlyToGoo();
CopyOp react(const char* category, Condition::Code condition, EntityReactions::Code reaction, bool deadlyEats);
CopyOp reactAll(Condition::Code condition, EntityReactions::Code reaction);
CopyOp attack(std::vector<AffectRule> rules, std::vector<AffectDistance> distances = {},
              std::optional<double> speed = {}, std::optional<double> accel = {});
CopyOp evade(std::vector<AffectRule> rules, std::vector<AffectDistance> distances = {},
             std::optional<double> speed = {}, std::optional<double> accel = {});
CopyOp avoid(std::vector<AffectRule> rules, std::vector<AffectDistance> distances = {},
             std::optional<double> speed = {}, std::optional<double> accel = {});
CopyOp eatenAs(const char* kind);
CopyOp newKind(const char* kind);

// Affect rules: a category (under a condition), all (condition), not a
// category (under a condition).
AffectRule aff(const char* category);
AffectRule aff(const char* category, Condition::Code condition);
AffectRule all(Condition::Code condition);
AffectRule no(const char* category);
AffectRule no(const char* category, Condition::Code condition);
AffectDistance firstDist(double distance);
AffectDistance dist(double distance);
// A controller given its priorities: setPriority then setFirstPriority.
CopyOp prioritised(CopyOp controller, double priority, double firstPriority);
// A controller given its priority alone.
CopyOp prioritised(CopyOp controller, double priority);
// A controller that keeps its distance while in charge.
CopyOp currentDist(CopyOp controller, double distance);
// An attack that fires the shot.
CopyOp shooting(CopyOp attack, ShotRow shot);
// An attack that fires the shot no farther than the distance.
CopyOp shooting(CopyOp attack, ShotRow shot, double maxShootDist);
// An attack that goes for the biggest target it can eat.
CopyOp biggestEdible(CopyOp attack);
}  // namespace copyop

// Copies the registered base (nothing when it is not registered), names the
// copy, marks it as using its base's intersection values, applies the
// operations in order, and registers it.
void addCopyRow(ElementEntityDefs& table, const CopyRow& row);
