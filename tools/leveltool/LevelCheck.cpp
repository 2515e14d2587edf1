#include "LevelCheck.h"

#include "MultiLevelPlayCheck.h"

#include "state/LevelDefinitionsTable.h"
#include "world/ContVarPathFollow.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/EntityEmitter.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "world/MultiLevel.h"
#include "world/PathEngine.h"
#include "world/PrototypeSource.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The level's XML part, as a level start reads it.
std::unique_ptr<Level> readLevelXml(const std::string& name) {
    auto level = std::make_unique<Level>();
    level->setElementEngine(new ElementEngine);
    level->readNewXML(ZGUI::Pathnames::instance()->getLevels() + name + ".xml");
    return level;
}

// While the check reads a level, every entity name has a prototype, so that
// each record is read into an entity of its own and can be looked at: the
// current source's when it has one, else a default entity of the name. The
// names a current source has no prototype for are kept (the game drops
// those entities).
class EveryName : public PrototypeSource {
public:
    EveryName() : previous(PrototypeSource::current()) { PrototypeSource::setCurrent(this); }
    ~EveryName() override { PrototypeSource::setCurrent(previous); }
    std::shared_ptr<ElementEntity> getDef(const str& name) const override {
        if (previous) {
            if (std::shared_ptr<ElementEntity> found = previous->getDef(name)) return found;
            names.insert(name);
        }
        auto made = std::make_shared<ElementEntity>();
        made->setName(name, false);
        return made;
    }
    mutable std::set<str> names;

private:
    PrototypeSource* previous;
};

std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

bool insideEdges(const Level& l, const ZGUI::Vector2d& p) {
    return l.edgeLeft < p.x && p.x < l.edgeRight && l.edgeTop < p.y && p.y < l.edgeBottom;
}

std::string edgesOf(const Level& l) {
    return "(" + number(l.edgeLeft) + ", " + number(l.edgeTop) + ") to (" + number(l.edgeRight) + ", " +
           number(l.edgeBottom) + ")";
}

// What the game would silently make nothing of: an entity placed outside
// its level's edges (a meal no player can reach), a path follower naming no
// path of its level, an emitter whose copies have no size. (A path type or
// an emitter's period out of range is mended as it is read, and said.)
void checkBehaviours(const std::string& shown, Level& level, std::vector<std::string>& problems) {
    std::vector<std::shared_ptr<Element>> all;
    ElementEngine& engine = *level.getElementEngine();
    for (int i = 0; i < engine.getNumLayers(); ++i) {
        all.clear();
        engine.getLayer(i)->getAllEntities(all);
        for (const auto& element : all) {
            auto& e = static_cast<ElementEntity&>(*element);
            const std::string where = shown + ": layer " + std::to_string(i) + "/entity \"" + e.getName() +
                                      "\" at (" + number(e.getPos().x) + ", " + number(e.getPos().y) + ")/";
            if (!insideEdges(level, e.getPos()))
                problems.push_back(where + "posx/posy: outside the level's edges " + edgesOf(level));
            if (const std::shared_ptr<ContVarPathFollow> p = e.getContVarPathFollow()) {
                if (!level.getPathEngine()->getPath(p->pathName))
                    problems.push_back(where + "pathfol/pathname: no path \"" + p->pathName + "\" in the level");
            }
            if (const std::shared_ptr<EntityEmitter> m = e.getEntityEmitter()) {
                const std::pair<const char*, double> factors[] = {{"minsizemult", m->minSizeMult},
                                                                  {"maxsizemult", m->maxSizeMult}};
                for (const auto& [attribute, value] : factors)
                    if (!(value > 0.0))
                        problems.push_back(where + "entemit/" + attribute + ": " + number(value) +
                                           " makes copies of no size");
            }
        }
    }
}

// The binary file read against the XML file's layers must end at its last
// byte, its entities must name prototypes when there are any, and their
// behaviours must make sense.
void checkBinary(const std::string& name, std::vector<std::string>& problems) {
    EveryName prototypes;
    std::unique_ptr<Level> level = readLevelXml(name);
    // The records' values out of the game's ranges are problems too.
    LevelReadCheck::Scope scope(ZGUI::Pathnames::instance()->getLevels() + name + ".bin");
    ZGUI::BinaryFile file;
    if (!file.openReadFile(ZGUI::Pathnames::instance()->getLevels() + name + ".bin")) {
        problems.push_back("levels/" + name + ".bin: missing");
        return;
    }
    const int version = file.readInt();
    level->getElementEngine()->readBinary(file, version, level.get());
    // A file the reader refused is said by it (the collector has it).
    if (file.isFailed() && scope.refusal().empty())
        problems.push_back("levels/" + name + ".bin: ends inside a record of its layers");
    else if (file.bytesLeft() != 0)
        problems.push_back("levels/" + name + ".bin: " + std::to_string(file.bytesLeft()) +
                           " bytes after the last layer's block");
    file.close();
    for (size_t i = 0; i < level->gooStarts.size(); ++i) {
        const ZGUI::Vector2d p = level->gooStarts[i]->getPos();
        if (!insideEdges(*level, p))
            problems.push_back("levels/" + name + ".xml: goostart " + std::to_string(i) + " at (" + number(p.x) +
                               ", " + number(p.y) + "): outside the level's edges " + edgesOf(*level));
    }
    checkBehaviours("levels/" + name + ".bin", *level, problems);
    for (const str& entity : prototypes.names)
        problems.push_back("levels/" + name + ".bin: entity \"" + entity + "\": no prototype has that name");
}

