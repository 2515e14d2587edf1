/*
 * Turns one scatter element of a level source into entity copies spread at random over a
 * rectangle. expand first reads and checks every attribute, and returns nothing if that added a
 * problem; only then does it draw. All draws come from one generator seeded by the element, so
 * adding, removing or reordering a draw shifts the copies that follow. The copies are handed back
 * to the caller, not added to the level here.
 */
#include "LevelScatter.h"

#include "ScatterRandom.h"
#include "SourceAttributes.h"

#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/Level.h"
#include "world/PrototypeSource.h"
#include "zgui/core/XmlElement.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Positions tried per copy before a copy is placed closer than the spacing.
constexpr int kSpacingTries = 32;
// Copies drawn before a scatter gives up finding one clear of the goo starts.
constexpr int kClearTries = 64;

// The copy does not lie on any of the level's goo starts (as far as the
// level's XML part has them): the goo would meet it before the player moved.
bool clearOfGooStarts(const ElementEntity& copy, const Level& level) {
    // Treats a start as a circle of half its width. With a width of 40 and a copy of radius 10, a
    // distance under 30 is refused, while exactly 30, just touching, passes.
    for (const std::shared_ptr<ElementGooStart>& start : level.gooStarts) {
        const ZGUI::Vector2d d = copy.getPos() - start->getPos();
        if (std::hypot(d.x, d.y) < start->getWidth() * 0.5 + copy.getRadius()) return false;
    }
    return true;
}

struct Range {
    double lo = 0.0;
    double hi = 0.0;
};

}  // namespace

std::vector<std::shared_ptr<ElementEntity>> LevelScatter::expand(ZGUI::XmlElement& element, Level& level,
                                                                 const std::string& at,
                                                                 std::vector<std::string>& problems) {
    // The list may already hold problems from elsewhere, so success is judged by whether it has
    // grown, not by whether it is empty.
    const size_t before = problems.size();
    SourceAttributes a(element, at, problems);

    str name;
    element.queryStringAttribute("entitydef", name);
    // Stays null only on branches that note a problem, so the drawing loop can use it without a
    // check.
    std::shared_ptr<ElementEntity> prototype;
    if (name.empty())
        problems.push_back(at + ": no \"entitydef\"");
    else if (!(prototype = PrototypeSource::find(name)))
        a.problem("entitydef", "no prototype \"" + name + "\"");
    else if (prototype->isPlayer())
        a.problem("entitydef", "\"" + name + "\" is a player's goo: a goo start places it");

    // The true marks an attribute that must be there. The unchecked reads of count, seed and the
    // sides further down rely on a problem having been noted whenever one of these comes back
    // empty.
    const std::optional<int> count = a.number<int>("count", true);
    if (count && (*count < 1 || *count > maxCount))
        a.problem("count", "not from 1 to " + std::to_string(maxCount));
    const std::optional<std::uint64_t> seed = a.number<std::uint64_t>("seed", true);

    const std::optional<double> left = a.number<double>("left", true), top = a.number<double>("top", true);
    const std::optional<double> right = a.number<double>("right", true), bottom = a.number<double>("bottom", true);
    // Written as a negated "greater than" so that equal sides are refused too: the rectangle must
    // have some width and height.
    if (left && right && !(*right > *left)) a.problem("right", "not right of \"left\"");
    if (top && bottom && !(*bottom > *top)) a.problem("bottom", "not below \"top\"");

    Range area;
    const char* areaName = "area";
    bool areaRead = false;
    if (a.has("area")) {
        if (a.has("minarea") || a.has("maxarea")) a.problem("area", "given with \"minarea\" or \"maxarea\"");
        // The comma joins both assignments under the one if, so areaRead is set only along with a
        // real range. A single area becomes a range with equal ends.
        if (const auto value = a.number<double>("area", true)) area = {*value, *value}, areaRead = true;
    } else if (a.has("minarea") || a.has("maxarea")) {
        areaName = "minarea";
        const auto lo = a.number<double>("minarea", true), hi = a.number<double>("maxarea", true);
        if (lo && hi) area = {*lo, *hi}, areaRead = true;
        if (lo && hi && *hi < *lo) a.problem("maxarea", "below \"minarea\"");
    } else {
        a.problem("area", "missing (give \"area\", or \"minarea\" and \"maxarea\")");
    }
    // Checking the lower end is enough, as an upper end below it has already been noted as a
    // problem.
    if (areaRead && !(area.lo > 0.0)) a.problem(areaName, "not above 0");

    Range angle;
    // "minangle" alone fixes the angle: 30 gives 30 to 30. "maxangle" alone runs from 0, so a
    // negative one is refused unless a "minangle" at or below it is given.
    if (const auto lo = a.number<double>("minangle", false)) angle = {*lo, *lo};
    if (const auto hi = a.number<double>("maxangle", false)) {
        if (*hi < angle.lo) a.problem("maxangle", "below \"minangle\"");
        angle.hi = *hi;
    }
    double spacing = 0.0;
    if (const auto value = a.number<double>("spacing", false)) {
        if (*value < 0.0) a.problem("spacing", "below 0");
        spacing = *value;
    }
    if (problems.size() != before) return {};

    ScatterRandom random(*seed);
    std::vector<std::shared_ptr<ElementEntity>> copies;
    // Holds the places of accepted copies only; a draw rejected for lying on a goo start leaves
    // nothing here to keep later copies away.
    std::vector<ZGUI::Vector2d> placed;
    for (int i = 0; i < *count; ++i) {
        std::shared_ptr<ElementEntity> copy;
        // A copy lying on a goo start is drawn again, place, area and angle.
        for (int clearTries = 0; clearTries < kClearTries; ++clearTries) {
            ZGUI::Vector2d p;
            // When no try is roomy, p keeps the last place drawn and the copy goes there. With
            // spacing 0 no distance counts as too close, so the first place is taken.
            for (int tries = 0; tries < kSpacingTries; ++tries) {
                p.x = random.between(*left, *right);
                p.y = random.between(*top, *bottom);
                bool roomy = true;
                for (const ZGUI::Vector2d& q : placed)
                    if (std::hypot(p.x - q.x, p.y - q.y) < spacing) roomy = false;
                if (roomy) break;
            }
            const double copyArea = random.between(area.lo, area.hi);
            const double copyAngle = random.between(angle.lo, angle.hi);

            copy = prototype->cloneEntity();
            copy->setLevel(&level);
            copy->readXML(element);
            // Set after readXML so that the drawn place, angle and area win over anything the
            // element's own attributes gave the copy. calcOtherVars follows the areas and comes
            // before the goo start test, which asks for the copy's radius.
            copy->setPos(p);
            copy->setAngle(copyAngle);
            copy->setActualArea(copyArea);
            copy->setDisplayArea(copyArea);
            copy->calcOtherVars();
            if (clearOfGooStarts(*copy, level)) break;
        }
        // The loop above ends either on a clear copy or after its last try, so the test is made
        // again to tell which. One copy that fails drops the whole scatter, including those
        // already placed.
        if (!clearOfGooStarts(*copy, level)) {
            problems.push_back(at + ": copy " + std::to_string(i) + " finds no place clear of the goo starts");
            return {};
        }
        placed.push_back(copy->getPos());
        copies.push_back(copy);
    }
    return copies;
}
