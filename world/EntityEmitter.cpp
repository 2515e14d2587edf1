/*
 * Spawns randomised clones of an owning entity on a timer and keeps shared pointers to them, so
 * that their number can be capped. Settings arrive through either of two readers, both ending in
 * the same range check, and can be written back in the same two forms. The update drives the rest:
 * one countdown leads to an emission attempt, another to a sweep of the list. An attempt clones
 * the owner, randomises the clone, tests it and only then hands it to the owner's layer. Until an
 * owner is set, updates do nothing.
 */
#include "world/EntityEmitter.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "world/WorldHost.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/core/XmlElement.h"

namespace {

// A copy deadly to a goo is held back while a goo's edge is nearer the
// owner's edge than this (world units).
constexpr double kGooSafetyGap = 300.0;
// The sweep of dead copies comes round every 2 to 3 seconds.
constexpr double kCleanupMinPeriod = 2.0;
constexpr double kCleanupMaxPeriod = 3.0;
// Bounds on the settings a level gives: a copy at most a thousand times its
// owner's width, a box no larger than the world, a spin spread of at most
// a hundred turns a second (degrees per second).
constexpr double kMaxSizeMult = LevelReadCheck::kMaxFactor;
constexpr double kMaxEmitExtent = LevelReadCheck::kMaxSize;
constexpr double kMaxSpin = LevelReadCheck::kMaxSpin;

// The colour component moved by a random amount within the range.
float spread(float value, double range) { return value + float(ZGUI::randomDouble(-range, range)); }

}  // namespace

// The owner pointer stays null, so a copy is idle until setEntity is called, and its empty list
// means the source's spawns do not count towards its cap. The start flag and timers do carry over:
// a copy of a running emitter continues the countdown instead of drawing a first wait. A new
// setting must be added to this list by hand, or copies fall back to its default.
EntityEmitter::EntityEmitter(const EntityEmitter& o)
    : minSizeMult(o.minSizeMult),
      maxSizeMult(o.maxSizeMult),
      emitWidth(o.emitWidth),
      emitHeight(o.emitHeight),
      redRange(o.redRange),
      greenRange(o.greenRange),
      blueRange(o.blueRange),
      opacityRange(o.opacityRange),
      initialAngularVelRange(o.initialAngularVelRange),
      emitMinPeriod(o.emitMinPeriod),
      emitMaxPeriod(o.emitMaxPeriod),
      priorityRange(o.priorityRange),
      maxEntities(o.maxEntities),
      started(o.started),
      emitTimer(o.emitTimer),
      cleanupTimer(o.cleanupTimer),
      priorityOffset(o.priorityOffset) {}

EntityEmitter::~EntityEmitter() = default;

void EntityEmitter::readXML(ZGUI::XmlElement& e) {
    // An invalid element leaves the settings as they were and skips the range check.
    if (!e.isValid()) return;
    e.queryDoubleAttribute("minsizemult", minSizeMult);
    e.queryDoubleAttribute("maxsizemult", maxSizeMult);
    e.queryDoubleAttribute("emitwidth", emitWidth);
    e.queryDoubleAttribute("emitheight", emitHeight);
    e.queryDoubleAttribute("redrange", redRange);
    e.queryDoubleAttribute("greenrange", greenRange);
    e.queryDoubleAttribute("bluerange", blueRange);
    e.queryDoubleAttribute("opacityrange", opacityRange);
    e.queryDoubleAttribute("initialangularvelrange", initialAngularVelRange);
    e.queryDoubleAttribute("emitminperiod", emitMinPeriod);
    e.queryDoubleAttribute("emitmaxperiod", emitMaxPeriod);
    e.queryIntAttribute("priorityrange", priorityRange);
    e.queryIntAttribute("maxentities", maxEntities);
    checkSettings();
}

