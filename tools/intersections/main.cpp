// The intersections tool: measures the first phase's entity prototypes in the
// built data set and writes "entityintersections.xml", which completes them
// when the game builds its table.
//
//   nomlix_intersections --data DATAROOT
//
// Builds the table from DATAROOT's pictures, animations and texts without
// the file (an old one is removed first), then for each prototype of the
// first phase with a picture or a look: its natural size, aspect ratio and
// coverage (ElementEntity::calcSizeAndCoverage), a shadow, its natural
// diameter (calcDiameter) and a collision shape fitted to its opaque pixels
// (the goo a circle), written with the game's own XML and shape writers to
// DATAROOT/entityintersections.xml. Runs headless on the software renderer.
// A prototype that draws nothing is reported and the tool fails, so the
// build stops; a half-written file is removed.
#include "ShapeFit.h"

#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "platform/TPlatform.h"
#include "platform/TPlatformOptions.h"
#include "platform/TWindowManager.h"
#include "world/ElementEntity.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/ShapeDef.h"
#include "world/ShapeDefs.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/ImageMaps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "entityintersections.xml";

// How a prototype's shadow is drawn and where.
struct Shadow {
    const char* type = "none";  // "none", "shape" or "self"
    const char* cell = "";      // the shadow picture of a "shape" shadow
    double opacity = 0.3;
    double sourceX = 0, sourceY = 0;  // the picture's anchor, entity widths, turning
    double offX = 0, offY = 0;        // a further offset, entity widths, not turning
    double width = 1, height = 1;     // the picture's size in entity widths and heights
};

// Where the light comes from: shadows fall a little right and down.
constexpr double kShadowOffX = 0.04, kShadowOffY = 0.07;
// A creature whose opaque box is this much wider than tall gets the long shadow.
constexpr double kLongShadow = 1.6;

// A static object lying flat (it shows the reaction none to every entity,
// so nothing collides with it) casts no shadow.
bool liesFlat(const ElementEntity& e) {
    if (!e.getStaticBody()) return false;
    for (const auto& r : e.getEntityReactions()->getReactions())
        if (r->allEntities && r->reaction == 0) return true;
    return false;
}

// The box of the opaque pixels, in pixels from the picture's centre.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Box opaqueBox(const intersections::Picture& pic) {
    Box b;
    bool any = false;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if ((pic.pixels[size_t(y) * size_t(pic.width) + size_t(x)] >> 24) >= intersections::kOpaqueAlpha) {
                const double px = x - pic.width / 2.0, py = y - pic.height / 2.0;
                if (!any || px < b.x1) b.x1 = px;
                if (!any || py < b.y1) b.y1 = py;
                if (!any || px + 1 > b.x2) b.x2 = px + 1;
                if (!any || py + 1 > b.y2) b.y2 = py + 1;
                any = true;
            }
    return b;
}

Shadow chooseShadow(const ElementEntity& e, const intersections::Picture& pic) {
    Shadow s;
    if (liesFlat(e) || e.getName() == "lava") return s;
    if (e.getStaticBody()) {
        // Still objects: their own picture in black, a little aside.
        s.type = "self";
        s.offX = kShadowOffX;
        s.offY = kShadowOffY;
        return s;
    }
    // Moving things: a soft picture under the opaque box.
    const Box b = opaqueBox(pic);
    const double w = pic.width, h = pic.height;
    s.type = "shape";
    s.cell = b.x2 - b.x1 >= kLongShadow * (b.y2 - b.y1) ? "shadow_long" : "shadow_round";
    s.opacity = 0.35;
    s.sourceX = (b.x1 + b.x2) / 2 / w;
    s.sourceY = (b.y1 + b.y2) / 2 / w;
    s.offX = kShadowOffX;
    s.offY = kShadowOffY;
    s.width = (b.x2 - b.x1) / w * 1.1;
    s.height = (b.y2 - b.y1) / h * 1.1;
    return s;
}

void applyShadow(ElementEntity& e, const Shadow& s) {
    e.setShadowType(ElementEntity::shadowTypeStringToInt(s.type));
    e.setShadowSourceOffsetEnt(ZGUI::Vector2d(s.sourceX, s.sourceY));
    e.setShadowOffsetEnt(ZGUI::Vector2d(s.offX, s.offY));
    e.setShadowWidthEnt(s.width);
    e.setShadowHeightEnt(s.height);
}

