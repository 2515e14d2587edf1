/*
 * Enlarges a loaded level in world units and rewrites a multi-level's XML to match levels enlarged
 * that way. apply works on a Level in memory: its bounds first, then the elements of each layer,
 * which scaleElement resizes with the setters that fit their type. writeMultiLevel touches XML
 * attributes alone and looks up each level's factor by name. The two share no state, so their
 * results agree only when the caller gives both the same factor for a level.
 */
#include "LevelScale.h"

#include "world/Element.h"
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/Quadtree.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <memory>

namespace LevelScale {

namespace {

constexpr WorldRect kEverywhere{-1000000, -1000000, 1000000, 1000000};

// One element that many times larger about the origin: its place, then its
// size about its place (a path's points with it).
void scaleElement(Element& e, double scale) {
    e.setPos(e.getPos() * scale);
    if (e.getElementType() == elementEntity) {
        auto& entity = static_cast<ElementEntity&>(e);
        // Both areas are read before either is set, so each new value comes from its own old one.
        // Areas take the factor squared: at scale 2, an area of 100 becomes 400.
        const double area = entity.getActualArea() * scale * scale;
        const double shown = entity.getDisplayArea() * scale * scale;
        entity.setActualArea(area);
        entity.setDisplayArea(shown);
        entity.calcOtherVars();
    } else if (e.getElementType() == elementDecoration) {
        auto& decoration = static_cast<ElementDecoration&>(e);
        // Read before setWidth is called, so the new height comes from the old one even if setting
        // the width changes it.
        const double height = decoration.getHeight() * scale;
        decoration.setWidth(decoration.getWidth() * scale);
        decoration.setHeight(height);
    } else {
        e.scaleFromCurrent(scale);
    }
}

}  // namespace

// Multiplies in place, so a second call compounds: 2 and then 3 leaves the level 6 times larger. A
// level without an element engine still gets its edges and water line scaled.
void apply(Level& level, double scale) {
    level.edgeLeft *= scale;
    level.edgeRight *= scale;
    level.edgeTop *= scale;
    level.edgeBottom *= scale;
    level.waterLevel *= scale;
    ElementEngine* engine = level.getElementEngine();
    if (!engine) return;
    for (int i = 0; i < engine->getNumLayers(); ++i) {
        Layer& layer = *engine->getLayer(i);
        // The elements are gathered before any is moved, because the loop below changes the
        // layer's tree. The shared pointers in this list also keep an element alive while it is
        // out of the tree.
        std::vector<std::shared_ptr<Element>> all;
        layer.getUnsortedElements(kEverywhere, all);
        // A layer finds an element by its place: each leaves its node before
        // it moves and joins the layer again at its new place.
        for (const std::shared_ptr<Element>& e : all) {
            Quadtree* node = nullptr;
            if (layer.findElement(e.get(), node) && node) node->removeElementInThis(e.get());
            scaleElement(*e, scale);
            layer.addElement(e);
        }
    }
}

bool writeMultiLevel(const str& source, const std::string& shown, const str& out, const Scales& scales,
                     std::vector<std::string>& problems) {
    ZGUI::XmlDocument doc;
    doc.loadFile(source);
    ZGUI::XmlElement root = doc.getRoot();
    if (!doc.isLoadOkay() || !root.isValid()) {
        problems.push_back(shown + ": not a readable XML file");
        return false;
    }
    const auto scaleOf = [&](ZGUI::XmlElement& level) {
        str name;
        level.queryStringAttribute("name", name);
        // A level whose name is not in the map counts as scale 1, and its own attributes stay as
        // they were written.
        const auto it = scales.find(name);
        return it == scales.end() ? 1.0 : it->second;
    };
    // Gathered into a list first, since a level's posx and posy need the scale of the level after
    // it.
    std::vector<ZGUI::XmlElement> levels;
    root.resetIterateChildren();
    for (ZGUI::XmlElement l = root.iterateChildren("level"); l.isValid(); l = root.iterateChildren("level"))
        levels.push_back(l);
    for (size_t i = 0; i < levels.size(); ++i) {
        ZGUI::XmlElement& l = levels[i];
        const double scale = scaleOf(l);
        // With scales 2 and then 3, the first level's meterperpix 0.6 becomes 0.3, its triggerarea
        // 500 becomes 2000, and its posx 100 becomes 300. The last level has no next one, so its
        // place is left alone.
        const double nextScale = i + 1 < levels.size() ? scaleOf(levels[i + 1]) : 1.0;
        double metres = 0.0, target = 0.0, x = 0.0, y = 0.0;
        // A query gives 0 when the attribute was read, so one that is absent is not added.
        if (scale != 1.0 && l.queryDoubleAttribute("meterperpix", metres) == 0)
            l.setDoubleAttribute("meterperpix", metres / scale);
        if (scale != 1.0 && l.queryDoubleAttribute("triggerarea", target) == 0)
            l.setDoubleAttribute("triggerarea", target * scale * scale);
        if (nextScale != 1.0 && l.queryDoubleAttribute("posx", x) == 0) l.setDoubleAttribute("posx", x * nextScale);
        if (nextScale != 1.0 && l.queryDoubleAttribute("posy", y) == 0) l.setDoubleAttribute("posy", y * nextScale);
    }
    if (!doc.saveFile(out)) {
        problems.push_back(shown + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace LevelScale
