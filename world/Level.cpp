#include "world/Level.h"

#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/PathEngine.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Shapes.h"

#include <cassert>

Level::Level() { init(); }

Level::~Level() {
    pathEngine.reset();
    elementEngine.reset();
    gooStarts.clear();
}

void Level::init() {
    name.clear();
    pathEngine = std::make_unique<PathEngine>();
    edgeLeft = -2000.0;
    edgeRight = 2000.0;
    edgeTop = -2000.0;
    edgeBottom = 2000.0;
    growthRate = 0.1;
    gooStarts.clear();
    meterPerPix = 1.0;
    posOnNext = ZGUI::Vector2d();
    targetArea = 100000.0;
    targetSpecialCount = -1;
    gooToStart = false;
    sideScroll = false;
    waterLevel = 0.0;
}

void Level::setElementEngine(ElementEngine* engine) { elementEngine.reset(engine); }

void Level::setMeterPerPix(double metresPerPixel) {
    if (metresPerPixel > 1e-19) meterPerPix = metresPerPixel;
}

void Level::load(const str& levelName, bool editing) {
    assert(elementEngine && "a level loads into its element engine");
    if (!elementEngine) return;
    const str folder = ZGUI::Pathnames::instance()->getLevels();
    readNewXML(folder + levelName + ".xml");
    readBinary(folder + levelName + ".bin");
    name = levelName;
    elementEngine->initPostLoadVars(editing);
    elementEngine->initPostAddElement(editing);
}

void Level::readNewXML(const str& path) {
    ZGUI::XmlDocument doc;
    doc.loadFile(path);
    if (!doc.isLoadOkay()) return;
    ZGUI::XmlElement root = doc.getRoot();
    if (!root.isValid()) return;
    root.queryBoolAttribute("sidescroll", sideScroll);
    int water = int(waterLevel);
    if (root.queryIntAttribute("waterlevel", water) == 0) waterLevel = water;
    root.queryDoubleAttribute("edgeleft", edgeLeft);
    root.queryDoubleAttribute("edgetop", edgeTop);
    root.queryDoubleAttribute("edgeright", edgeRight);
    root.queryDoubleAttribute("edgebottom", edgeBottom);
    root.queryDoubleAttribute("growthrate", growthRate);
    root.resetIterateChildren();
    ZGUI::XmlElement engine = root.iterateChildren("elementengine");
    if (engine.isValid() && elementEngine) elementEngine->readXML(engine, this);
}

void Level::readBinary(const str& path) {
    ZGUI::BinaryFile file;
    if (!file.openReadFile(path) || !elementEngine) return;
    const int version = file.readInt();
    elementEngine->readBinary(file, version, this);
    file.close();
}

void Level::setNeededImages() {
    if (elementEngine) elementEngine->setNeededImages();
}

void Level::initEntityVisualReps() {
    if (elementEngine) elementEngine->initEntityVisualReps();
}

void Level::drawLevelEdge(SpriteToScreen* screen) {
    ZGUI::Shapes::instance()->drawRectEdge(screen, edgeLeft, edgeTop, edgeRight, edgeBottom, 0.5, 0.5, 1.0, 1.0);
}
