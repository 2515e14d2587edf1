#pragma once
// The per-instance settings of a path-following controller, from an entity's
// record in a level file: the controller settings, the name of the level
// path to follow, whether it loops, the way of following (0, 1 or 2) and how
// far ahead to aim (entity widths). The ".bin" record is 52 bytes plus the
// path name; the XML form is the entity's "pathfol" child. Held by its entity
// through std::shared_ptr and copied with it.
#include "platform/str.h"
#include "world/ContVarController.h"

class ContVarPathFollow : public ContVarController {
public:
    ContVarPathFollow() : ContVarController(0.0, 0.55) {}

    // A missing attribute keeps the field.
    void readXML(ZGUI::XmlElement& element);
    void writeXML(ZGUI::XmlElement& element) const;
    // The layout does not depend on the version.
    void readBinary(ZGUI::BinaryFile& file, int version);
    void writeBinary(ZGUI::BinaryFile& file, int version) const;

    str pathName;
    bool loop = false;
    int type = 0;
    double aimAhead = 1.0;
};
