/*
 * Turns a row written as data into a registered entity prototype. The builders in copyop fill
 * plain values and touch no entity; the work starts when addCopyRow copies the base and walks the
 * row's list. Each operation goes to apply, which makes the matching call on the copy or on the
 * eatable-kind catalogue, so the list's order is the order of the calls. A controller operation
 * carries a whole ControllerRow, from which makeController builds a new controller, filling in the
 * row's speed and acceleration where the controller gives none.
 */
#include "defs/CopyRow.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/ControllerAttack.h"
#include "world/ControllerAvoid.h"
#include "world/ControllerEvade.h"
#include "world/ElementEntity.h"

namespace copyop {

// The text is kept as a bare pointer, here and in the other builders that take a name, so the
// characters must live until addCopyRow has run. String literals do.
CopyOp display(const char* key) { return {.kind = CopyOp::display, .text = key}; }
CopyOp colour(float r, float g, float b, float a) {
    return {.kind = CopyOp::colour, .rgba = ZGUI::Colour(r, g, b, a)};
}
CopyOp hardTurn() { return {.kind = CopyOp::hardTurn}; }
CopyOp smoothTurn(bool on) { return {.kind = CopyOp::smoothTurn, .flag = on}; }
CopyOp maxAngularVel(double v) { return {.kind = CopyOp::maxAngularVel, .value = v}; }
CopyOp angularAccel(double a) { return {.kind = CopyOp::angularAccel, .value = a}; }
CopyOp ignoreIfBiggerArea(double r) { return {.kind = CopyOp::ignoreIfBiggerArea, .value = r}; }
CopyOp initialAngularVel(double v) { return {.kind = CopyOp::initialAngularVel, .value = v}; }
CopyOp goThroughEdge(bool on) { return {.kind = CopyOp::goThroughEdge, .flag = on}; }
CopyOp destroySelfExplosion(bool on) { return {.kind = CopyOp::destroySelfExplosion, .flag = on}; }
CopyOp normalDeathSound(const char* sound) { return {.kind = CopyOp::normalDeathSound, .text = sound}; }
CopyOp attackSound(const char* sound) { return {.kind = CopyOp::attackSound, .text = sound}; }
CopyOp loopSound(const char* sound) { return {.kind = CopyOp::loopSound, .text = sound}; }
CopyOp directedTravel(bool on) { return {.kind = CopyOp::directedTravel, .flag = on}; }
// Carries its kind and nothing else: apply passes true itself, so a row can switch this on but not
// off. alwaysDeadlyToGoo works the same way.
CopyOp staticBody() { return {.kind = CopyOp::staticBody}; }
CopyOp angularDamping(double d) { return {.kind = CopyOp::angularDamping, .value = d}; }
CopyOp linearDamping(double d) { return {.kind = CopyOp::linearDamping, .value = d}; }
CopyOp alwaysDeadlyToGoo() { return {.kind = CopyOp::alwaysDeadlyToGoo}; }

// deadlyEats travels in the general flag field and comes out in apply as the last argument of
// addEntityReaction.
CopyOp react(const char* category, Condition::Code condition, EntityReactions::Code reaction, bool deadlyEats) {
    return {.kind = CopyOp::entityReaction, .text = category, .flag = deadlyEats, .condition = condition,
            .reaction = reaction};
}

// Text and flag keep their defaults, null and false, because apply reads neither for this kind.
CopyOp reactAll(Condition::Code condition, EntityReactions::Code reaction) {
    return {.kind = CopyOp::entityReactionAll, .condition = condition, .reaction = reaction};
}

namespace {

// The common part of attack, evade and avoid, which differ in the kind alone. The vectors come by
// value and are moved down into the ControllerRow. An empty speed or acceleration stays empty
// here, because the row that supplies the fallback is not known until makeController runs.
CopyOp controller(ControllerRow::Kind kind, std::vector<AffectRule> rules, std::vector<AffectDistance> distances,
                  std::optional<double> speed, std::optional<double> accel) {
    return {.kind = CopyOp::controller,
            .controllerRow = {.kind = kind,
                              .rules = std::move(rules),
                              .distances = std::move(distances),
                              .speed = speed,
                              .accel = accel}};
}

}  // namespace

CopyOp attack(std::vector<AffectRule> rules, std::vector<AffectDistance> distances, std::optional<double> speed,
              std::optional<double> accel) {
    return controller(ControllerRow::attack, std::move(rules), std::move(distances), speed, accel);
}

CopyOp evade(std::vector<AffectRule> rules, std::vector<AffectDistance> distances, std::optional<double> speed,
             std::optional<double> accel) {
    return controller(ControllerRow::evade, std::move(rules), std::move(distances), speed, accel);
}

CopyOp avoid(std::vector<AffectRule> rules, std::vector<AffectDistance> distances, std::optional<double> speed,
             std::optional<double> accel) {
    return controller(ControllerRow::avoid, std::move(rules), std::move(distances), speed, accel);
}

CopyOp eatenAs(const char* kind) { return {.kind = CopyOp::eatenAs, .text = kind}; }
CopyOp newKind(const char* kind) { return {.kind = CopyOp::newKind, .text = kind}; }

// Leaves the condition empty, which is not the same as Condition::always: makeController then
// calls the overload that takes the category alone. The two forms of no differ in the same way.
AffectRule aff(const char* category) { return {.kind = AffectRule::affect, .category = category}; }
AffectRule aff(const char* category, Condition::Code condition) {
    return {.kind = AffectRule::affect, .category = category, .condition = condition};
}
AffectRule all(Condition::Code condition) { return {.kind = AffectRule::all, .condition = condition}; }
AffectRule no(const char* category) { return {.kind = AffectRule::dontAffect, .category = category}; }
AffectRule no(const char* category, Condition::Code condition) {
    return {.kind = AffectRule::dontAffect, .category = category, .condition = condition};
}
// Both distance builders give the same type, so one list can mix them, and the list is applied in
// order: {firstDist(2), dist(3)} becomes setFirstAffectDist(2), then setAffectDist(3).
AffectDistance firstDist(double d) { return {.first = true, .distance = d}; }
AffectDistance dist(double d) { return {.first = false, .distance = d}; }

// Works on its own copy of the operation and returns it, as the helpers below do, so they nest:
// prioritised(currentDist(attack({aff("goo")}), 3), 2) ends with currentAffectDist 3 and priority
// 2. The argument should be a controller operation, since apply does not read controllerRow for
// other kinds.
CopyOp prioritised(CopyOp controller, double priority, double firstPriority) {
    controller.controllerRow.priority = priority;
    controller.controllerRow.firstPriority = firstPriority;
    return controller;
}

// Does not touch firstPriority. Unless an earlier call filled it, makeController skips
// setFirstPriority.
CopyOp prioritised(CopyOp controller, double priority) {
    controller.controllerRow.priority = priority;
    return controller;
}

CopyOp currentDist(CopyOp controller, double distance) {
    controller.controllerRow.currentAffectDist = distance;
    return controller;
}

// Meant for the result of attack: makeController passes over the shot, its reach and biggestEdible
// when the controller is an evade or an avoid.
CopyOp shooting(CopyOp attack, ShotRow shot) {
    attack.controllerRow.shot = shot;
    return attack;
}

CopyOp shooting(CopyOp attack, ShotRow shot, double maxShootDist) {
    attack.controllerRow.shot = shot;
    attack.controllerRow.maxShootDist = maxShootDist;
    return attack;
}

CopyOp biggestEdible(CopyOp attack) {
    attack.controllerRow.biggestEdible = true;
    return attack;
}

}  // namespace copyop

