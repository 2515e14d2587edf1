// The list of levels with an online table, built from the catalogue and the
// shipped string table, in the game as it starts.
#include "front/FrontFixture.h"
#include "online/HighScoreLevels.h"

#include "front/LevelSelect.h"
#include "state/LevelDefinitions.h"

#include <set>
#include <tuple>

namespace {

// Compares the list with the catalogue entry by entry, then tests look-ups, additions and display
// names. An index follows from the group order: 0 to 47 main single, 48 to 95 bonus single, 96 to
// 142 main two-player, 143 to 191 bonus two-player. The tests lean on these bounds to tell which
// group an entry came from. The list is a shared instance, taken after the base fixture has
// started the game, and added entries go behind the catalogue's.
class HighScoreLevelsTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        levels = HighScoreLevels::instance();
    }
    HighScoreLevels* levels = nullptr;
};

TEST_F(HighScoreLevelsTest, OneEntryPerCatalogueLevelInGroupOrder) {
    // 48 + 48 + 47 + 49 = 192. If a group changes size, this total, the group counts below and the
    // fixed indexes 48, 192 and 193 in these tests have to change with it.
    ASSERT_EQ(levels->getNumLevels(), 192);
    const LevelDefinitions* catalogue = LevelDefinitions::instance();
    EXPECT_EQ(catalogue->mainSingleLevels.size(), 48u);
    EXPECT_EQ(catalogue->bonusSingleLevels.size(), 48u);
    EXPECT_EQ(catalogue->mainTwoLevels.size(), 47u);
    EXPECT_EQ(catalogue->bonusTwoLevels.size(), 49u);
    int i = 0;
    // Name, players and deadly together identify an entry; the name alone repeats, as with lab2
    // for one and two players. An insert that finds its key present returns false in second, which
    // exposes a duplicate.
    std::set<std::tuple<std::string, int, bool>> seen;
    // The order of the groups is part of the check, because i runs on across all four.
    for (const auto* group : {&catalogue->mainSingleLevels, &catalogue->bonusSingleLevels, &catalogue->mainTwoLevels,
                              &catalogue->bonusTwoLevels})
        for (const LevelDefinition* d : *group) {
            const HighScoreLevel* e = levels->getLevel(i);
            ASSERT_NE(e, nullptr) << i;
            EXPECT_EQ(e->levelName, d->name) << i;
            EXPECT_EQ(e->numPlayers, d->numPlayers) << i;
            EXPECT_EQ(e->deadly, d->deadly) << i;
            EXPECT_TRUE(seen.insert({e->levelName, e->numPlayers, e->deadly}).second) << "twice: " << i;
            // The way back: looking up the entry's own key has to give the index it was read from.
            EXPECT_EQ(levels->findLevelIndex(d->name, d->numPlayers, d->deadly), i);
            ++i;
        }
    const HighScoreLevel* first = levels->getLevel(0);
    EXPECT_EQ(first->levelName, "lab2");
    EXPECT_EQ(first->levelType, "one");
    EXPECT_EQ(levels->getLevel(48)->levelName, catalogue->bonusSingleLevels.front()->name);
    // Outside the list there is no entry.
    EXPECT_EQ(levels->getLevel(-1), nullptr);
    // 192 is one past the last entry, whose index is 191.
    EXPECT_EQ(levels->getLevel(192), nullptr);
}

TEST_F(HighScoreLevelsTest, LookUps) {
    struct Case {
        const char* name;
        int players;
        bool deadly;
        const char* type;  // null: not found
    } cases[] = {
        {"lab2", 1, false, "one"},       {"lab2", 2, false, "two"}, {"lab4", 1, true, "one_deadly"},
        {"lab4", 1, false, "one"},       {"Lab2", 1, false, nullptr}, {"lab2", 3, false, nullptr},
        {"nosuchlevel", 1, false, nullptr}, {"", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names match exactly, so "Lab2" is not found, and a player count of 3 is not taken as 2
        // here, unlike the type that addLevel chooses below.
        const int index = levels->findLevelIndex(c.name, c.players, c.deadly);
        if (!c.type) {
            EXPECT_EQ(index, -1);
            continue;
        }
        // A failed look-up gives -1, for which getLevel returns null, so the test must stop before
        // the next line.
        ASSERT_GE(index, 0);
        EXPECT_EQ(levels->getLevel(index)->levelType, c.type);
    }
    EXPECT_NE(levels->findLevelIndex("lab2", 1, false), levels->findLevelIndex("lab2", 2, false));
    // Deadly lab4 is the bonus entry, lab4 the main one.
    EXPECT_GE(levels->findLevelIndex("lab4", 1, true), 48);
    EXPECT_LT(levels->findLevelIndex("lab4", 1, false), 48);
}

TEST_F(HighScoreLevelsTest, AddedEntriesAndDisplayNames) {
    // With 192 entries present the new one lands at index 192. Three players give the type "two",
    // so the type does not need a count of exactly 2.
    levels->addLevel("lab2", false, 3);
    const HighScoreLevel* added = levels->getLevel(192);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->levelType, "two");
    levels->addLevel("lab3", true, 2);
    EXPECT_EQ(levels->getLevel(193)->levelType, "two_deadly");

    // The display names carry the deadly and the two-player words.
    for (int i = 0; i < 192; ++i) {
        // Stops before the added entries, so this covers the catalogue's alone.
        const HighScoreLevel* e = levels->getLevel(i);
        EXPECT_EQ(e->displayName, LevelSelect::getLevelDisplayName(e->levelName, e->deadly, true, e->numPlayers)) << i;
    }
    const HighScoreLevel* plain = levels->getLevel(levels->findLevelIndex("lab4", 1, false));
    const HighScoreLevel* deadly = levels->getLevel(levels->findLevelIndex("lab4", 1, true));
    const HighScoreLevel* two = levels->getLevel(levels->findLevelIndex("lab2", 2, false));
    const HighScoreLevel* one = levels->getLevel(0);
    EXPECT_NE(plain->displayName, deadly->displayName);
    // The deadly name must contain the whole plain name, so the extra word is added around it and
    // does not replace part of it. The two-player name is held to the same below.
    EXPECT_NE(deadly->displayName.find(plain->displayName), std::string::npos) << deadly->displayName;
    EXPECT_NE(two->displayName, one->displayName);
    EXPECT_NE(two->displayName.find(one->displayName), std::string::npos) << two->displayName;
}

}  // namespace
