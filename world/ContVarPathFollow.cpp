/*
 * Loads and saves the path-following settings: the shared controller settings, then the path name,
 * loop flag, type and aim distance. In the binary form the name has no fixed length, so the fields
 * after it can be found only by reading in the order they were written. An invalid XML element is
 * neither read nor written.
 */
#include "world/ContVarPathFollow.h"

#include "world/LevelReadCheck.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

namespace {

constexpr const char* kPathFollowName = "pathfol";
// The ways along a path: 0, 1 or 2 (ControllerPathFollow).
constexpr int kLastType = 2;

}  // namespace

void ContVarPathFollow::readXML(ZGUI::XmlElement& e) {
    if (!e.isValid()) return;
    readControllerXML(e, kPathFollowName);
    e.queryStringAttribute("pathname", pathName);
    e.queryBoolAttribute("loop", loop);
    LevelReadCheck::read(e, "type", 0, kLastType, type, kPathFollowName);
    readChecked(e, "aimahead", aimAhead, -LevelReadCheck::kMaxFactor, LevelReadCheck::kMaxFactor, kPathFollowName);
}

void ContVarPathFollow::writeXML(ZGUI::XmlElement& e) const {
    if (!e.isValid()) return;
    writeControllerXML(e);
    e.setAttribute("pathname", pathName);
    e.setBoolAttribute("loop", loop);
    e.setAttribute("type", type);
    e.setDoubleAttribute("aimahead", aimAhead);
}

void ContVarPathFollow::readBinary(ZGUI::BinaryFile& f, int) {
    readControllerBinary(f, kPathFollowName);
    pathName = f.readString();
    loop = f.readBoolean();
    // A stored type of 3 is above kLastType, so type keeps the value it had; the integer has been
    // consumed all the same, and the next read still begins at aimahead.
    type = LevelReadCheck::inRange(f.readInt(), 0, kLastType, type, kPathFollowName, "type");
    readChecked(f, "aimahead", aimAhead, -LevelReadCheck::kMaxFactor, LevelReadCheck::kMaxFactor, kPathFollowName);
}

void ContVarPathFollow::writeBinary(ZGUI::BinaryFile& f, int) const {
    writeControllerBinary(f);
    f.writeString(pathName);
    f.writeBoolean(loop);
    f.writeInt(type);
    f.writeDouble(aimAhead);
}
