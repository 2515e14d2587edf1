/*
 * Checks the level definition table held by a singleton: the shape and totals of its rows, the
 * order of its four lists, lookups by name, player count and deadly flag, button placement and
 * medal rating. The fixture fetches the instance for each test and deletes it afterwards, so no
 * table passes from one fixture test to the next. Expected values are written out here as
 * literals, so an intended change to the level data has to be made in these tables as well.
 */
#include "state/LevelDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The test framework builds a new fixture object for each test, so the member initialiser below
// asks for the instance again every time. The pointer held there dangles once TearDown has run.
class LevelDefinitionsTest : public ::testing::Test {
protected:
    void TearDown() override { LevelDefinitions::deleteInstance(); }

    LevelDefinitions* cat = LevelDefinitions::instance();

    // One of the four lists together with what its rows must have in common. The entries pointer
    // refers to a vector inside the instance, so it is valid only until deleteInstance.
    struct List {
        const char* what;
        const std::vector<LevelDefinition*>* entries;
        int players;
        bool bonus;
    };
    // The order here matters: other tests index their expected tables by it, with 0 for main
    // one-player, 1 for bonus one-player, 2 for main two-player and 3 for bonus two-player.
    std::array<List, 4> lists() const {
        return {{{"main one-player", &cat->mainSingleLevels, 1, false},
                 {"bonus one-player", &cat->bonusSingleLevels, 1, true},
                 {"main two-player", &cat->mainTwoLevels, 2, false},
                 {"bonus two-player", &cat->bonusTwoLevels, 2, true}}};
    }
    static std::vector<std::string> names(const std::vector<LevelDefinition*>& list) {
        std::vector<std::string> out;
        for (const auto* def : list) out.push_back(def->name);
        return out;
    }
};

TEST_F(LevelDefinitionsTest, EveryRowIsWellFormed) {
    // Declared outside the loop over the lists, so a key used in one list also clashes with the
    // same key in another. A name alone may repeat: 192 rows share 75 names.
    std::set<std::tuple<std::string, int, bool>> keys;
    std::set<std::string> distinctNames;
    size_t total = 0;
    for (const auto& list : lists()) {
        SCOPED_TRACE(list.what);
        for (const LevelDefinition* def : *list.entries) {
            SCOPED_TRACE(def->name);
            ++total;
            distinctNames.insert(def->name);
            EXPECT_TRUE(keys.emplace(def->name, def->numPlayers, def->deadly).second) << "key used twice";
            // Compares pointers, not contents: the lookup must hand back the very row that stands
            // in the list. This also catches a second row hiding the first under the same key.
            EXPECT_EQ(cat->getLevelDefinition(def->name, def->numPlayers, def->deadly), def);

            EXPECT_FALSE(def->name.empty());
            EXPECT_TRUE(std::all_of(def->name.begin(), def->name.end(),
                                    [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }));
            EXPECT_EQ(def->numPlayers, list.players);
            // The four times must rise strictly, which gives each medal a time range of its own
            // and leaves some time after bronze before the limit. One-player lab4, for example,
            // has gold at 65 s and its limit at 120 s.
            EXPECT_LT(0, def->goldSeconds);
            EXPECT_LT(def->goldSeconds, def->silverSeconds);
            EXPECT_LT(def->silverSeconds, def->bronzeSeconds);
            EXPECT_LT(def->bronzeSeconds, def->timeLimitSeconds);
            EXPECT_GE(def->buttonX, 14);
            EXPECT_LE(def->buttonX, 789);
            EXPECT_GE(def->buttonY, 26);
            EXPECT_LE(def->buttonY, 588);

            EXPECT_EQ(def->bonus, list.bonus);
            EXPECT_EQ(def->unlockRequireCompleted, 0);
            // Each comparison adds 0 or 1, so this counts how many of the three medal requirements
            // are set, not how many medals they ask for.
            const int opening = (def->unlockRequireBronze > 0) + (def->unlockRequireSilver > 0) +
                                (def->unlockRequireGold > 0);
            if (list.bonus) {
                EXPECT_EQ(opening, 1) << "a bonus level opens by exactly one medal count";
            } else {
                EXPECT_FALSE(def->deadly);
                EXPECT_EQ(opening, 0);
            }
        }
    }
    EXPECT_EQ(total, 192u);
    EXPECT_EQ(distinctNames.size(), 75u);
}

