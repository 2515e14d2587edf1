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
//   at gold; for the others it only writes the figures down.
// A chapter's engineer turns its switches on as the chapter is mended (the
// walls first, then the tuning); data/levels/README.md says how.
#include "state/LevelDefinitionsTable.h"

#include <iterator>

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
    {.chapter = LevelTable::Chapter::Future, .name = "future", .title = "the future", .inSight = true, .medals = false},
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