void EntityEmitter::checkSettings() {
    using Check = LevelReadCheck;
    const char* where = "entemit";
    // In the calls for doubles, the fourth argument equals the field's initial value in the class,
    // such as 1.0 for the size factors and 5.0 for the minimum period; keep the two in step.
    for (double* factor : {&minSizeMult, &maxSizeMult})
        *factor = Check::within(*factor, 0.0, kMaxSizeMult, 1.0, where, "sizemult");
    for (double* extent : {&emitWidth, &emitHeight})
        *extent = Check::within(*extent, 0.0, kMaxEmitExtent, 0.0, where, "emitsize");
    // Emitted channels are clamped to 0 to 1 after the spread, so a range of 1 can already carry
    // one from end to end.
    for (double* range : {&redRange, &greenRange, &blueRange, &opacityRange})
        *range = Check::within(*range, -2.0, 2.0, 0.0, where, "colourrange");
    initialAngularVelRange =
        Check::within(initialAngularVelRange, -kMaxSpin, kMaxSpin, 0.0, where, "initialangularvelrange");
    emitMinPeriod = Check::within(emitMinPeriod, Check::kMinEmitPeriod, Check::kMaxEmitPeriod, 5.0, where,
                                  "emitminperiod");
    emitMaxPeriod = Check::within(emitMaxPeriod, Check::kMinEmitPeriod, Check::kMaxEmitPeriod, 10.0, where,
                                  "emitmaxperiod");
    priorityRange = Check::within(priorityRange, -Check::kMaxPriorityRange, Check::kMaxPriorityRange, where,
                                  "priorityrange");
    maxEntities = Check::within(maxEntities, 0, Check::kMaxEmitted, where, "maxentities");
}

void EntityEmitter::writeXML(ZGUI::XmlElement& e) const {
    if (!e.isValid()) return;
    e.setDoubleAttribute("minsizemult", minSizeMult);
    e.setDoubleAttribute("maxsizemult", maxSizeMult);
    e.setDoubleAttribute("emitwidth", emitWidth);
    e.setDoubleAttribute("emitheight", emitHeight);
    e.setDoubleAttribute("redrange", redRange);
    e.setDoubleAttribute("greenrange", greenRange);
    e.setDoubleAttribute("bluerange", blueRange);
    e.setDoubleAttribute("opacityrange", opacityRange);
    e.setDoubleAttribute("initialangularvelrange", initialAngularVelRange);
    e.setDoubleAttribute("emitminperiod", emitMinPeriod);
    e.setDoubleAttribute("emitmaxperiod", emitMaxPeriod);
    e.setAttribute("priorityrange", priorityRange);
    e.setAttribute("maxentities", maxEntities);
}

// Fields are known by position alone: eleven doubles of 8 bytes and two ints of 4 make up the 96
// bytes. The order must match writeBinary, or values land in the wrong settings.
void EntityEmitter::readBinary(ZGUI::BinaryFile& f, int) {
    minSizeMult = f.readDouble();
    maxSizeMult = f.readDouble();
    emitWidth = f.readDouble();
    emitHeight = f.readDouble();
    redRange = f.readDouble();
    greenRange = f.readDouble();
    blueRange = f.readDouble();
    opacityRange = f.readDouble();
    initialAngularVelRange = f.readDouble();
    emitMinPeriod = f.readDouble();
    emitMaxPeriod = f.readDouble();
    priorityRange = f.readInt();
    maxEntities = f.readInt();
    checkSettings();
}

void EntityEmitter::writeBinary(ZGUI::BinaryFile& f, int) const {
    f.writeDouble(minSizeMult);
    f.writeDouble(maxSizeMult);
    f.writeDouble(emitWidth);
    f.writeDouble(emitHeight);
    f.writeDouble(redRange);
    f.writeDouble(greenRange);
    f.writeDouble(blueRange);
    f.writeDouble(opacityRange);
    f.writeDouble(initialAngularVelRange);
    f.writeDouble(emitMinPeriod);
    f.writeDouble(emitMaxPeriod);
    f.writeInt(priorityRange);
    f.writeInt(maxEntities);
}

void EntityEmitter::update(const WorldTick& tick) {
    if (!entity) return;
    const double dt = tick.dt;
    if (!started) {
        // The first emission comes within a random share of one period.
        const double period = ZGUI::randomDouble(emitMinPeriod, emitMaxPeriod);
        // A drawn period of 8 s gives a first wait between 0 and 8 s, so emitters that start
        // together do not all fire together.
        emitTimer = ZGUI::randomDouble(0.0, period);
        started = true;
    }
    emitTimer -= dt;
    // The size includes dead copies until the sweep drops them, so a death may free its place only
    // up to about 3 s later. The timer is redrawn only after a success; otherwise it stays at or
    // below 0 and the next update tries again.
    if (emitTimer <= 0.0 && int(spawned.size()) < maxEntities && emit(tick.host))
        emitTimer = ZGUI::randomDouble(emitMinPeriod, emitMaxPeriod);
    cleanupTimer -= dt;
    if (cleanupTimer <= 0.0) {
        removeDead();
        cleanupTimer = ZGUI::randomDouble(kCleanupMinPeriod, kCleanupMaxPeriod);
    }
}