// Sums of the columns of each list: a wrong digit anywhere changes one.
TEST_F(LevelDefinitionsTest, ListsHoldTheirRows) {
    struct Expected {
        size_t size;
        int gold, silver, bronze, limit, opensCount;
    };
    // The rows follow the order of lists(). The last column can be checked against the unlock
    // test: for bonus one-player, bronze and silver each add 10+20+30+40+48 = 148 and gold adds
    // 2+4+...+76 = 1482, together 1778.
    const Expected expected[] = {{48, 7734, 8498, 9833, 12215, 0},
                                 {48, 6268, 6596, 7285, 8453, 1778},
                                 {47, 5783, 6365, 7358, 9115, 0},
                                 {49, 5643, 6069, 6817, 8042, 1820}};
    const auto all = lists();
    for (size_t i = 0; i < 4; ++i) {
        const auto& list = all[i];
        SCOPED_TRACE(list.what);
        Expected sum{list.entries->size(), 0, 0, 0, 0, 0};
        for (const auto* def : *list.entries) {
            sum.gold += def->goldSeconds;
            sum.silver += def->silverSeconds;
            sum.bronze += def->bronzeSeconds;
            sum.limit += def->timeLimitSeconds;
            // A well-formed bonus row has just one of these above zero, so the sum is that row's
            // medal count; main rows add nothing.
            sum.opensCount += def->unlockRequireBronze + def->unlockRequireSilver + def->unlockRequireGold;
        }
        EXPECT_EQ(sum.size, expected[i].size);
        EXPECT_EQ(sum.gold, expected[i].gold);
        EXPECT_EQ(sum.silver, expected[i].silver);
        EXPECT_EQ(sum.bronze, expected[i].bronze);
        EXPECT_EQ(sum.limit, expected[i].limit);
        EXPECT_EQ(sum.opensCount, expected[i].opensCount);
    }
}

TEST_F(LevelDefinitionsTest, MainListsRunInTheOrderOfPlay) {
    for (const auto* list : {&cat->mainSingleLevels, &cat->mainTwoLevels}) {
        const auto order = names(*list);
        // Stops the test here if the list is too short, since begin() + 4 below would run past its
        // end.
        ASSERT_GE(order.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
                  (std::vector<std::string>{"lab2", "lab3", "lab4", "lab1"}));
        EXPECT_EQ(order.back(), "futurefull");
    }
    // Some levels exist for one player count only. Counting, rather than just finding, also
    // notices a level listed twice.
    const auto one = names(cat->mainSingleLevels), two = names(cat->mainTwoLevels);
    auto has = [](const std::vector<std::string>& v, const char* n) { return std::count(v.begin(), v.end(), n); };
    EXPECT_EQ(has(one, "dinowater1"), 1);
    EXPECT_EQ(has(one, "bone2"), 1);
    EXPECT_EQ(has(one, "egypttwopath1"), 0);
    EXPECT_EQ(has(two, "dinowater1"), 0);
    EXPECT_EQ(has(two, "bone2"), 0);
    EXPECT_EQ(has(two, "egypttwopath1"), 1);
    EXPECT_EQ(has(names(cat->bonusTwoLevels), "dinotwoflush1"), 1);
    EXPECT_EQ(has(names(cat->bonusSingleLevels), "dinotwoflush1"), 0);
}

TEST_F(LevelDefinitionsTest, BonusLevelsOpenByRisingMedalCounts) {
    struct Opens {
        char medal;
        int count;
    };
    // Reports the first requirement that is set, which is enough because a bonus row has exactly
    // one. A row with none comes out as gold with count 0, which matches no expected entry.
    auto opening = [](const LevelDefinition* def) -> Opens {
        if (def->unlockRequireBronze) return {'b', def->unlockRequireBronze};
        if (def->unlockRequireSilver) return {'s', def->unlockRequireSilver};
        return {'g', def->unlockRequireGold};
    };
    // Builds the list in table order: bronze counts, then silver, then gold. Gold runs 2, 4, ...
    // 76 in both lists, which is 38 entries; with five bronze and five silver that makes the 48
    // one-player bonus rows.
    auto expected = [](std::vector<int> bronze, std::vector<int> silver) {
        std::vector<std::pair<char, int>> out;
        for (int n : bronze) out.emplace_back('b', n);
        for (int n : silver) out.emplace_back('s', n);
        for (int n = 2; n <= 76; n += 2) out.emplace_back('g', n);
        return out;
    };
    auto actual = [&](const std::vector<LevelDefinition*>& list) {
        std::vector<std::pair<char, int>> out;
        for (const auto* def : list) out.emplace_back(opening(def).medal, opening(def).count);
        return out;
    };
    EXPECT_EQ(actual(cat->bonusSingleLevels), expected({10, 20, 30, 40, 48}, {10, 20, 30, 40, 48}));
    EXPECT_EQ(actual(cat->bonusTwoLevels), expected({10, 20, 30, 40, 47}, {10, 20, 30, 40, 44, 47}));
}

