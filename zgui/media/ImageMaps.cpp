#include "zgui/media/ImageMaps.h"

#include "zgui/core/LoadProgress.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

namespace ZGUI {

ImageMaps* ImageMaps::sInstance = nullptr;

ImageMaps* ImageMaps::instance() {
    if (!sInstance) sInstance = new ImageMaps();
    return sInstance;
}

void ImageMaps::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

ImageMaps::ImageMaps() {
    readFile(Pathnames::instance()->getGraphics() + "imagemaps.xml");
    for (auto& [name, map] : imageMaps)
        if (map->getAlwaysNeeded()) {
            map->loadAllGraphics();
            LoadProgress::step();
        }
    LoadProgress::step();
}

ImageMaps::~ImageMaps() = default;

void ImageMaps::readFile(const str& file) {
    XmlDocument doc;
    doc.loadFile(file);
    if (!doc.isLoadOkay()) return;
    XmlElement root = doc.getRoot();
    if (!root.isValid()) return;
    for (XmlElement e = root.iterateChildren("imagemap"); e.isValid(); e = root.iterateChildren("imagemap"))
        readImageMap(e);
    // A thing whose picture is "0null" has a valid size and draws nothing.
    auto null = std::make_unique<ImageMap>("0null");
    null->setNullPiece(true);
    null->addCell(0, 0, 10, 10, 0, 0, 10, 10);
    ImageMap* nullMap = null.get();
    addMap("0null", std::move(null));
    addPair("0null", nullMap, 0);
}

void ImageMaps::readImageMap(XmlElement& element) {
    str name;
    if (element.queryStringAttribute("name", name) != 0) return;
    auto map = std::make_unique<ImageMap>(name);
    bool alwaysNeeded = false;
    element.queryBoolAttribute("alwaysneeded", alwaysNeeded);
    map->setAlwaysNeeded(alwaysNeeded);
    int width = -1, height = -1, mipMapLevels = 0;
    element.queryIntAttribute("width", width);
    element.queryIntAttribute("height", height);
    element.queryIntAttribute("automipmaplevels", mipMapLevels);  // read, not used
    map->setDim(width, height);
    element.resetIterateChildren();
    for (XmlElement child = element.iterateChildren(); child.isValid(); child = element.iterateChildren()) {
        const str tag = child.getName();
        if (tag == "cellgrid" || tag == "cellgridpadded") {
            int w = 0, h = 0, number = -1;
            const bool hasW = child.queryIntAttribute("width", w) == 0;
            const bool hasH = child.queryIntAttribute("height", h) == 0;
            child.queryIntAttribute("number", number);
            if (!hasW || !hasH) continue;
            if (tag == "cellgrid")
                map->cellGrid(w, h, number);
            else
                map->cellGridPadded(w, h, number);
        } else if (tag == "cell") {
            str cellName;
            const bool named = child.queryStringAttribute("name", cellName) == 0;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0, cropX = 0, cropY = 0, origW = -1, origH = -1;
            const bool corners = child.queryIntAttribute("x1", x1) == 0 && child.queryIntAttribute("y1", y1) == 0 &&
                                 child.queryIntAttribute("x2", x2) == 0 && child.queryIntAttribute("y2", y2) == 0;
            if (!corners) continue;
            child.queryIntAttribute("cropoffsetx", cropX);
            child.queryIntAttribute("cropoffsety", cropY);
            child.queryIntAttribute("origwidth", origW);
            child.queryIntAttribute("origheight", origH);
            map->addCell(x1, y1, x2, y2, cropX, cropY, origW, origH);
            if (named) addPair(cellName, map.get(), map->getNumCells() - 1);
        } else if (tag == "fullimagecell") {
            map->addFullImageCell();
        }
    }
    addMap(name, std::move(map));
}

void ImageMaps::addMap(const str& name, std::unique_ptr<ImageMap> map) {
    std::unique_ptr<ImageMap>& slot = imageMaps[name];
    if (slot) replacedMaps.push_back(std::move(slot));
    slot = std::move(map);
}

void ImageMaps::addPair(const str& name, ImageMap* map, int cell) {
    cellPairs[name] = std::make_unique<ImageMapCellPair>(map, cell);
}

ImageMapCellPair* ImageMaps::getPair(const str& cellName) const {
    const auto it = cellPairs.find(cellName);
    return it == cellPairs.end() ? nullptr : it->second.get();
}

bool ImageMaps::pairExists(const str& cellName) const { return cellPairs.count(cellName) != 0; }

bool ImageMaps::imageMapCellExists(const str& cellName) const { return pairExists(cellName); }

ImageMapCellPair* ImageMaps::getPairFromImageAndCell(const ImageMap* map, int cell) const {
    for (const auto& [name, pair] : cellPairs)
        if (pair->imageMap == map && pair->cell == cell) return pair.get();
    return nullptr;
}

str ImageMaps::getPairName(const ImageMapCellPair* pair) const {
    for (const auto& [name, p] : cellPairs)
        if (p.get() == pair) return name;
    return "";
}

ImageMap* ImageMaps::get(const str& mapName) const {
    const auto it = imageMaps.find(mapName);
    return it == imageMaps.end() ? nullptr : it->second.get();
}

void ImageMaps::setAllNeeded(bool on) {
    for (auto& [name, map] : imageMaps) map->setNeeded(on);
}

void ImageMaps::loadUnloadNeeded() {
    for (auto& [name, map] : imageMaps)
        if (!map->getNeeded()) {
            map->unloadAllGraphics();
            LoadProgress::step();
        }
    for (auto& [name, map] : imageMaps)
        if (map->getNeeded()) {
            map->loadAllGraphics();
            LoadProgress::step();
        }
    LoadProgress::step();
}

}  // namespace ZGUI
