#include "world/ContVarController.h"

#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

void ContVarController::readControllerXML(ZGUI::XmlElement& e) {
    e.queryDoubleAttribute("priority", priority);
    e.queryDoubleAttribute("firstpriority", firstPriority);
    e.queryBoolAttribute("first", first);
    e.queryDoubleAttribute("maxspeed", maxSpeed);
    e.queryDoubleAttribute("accel", accel);
}

void ContVarController::writeControllerXML(ZGUI::XmlElement& e) const {
    e.setDoubleAttribute("priority", priority);
    e.setDoubleAttribute("firstpriority", firstPriority);
    e.setBoolAttribute("first", first);
    e.setDoubleAttribute("maxspeed", maxSpeed);
    e.setDoubleAttribute("accel", accel);
}

void ContVarController::readControllerBinary(ZGUI::BinaryFile& f) {
    priority = f.readDouble();
    firstPriority = f.readDouble();
    first = f.readBoolean();
    maxSpeed = f.readDouble();
    accel = f.readDouble();
}

void ContVarController::writeControllerBinary(ZGUI::BinaryFile& f) const {
    f.writeDouble(priority);
    f.writeDouble(firstPriority);
    f.writeBoolean(first);
    f.writeDouble(maxSpeed);
    f.writeDouble(accel);
}
