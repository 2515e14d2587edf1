#pragma once
// The spawner a level file may attach to an entity instance (its owner):
// the owner then has no body, is not drawn in play and only emits copies of
// itself with randomised width, position, colour, spin and draw priority.
// Here its settings, as the level files hold them: the ".bin" record of 96
// bytes and the XML form (the entity's "entemit" child). Held by its owner
// through std::shared_ptr; the owner is not owned.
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

    // A missing attribute keeps the setting.
    void readXML(ZGUI::XmlElement& element);
    void writeXML(ZGUI::XmlElement& element) const;
    // The layout does not depend on the version.
    void readBinary(ZGUI::BinaryFile& file, int version);
    void writeBinary(ZGUI::BinaryFile& file, int version) const;

    // The owner's whole update; it emits nothing yet.
    void update() {}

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

private:
    ElementEntity* entity = nullptr;
    bool started = false;
    double emitTimer = 0.0;
    std::list<std::shared_ptr<ElementEntity>> spawned;
    double cleanupTimer = 0.0;
    int priorityOffset = 0;
};
