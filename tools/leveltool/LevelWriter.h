#pragma once
// Writes a level as the game reads it: the level's XML file (settings, then
// per layer its walls, paths and goo starts) and its binary file (per layer
// its entities and decorations), each element through its own writeXML or
// writeBinary, with the draw priority it has in its file (the layers' gap
// taken off again). Walls, entities and decorations go in their layer's tree
// order, paths and goo starts in the level's order; so writing a level read
// from files this writer made gives the same bytes.
#include "platform/str.h"

class Level;

class LevelWriter {
public:
    // The version the binary file starts with.
    static constexpr int kFileVersion = 1;

    // Both files by platform name; false when either could not be written.
    static bool write(Level& level, const str& xmlFile, const str& binFile);
};
