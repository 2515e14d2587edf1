#pragma once
// A level source's "scale": the level drawn that many times larger in world
// units, every place, size and area with it (areas by its square), so that
// the camera, whose zoom is a fixed number of world units a pixel, shows its
// goo and creatures that much larger on the screen while the level plays as
// it did. The multi-levels name their levels in the sources' own units; the
// tool writes them for the built levels: a level's metres per world unit
// divided by its scale (the size panel reads as before), its target area
// multiplied by the scale's square, and the place of a level on the next
// (posx, posy) by the next level's scale.
#include "platform/str.h"

#include <map>
#include <string>
#include <vector>

class Level;

namespace LevelScale {

// Every element of every layer, and the level's edges and water line, that
// many times larger about the level's origin.
void apply(Level& level, double scale);

// The scales of the sources named, from each source's "scale" (1 when it
// gives none).
using Scales = std::map<std::string, double>;

// The multi-level file of the sources (a platform name) written for the
// built levels of those scales into the file named; false with the problem
// said.
bool writeMultiLevel(const str& source, const std::string& shown, const str& out, const Scales& scales,
                     std::vector<std::string>& problems);

}  // namespace LevelScale