TEST_F(LevelDefinitionsTest, LookupsFindTheExactVariant) {
    const LevelDefinition* main = cat->getLevelDefinition("lab4", 1, false);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->bonus);
    EXPECT_EQ(main->goldSeconds, 65);
    EXPECT_EQ(main->timeLimitSeconds, 120);

    // The same name and player count with the deadly flag set is a separate row: gold stays at 65
    // s, but the limit drops from 120 s to 85 s.
    const LevelDefinition* deadly = cat->getLevelDefinition("lab4", 1, true);
    ASSERT_NE(deadly, nullptr);
    EXPECT_TRUE(deadly->bonus);
    EXPECT_EQ(deadly->goldSeconds, 65);
    EXPECT_EQ(deadly->timeLimitSeconds, 85);
    EXPECT_EQ(deadly->unlockRequireSilver, 30);
    EXPECT_EQ(std::count(cat->bonusSingleLevels.begin(), cat->bonusSingleLevels.end(), deadly), 1);

    const LevelDefinition* twoDeadly = cat->getLevelDefinition("lab4", 2, true);
    ASSERT_NE(twoDeadly, nullptr);
    EXPECT_EQ(std::count(cat->bonusTwoLevels.begin(), cat->bonusTwoLevels.end(), twoDeadly), 1);

    struct Missing {
        const char* name;
        int players;
        bool deadly;
    };
    // Names must match exactly, with neither case folded nor spaces trimmed. A known name with an
    // unlisted player count, or lab2 with the deadly flag, also gives null instead of the nearest
    // variant.
    for (const Missing& m : {Missing{"Lab4", 1, false}, Missing{"lab4 ", 1, false}, Missing{" lab4", 1, false},
                             Missing{"lab4", 3, false}, Missing{"lab4", 0, false}, Missing{"lab2", 1, true},
                             Missing{"", 1, false}, Missing{"nosuchlevel", 2, false}}) {
        SCOPED_TRACE(std::string(m.name) + "/" + std::to_string(m.players));
        EXPECT_EQ(cat->getLevelDefinition(m.name, m.players, m.deadly), nullptr);
    }
}

TEST_F(LevelDefinitionsTest, PlainAndDeadlyVariantsSitOnTheirOwnButtons) {
    for (const auto* list : {&cat->bonusSingleLevels, &cat->bonusTwoLevels}) {
        for (const char* name : {"dinoegg2", "japanmonster1"}) {
            SCOPED_TRACE(name);
            std::vector<const LevelDefinition*> found;
            for (const auto* def : *list)
                if (def->name == name) found.push_back(def);
            // Must stop the test on failure, as found[0] and found[1] are read next.
            ASSERT_EQ(found.size(), 2u);
            EXPECT_NE(found[0]->deadly, found[1]->deadly);
            EXPECT_NE(std::make_pair(found[0]->buttonX, found[0]->buttonY),
                      std::make_pair(found[1]->buttonX, found[1]->buttonY));
        }
    }
}

TEST_F(LevelDefinitionsTest, ButtonsLieOnTheChapterArcs) {
    struct Point {
        const std::vector<LevelDefinition*>* list;
        size_t index;
        const char* name;
        int x, y;
    };
    const Point points[] = {
        {&cat->mainSingleLevels, 0, "lab2", 149, 29},       {&cat->mainSingleLevels, 3, "lab1", 147, 227},
        {&cat->mainSingleLevels, 38, "futurepart1", 684, 230}, {&cat->mainSingleLevels, 47, "futurefull", 761, 199},
        {&cat->bonusSingleLevels, 0, "labcalliper1", 149, 29}, {&cat->bonusTwoLevels, 0, "labcalliper1", 149, 29},
        {&cat->mainTwoLevels, 0, "lab2", 149, 29},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        ASSERT_LT(p.index, p.list->size());
        const LevelDefinition* def = (*p.list)[p.index];
        EXPECT_EQ(def->name, p.name);
        EXPECT_EQ(def->buttonX, p.x);
        EXPECT_EQ(def->buttonY, p.y);
    }

    // The first button of each chapter is the same in every list; the lists
    // differ only in how many buttons share the rest of an arc.
    const size_t firstOfChapter[4][6] = {
        {0, 4, 13, 23, 31, 38}, {0, 9, 19, 27, 30, 35}, {0, 4, 11, 22, 30, 37}, {0, 9, 20, 28, 31, 36}};
    for (int chapter = 0; chapter < 6; ++chapter) {
        SCOPED_TRACE(chapter);
        const LevelDefinition* first = cat->mainSingleLevels[firstOfChapter[0][chapter]];
        for (int l = 1; l < 4; ++l) {
            const LevelDefinition* other = (*lists()[l].entries)[firstOfChapter[l][chapter]];
            EXPECT_EQ(other->buttonX, first->buttonX);
            EXPECT_EQ(other->buttonY, first->buttonY);
        }
    }
}