void checkMultiLevel(const fs::path& levels, const std::string& name, std::vector<std::string>& problems) {
    const std::string shown = "levels/multilevels/" + name + ".xml";
    ZGUI::XmlDocument doc;
    doc.loadFile(ZGUI::Pathnames::instance()->getLevels() + "multilevels/" + name + ".xml");
    ZGUI::XmlElement root = doc.getRoot();
    if (!doc.isLoadOkay() || !root.isValid()) {
        problems.push_back(shown + ": not a readable XML file");
        return;
    }
    int index = 0;
    bool previousSideScroll = false;
    root.resetIterateChildren();
    for (ZGUI::XmlElement e = root.iterateChildren("level"); e.isValid(); e = root.iterateChildren("level"), ++index) {
        const std::string where = shown + ": level " + std::to_string(index);
        str level;
        int triggerArea = 0;
        bool gooToStart = false;
        e.queryStringAttribute("name", level);
        e.queryIntAttribute("triggerarea", triggerArea);
        e.queryBoolAttribute("gootostart", gooToStart);
        if (triggerArea <= 0) problems.push_back(where + "/triggerarea: not above 0");
        if (!fs::is_regular_file(levels / (level + ".xml")) || !fs::is_regular_file(levels / (level + ".bin"))) {
            problems.push_back(where + "/name: no level files \"" + level + "\"");
            continue;
        }
        std::unique_ptr<Level> l = readLevelXml(level);
        // A start outside the edges is said with the level's own file.
        if (index == 0 && l->gooStarts.empty()) problems.push_back(where + ": no goo start");
        const bool entered = index > 0 && (gooToStart || l->sideScroll != previousSideScroll);
        const bool single = std::any_of(l->gooStarts.begin(), l->gooStarts.end(),
                                        [](const auto& s) { return s->getSinglePlayer(); });
        if (entered && !single)
            problems.push_back(where + ": entered at its goo starts, but none is flagged for one player");
        previousSideScroll = l->sideScroll;
    }
    if (index == 0) problems.push_back(shown + ": no level");
    // A "part" or "full" of a chapter is a journey across scales, handed
    // over from level to level: one of a single level has lost its stages.
    const bool journey = name.find("part") != std::string::npos || name.find("full") != std::string::npos;
    if (journey && index == 1) problems.push_back(shown + ": a journey (\"part\" or \"full\") of a single level");
}

}  // namespace

std::vector<std::string> LevelCheck::run(const std::string& levelsFolder) {
    std::vector<std::string> problems;
    const fs::path levels(levelsFolder);
    const std::map<std::string, MultiLevelPlayCheck::Players> players = catalogue();
    {
        // Every value the game's readers would mend, leave out or refuse a
        // level for (LevelReadCheck's ranges) is a problem.
        LevelReadCheck::Collecting collecting(problems);
        for (const std::string& name : xmlStems(levels.string())) checkBinary(name, problems);
    }
    for (const std::string& name : xmlStems((levels / "multilevels").string())) {
        const size_t before = problems.size();
        checkMultiLevel(levels, name, problems);
        // Loaded whole as a level start loads it, with the prototypes' sizes
        // and eating rules; a sequence already found broken is not played,
        // nor one the game would refuse.
        if (problems.size() != before || !PrototypeSource::current()) continue;
        MultiLevel multiLevel(nullptr);
        {
            LevelReadCheck::Collecting collecting(problems);
            multiLevel.loadCustomForCasual(name, 1);
        }
        if (!multiLevel.getLoadProblem().empty()) problems.push_back(multiLevel.getLoadProblem());
        if (problems.size() != before) continue;
        const auto it = players.find(name);
        MultiLevelPlayCheck::run(multiLevel, "levels/multilevels/" + name + ".xml", problems,
                                 it == players.end() ? MultiLevelPlayCheck::Players{} : it->second);
    }
    // A level's problem is said again by each sequence that loads it: once
    // is enough.
    std::set<std::string> seen;
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [&](const std::string& p) { return !seen.insert(p).second; }),
                   problems.end());
    return problems;
}

std::map<std::string, MultiLevelPlayCheck::Players> LevelCheck::catalogue() {
    std::map<std::string, MultiLevelPlayCheck::Players> out;
    const auto add = [&](const auto& rows, bool two) {
        for (const LevelTable::Row& row : rows) {
            auto [it, added] = out.try_emplace(row.name, MultiLevelPlayCheck::Players{false, false});
            (two ? it->second.two : it->second.one) = true;
        }
    };
    add(LevelTable::mainSingleRows, false);
    add(LevelTable::bonusSingleRows, false);
    add(LevelTable::mainTwoRows, true);
    add(LevelTable::bonusTwoRows, true);
    return out;
}

std::vector<std::string> LevelCheck::missingFromCatalogue(const std::string& levelsFolder) {
    std::vector<std::string> problems;
    const fs::path multilevels = fs::path(levelsFolder) / "multilevels";
    for (const auto& [name, players] : catalogue())
        if (!fs::is_regular_file(multilevels / (name + ".xml")))
            problems.push_back("levels/multilevels/" + name + ".xml: missing: the catalogue lists \"" + name + "\"");
    return problems;
}

std::vector<std::string> LevelCheck::xmlStems(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}
