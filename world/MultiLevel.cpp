#include "world/MultiLevel.h"

#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The levels read in their casual form in untimed mode.
struct CasualVariant {
    const char* asked;
    const char* read;
};
constexpr CasualVariant kCasualVariants[] = {
    {.asked = "romelionfish1", .read = "romelionfishcas1"},
    {.asked = "romerat1", .read = "romeratcas1"},
    {.asked = "romeglad1", .read = "romegladcas1"},
    {.asked = "japanmouse1", .read = "japanmousecas1"},
    {.asked = "egyptcow1", .read = "egyptcowcas1"},
};

// A text attribute keeps the preset also when it is empty.
void queryText(ZGUI::XmlElement& e, const char* name, str& out) {
    str value;
    if (e.queryStringAttribute(name, value) == 0 && !value.empty()) out = value;
}

}  // namespace

MultiLevel::MultiLevel(ZGUI::Window* window_) : window(window_) {}

MultiLevel::~MultiLevel() = default;

str MultiLevel::fileFor(const str& name, int timeMode) {
    if (timeMode == 0) {
        const auto* variant = std::find_if(std::begin(kCasualVariants), std::end(kCasualVariants),
                                           [&](const CasualVariant& v) { return name == v.asked; });
        if (variant != std::end(kCasualVariants)) return variant->read;
    }
    return name;
}

void MultiLevel::loadCustomForCasual(const str& name, int timeMode) {
    readXML(ZGUI::Pathnames::instance()->getLevels() + "multilevels/" + fileFor(name, timeMode) + ".xml");
    fileName = name;
}

void MultiLevel::readXML(const str& path) {
    LevelReadCheck::Scope scope(path);
    ZGUI::XmlDocument doc;
    doc.loadFile(path);
    ZGUI::XmlElement root = doc.getRoot();
    if (!doc.isLoadOkay() || !root.isValid()) {
        loadProblem = path + ": " + LevelReadCheck::whyXmlUnread(path);
        return;
    }
    readSettings(root);
    queryText(root, "smallfailstring", smallFailString);
    queryText(root, "tipscriptfunction", tipScriptFunction);
    queryText(root, "comicstartfunction", comicStartFunction);
    queryText(root, "comicendfunction", comicEndFunction);
    queryText(root, "levelmusicscript", levelMusicFunction);
    root.resetIterateChildren();
    for (ZGUI::XmlElement child = root.iterateChildren("level"); child.isValid();
         child = root.iterateChildren("level"))
        readLevel(child);
    if (levels.empty()) {
        loadProblem = path + ": names no level";
        return;
    }
    currentLevel = 0;
    refuseUnwinnable();
    // The first reason the sequence cannot be played: its own, else its
    // levels' in order.
    loadProblem = scope.refusal();
    for (size_t i = 0; i < levels.size() && loadProblem.empty(); ++i) loadProblem = levels[i]->getLoadProblem();
}

// The root's numbers: the times (whole seconds, kept from the file), the
// victory type and the count of special entities it needs.
void MultiLevel::readSettings(ZGUI::XmlElement& root) {
    using Check = LevelReadCheck;
    const int kMaxSeconds = int(Check::kMaxSeconds);
    for (auto [attribute, field] : {std::pair{"timelimit", &timeLimit}, std::pair{"goldtime", &goldTime},
                                    std::pair{"silvertime", &silverTime}, std::pair{"bronzetime", &bronzeTime}})
        Check::read(root, attribute, 1, kMaxSeconds, *field, "multilevel");
    double type = victoryType;
    root.queryDoubleAttribute("victorytype", type);
    if (type == kVictoryBySize || type == kVictoryBySpecial)
        victoryType = int(type);
    else
        Check::refuse("multilevel/victorytype",
                      Check::number(type) + " is no victory type (0 by size, 1 by special entities)");
    // What a victory by special entities needs is its goal: a count out of
    // range refuses it; otherwise the value is unused.
    double needed = numSpecialEntities;
    if (root.queryDoubleAttribute("numspecialentities", needed) == 0 && victoryType == kVictoryBySpecial &&
        !(needed >= 1 && needed <= Check::kMaxCount))
        Check::refuse("multilevel/numspecialentities",
                      Check::number(needed) + " is out of range 1.." + std::to_string(Check::kMaxCount));
    else
        Check::read(root, "numspecialentities", 1, Check::kMaxCount, numSpecialEntities, "multilevel");
}

