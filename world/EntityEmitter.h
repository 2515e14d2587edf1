#pragma once
// The spawner a level file may attach to an entity instance (its owner):
// the owner then has no body, is not drawn in play and only emits copies of
// itself with randomised width, position, colour, spin and draw priority,
// into its own layer, at random intervals, keeping at most a set number of
// them alive. Copies never emit in turn, and a copy that would be deadly to
// a goo is held back while a goo is near. Its settings come from the level
// files: the ".bin" record of 96 bytes and the XML form (the entity's
// "entemit" child).
//
// Held by its owner through std::shared_ptr; the owner is not owned. The
// list of copies shares them with their layer.
#include "world/WorldTick.h"

#include <list>
#include <memory>

class ElementEntity;

namespace ZGUI {
class BinaryFile;
class XmlElement;
}  // namespace ZGUI

class EntityEmitter {
public:
    EntityEmitter() = default;
    // Copies the settings, the start flag, both timers and the priority
    // offset; the list of copies starts empty.
    EntityEmitter(const EntityEmitter& other);
    EntityEmitter& operator=(const EntityEmitter&) = delete;
    virtual ~EntityEmitter();

    void setEntity(ElementEntity* owner) { entity = owner; }
    ElementEntity* getEntity() const { return entity; }

    // A missing attribute keeps the setting. Both readers then keep the
    // settings in range (checkSettings).
    void readXML(ZGUI::XmlElement& element);
    void writeXML(ZGUI::XmlElement& element) const;
    // The layout does not depend on the version.
    void readBinary(ZGUI::BinaryFile& file, int version);
    void writeBinary(ZGUI::BinaryFile& file, int version) const;

    // The owner's whole update: the first waiting time on the first call,
    // then the countdown to the next attempt (repeated every update until
    // one succeeds while fewer than "maxentities" copies are alive), then
    // the sweep of dead copies every 2 to 3 s, by the tick's length. Copies
    // that would eat one of the tick's host's goos are not placed too near
    // it. Nothing without an owner.
    void update(const WorldTick& tick);
    // One attempt: a randomised copy of the owner joins the owner's layer.
    // False, the copy dropped with its random draws spent, when it is
    // deadly to a goo and a goo's edge is less than 300 units from the
    // owner's, when its width comes out at 0 or less, or when the owner is
    // in no layer of a level. The host's goos are those checked.
    bool emit(WorldHost* host);
    // Forgets the copies that are dead; the others keep their order.
    void removeDead();
    int getNumSpawned() const { return int(spawned.size()); }
    const std::list<std::shared_ptr<ElementEntity>>& getSpawned() const { return spawned; }
    bool getStarted() const { return started; }
    double getEmitTimer() const { return emitTimer; }
    double getCleanupTimer() const { return cleanupTimer; }
    int getPriorityOffset() const { return priorityOffset; }

    // The settings: factors of the owner's width, the box (world units) the
    // copies appear in, the colour and spin spreads, the period between
    // emissions (seconds), the step of the copies' draw priorities and the
    // most copies alive at once.
    double minSizeMult = 1.0;
    double maxSizeMult = 1.0;
    double emitWidth = 0.0;
    double emitHeight = 0.0;
    double redRange = 0.0;
    double greenRange = 0.0;
    double blueRange = 0.0;
    double opacityRange = 0.0;
    double initialAngularVelRange = 0.0;
    double emitMinPeriod = 5.0;
    double emitMaxPeriod = 10.0;
    int priorityRange = 0;
    int maxEntities = 10;

    // Clamps the settings read from a level, saying each change: periods
    // from one update tick (LevelReadCheck::kMinEmitPeriod) up, at most
    // LevelReadCheck::kMaxEmitted copies alive, finite factors, extents,
    // spreads and spins within bounds that keep the copies in the world.
    void checkSettings();

private:
    // The next copy's draw-priority offset: steps toward "priorityrange" and
    // back to 0 once past it.
    void stepPriorityOffset();
    // The copy is deadly to a goo whose edge lies within the safety gap of
    // the owner's edge.
    bool gooTooNear(ElementEntity& copy, WorldHost* host) const;

    ElementEntity* entity = nullptr;
    bool started = false;
    double emitTimer = 0.0;
    std::list<std::shared_ptr<ElementEntity>> spawned;
    double cleanupTimer = 0.0;
    int priorityOffset = 0;
};
