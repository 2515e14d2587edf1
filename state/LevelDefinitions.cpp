/*
 * Turns the four constant row tables into heap-allocated entries when the singleton is first asked
 * for, working out each button's place from its chapter's arc. Lookups then scan the four lists
 * for a name, player count and deadly flag, and the medal rating converts the found seconds to
 * milliseconds before comparing. Entry pointers handed out stay valid until deleteInstance.
 */
#include "state/LevelDefinitions.h"

#include "state/LevelDefinitionsTable.h"
#include "zgui/core/Functions.h"

#include <array>
#include <span>

LevelDefinitions* LevelDefinitions::sInstance = nullptr;

namespace {

// Works in two passes, because the spacing on an arc depends on how many rows of this list share
// the chapter. Counts start afresh per call, so main and bonus buttons each spread over the full
// arc.
void addRows(LevelDefinitions& catalogue, std::vector<LevelDefinition*>& list, std::span<const LevelTable::Row> rows,
             int numPlayers, bool bonus) {
    using LevelTable::Chapter;
    std::array<int, std::size(LevelTable::arcs)> perChapter{};
    for (const auto& row : rows) ++perChapter[size_t(row.chapter)];

    std::array<int, std::size(LevelTable::arcs)> placed{};
    for (const auto& row : rows) {
        const auto chapter = size_t(row.chapter);
        const LevelTable::Arc& arc = LevelTable::arcs[chapter];
        int x = 0, y = 0;
        // The post-increment gives a chapter's rows the indexes 0, 1, 2 and so on in table order.
        LevelDefinitions::getButtonPos(arc.centreX, arc.centreY, LevelTable::arcRadius, arc.startAngle, arc.endAngle,
                                       perChapter[chapter], placed[chapter]++, x, y);
        LevelDefinition* def = catalogue.addLevelDefinition(list, row.name, row.deadly, x, y, numPlayers);
        def->goldSeconds = row.gold;
        def->silverSeconds = row.silver;
        def->bronzeSeconds = row.bronze;
        def->timeLimitSeconds = row.limit;
        if (bonus) {
            def->bonus = true;
            def->unlockRequireCompleted = 0;
            // At most one medal count is set; the others stay 0.
            switch (row.opensWith) {
                case LevelTable::Medal::Bronze: def->unlockRequireBronze = row.opensCount; break;
                case LevelTable::Medal::Silver: def->unlockRequireSilver = row.opensCount; break;
                case LevelTable::Medal::Gold: def->unlockRequireGold = row.opensCount; break;
                case LevelTable::Medal::None: break;
            }
        }
    }
}

}  // namespace

LevelDefinitions::LevelDefinitions() {
    addRows(*this, mainSingleLevels, LevelTable::mainSingleRows, 1, false);
    addRows(*this, bonusSingleLevels, LevelTable::bonusSingleRows, 1, true);
    addRows(*this, mainTwoLevels, LevelTable::mainTwoRows, 2, false);
    addRows(*this, bonusTwoLevels, LevelTable::bonusTwoRows, 2, true);
}

LevelDefinitions::~LevelDefinitions() {
    for (auto* list : {&mainSingleLevels, &bonusSingleLevels, &mainTwoLevels, &bonusTwoLevels})
        for (LevelDefinition* def : *list) delete def;
}

LevelDefinitions* LevelDefinitions::instance() {
    if (!sInstance) sInstance = new LevelDefinitions();
    return sInstance;
}

void LevelDefinitions::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

LevelDefinition* LevelDefinitions::addLevelDefinition(std::vector<LevelDefinition*>& list, str name, bool deadly,
                                                      int x, int y, int numPlayers) {
    // The list holds pointers, so its growth does not move entries already returned.
    list.push_back(new LevelDefinition(std::move(name), deadly, x, y, numPlayers));
    return list.back();
}

void LevelDefinitions::getButtonPos(double centreX, double centreY, double radius, double startAngle,
                                    double endAngle, int count, int index, int& x, int& y) {
    // The table puts at least two buttons on every arc; a lone button has no
    // spacing to share and sits at the start of the arc.
    const int gaps = count - 1;
    // Four buttons from 76 to 283 degrees have three gaps of 69, giving 76, 145, 214 and 283.
    const double step = gaps > 0 ? (endAngle - startAngle) / double(gaps) : 0.0;
    const double angle = startAngle + step * index;
    x = ZGUI::roundToInt(radius * ZGUI::cosDeg(angle) + centreX);
    // Screen y grows downwards, so the sine is negated to make angles turn counter-clockwise.
    y = ZGUI::roundToInt(-(radius * ZGUI::sinDeg(angle)) + centreY);
}

LevelDefinition* LevelDefinitions::getLevelDefinition(const str& name, int numPlayers, bool deadly) const {
    for (const auto* list : {&mainSingleLevels, &bonusSingleLevels, &mainTwoLevels, &bonusTwoLevels})
        for (LevelDefinition* def : *list)
            if (def->numPlayers == numPlayers && def->deadly == deadly && def->name == name) return def;
    return nullptr;
}

void LevelDefinitions::getMedalTimes(const str& name, int numPlayers, bool deadly, int& goldMs, int& silverMs,
                                     int& bronzeMs) const {
    const LevelDefinition* def = getLevelDefinition(name, numPlayers, deadly);
    if (!def) return;
    goldMs = def->goldSeconds * 1000;
    silverMs = def->silverSeconds * 1000;
    bronzeMs = def->bronzeSeconds * 1000;
}

int LevelDefinitions::getMedalType(int timeMs, int goldMs, int silverMs, int bronzeMs) {
    // Both sides are rounded to hundredths first: against a gold time of 35000 ms, 35004 still
    // earns gold and 35005 does not.
    const int time = ZGUI::timeMStoHundredths(timeMs);
    if (time <= ZGUI::timeMStoHundredths(goldMs)) return 0;
    if (time <= ZGUI::timeMStoHundredths(silverMs)) return 1;
    if (time <= ZGUI::timeMStoHundredths(bronzeMs)) return 2;
    return 3;
}

int LevelDefinitions::getMedalType(const str& name, int numPlayers, bool deadly, int timeMs) const {
    // The zeros matter, since getMedalTimes leaves them untouched for an unknown level.
    int gold = 0, silver = 0, bronze = 0;
    getMedalTimes(name, numPlayers, deadly, gold, silver, bronze);
    return getMedalType(timeMs, gold, silver, bronze);
}
