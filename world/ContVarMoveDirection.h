#pragma once
// The per-instance settings of a wandering-direction controller, from an
// entity's record in a level file: the controller settings, a base direction
// and its random spread (degrees) and the periods between new headings
// (seconds; negative: the heading never changes). The ".bin" record is 68
// bytes; the XML form is the entity's "movedir" child. Held by its entity
// through std::shared_ptr and copied with it.
#include "world/ContVarController.h"

class ContVarMoveDirection : public ContVarController {
public:
    ContVarMoveDirection() : ContVarController(0.5, 0.5) {}

    // A missing attribute keeps the field.
    void readXML(ZGUI::XmlElement& element);
    void writeXML(ZGUI::XmlElement& element) const;
    // The layout does not depend on the version.
    void readBinary(ZGUI::BinaryFile& file, int version);
    void writeBinary(ZGUI::BinaryFile& file, int version) const;

    double direction = 0.0;
    double directionVariation = 0.0;
    double changeDirectionMinPeriod = -1.0;
    double changeDirectionMaxPeriod = -1.0;
};
