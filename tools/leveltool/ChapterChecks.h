#pragma once
// How far each chapter's levels are mended, and so which checks hold them:
// - inSight: the level tool's goo-in-sight check (SightCheck). For a chapter
//   held to it, `nomlix_leveltool --check` fails (and so stops the build) on
//   a level whose goo can reach a place hidden under a panel or cut by the
//   screen's edge; for the others it only says how many of their
//   multi-levels would fail (`--sight CHAPTER` lists them). The levels'
//   corner run (tests/levels) holds the chapter's first level's goo against
//   each corner and fails a frame where it is not wholly seen.
// - medals: the levels' sweep's medal bounds (tests/levels). For a chapter
//   held to them the sweep fails a timed game that the automatic player wins
//   outside 55 % to 95 % of its gold time, or that the aimless spiral wins
//   at gold; for the others it only writes the figures down. A game of a
//   held chapter that its level cannot make fair is named in
//   kMedalExceptions below, with the reason.
// A chapter's engineer turns its switches on as the chapter is mended (the
// walls first, then the tuning); data/levels/README.md says how.
#include "state/LevelDefinitionsTable.h"

#include <iterator>
#include <string_view>

struct ChapterChecks {
    LevelTable::Chapter chapter;
    // The chapter's short name, as the level tool's --sight and the sweep's
    // tests know it (the first word of its levels' names).
    const char* name;
    // How the guides name it.
    const char* title;
    bool inSight;
    bool medals;
};

inline constexpr ChapterChecks kChapterChecks[] = {
    {.chapter = LevelTable::Chapter::Lab, .name = "lab", .title = "the laboratory", .inSight = true, .medals = true},
    {.chapter = LevelTable::Chapter::Dino, .name = "dino", .title = "the dinosaurs", .inSight = true, .medals = true},
    {.chapter = LevelTable::Chapter::Egypt, .name = "egypt", .title = "Egypt", .inSight = true, .medals = true},
    {.chapter = LevelTable::Chapter::Rome, .name = "rome", .title = "Rome", .inSight = true, .medals = true},
    {.chapter = LevelTable::Chapter::Japan, .name = "japan", .title = "Japan", .inSight = true, .medals = true},
    {.chapter = LevelTable::Chapter::Future, .name = "future", .title = "the future", .inSight = true, .medals = true},
};
static_assert(std::size(kChapterChecks) == std::size(LevelTable::arcs));
static_assert([] {
    for (int i = 0; i < int(std::size(kChapterChecks)); ++i)
        if (static_cast<int>(kChapterChecks[i].chapter) != i) return false;
    return true;
}(), "one row per chapter, in the chapters' order");

inline const ChapterChecks& chapterChecks(LevelTable::Chapter chapter) {
    return kChapterChecks[static_cast<int>(chapter)];
}

// A timed game of a held chapter left out of the share-of-gold bounds, by its
// name and player count, because no level can bring it inside them. The sweep
// still wants it won inside its limit and its spiral short of gold, the
// results table still shows it unfair, and the sweep fails once it is fair
// (the exception is then to be dropped).
struct MedalException {
    const char* name;
    int players;
    const char* why;
};

inline constexpr MedalException kMedalExceptions[] = {
    {.name = "futurecatrapiddead1",
     .players = 2,
     .why = "its gold time is twice the one-player game's on the same level, while two goos each grow at twice "
            "its rate (the larger never below it) and move as fast as the smaller: from any second start where "
            "the goo reads 24 px it is won at 17 % to 48 % of gold or lost, and even from one too small to read "
            "(area 20 to 100) at 41 % to 57 %"},
};

inline const MedalException* medalException(std::string_view name, int players) {
    for (const MedalException& e : kMedalExceptions)
        if (e.name == name && e.players == players) return &e;
    return nullptr;
}
