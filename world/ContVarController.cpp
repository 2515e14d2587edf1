/*
 * Moves the five settings shared by the controller records between memory and the XML or binary
 * form of a level. XML values are found by attribute name, whereas the binary form has no tags, so
 * its reader and writer must keep the same field order and types. The numbers pass through a range
 * check on reading; writing stores the fields as they stand.
 */
#include "world/ContVarController.h"

#include "world/LevelReadCheck.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

void ContVarController::readChecked(ZGUI::XmlElement& e, const char* attribute, double& field, double lo, double hi,
                                    const char* element) {
    LevelReadCheck::read(e, attribute, lo, hi, field, element);
}

// The double is consumed before it is judged, so a bad value does not shift the rest of the
// record: a stored maxspeed of -1 leaves the field at its earlier value, and the next read still
// begins at accel.
void ContVarController::readChecked(ZGUI::BinaryFile& f, const char* attribute, double& field, double lo, double hi,
                                    const char* element) {
    field = LevelReadCheck::inRange(f.readDouble(), lo, hi, field, element, attribute);
}

// Priorities, speeds (entity widths per second) and accelerations from 0 to
// LevelReadCheck::kMaxFactor.
void ContVarController::readControllerXML(ZGUI::XmlElement& e, const char* name) {
    constexpr double most = LevelReadCheck::kMaxFactor;
    readChecked(e, "priority", priority, 0.0, most, name);
    readChecked(e, "firstpriority", firstPriority, 0.0, most, name);
    e.queryBoolAttribute("first", first);
    readChecked(e, "maxspeed", maxSpeed, 0.0, most, name);
    readChecked(e, "accel", accel, 0.0, most, name);
}

void ContVarController::writeControllerXML(ZGUI::XmlElement& e) const {
    e.setDoubleAttribute("priority", priority);
    e.setDoubleAttribute("firstpriority", firstPriority);
    e.setBoolAttribute("first", first);
    e.setDoubleAttribute("maxspeed", maxSpeed);
    e.setDoubleAttribute("accel", accel);
}

void ContVarController::readControllerBinary(ZGUI::BinaryFile& f, const char* name) {
    constexpr double most = LevelReadCheck::kMaxFactor;
    readChecked(f, "priority", priority, 0.0, most, name);
    readChecked(f, "firstpriority", firstPriority, 0.0, most, name);
    first = f.readBoolean();
    readChecked(f, "maxspeed", maxSpeed, 0.0, most, name);
    readChecked(f, "accel", accel, 0.0, most, name);
}

void ContVarController::writeControllerBinary(ZGUI::BinaryFile& f) const {
    f.writeDouble(priority);
    f.writeDouble(firstPriority);
    f.writeBoolean(first);
    f.writeDouble(maxSpeed);
    f.writeDouble(accel);
}