TEST_F(LevelDefinitionsTest, ButtonPositionOfALoneButtonIsTheArcStart) {
    int x = -1, y = -1;
    // Angles are in degrees and y grows downwards, so 90 degrees lies above the centre: 100 - 10 =
    // 90. With a single button there is no gap to divide the arc by, and the start angle is used.
    LevelDefinitions::getButtonPos(100, 100, 10, 90, 180, 1, 0, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 90);
    // The last of three buttons falls on the far end of the arc, at 180 degrees, so x is 100 - 10
    // = 90 and y stays at the centre.
    LevelDefinitions::getButtonPos(100, 100, 10, 0, 180, 3, 2, x, y);
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 100);
}

TEST_F(LevelDefinitionsTest, MedalRatingComparesHundredths) {
    struct Case {
        // Time is in milliseconds; the result is 0 for gold, 1 for silver, 2 for bronze and 3 for
        // no medal. Times are rounded to the nearest hundredth, halves up, and a time equal to the
        // limit still earns the medal: 50'004 becomes 5000 and is gold, 50'005 becomes 5001 and is
        // silver.
        int time;
        int expected;
    };
    // Limits 50 s, 70 s and 90 s.
    const Case cases[] = {
        {0, 0},         {-20, 0},       {49'999, 0},     {50'000, 0},     {50'004, 0}, {50'005, 1},
        {50'010, 1},    {70'000, 1},    {70'004, 1},     {70'005, 2},     {90'000, 2}, {90'004, 2},
        {90'005, 3},    {7'200'000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(LevelDefinitions::getMedalType(c.time, 50'000, 70'000, 90'000), c.expected);
    }
    // Limits are converted too, so a limit that is not whole hundredths rounds.
    EXPECT_EQ(LevelDefinitions::getMedalType(50'010, 50'005, 70'000, 90'000), 0);
}

TEST_F(LevelDefinitionsTest, MedalRatingByLevel) {
    struct Case {
        const char* name;
        int players;
        bool deadly;
        int time;
        int expected;
    };
    // A level that is not found is rated as if its limits were zero: 4 ms rounds to 0 hundredths
    // and still gets 0, while 5 ms rounds to 1 and gets 3. One-player lab2 has no deadly variant,
    // so it behaves the same way.
    const Case cases[] = {
        {"lab2", 1, false, 35'000, 0},   {"lab2", 1, false, 35'005, 1},  {"lab2", 1, false, 45'000, 2},
        {"lab2", 1, false, 45'005, 3},   {"lab2", 2, false, 25'000, 0},  {"lab2", 2, false, 28'000, 1},
        {"lab4", 1, true, 75'000, 2},    {"nosuchlevel", 1, false, 0, 0}, {"nosuchlevel", 1, false, 4, 0},
        {"nosuchlevel", 1, false, 5, 3}, {"lab2", 1, true, 4, 0},        {"lab2", 1, true, 1'000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.time));
        EXPECT_EQ(cat->getMedalType(c.name, c.players, c.deadly, c.time), c.expected);
    }
}

TEST_F(LevelDefinitionsTest, MedalTimesInMilliseconds) {
    int gold = -1, silver = -2, bronze = -3;
    cat->getMedalTimes("futurefull", 2, false, gold, silver, bronze);
    EXPECT_EQ(gold, 1'020'000);
    EXPECT_EQ(silver, 1'122'000);
    EXPECT_EQ(bronze, 1'290'000);

    // Three different starting values show that an unknown level leaves each output untouched;
    // callers have to set them beforehand.
    gold = -1, silver = -2, bronze = -3;
    cat->getMedalTimes("futurefull", 3, false, gold, silver, bronze);
    EXPECT_EQ(gold, -1);
    EXPECT_EQ(silver, -2);
    EXPECT_EQ(bronze, -3);
}

// Uses no fixture because it creates and deletes the instance itself. The second delete in a row
// finds no instance and must do nothing.
TEST(LevelDefinitionsLifetime, DeleteIsSafeAndRebuilds) {
    LevelDefinitions::deleteInstance();
    LevelDefinitions::deleteInstance();
    LevelDefinitions* cat = LevelDefinitions::instance();
    EXPECT_EQ(cat, LevelDefinitions::instance());
    EXPECT_EQ(cat->mainSingleLevels.size(), 48u);
    LevelDefinitions::deleteInstance();
    // Fetches the instance afresh, as cat points to the deleted one, and checks that the rebuilt
    // table is filled again.
    EXPECT_EQ(LevelDefinitions::instance()->bonusTwoLevels.size(), 49u);
    LevelDefinitions::deleteInstance();
}

}  // namespace
