#pragma once
// The file "entityintersections.xml": the measured geometry of the first
// phase's prototypes (natural size, coverage, aspect ratio, natural
// diameter, shadow) and their collision shapes. Each "entitydef" child of
// the root names a prototype; any other child is ignored.
#include "platform/str.h"

#include <functional>
#include <memory>

class ElementEntity;

namespace ZGUI {
class XmlElement;
}

namespace EntityIntersections {

// Finds the prototype a file element names (empty: none).
using Lookup = std::function<std::shared_ptr<ElementEntity>(const str&)>;

// Applies every "entitydef" child of root, in order, to the prototype it
// names; an element without a name or naming no prototype is skipped.
// Every attribute that is missing or empty applies its default, so a
// name-only element resets the prototype's values; shapes are appended to
// its shape list. A natural width or height, an aspect ratio or a coverage
// that is not above 0 leaves the value as it was, so no size divides by 0.
// Nothing happens for an invalid root.
void read(ZGUI::XmlElement& root, const Lookup& find);

// Applies one "entitydef" element to the prototype.
void readEntity(ZGUI::XmlElement& element, ElementEntity& entity);

}  // namespace EntityIntersections