namespace {

// Makes a new controller on each call. The switch has no default and the pointer is used right
// after it without a test, so a kind added to ControllerRow needs its case here.
std::shared_ptr<EntityController> makeController(const ControllerRow& c, const CopyRow& row) {
    std::shared_ptr<EntityController> controller;
    switch (c.kind) {
        case ControllerRow::attack: controller = std::make_shared<ControllerAttack>(); break;
        case ControllerRow::evade: controller = std::make_shared<ControllerEvade>(); break;
        case ControllerRow::avoid: controller = std::make_shared<ControllerAvoid>(); break;
    }
    for (const AffectRule& r : c.rules) {
        switch (r.kind) {
            case AffectRule::affect:
                if (r.condition) controller->addAffectEntity(r.category, *r.condition);
                else controller->addAffectEntity(r.category);
                break;
            // This call takes a condition in either case, so a rule built by hand without one
            // counts as always.
            case AffectRule::all: controller->addAffectEntityAll(r.condition.value_or(Condition::always)); break;
            case AffectRule::dontAffect:
                if (r.condition) controller->addDontAffectEntity(r.category, *r.condition);
                else controller->addDontAffectEntity(r.category);
                break;
        }
    }
    // An explicit value wins, even 0: with a row speed of 0.3, a controller without its own speed
    // gets 0.3, one given 0.5 gets 0.5 and one given 0 gets 0.
    controller->setMaxSpeed(c.speed.value_or(row.speed));
    controller->setAccel(c.accel.value_or(row.accel));
    if (c.priority) controller->setPriority(*c.priority);
    if (c.firstPriority) controller->setFirstPriority(*c.firstPriority);
    // Null for evade and avoid, which is how the attack settings below are skipped for them. The
    // pointer borrows from the shared one and owns nothing.
    auto* attack = dynamic_cast<ControllerAttack*>(controller.get());
    // The shot and its reach first, the distances after them.
    if (c.shot && attack) {
        attack->setShot(c.shot->prototype);
        attack->setShotWidth(c.shot->width);
        attack->setShotSpeed(c.shot->speed);
        attack->setShotPos(c.shot->x, c.shot->y);
        attack->setShotPeriod(c.shot->period);
    }
    if (c.maxShootDist && attack) attack->setMaxShootDist(*c.maxShootDist);
    for (const AffectDistance& d : c.distances) {
        if (d.first) controller->setFirstAffectDist(d.distance);
        else controller->setAffectDist(d.distance);
    }
    if (c.currentAffectDist) controller->setCurrentAffectDist(true, *c.currentAffectDist);
    if (c.biggestEdible && attack) attack->setAffectBiggestEdible(true);
    return controller;
}

// e and self are the same entity: the setters use the reference, while the catalogue calls need
// the shared pointer. The row is passed for the controllers' default speed and acceleration. An
// operation kind without a case here would have no effect.
void apply(ElementEntity& e, const std::shared_ptr<ElementEntity>& self, const CopyOp& op, const CopyRow& row) {
    switch (op.kind) {
        case CopyOp::display: e.setDisplayNameFromTable(op.text); break;
        case CopyOp::colour: e.setColour(op.rgba); break;
        case CopyOp::hardTurn: e.createEntityForceHardTurn(); break;
        case CopyOp::smoothTurn: e.setSmoothTurn(op.flag); break;
        case CopyOp::maxAngularVel: e.setMaxAngularVel(op.value); break;
        case CopyOp::angularAccel: e.setAngularAccel(op.value); break;
        case CopyOp::ignoreIfBiggerArea: e.setIgnoreIfBiggerArea(op.value); break;
        case CopyOp::initialAngularVel: e.setInitialAngularVel(op.value); break;
        case CopyOp::goThroughEdge: e.setGoThroughEdge(op.flag); break;
        case CopyOp::destroySelfExplosion: e.setDestroySelfExplosion(op.flag); break;
        case CopyOp::normalDeathSound: e.setNormalDeathSound(op.text); break;
        case CopyOp::attackSound: e.setAttackSound(op.text); break;
        case CopyOp::loopSound: e.setLoopSound(op.text); break;
        case CopyOp::directedTravel: e.setDirectedTravel(op.flag); break;
        case CopyOp::staticBody: e.setStaticBody(true); break;
        case CopyOp::angularDamping: e.setAngularDamping(op.value); break;
        case CopyOp::linearDamping: e.setLinearDamping(op.value); break;
        case CopyOp::alwaysDeadlyToGoo: e.setAlwaysDeadlyToGoo(true); break;
        case CopyOp::entityReaction: e.addEntityReaction(op.text, op.condition, op.reaction, op.flag); break;
        case CopyOp::entityReactionAll: e.addEntityReactionAllEntities(op.condition, op.reaction); break;
        case CopyOp::controller: e.addController(makeController(op.controllerRow, row)); break;
        // Both catalogue calls enter the copy itself, not its base, under the kind named by the
        // text.
        case CopyOp::eatenAs: EatenEntityDefs::instance()->setEaten(op.text, self); break;
        case CopyOp::newKind: EatenEntityDefs::instance()->addAndSetEaten(op.text, self); break;
    }
}

}  // namespace

void addCopyRow(ElementEntityDefs& table, const CopyRow& row) {
    // The base is looked up at this moment, so a row whose base is itself a copy must be added
    // after the row that makes that copy.
    std::shared_ptr<ElementEntity> base = table.getDef(row.base);
    if (!base) return;
    auto e = std::make_shared<ElementEntity>(*base);
    // Naming comes before the operations, so a catalogue entry made by one of them receives the
    // copy under its own name and not under its base's.
    e->setName(row.name, row.newCategory);
    e->setUseOthersInterVars(true);
    // The eatable registration is the last operation of a row; the finishing
    // call comes after every operation.
    for (const CopyOp& op : row.ops) apply(*e, e, op, row);
    e->computeInitialVars();
    table.addDef(e);
}
