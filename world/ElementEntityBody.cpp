// ElementEntity: its physics body and the queries on it.
#include "world/ElementEntity.h"

#include "world/EntityPinnedDown.h"
#include "world/EntityTracker.h"
#include "world/ShapeDefs.h"
#include "zgui/core/PhysicsUnits.h"

#include <box2d/box2d.h>

namespace {

// Entities narrower than this use their small shape when they have one.
constexpr double kSmallShapeDiameter = 40.0;

}  // namespace

// Must run before createB2Body, which does nothing without a world. The self pointer is also
// needed by markForStep, which adds no entry when it cannot be locked.
void ElementEntity::setb2world(std::shared_ptr<b2World> world, std::shared_ptr<Element> selfPointer) {
    b2world = std::move(world);
    // Held weakly, so the entity does not keep itself alive.
    self = selfPointer;
}

// Calling this again replaces the body: the old one is destroyed first, and the new one is built
// from the current place, angle and size.
void ElementEntity::createB2Body() {
    if (entityEmitter || !shapeDefs || !b2world) return;
    deleteB2Body();
    double scale = width;
    // An active temporary area sets the body's scale in place of width, while the small shape is
    // still chosen by getDiameter().
    if (entityTracker && entityTracker->getTempAreaActive()) scale = areaToWidth(entityTracker->getTempArea());
    body = shapeDefs->createB2Body(b2world, pos, angle, flipY, linearDamping, angularDamping, self.lock(), scale,
                                   getDiameter() < kSmallShapeDiameter, staticBody);
    continuousCollision = true;
    if (body && entityPinnedDown) entityPinnedDown->newNaturalMass(this);
}

void ElementEntity::deleteB2Body() {
    if (b2world && body) ShapeDefs::destroyBody(*b2world, body);
    body = nullptr;
}

ZGUI::Vector2d ElementEntity::getVel() const {
    return body ? ZGUI::PhysicsUnits::box2dToSprite(body->GetLinearVelocity()) : ZGUI::Vector2d();
}

double ElementEntity::getAngularVel() const {
    return body ? ZGUI::PhysicsUnits::box2dToSpriteAngle(body->GetAngularVelocity()) : 0.0;
}

ZGUI::Vector2d ElementEntity::getTurningPoint() const {
    return body ? ZGUI::PhysicsUnits::box2dToSprite(body->GetWorldCenter()) : pos;
}

int ElementEntity::getNumStaticContacts() const {
    if (!body) return 0;
    int n = 0;
    // Box2D lists a contact once the bounding boxes overlap, so only one with manifold points is a
    // real touch. Contacts are per fixture pair, so one static body can count more than once.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        if (edge->contact->GetManifold()->pointCount > 0 && edge->other->GetType() == b2_staticBody) ++n;
    return n;
}

bool ElementEntity::isContactingElement(Element* e) const {
    if (!body) return false;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->GetManifold()->pointCount == 0) continue;
        std::shared_ptr<Element> owner = ShapeDefs::getBodyOwner(edge->other);
        if (owner && owner.get() == e) return true;
    }
    return false;
}

void ElementEntity::applyForce(ZGUI::Vector2d force) {
    if (!body) return;
    // A force through the centre of mass adds no spin; true wakes a sleeping body.
    body->ApplyForce(force.getB2Vec2(), body->GetWorldCenter(), true);
    appliedForce += force;
    markForStep();
}

void ElementEntity::applyForce(ZGUI::Vector2d force, ZGUI::Vector2d point) {
    if (!body) return;
    body->ApplyForce(force.getB2Vec2(), point.getB2Vec2(), true);
    appliedForce += force;
    markForStep();
}

void ElementEntity::setStepMarks(const std::shared_ptr<StepMarks>& marks) {
    // Neither ordering before the other means both share one owner, so the same list keeps its
    // mark and gets no second entry.
    if (!stepMarks.owner_before(marks) && !marks.owner_before(stepMarks)) return;
    stepMarks = marks;
    // The flag spoke for the old list; left set, it would stop markForStep from joining the new
    // one.
    markedForStep = false;
    // What the last engine was told, the new one is.
    if (appliedForce.getRSquared() > 0.0 || !continuousCollision) markForStep();
}

void ElementEntity::markForStep() {
    if (markedForStep) return;
    const std::shared_ptr<StepMarks> marks = stepMarks.lock();
    std::shared_ptr<Element> me = self.lock();
    // Leaving before the flag is set lets a later call try again.
    if (!marks || !me) return;
    markedForStep = true;
    marks->push_back(std::static_pointer_cast<ElementEntity>(me));
}