// One "level" child: its numbers checked as read, the level loaded whole and
// appended. A level's goal out of range refuses the sequence: it would move
// on at once, or never.
void MultiLevel::readLevel(ZGUI::XmlElement& child) {
    using Check = LevelReadCheck;
    str name;
    double meterPerPix = 100.0, posX = 0.0, posY = 0.0, triggerArea = 0.0, triggerSpecial = kNoSpecialTarget;
    bool gooToStart = false;
    child.queryStringAttribute("name", name);
    child.queryDoubleAttribute("meterperpix", meterPerPix);
    child.queryBoolAttribute("gootostart", gooToStart);
    const str where = "level \"" + name + "\"";
    // A scale out of range leaves the level's own (1 metre per pixel).
    meterPerPix = Check::inRange(meterPerPix, Check::kMinScale, Check::kMaxScale, 1.0, where, "meterperpix");
    Check::read(child, "posx", -Check::kWorldHalf, Check::kWorldHalf, posX, where);
    Check::read(child, "posy", -Check::kWorldHalf, Check::kWorldHalf, posY, where);
    // The goal, whole numbers read as numbers so that no text passes for 0.
    child.queryDoubleAttribute("triggerarea", triggerArea);
    child.queryDoubleAttribute("triggerspecial", triggerSpecial);
    // A target below the least area (0 when missing) is weighed once the
    // sequence is read: only a level whose goal is an area needs one.
    if (!(triggerArea >= 0.0 && triggerArea <= Check::kMaxArea)) refuseTarget(where, triggerArea);
    if (triggerSpecial == 0 || !(triggerSpecial <= Check::kMaxCount))
        Check::refuse(where + "/triggerspecial", Check::number(triggerSpecial) +
                                                     " is no count of special entities (1.." +
                                                     std::to_string(Check::kMaxCount) + ", or -1 for none)");
    else {
        triggerSpecial = kNoSpecialTarget;
        Check::read(child, "triggerspecial", double(kNoSpecialTarget), double(Check::kMaxCount), triggerSpecial,
                    where);
    }

    auto level = std::make_unique<Level>();
    auto engine = new ElementEngine(window, nullptr);
    engine->setEditing(editing);
    level->setElementEngine(engine);
    level->load(name, editing);
    level->setMeterPerPix(meterPerPix);
    level->setPosOnNextMulti(ZGUI::Vector2d(posX, posY));
    // Whole numbers, as the file gives them (a refused goal kept within its
    // type).
    level->targetArea = std::isfinite(triggerArea) ? std::trunc(std::clamp(triggerArea, -1e9, 1e9)) : 0.0;
    level->targetSpecialCount =
        std::isfinite(triggerSpecial)
            ? int(std::clamp(triggerSpecial, double(kNoSpecialTarget), double(Check::kMaxCount)))
            : kNoSpecialTarget;
    level->gooToStart = gooToStart;
    levels.push_back(std::move(level));
}

// The first level must give a goo a start, and a sequence won by size must
// not be won at once: a goo at or above a level's target area moves on at
// once, entering the next level at least as large as that target (scaled
// by the two levels' ratio, squared, as the hand-over scales it), so the
// goo's area is followed through the levels it would pass unfed.
void MultiLevel::refuseUnwinnable() {
    using Check = LevelReadCheck;
    // A level whose goal is an area (no count of special entities) needs a
    // target, except the last of a sequence won by special entities, whose
    // area moves on to nothing.
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = *levels[i];
        if (level.targetSpecialCount < 0 && level.targetArea < Check::kMinArea &&
            (victoryType == kVictoryBySize || i + 1 < levels.size()))
            refuseTarget("level \"" + level.getFilename() + "\"", level.targetArea);
    }
    const Level& first = *levels.front();
    if (!first.getLoadProblem().empty()) return;
    if (first.gooStarts.empty()) return Check::refuse("level \"" + first.getFilename() + "\"", "no usable goo start");
    if (victoryType != kVictoryBySize) return;
    double area = 0.0;
    for (const auto& start : first.gooStarts) area = std::max(area, start->getArea());
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = *levels[i];
        if (level.targetSpecialCount >= 0 || area < level.targetArea) return;
        if (i + 1 == levels.size())
            return Check::refuse("level \"" + level.getFilename() + "\"/triggerarea",
                                 Check::number(level.targetArea) + " is not above the area the goo " +
                                     (i == 0 ? "starts" : "enters") + " with, " + Check::number(area) +
                                     ": the level is won at once");
        const double r = level.meterPerPix / levels[i + 1]->meterPerPix;
        area = std::max(area, level.targetArea) * r * r;
    }
}

void MultiLevel::refuseTarget(const str& where, double triggerArea) {
    using Check = LevelReadCheck;
    Check::refuse(where + "/triggerarea", Check::number(triggerArea) + " is no target area (" +
                                              Check::number(Check::kMinArea) + ".." +
                                              Check::number(Check::kMaxArea) + ")");
}

Level* MultiLevel::getLevel(int index) const {
    if (index < 0 || index >= getNumLevels()) return nullptr;
    return levels[size_t(index)].get();
}

Level* MultiLevel::getLastLevel() const { return currentLevel > 0 ? getLevel(currentLevel - 1) : nullptr; }

void MultiLevel::next() {
    if (!hasNextLevel()) return;
    ++currentLevel;
    transitionTime = 0.0;
    transitioning = true;
}

void MultiLevel::update(double dt) {
    if (!transitioning) return;
    transitionTime += dt;
    if (transitionTime > transitionDuration) transitioning = false;
}

double MultiLevel::getTransitionPosition() const {
    return std::clamp(transitionTime / transitionDuration, 0.0, 1.0);
}

bool MultiLevel::ratio(double& r, ZGUI::Vector2d& posOnNext) const {
    const Level* old = getLastLevel();
    const Level* current = getCurrentLevel();
    if (!old || !current) return false;
    r = old->meterPerPix / current->meterPerPix;
    posOnNext = old->posOnNext;
    return true;
}

double MultiLevel::oldToCurrentLevelDistance(double length) const {
    double r;
    ZGUI::Vector2d p;
    return ratio(r, p) ? length * r : length;
}

double MultiLevel::currentToOldLevelDistance(double length) const {
    double r;
    ZGUI::Vector2d p;
    return ratio(r, p) ? length / r : length;
}

ZGUI::Vector2d MultiLevel::oldToCurrentLevelPoint(ZGUI::Vector2d point) const {
    double r;
    ZGUI::Vector2d p;
    return ratio(r, p) ? point * r + p : point;
}

ZGUI::Vector2d MultiLevel::currentToOldLevelPoint(ZGUI::Vector2d point) const {
    double r;
    ZGUI::Vector2d p;
    return ratio(r, p) ? (point - p) / r : point;
}
