/*
 * Tests whether a multi-level can be won by working through a simple eating order instead of
 * playing it. The first level's starts are checked, then the layers needed when moving between
 * levels, and then one goo area is carried through the levels in order, growing with each meal.
 * Findings are appended to the problems list and nothing is returned. The simulation ends at the
 * first level whose goal is missed, because the area carried on from there would mean nothing.
 */
#include "MultiLevelPlayCheck.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/EntityReactions.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/PrototypeSource.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Rounds to the nearest whole number, halves away from zero, to keep messages short: 12.5 gives
// "13".
std::string number(double value) { return std::to_string(std::llround(value)); }

// The food of a level, smallest first: every placed entity but the goos
// that the goo eats while bigger, with its area and whether it is special.
struct Food {
    double area;
    bool special;
};

// Keeps one clone of the "goo" prototype and asks it about one entity after another. Without that
// prototype the pointer stays null and eats() accepts everything.
class Eater {
public:
    Eater() {
        if (std::shared_ptr<ElementEntity> prototype = PrototypeSource::find("goo")) {
            goo = prototype->cloneEntity();
            // An initial area of its own keeps the first area off the
            // gameplay screen's growth tracker.
            goo->setInitialArea(1.0);
        }
    }

    bool eats(const ElementEntity& other) const {
        if (!goo) return true;
        // Twice the area plus one is larger even for an area of 0: 0 gives 1, 50 gives 101. The
        // method is const but changes the goo it points to; as the area is set anew on each call,
        // the order of questions does not matter.
        goo->setActualArea(2.0 * other.getActualArea() + 1.0);
        return goo->getReactionEffect(&other, false) == EntityReactions::eat;
    }

private:
    std::shared_ptr<ElementEntity> goo;
};

// A level without an element engine yields an empty list, so a goal that needs eating is then
// reported as missed.
std::vector<Food> foodOf(Level& level, const Eater& eater) {
    std::vector<std::shared_ptr<Element>> all;
    if (level.getElementEngine()) level.getElementEngine()->getAllEntities(all);
    std::vector<Food> food;
    for (const auto& e : all) {
        if (e->getElementType() != elementEntity) continue;
        const auto& entity = static_cast<const ElementEntity&>(*e);
        if (entity.isPlayer() || !eater.eats(entity)) continue;
        food.push_back({entity.getActualArea(), entity.getSpecial() > 0});
    }
    // The stable sort keeps entities of equal area in the order the engine lists them, so special
    // and plain ones of one size are eaten in the same order each time.
    std::stable_sort(food.begin(), food.end(), [](const Food& a, const Food& b) { return a.area < b.area; });
    return food;
}

// An entity that lies on a goo start meets the goo the moment the level
// starts: eaten before the player has moved, or hurting it.
void checkClearStarts(Level& level, const std::string& where, std::vector<std::string>& problems) {
    std::vector<std::shared_ptr<Element>> all;
    level.getElementEngine()->getAllEntities(all);
    for (size_t i = 0; i < level.gooStarts.size(); ++i) {
        const ElementGooStart& start = *level.gooStarts[i];
        for (const std::shared_ptr<Element>& element : all) {
            const auto* entity = dynamic_cast<const ElementEntity*>(element.get());
            if (!entity || entity->isPlayer()) continue;
            const ZGUI::Vector2d d = entity->getPos() - start.getPos();
            // Both are treated as circles. A start 80 wide and an entity of radius 25 meet below a
            // distance of 65; at exactly 65 they only touch and nothing is reported. An entity
            // lying on two starts is reported for each.
            if (std::hypot(d.x, d.y) < start.getWidth() * 0.5 + entity->getRadius())
                problems.push_back(where + "/goostart " + std::to_string(i) + ": \"" + entity->getName() + "\" at (" +
                                   number(entity->getPos().x) + ", " + number(entity->getPos().y) +
                                   ") lies on it: the goo meets it before the player moves");
        }
    }
}

void checkStarts(const Level& level, const std::string& where, std::vector<std::string>& problems,
                 MultiLevelPlayCheck::Players players) {
    // Takes the getter to test as a member pointer. With no starts at all the answer is false, so
    // a level without any gets a message for each flag asked about.
    const auto flagged = [&](bool (ElementGooStart::*flag)() const) {
        return std::any_of(level.gooStarts.begin(), level.gooStarts.end(),
                           [&](const auto& s) { return ((*s).*flag)(); });
    };
    if (players.one && !flagged(&ElementGooStart::getSinglePlayer))
        problems.push_back(where + "/goostart: none flagged \"singleplayer\" for one player");
    if (!players.two) return;
    if (!flagged(&ElementGooStart::getMultiPlayer1))
        problems.push_back(where + "/goostart: none flagged \"multiplayer1\" for the first of two players");
    if (!flagged(&ElementGooStart::getMultiPlayer2))
        problems.push_back(where + "/goostart: none flagged \"multiplayer2\" for the second of two players");
    // One start may carry both flags and pass the two tests above, so the number of starts is
    // tested separately.
    if (level.gooStarts.size() < 2)
        problems.push_back(where + "/goostart: fewer than two: two players would start on one spot");
}

