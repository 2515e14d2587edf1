#include "world/EntityEmitter.h"

#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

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
