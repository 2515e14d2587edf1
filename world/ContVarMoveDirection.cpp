#include "world/ContVarMoveDirection.h"

#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

void ContVarMoveDirection::readXML(ZGUI::XmlElement& e) {
    if (!e.isValid()) return;
    readControllerXML(e);
    e.queryDoubleAttribute("direction", direction);
    e.queryDoubleAttribute("directionvariation", directionVariation);
    e.queryDoubleAttribute("changedirectionminperiod", changeDirectionMinPeriod);
    e.queryDoubleAttribute("changedirectionmaxperiod", changeDirectionMaxPeriod);
}

void ContVarMoveDirection::writeXML(ZGUI::XmlElement& e) const {
    if (!e.isValid()) return;
    writeControllerXML(e);
    e.setDoubleAttribute("direction", direction);
    e.setDoubleAttribute("directionvariation", directionVariation);
    e.setDoubleAttribute("changedirectionminperiod", changeDirectionMinPeriod);
    e.setDoubleAttribute("changedirectionmaxperiod", changeDirectionMaxPeriod);
}

void ContVarMoveDirection::readBinary(ZGUI::BinaryFile& f, int) {
    readControllerBinary(f);
    direction = f.readDouble();
    directionVariation = f.readDouble();
    changeDirectionMinPeriod = f.readDouble();
    changeDirectionMaxPeriod = f.readDouble();
}

void ContVarMoveDirection::writeBinary(ZGUI::BinaryFile& f, int) const {
    writeControllerBinary(f);
    f.writeDouble(direction);
    f.writeDouble(directionVariation);
    f.writeDouble(changeDirectionMinPeriod);
    f.writeDouble(changeDirectionMaxPeriod);
}
