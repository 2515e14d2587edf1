#pragma once
// One playing field of a multi-level: its edges, growth rate, scale, goal,
// side-scrolling water line, goo starts, paths and its world
// (ElementEngine), read from the level folder's NAME.xml (settings, layers,
// walls, paths, goo starts) and NAME.bin (entities and decorations per
// layer). Other parts read and write the fields directly. Owns its path list
// and its element engine.
#include "platform/str.h"
#include "world/WorldRect.h"
#include "zgui/core/Vector2d.h"

#include <memory>
#include <vector>

class ElementEngine;
class ElementGooStart;
class PathEngine;
class SpriteToScreen;
struct WorldTick;

namespace ZGUI {
class XmlElement;
}  // namespace ZGUI

class Level {
public:
    Level();
    // Deletes the path list, then the element engine (with it the layers,
    // their elements and the physics world), and drops the goo starts.
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // The defaults below and a new, empty path list.
    void init();

    // Reads the level folder's NAME.xml, then NAME.bin, keeps the name and
    // completes the elements (editing is false whenever the game loads). The
    // element engine must have been set. A missing or unreadable ".xml"
    // leaves the defaults and no layers (and the ".bin" is not read); a
    // ".bin" that cannot be read leaves the layers without entities and
    // decorations; a damaged one, the records read before the damage.
    // Values out of range are mended or left out and said as they are read
    // (LevelReadCheck); what leaves nothing to play is the load problem.
    void load(const str& name, bool editing);
    // Why the level cannot be played, naming the file and what in it
    // ("levels/NAME.xml: does not exist", "levels/NAME.bin: layer "a": the
    // file ends before this layer"): an ".xml" that gave no level; a ".bin"
    // that cannot be read (missing, no regular file, too large), whose
    // records end early or are corrupt, or that places no entity. Empty when
    // it can be played.
    const str& getLoadProblem() const { return loadProblem; }
    // The two files by full path.
    void readNewXML(const str& path);
    void readBinary(const str& path);
    // Forwarded to the element engine when there is one.
    void setNeededImages();
    void initEntityVisualReps(const WorldTick& tick);
    // The level's edges outlined in world units (a debug view).
    void drawLevelEdge(SpriteToScreen* screen);

    const str& getFilename() const { return name; }
    ElementEngine* getElementEngine() const { return elementEngine.get(); }
    PathEngine* getPathEngine() const { return pathEngine.get(); }
    // Takes the engine (replacing and deleting any earlier one).
    void setElementEngine(ElementEngine* engine);
    // Takes the value only when it is finite and greater than 1e-19.
    void setMeterPerPix(double metresPerPixel);
    void setPosOnNextMulti(ZGUI::Vector2d p) { posOnNext = p; }
    // Appends, in file order.
    void addGooStart(std::shared_ptr<ElementGooStart> start) { gooStarts.push_back(std::move(start)); }

    str name;
    // The playing area, world units.
    double edgeLeft = -2000.0;
    double edgeRight = 2000.0;
    double edgeTop = -2000.0;
    double edgeBottom = 2000.0;
    WorldRect getEdges() const { return {edgeLeft, edgeTop, edgeRight, edgeBottom}; }
    // The share of an eaten area a goo adds to its own.
    double growthRate = 0.1;
    std::vector<std::shared_ptr<ElementGooStart>> gooStarts;
    double meterPerPix = 1.0;
    // Where this level's origin lies inside the next level, in its units.
    ZGUI::Vector2d posOnNext;
    // The goo area that wins the level (growth is capped at 1.25 times it).
    double targetArea = 100000.0;
    // From 0 up: the special entities to eat to move on.
    int targetSpecialCount = -1;
    bool gooToStart = false;
    bool sideScroll = false;
    // The y of the water line of a side-scrolling level.
    double waterLevel = 0.0;

private:
    void readEdges(ZGUI::XmlElement& root);

    str loadProblem;
    std::unique_ptr<ElementEngine> elementEngine;
    std::unique_ptr<PathEngine> pathEngine;
};
