#pragma once
// Reads a level source of data/levels into a level, as the game would hold
// it once loaded: the level file's settings and its layers' walls, paths and
// goo starts through the game's own readers, and the layers' "entity"
// children (each a clone of the current prototype source's prototype named
// by "entitydef", reading the entity's XML form; a player's goo is placed
// by goo starts only), "scatter" children (many such clones, LevelScatter),
// "decoration" children (resolved in the built image maps and animations;
// the height follows the picture unless given) and "tile" children (a grid
// of decorations of one cell, LevelTile). Every element gets the layers' priority gap, as a
// loaded level's do. Each problem that would keep the level from being
// written faithfully is said as "file: element/attribute: problem"; so is
// every value the game's readers would mend (LevelReadCheck: priorities,
// clips, edges, growth rate, goo starts, emitters out of range). A root
// "scale" (a number above 0, 1 when missing) draws the whole level that many
// times larger (LevelScale).
#include "platform/str.h"

#include <string>
#include <vector>

class Level;

class LevelSource {
public:
    // file is the platform name of the source; shown is the name problems
    // carry. The level must have its element engine. False with problems.
    static bool read(const str& file, const std::string& shown, Level& level, std::vector<std::string>& problems);
    // The source's scale: its root's "scale", 1 when it has none or cannot be read.
    static double scale(const str& file);
};
