#include "world/ContVarMoveDirection.h"

#include "world/LevelReadCheck.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

namespace {

constexpr const char* kName = "movedir";
// Directions and their spread (degrees); periods (seconds), a negative one
// meaning the direction never changes.
constexpr double kMaxAngle = LevelReadCheck::kMaxAngle;
constexpr double kNoPeriod = -1.0;
constexpr double kMaxSeconds = LevelReadCheck::kMaxSeconds;

}  // namespace

void ContVarMoveDirection::readXML(ZGUI::XmlElement& e) {
    if (!e.isValid()) return;
    readControllerXML(e, kName);
    readChecked(e, "direction", direction, -kMaxAngle, kMaxAngle, kName);
    readChecked(e, "directionvariation", directionVariation, -kMaxAngle, kMaxAngle, kName);
    readChecked(e, "changedirectionminperiod", changeDirectionMinPeriod, kNoPeriod, kMaxSeconds, kName);
    readChecked(e, "changedirectionmaxperiod", changeDirectionMaxPeriod, kNoPeriod, kMaxSeconds, kName);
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
    readControllerBinary(f, kName);
    readChecked(f, "direction", direction, -kMaxAngle, kMaxAngle, kName);
    readChecked(f, "directionvariation", directionVariation, -kMaxAngle, kMaxAngle, kName);
    readChecked(f, "changedirectionminperiod", changeDirectionMinPeriod, kNoPeriod, kMaxSeconds, kName);
    readChecked(f, "changedirectionmaxperiod", changeDirectionMaxPeriod, kNoPeriod, kMaxSeconds, kName);
}

void ContVarMoveDirection::writeBinary(ZGUI::BinaryFile& f, int) const {
    writeControllerBinary(f);
    f.writeDouble(direction);
    f.writeDouble(directionVariation);
    f.writeDouble(changeDirectionMinPeriod);
    f.writeDouble(changeDirectionMaxPeriod);
}