// The hand-over copies what travels into the same layer of the next level,
// and a goo entering a level without goo starts keeps its layer: a next
// level lacking that layer would lose them.
void checkLayers(const MultiLevel& multiLevel, const std::string& shown, std::vector<std::string>& problems) {
    // The layer of the first goo start in the latest level that had one. A level without starts
    // leaves it unchanged, and it is compared with the next level's layer count before being
    // updated.
    int gooLayer = -1;
    for (int i = 0; i < multiLevel.getNumLevels(); ++i) {
        const Level& level = *multiLevel.getLevel(i);
        ElementEngine* engine = level.getElementEngine();
        if (!engine) return;
        const int layers = engine->getNumLayers();
        const std::string where = shown + ": level " + std::to_string(i);
        if (i > 0) {
            const std::string from = " from level " + std::to_string(i - 1);
            if (level.gooStarts.empty() && gooLayer >= layers)
                problems.push_back(where + ": no goo start and no layer " + std::to_string(gooLayer) +
                                   " for the goo entering" + from);
            ElementEngine* previous = multiLevel.getLevel(i - 1)->getElementEngine();
            // Visits just the layers the previous level has beyond this one: with 5 before and 3
            // now, layers 3 and 4.
            for (int l = layers; previous && l < previous->getNumLayers(); ++l) {
                std::vector<std::shared_ptr<Element>> all;
                previous->getLayer(l)->getAllEntities(all);
                for (const auto& e : all) {
                    const auto* entity = dynamic_cast<const ElementEntity*>(e.get());
                    // Emitters, entities with no level transfers left and the goo itself are not
                    // counted as travelling here.
                    if (!entity || entity->isEntityEmitter() || entity->getTransferLevels() <= 0 ||
                        entity->getName() == "goo")
                        continue;
                    problems.push_back(where + ": no layer " + std::to_string(l) + " for \"" + entity->getName() +
                                       "\" travelling" + from);
                    // One message for a missing layer is enough, however many entities would need
                    // it.
                    break;
                }
            }
        }
        if (!level.gooStarts.empty()) gooLayer = engine->findElementLayer(level.gooStarts[0].get());
    }
}

}  // namespace

void MultiLevelPlayCheck::run(const MultiLevel& multiLevel, const std::string& shown,
                              std::vector<std::string>& problems, Players players) {
    Level* first = multiLevel.getLevel(0);
    if (!first) return;
    checkStarts(*first, shown + ": level 0", problems, players);
    checkClearStarts(*first, shown + ": level 0", problems);
    // The simulation takes its starting area from the first goo start, so it cannot run without
    // one.
    if (first->gooStarts.empty()) return;
    checkLayers(multiLevel, shown, problems);

    const Eater eater;
    double area = first->gooStarts[0]->getArea();
    int specialsEaten = 0;
    const bool bySpecials = multiLevel.getVictoryType() == 1;
    for (int i = 0; i < multiLevel.getNumLevels(); ++i) {
        Level& level = *multiLevel.getLevel(i);
        const std::string where = shown + ": level " + std::to_string(i);
        if (i > 0) {
            const Level& previous = *multiLevel.getLevel(i - 1);
            // Areas are in pixels, so they change with the square of the ratio: going from 2 to 4
            // metres per pixel gives 0.5, and an area of 10000 becomes 2500. The maximum matters
            // after a level ended by specials, where the goo may still be below that level's
            // trigger area.
            const double ratio = previous.meterPerPix / level.meterPerPix;
            area = std::max(area, previous.targetArea) * ratio * ratio;
        }
        const bool last = i == multiLevel.getNumLevels() - 1;
        // A negative count means the level ends by area; a count of 0 is reached before the first
        // meal.
        const bool endsBySpecials = level.targetSpecialCount >= 0;
        // Only on a last level won by specials does eating go on past the
        // level's own goal.
        const bool eatAll = last && bySpecials;
        int specialsHere = 0;
        // Captures by reference, so each call judges the area and count as they stand after the
        // latest meal.
        const auto reached = [&] {
            return endsBySpecials ? specialsHere >= level.targetSpecialCount : area >= level.targetArea;
        };
        for (const Food& f : foodOf(level, eater)) {
            if (!eatAll && reached()) break;
            // The list is sorted, so once one entity is not smaller, neither is any after it.
            // Equal size is not eaten: a goo of 100 facing 100 and 120 stops here.
            if (!(f.area < area)) break;
            area = ElementEntity::areaAfterMeal(area, f.area, level.growthRate, &level);
            specialsHere += f.special;
        }
        specialsEaten += specialsHere;
        // On a last level won by specials the total over all levels decides, and the level's own
        // goal is not tested. Earlier levels add only the specials eaten before their goal was
        // reached.
        if (last && bySpecials) {
            if (specialsEaten < multiLevel.getNumSpecialEntities())
                problems.push_back(shown + ": numspecialentities: eating smallest first only what is smaller "
                                           "than the goo reaches " +
                                   std::to_string(specialsEaten) + " special entities, not " +
                                   std::to_string(multiLevel.getNumSpecialEntities()));
        } else if (!reached()) {
            problems.push_back(
                endsBySpecials
                    ? where + "/triggerspecial: eating smallest first only what is smaller than the goo reaches " +
                          std::to_string(specialsHere) + " special entities, not " +
                          std::to_string(level.targetSpecialCount)
                    : where + "/triggerarea: eating smallest first only what is smaller than the goo reaches an "
                              "area of " +
                          number(area) + ", not " + number(level.targetArea));
            // Going on would let the next step raise the goo to a trigger area it never reached,
            // hiding the failure in the later levels.
            return;
        }
    }
}
