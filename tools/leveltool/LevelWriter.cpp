/*
 * Saves a loaded level as an XML file and a binary file that belong together: both go through the
 * layers by index, and the binary carries no layer names or count. Elements are written through
 * helpers that lower the draw priority for the moment of writing and then restore it, so the level
 * in memory keeps its priorities.
 */
#include "LevelWriter.h"

#include "world/Element.h"
#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/PathEngine.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <memory>
#include <vector>

namespace {

// What a level's layers add to every priority they read.
constexpr int kPriorityGap = 1000;
// The area passed to the layers' queries, a square of two million units a side centred on the
// origin, large enough that position should leave nothing out.
constexpr WorldRect kEverywhere{-1000000, -1000000, 1000000, 1000000};

// Runs the writer with the element's priority as its file holds it.
template <class Write>
void withFilePriority(Element& e, Write write) {
    // An element loaded with priority 5 holds 1005 here; 5 is written and 1005 put back, so the
    // level can be used or written again afterwards.
    const int loaded = e.getDrawPriority();
    e.setDrawPriority(loaded - kPriorityGap);
    write();
    e.setDrawPriority(loaded);
}

void appendChild(ZGUI::XmlElement& parent, const char* tag, Element& e) {
    ZGUI::XmlElement child(tag);
    withFilePriority(e, [&] { e.writeXML(child); });
    parent.insertEndChild(child);
}

// Walls come from the layer itself, but paths and goo starts are held by the level as a whole.
// Those two lists are therefore scanned once for each layer, keeping the elements the engine finds
// in this one.
ZGUI::XmlElement layerXml(Level& level, int index) {
    Layer& layer = *level.getElementEngine()->getLayer(index);
    ZGUI::XmlElement out("layer");
    out.setAttribute("name", layer.getName());
    out.setBoolAttribute("sorteddraw", layer.getSortedDraw());
    out.setBoolAttribute("drawabove", layer.getDrawAbove());
    out.setDoubleAttribute("parx", layer.getParallaxX());
    out.setDoubleAttribute("pary", layer.getParallaxY());
    std::vector<std::shared_ptr<Element>> always;
    layer.getUnsortedAlwaysUpdateElements(kEverywhere, always);
    for (const auto& e : always)
        if (e->getElementType() == elementWall) appendChild(out, "wall", *e);
    ElementEngine* engine = level.getElementEngine();
    PathEngine* paths = level.getPathEngine();
    for (int i = 0; i < paths->getNumPaths(); ++i)
        if (engine->findElementLayer(paths->getPath(i).get()) == index) appendChild(out, "path", *paths->getPath(i));
    for (const auto& start : level.gooStarts)
        if (engine->findElementLayer(start.get()) == index) appendChild(out, "goostart", *start);
    return out;
}

// Each list is preceded by its length, entities first. A reader has to follow the same order, as
// nothing else marks where a list ends.
void layerBinary(Layer& layer, ZGUI::BinaryFile& file) {
    std::vector<std::shared_ptr<Element>> entities, decorations;
    layer.getAllEntities(entities);
    layer.getUnsortedNeverUpdateRoot(kEverywhere, decorations);
    // Other element types are dropped before the size is written, so the count equals the number
    // of records that follow.
    std::erase_if(decorations, [](const auto& e) { return e->getElementType() != elementDecoration; });
    file.writeInt(int(entities.size()));
    for (const auto& e : entities) withFilePriority(*e, [&] { e->writeBinary(file, LevelWriter::kFileVersion); });
    file.writeInt(int(decorations.size()));
    for (const auto& d : decorations) withFilePriority(*d, [&] { d->writeBinary(file, LevelWriter::kFileVersion); });
}

}  // namespace

bool LevelWriter::write(Level& level, const str& xmlFile, const str& binFile) {
    ElementEngine* engine = level.getElementEngine();
    ZGUI::XmlElement root("level");
    root.setBoolAttribute("sidescroll", level.sideScroll);
    root.setAttribute("waterlevel", int(level.waterLevel));
    root.setDoubleAttribute("edgeleft", level.edgeLeft);
    root.setDoubleAttribute("edgetop", level.edgeTop);
    root.setDoubleAttribute("edgeright", level.edgeRight);
    root.setDoubleAttribute("edgebottom", level.edgeBottom);
    root.setDoubleAttribute("growthrate", level.growthRate);
    ZGUI::XmlElement layers("elementengine");
    for (int i = 0; i < engine->getNumLayers(); ++i) {
        ZGUI::XmlElement layer = layerXml(level, i);
        layers.insertEndChild(layer);
    }
    root.insertEndChild(layers);
    ZGUI::XmlDocument doc;
    doc.setRoot(root);
    // A failure here returns before the binary file is opened. A failure after it leaves the new
    // XML file in place beside a binary that was not completed.
    if (!doc.saveFile(xmlFile)) return false;

    ZGUI::BinaryFile file;
    if (!file.openWriteFile(binFile)) return false;
    file.writeInt(kFileVersion);
    file.writeInt(0);  // read and skipped by the game
    // Layers follow one another without a separator, so their order must be that of the "layer"
    // elements written above.
    for (int i = 0; i < engine->getNumLayers(); ++i) layerBinary(*engine->getLayer(i), file);
    return file.close();
}
