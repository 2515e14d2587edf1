/*
 * Loads and saves the movement-direction settings, the shared controller settings first and then
 * four doubles of its own. The binary reader and writer must go through the fields in the same
 * order, since nothing in the record names them. Both XML methods do nothing on an invalid
 * element, so reading one leaves the current values in place.
 */
#include "world/ContVarMoveDirection.h"

#include "world/LevelReadCheck.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

namespace {

constexpr const char* kMoveDirectionName = "movedir";
// Directions and their spread (degrees); periods (seconds), a negative one
// meaning the direction never changes.
constexpr double kMaxAngle = LevelReadCheck::kMaxAngle;
// Lower bound for both periods, so the default of -1 survives a save and a reload; a stored -2 is
// refused and the field keeps its value.
constexpr double kNoPeriod = -1.0;
constexpr double kMaxSeconds = LevelReadCheck::kMaxSeconds;

}  // namespace

void ContVarMoveDirection::readXML(ZGUI::XmlElement& e) {
    if (!e.isValid()) return;
    readControllerXML(e, kMoveDirectionName);
    readChecked(e, "direction", direction, -kMaxAngle, kMaxAngle, kMoveDirectionName);
    readChecked(e, "directionvariation", directionVariation, -kMaxAngle, kMaxAngle, kMoveDirectionName);
    readChecked(e, "changedirectionminperiod", changeDirectionMinPeriod, kNoPeriod, kMaxSeconds, kMoveDirectionName);
    readChecked(e, "changedirectionmaxperiod", changeDirectionMaxPeriod, kNoPeriod, kMaxSeconds, kMoveDirectionName);
}

void ContVarMoveDirection::writeXML(ZGUI::XmlElement& e) const {
    if (!e.isValid()) return;
    writeControllerXML(e);
    e.setDoubleAttribute("direction", direction);
    e.setDoubleAttribute("directionvariation", directionVariation);
    e.setDoubleAttribute("changedirectionminperiod", changeDirectionMinPeriod);
    e.setDoubleAttribute("changedirectionmaxperiod", changeDirectionMaxPeriod);
}

// The 36 bytes of the shared part come first and four doubles of 8 bytes follow, 68 in all; the
// version argument is ignored.
void ContVarMoveDirection::readBinary(ZGUI::BinaryFile& f, int) {
    readControllerBinary(f, kMoveDirectionName);
    readChecked(f, "direction", direction, -kMaxAngle, kMaxAngle, kMoveDirectionName);
    readChecked(f, "directionvariation", directionVariation, -kMaxAngle, kMaxAngle, kMoveDirectionName);
    readChecked(f, "changedirectionminperiod", changeDirectionMinPeriod, kNoPeriod, kMaxSeconds, kMoveDirectionName);
    readChecked(f, "changedirectionmaxperiod", changeDirectionMaxPeriod, kNoPeriod, kMaxSeconds, kMoveDirectionName);
}

void ContVarMoveDirection::writeBinary(ZGUI::BinaryFile& f, int) const {
    writeControllerBinary(f);
    f.writeDouble(direction);
    f.writeDouble(directionVariation);
    f.writeDouble(changeDirectionMinPeriod);
    f.writeDouble(changeDirectionMaxPeriod);
}
