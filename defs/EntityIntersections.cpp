/*
 * Copies measured geometry from XML attributes onto prototypes that already exist. read walks the
 * root's children and resolves each name through the caller's lookup, so this code knows nothing
 * of the table behind it; readEntity then sets the values one by one and passes the same element
 * on to the entity's shape definitions. Prototypes are changed in place, so copies made earlier do
 * not follow.
 */
#include "defs/EntityIntersections.h"

#include "world/ElementEntity.h"
#include "world/ShapeDefs.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/ImageMaps.h"

namespace {

// The values of missing or empty attributes.
constexpr double kCoverage = 0.5;
// Fails the above-0 test in readEntity, so a missing size keeps the prototype's own; a missing
// coverage, by contrast, sets 0.5.
constexpr int kNaturalSize = 0;
constexpr double kAspectRatio = 1.0;
constexpr double kNaturalDiameter = 1.0;
constexpr double kShadowOpacity = 0.3;
constexpr double kShadowSize = 1.0;

double readDouble(const ZGUI::XmlElement& e, const char* name, double otherwise) {
    // Preset to the default, which stands when the query writes nothing; its result code is not
    // needed.
    double v = otherwise;
    e.queryDoubleAttribute(name, v);
    return v;
}

}  // namespace

namespace EntityIntersections {

void read(ZGUI::XmlElement& root, const Lookup& find) {
    if (!root.isValid()) return;
    // The position is kept in root, so an earlier walk would otherwise make this one start
    // partway.
    root.resetIterateChildren();
    for (ZGUI::XmlElement e = root.iterateChildren("entitydef"); e.isValid(); e = root.iterateChildren("entitydef")) {
        str name;
        if (e.queryStringAttribute("name", name) != 0) continue;
        // With two elements of one name, the later one's values win, but the shapes of both are
        // kept.
        if (std::shared_ptr<ElementEntity> entity = find(name)) readEntity(e, *entity);
    }
}

void readEntity(ZGUI::XmlElement& e, ElementEntity& entity) {
    // A coverage, size or aspect ratio of 0 or less would make later sizes
    // divide by 0 (infinite bodies): such a value, read or defaulted, leaves
    // the prototype's own.
    const double coverage = readDouble(e, "coverage", kCoverage);
    if (coverage > 0) entity.setAreaCoverage(coverage);
    int naturalWidth = kNaturalSize, naturalHeight = kNaturalSize;
    e.queryIntAttribute("natwidth", naturalWidth);
    e.queryIntAttribute("natheight", naturalHeight);
    if (naturalWidth > 0) entity.setNaturalWidth(naturalWidth);
    if (naturalHeight > 0) entity.setNaturalHeight(naturalHeight);
    const double aspectRatio = readDouble(e, "ar", kAspectRatio);
    if (aspectRatio > 0) entity.setAspectRatio(aspectRatio);
    entity.setNaturalDiameter(readDouble(e, "natdiam", kNaturalDiameter));

    str shadowType, shadowShape;
    e.queryStringAttribute("shadowtype", shadowType);
    entity.setShadowType(ElementEntity::shadowTypeStringToInt(shadowType));
    e.queryStringAttribute("shadowshape", shadowShape);
    // No shape name clears the picture rather than keeping an earlier one.
    entity.setShadowPair(shadowShape.empty() ? nullptr : ZGUI::ImageMaps::instance()->getPair(shadowShape));
    entity.setShadowOpacity(readDouble(e, "shadopacity", kShadowOpacity));
    entity.setShadowSourceOffsetEnt(
        ZGUI::Vector2d(readDouble(e, "shadsourceoffx", 0.0), readDouble(e, "shadsourceoffy", 0.0)));
    entity.setShadowOffsetEnt(ZGUI::Vector2d(readDouble(e, "shadoffx", 0.0), readDouble(e, "shadoffy", 0.0)));
    entity.setShadowWidthEnt(readDouble(e, "shadwidth", kShadowSize));
    entity.setShadowHeightEnt(readDouble(e, "shadheight", kShadowSize));

    // An entity without shape definitions still gets all the values above.
    if (entity.getShapeDefs()) entity.getShapeDefs()->readXML(e);
}

}  // namespace EntityIntersections
