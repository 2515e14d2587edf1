#include "world/ContVarPathFollow.h"

#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlElement.h"

void ContVarPathFollow::readXML(ZGUI::XmlElement& e) {
    if (!e.isValid()) return;
    readControllerXML(e);
    e.queryStringAttribute("pathname", pathName);
    e.queryBoolAttribute("loop", loop);
    e.queryIntAttribute("type", type);
    e.queryDoubleAttribute("aimahead", aimAhead);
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
    readControllerBinary(f);
    pathName = f.readString();
    loop = f.readBoolean();
    type = f.readInt();
    aimAhead = f.readDouble();
}

void ContVarPathFollow::writeBinary(ZGUI::BinaryFile& f, int) const {
    writeControllerBinary(f);
    f.writeString(pathName);
    f.writeBoolean(loop);
    f.writeInt(type);
    f.writeDouble(aimAhead);
}
