/*
 * Loads one level in two passes: the XML file gives the settings and, through the element engine,
 * the layers; the binary file then fills those layers with records. Each pass opens its own
 * reporting scope, so messages name the right file, and a failed pass leaves its reason in
 * loadProblem, which also decides whether the second pass runs. The element engine has to be set
 * beforehand, since both passes hand it their layer data.
 */
#include "world/Level.h"

#include "platform/TFile.h"
#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/Layer.h"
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
constexpr double kWorldHalf = LevelReadCheck::kWorldHalf;

// The entities placed in the level's layers.
size_t entityCount(ElementEngine& engine) {
    // Counts what ended up in the layers, so a record that was read but left out does not count.
    std::vector<std::shared_ptr<Element>> entities;
    for (int i = 0; i < engine.getNumLayers(); ++i) engine.getLayer(i)->getAllEntities(entities);
    return entities.size();
}

}  // namespace

Level::Level() { init(); }

Level::~Level() {
    // The order is written out so that it does not hang on how the members are declared. The goo
    // starts are shared pointers, and the references held here go last, after the engine.
    pathEngine.reset();
    elementEngine.reset();
    gooStarts.clear();
}

// Leaves the element engine and loadProblem as they are. The old path list is deleted, so a
// pointer taken from getPathEngine earlier dangles afterwards.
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

// Must not be given the engine already held: reset would delete it and keep the dead pointer.
void Level::setElementEngine(ElementEngine* engine) { elementEngine.reset(engine); }

void Level::setMeterPerPix(double metresPerPixel) {
    // NaN fails the comparison and infinity fails isfinite; a refused value leaves the earlier
    // scale in place.
    if (metresPerPixel > 1e-19 && std::isfinite(metresPerPixel)) meterPerPix = metresPerPixel;
}

void Level::load(const str& levelName, bool editing) {
    assert(elementEngine && "a level loads into its element engine");
    if (!elementEngine) return;
    const str folder = ZGUI::Pathnames::instance()->getLevels();
    readNewXML(folder + levelName + ".xml");
    // Without its XML file a level has no layers to read records into.
    if (loadProblem.empty()) readBinary(folder + levelName + ".bin");
    // Reached after a failed pass too: the name is set and the elements are completed even when
    // loadProblem is filled.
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
    // The water line is read as a whole number.
    int water = int(waterLevel);
    // The range is checked before the fraction is cut, so 12.7 gives 12. Without the attribute
    // waterLevel is not assigned and keeps any fraction it had.
    if (LevelReadCheck::read(root, "waterlevel", -int(kWorldHalf), int(kWorldHalf), water, "level")) waterLevel = water;
    readEdges(root);
    LevelReadCheck::read(root, "growthrate", LevelReadCheck::kMinGrowthRate, LevelReadCheck::kMaxGrowthRate,
                         growthRate, "level");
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
    // The members are references, so copying a Pair into the loop variable still writes to the
    // level's own edges.
    for (Pair pair : {Pair{"edgeleft", "edgeright", edgeLeft, edgeRight},
                      Pair{"edgetop", "edgebottom", edgeTop, edgeBottom}}) {
        double low = pair.low, high = pair.high;
        LevelReadCheck::read(root, pair.lowName, -kWorldHalf, kWorldHalf, low, "level");
        LevelReadCheck::read(root, pair.highName, -kWorldHalf, kWorldHalf, high, "level");
        // Compared after both reads, because one given edge can clash with the kept other: a left
        // edge of 3000 with no right edge meets 2000 and the pair falls back to -2000 and 2000.
        // Equal edges fail as well.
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

// A level whose records are missing, cut short or damaged past reading, or
// that places no entity, has nothing to play: it is refused.
void Level::readBinary(const str& path) {
    LevelReadCheck::Scope scope(path);
    ZGUI::BinaryFile file;
    if (!elementEngine) return;
    if (!file.openReadFile(path)) {
        loadProblem = path + ": " + TFile::WhyUnreadable(path);
        return;
    }
    const int version = file.readInt();
    const int records = elementEngine->readBinary(file, version, this);
    if (!file.isFailed() && file.bytesLeft() > 0)
        LevelReadCheck::problem("file", std::to_string(file.bytesLeft()) + " bytes after the last layer are not read");
    file.close();
    // An earlier refusal already says why, so the entities are counted only without one. The
    // record count tells an empty file from one whose entities were all left out.
    if (scope.refusal().empty() && entityCount(*elementEngine) == 0)
        LevelReadCheck::refuse("file", records == 0 ? str("the level has no entities")
                                                    : "none of its " + std::to_string(records) +
                                                          " entities can be placed");
    // Copied while the scope is still open, since its end puts the outer refusal back.
    if (!scope.refusal().empty()) loadProblem = scope.refusal();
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
