#include "world/Level.h"

#include "platform/TFile.h"
#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/LevelReadCheck.h"
#include "world/PathEngine.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Shapes.h"

#include <cassert>
#include <cmath>

namespace {

// The edges a level has when its file gives none, low and high.
constexpr double kDefaultEdge[2] = {-2000.0, 2000.0};
// The world's elements lie within this distance of the origin.
constexpr double kWorldHalf = 32768.0;
constexpr double kDefaultGrowthRate = 0.1;
// A meal may give a goo at most a hundred times its own area.
constexpr double kMaxGrowthRate = 100.0;

}  // namespace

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
    if (metresPerPixel > 1e-19 && std::isfinite(metresPerPixel)) meterPerPix = metresPerPixel;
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
    LevelReadCheck::Scope scope(path);
    loadProblem.clear();
    ZGUI::XmlDocument doc;
    doc.loadFile(path);
    ZGUI::XmlElement root = doc.getRoot();
    if (!doc.isLoadOkay() || !root.isValid()) {
        loadProblem = path + ": " + LevelReadCheck::whyXmlUnread(path);
        return;
    }
    root.queryBoolAttribute("sidescroll", sideScroll);
    int water = int(waterLevel);
    if (root.queryIntAttribute("waterlevel", water) == 0) waterLevel = water;
    readEdges(root);
    root.queryDoubleAttribute("growthrate", growthRate);
    growthRate = LevelReadCheck::within(growthRate, 0.0, kMaxGrowthRate, kDefaultGrowthRate, "level", "growthrate");
    root.resetIterateChildren();
    ZGUI::XmlElement engine = root.iterateChildren("elementengine");
    if (engine.isValid() && elementEngine) elementEngine->readXML(engine, this);
}

// Each pair of edges finite, within the world and in order; else the pair's
// defaults.
void Level::readEdges(ZGUI::XmlElement& root) {
    struct Pair {
        const char* lowName;
        const char* highName;
        double& low;
        double& high;
    };
    for (Pair pair : {Pair{"edgeleft", "edgeright", edgeLeft, edgeRight},
                      Pair{"edgetop", "edgebottom", edgeTop, edgeBottom}}) {
        double low = pair.low, high = pair.high;
        root.queryDoubleAttribute(pair.lowName, low);
        root.queryDoubleAttribute(pair.highName, high);
        low = LevelReadCheck::within(low, -kWorldHalf, kWorldHalf, kDefaultEdge[0], "level", pair.lowName);
        high = LevelReadCheck::within(high, -kWorldHalf, kWorldHalf, kDefaultEdge[1], "level", pair.highName);
        if (!(low < high)) {
            LevelReadCheck::problem(str("level/") + pair.lowName,
                                    str("not below \"") + pair.highName + "\"; both edges keep their defaults");
            low = kDefaultEdge[0];
            high = kDefaultEdge[1];
        }
        pair.low = low;
        pair.high = high;
    }
}

void Level::readBinary(const str& path) {
    LevelReadCheck::Scope scope(path);
    ZGUI::BinaryFile file;
    if (!elementEngine) return;
    if (!file.openReadFile(path)) {
        LevelReadCheck::problem("file", TFile::WhyUnreadable(path) + ": the level has no entities or decorations");
        return;
    }
    const int version = file.readInt();
    elementEngine->readBinary(file, version, this);
    if (!file.isFailed() && file.bytesLeft() > 0)
        LevelReadCheck::problem("file", std::to_string(file.bytesLeft()) + " bytes after the last layer are not read");
    file.close();
}

void Level::setNeededImages() {
    if (elementEngine) elementEngine->setNeededImages();
}

void Level::initEntityVisualReps(const WorldTick& tick) {
    if (elementEngine) elementEngine->initEntityVisualReps(tick);
}

void Level::drawLevelEdge(SpriteToScreen* screen) {
    ZGUI::Shapes::instance()->drawRectEdge(screen, edgeLeft, edgeTop, edgeRight, edgeBottom, 0.5, 0.5, 1.0, 1.0);
}
