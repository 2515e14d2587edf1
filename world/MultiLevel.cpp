#include "world/MultiLevel.h"

#include "world/ElementEngine.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <algorithm>
#include <iterator>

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
    root.queryIntAttribute("timelimit", timeLimit);
    root.queryIntAttribute("victorytype", victoryType);
    root.queryIntAttribute("numspecialentities", numSpecialEntities);
    root.queryIntAttribute("goldtime", goldTime);
    root.queryIntAttribute("silvertime", silverTime);
    root.queryIntAttribute("bronzetime", bronzeTime);
    queryText(root, "smallfailstring", smallFailString);
    queryText(root, "tipscriptfunction", tipScriptFunction);
    queryText(root, "comicstartfunction", comicStartFunction);
    queryText(root, "comicendfunction", comicEndFunction);
    queryText(root, "levelmusicscript", levelMusicFunction);
    root.resetIterateChildren();
    for (ZGUI::XmlElement child = root.iterateChildren("level"); child.isValid();
         child = root.iterateChildren("level")) {
        str name;
        double meterPerPix = 100.0, posX = 0.0, posY = 0.0;
        int triggerArea = 0, triggerSpecial = -1;
        bool gooToStart = false;
        child.queryStringAttribute("name", name);
        child.queryDoubleAttribute("meterperpix", meterPerPix);
        child.queryDoubleAttribute("posx", posX);
        child.queryDoubleAttribute("posy", posY);
        child.queryIntAttribute("triggerarea", triggerArea);
        child.queryIntAttribute("triggerspecial", triggerSpecial);
        child.queryBoolAttribute("gootostart", gooToStart);
        posX = LevelReadCheck::finite(posX, 0.0, "level", "posx");
        posY = LevelReadCheck::finite(posY, 0.0, "level", "posy");

        auto level = std::make_unique<Level>();
        auto engine = new ElementEngine(window, nullptr);
        engine->setEditing(editing);
        level->setElementEngine(engine);
        level->load(name, editing);
        level->setMeterPerPix(meterPerPix);
        level->setPosOnNextMulti(ZGUI::Vector2d(posX, posY));
        level->targetArea = triggerArea;
        level->targetSpecialCount = triggerSpecial;
        level->gooToStart = gooToStart;
        levels.push_back(std::move(level));
    }
    if (!levels.empty())
        currentLevel = 0;
    else
        loadProblem = path + ": names no level";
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