// One "entitydef" element of a measured prototype; false when it draws
// nothing.
bool measure(ElementEntity& e, ZGUI::XmlElement& out) {
    e.calcSizeAndCoverage();
    const std::vector<uint32_t> pixels = e.drawNaturalLook();
    const intersections::Picture pic{pixels, e.getNaturalWidth(), e.getNaturalHeight()};
    std::shared_ptr<ShapeDef> shape = intersections::fitShape(pic, e.isPlayer());
    if (!shape || e.getNaturalWidth() <= 0 || e.getNaturalHeight() <= 0) return false;
    const Shadow shadow = chooseShadow(e, pic);
    applyShadow(e, shadow);
    e.calcDiameter();

    out.setAttribute("name", e.getName());
    out.setDoubleAttribute("coverage", e.getAreaCoverage());
    out.setAttribute("natwidth", e.getNaturalWidth());
    out.setAttribute("natheight", e.getNaturalHeight());
    out.setDoubleAttribute("ar", e.getAspectRatio());
    out.setDoubleAttribute("natdiam", e.getNaturalDiameter());
    out.setAttribute("shadowtype", str(shadow.type));
    if (*shadow.cell) out.setAttribute("shadowshape", str(shadow.cell));
    out.setDoubleAttribute("shadopacity", shadow.opacity);
    out.setDoubleAttribute("shadsourceoffx", shadow.sourceX);
    out.setDoubleAttribute("shadsourceoffy", shadow.sourceY);
    out.setDoubleAttribute("shadoffx", shadow.offX);
    out.setDoubleAttribute("shadoffy", shadow.offY);
    out.setDoubleAttribute("shadwidth", shadow.width);
    out.setDoubleAttribute("shadheight", shadow.height);
    ShapeDefs shapes;
    shapes.addShape(shape);
    shapes.writeXML(out);
    return true;
}

// The table's prototypes measured into the document; the number of problems.
int writeDocument(ZGUI::XmlDocument& doc) {
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    maps->setAllNeeded(true);
    maps->loadUnloadNeeded();
    ElementEntityDefs* table = ElementEntityDefs::instance();
    ZGUI::XmlElement root("entityintersections");
    int problems = 0;
    for (const auto& [name, def] : table->getDefs()) {
        // The copies of the second phase take their bases' values.
        if (def->getUseOthersInterVars()) continue;
        if (!def->getSprite() && def->getVisualReps().empty()) continue;
        ZGUI::XmlElement element("entitydef");
        if (!measure(*def, element)) {
            std::fprintf(stderr, "%s: entitydef/%s: draws nothing to measure\n", kFileName, name.c_str());
            ++problems;
            continue;
        }
        root.insertEndChild(element);
    }
    doc.setRoot(root);
    return problems;
}

// A folder of its own under the system's temporary folder, removed when done.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "nomlix-intersections-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

int main(int argc, char** argv) {
    std::string data;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--data") == 0) data = argv[i + 1];
    if (data.empty()) {
        std::fprintf(stderr, "usage: %s --data DATAROOT\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::path(data) / kFileName;
    std::error_code ec;
    fs::remove(out, ec);

    TempFolder user, common, desktop;
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.dataDir = data;
    options.userDir = user.path;
    options.commonDir = common.path;
    options.desktopDir = desktop.path;
    TPlatform* platform = TPlatform::GetInstance();
    std::string error;
    if (!platform->Start(options, error)) {
        std::fprintf(stderr, "%s: the platform did not start: %s\n", argv[0], error.c_str());
        return 1;
    }
    platform->SetDisplay(800, 600, false);

    int problems = 0;
    bool saved = false;
    {
        ZGUI::XmlDocument doc;
        problems = writeDocument(doc);
        saved = problems == 0 && doc.saveFile(kFileName);
    }
    deleteDefinitionSingletons();
    TWindowManager::DeleteInstance();
    platform->Shutdown();
    TPlatform::DeleteInstance();

    if (!saved) {
        fs::remove(out, ec);
        if (problems == 0) std::fprintf(stderr, "%s: could not be written\n", out.string().c_str());
        return 1;
    }
    return 0;
}