bool EntityEmitter::emit(WorldHost* host) {
    if (!entity) return false;
    std::shared_ptr<ElementEntity> copy = entity->cloneEntity();
    // Detached before the clone can join a layer, so that it never runs an emitter of its own.
    copy->setEntityEmitter(nullptr);
    copy->setWasEmitted(true);
    copy->setLevel(entity->getLevel());

    // The random draws, in this order, are spent whatever becomes of the copy.
    copy->setWidth(copy->getWidth() * ZGUI::randomDouble(minSizeMult, maxSizeMult));
    // Remembered rather than acted on here, so a width of 0 still spends the later draws and the
    // priority step.
    const bool sized = copy->getWidth() > 0.0;
    // An emitHeight of 200 gives an offset between -100 and 100: the box is centred on the clone's
    // starting position.
    const double dy = ZGUI::randomDouble(-0.5, 0.5) * emitHeight;
    const double dx = ZGUI::randomDouble(-0.5, 0.5) * emitWidth;
    copy->setPos(copy->getPos() + ZGUI::Vector2d(dx, dy));

    ZGUI::Colour c = copy->getColour();
    c.r = spread(c.r, redRange);
    c.g = spread(c.g, greenRange);
    c.b = spread(c.b, blueRange);
    c.a = spread(c.a, opacityRange);
    // A channel of 0.9 moved by 0.3 reaches 1.2 and is brought back to 1.
    for (float* channel : {&c.r, &c.g, &c.b, &c.a}) ZGUI::clampFloat(*channel, 0.0f, 1.0f);
    copy->setColour(c);

    // This range is the full width of the spread, unlike the colour ranges: 90 changes the spin by
    // at most 45 either way.
    copy->setInitialAngularVel(copy->getInitialAngularVel() +
                               ZGUI::randomDouble(-0.5 * initialAngularVelRange, 0.5 * initialAngularVelRange));

    // The offset is used first and stepped afterwards, so a fresh emitter's first copy gets 0. A
    // copy dropped below has used up its step too.
    copy->setDrawPriority(entity->getDrawPriority() + priorityOffset);
    stepPriorityOffset();
    copy->setAreaFromWidth(host);

    if (!sized || gooTooNear(*copy, host)) return false;
    Level* level = entity->getLevel();
    ElementEngine* engine = level ? level->getElementEngine() : nullptr;
    // The layer is looked up at each attempt; -1 also covers an owner without a level or engine.
    const int layer = engine ? engine->findElementLayer(entity) : -1;
    if (layer < 0) return false;
    spawned.push_back(copy);
    engine->addElement(copy, layer);
    return true;
}

void EntityEmitter::stepPriorityOffset() {
    // A range of 2 gives 0, 1, 2, 0 and a range of -2 gives 0, -1, -2, 0; with 0 the offset stays
    // put.
    if (priorityRange > 0) {
        if (++priorityOffset > priorityRange) priorityOffset = 0;
    } else if (priorityRange < 0) {
        if (--priorityOffset < priorityRange) priorityOffset = 0;
    }
}

bool EntityEmitter::gooTooNear(ElementEntity& copy, WorldHost* host) const {
    if (!copy.deadlyToGoo(host)) return false;
    if (!host) return false;
    const int goos = host->getNumGreyGoos();
    for (int i = 0; i < goos; ++i) {
        const std::shared_ptr<ElementEntity> goo = host->getGreyGoo(i);
        if (!goo) continue;
        // Measured from the owner's edge, not the copy's. Centres 500 apart with radii of 100 and
        // 150 leave a gap of 250, below 300, so the copy is held back; overlapping edges give a
        // negative gap and count as near.
        const double gap = (goo->getPos() - entity->getPos()).getR() - goo->getRadius() - entity->getRadius();
        if (gap < kGooSafetyGap) return true;
    }
    return false;
}

void EntityEmitter::removeDead() {
    // Only the list's share of a copy is released here.
    spawned.remove_if([](const std::shared_ptr<ElementEntity>& copy) { return copy->getDead(); });
}
