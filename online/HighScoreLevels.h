#pragma once
// The levels that have an online table: one entry for every level of the
// catalogue, in its group order (main then bonus levels for one player, main
// then bonus levels for two players), each with the name the player reads,
// the catalogue's level name, and the type under which the score server
// keeps its table: "one" or "two" for the players, with "_deadly" for a
// deadly level. The timed and untimed modes share an entry. Built on first
// use from the catalogue and the string table, then never changed; owns its
// entries.
#include "platform/str.h"

#include <memory>
#include <vector>

struct HighScoreLevel {
    str displayName;
    str levelName;
    str levelType;
    int numPlayers = 1;
    bool deadly = false;
};

class HighScoreLevels {
public:
    static HighScoreLevels* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    HighScoreLevels(const HighScoreLevels&) = delete;
    HighScoreLevels& operator=(const HighScoreLevels&) = delete;

    int getNumLevels() const { return int(levels.size()); }
    // The entry at index; null outside the list.
    const HighScoreLevel* getLevel(int index) const;
    // The first entry of exactly that level name (letter case included),
    // player count and deadly flag; -1 when there is none.
    int findLevelIndex(const str& levelName, int numPlayers, bool deadly) const;
    // Appends an entry: its type from the players (1 "one", any other "two")
    // and the deadly flag, its display name from the string table.
    void addLevel(const str& levelName, bool deadly, int numPlayers);

    // The server's type text of a level variant.
    static str levelType(int numPlayers, bool deadly);

private:
    HighScoreLevels();
    ~HighScoreLevels() = default;

    std::vector<std::unique_ptr<HighScoreLevel>> levels;
    static HighScoreLevels* sInstance;
};
