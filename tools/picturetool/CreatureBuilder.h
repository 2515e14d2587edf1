#pragma once
// Builds creatures from their descriptions (root "creatures", one file per
// world; its attributes, such as named colours and the outline, hold for
// every creature in it). A creature is a puppet of parts drawn in one box
// whose centre is the creature's centre, facing +x (y down). Every part
// becomes a cell of the creature's own image map, drawn in the whole box and
// trimmed, and, for each of the creature's looks, an animation ("stem" +
// part name) that places the part's pivot and turns, scales and fades the
// part about it on a cycle of key frames. A part hangs from its parent, so a
// tail or a leg moves as a chain; a mirrored part is its source drawn across
// the creature's long axis, moving the other way and, in a look that says
// so, half a cycle later. The creatures of a file share one image map when
// the root names it ("map", "mapwidth", default 1024), else each has its own
// ("map", default its name, "mapwidth", default 512).
//
//   <creature name="ala" map="dino_ala" base="#bd9338" w="320" h="180" mapwidth="512">
//     <look name="stand" stem="ala_stand_" time="3"/>
//     <look name="walk" stem="ala_walk_" time="2.5" frames="8" mirrorphase="0.5"/>
//     <part name="tail_1" pivot="-60,0" priority="1" stand="swing 2" walk="swing 6, phase 0.25">
//       shapes, in box coordinates
//     </part>
//     <part name="tail_2" pivot="-110,0" parent="tail_1" .../>
//     <part name="foot_right" mirror="foot_left"/>
//   </creature>
//
// A motion, per look: "swing DEG" (turn about the pivot), "slide DX DY",
// "pulse S" (scale 1 + S), "fade O" (opacity 1 - O), "phase F" (a share of
// the cycle) and "saw" (each rises from nothing to its full amount over the
// cycle and starts again, instead of swaying as a sine).
#include "AnimationDefsBuilder.h"
#include "CellPacker.h"
#include "FontSet.h"
#include "NodeReader.h"
#include "PictureWriter.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace picturetool {

struct BuiltMap {
    std::string name;
    int cellCount = 0;
    std::vector<std::string> cellNames;
};

class CreatureBuilder {
public:
    CreatureBuilder(const NodeReader& reader, FontSet& fonts, PictureWriter& writer, AnimationDefsBuilder& animations);

    // Builds every creature of the file: its picture into graphicsFolder, its
    // map into mapsOut and its animations into animationsOut. The maps built.
    std::vector<BuiltMap> build(const std::string& graphicsFolder, pugi::xml_node mapsOut,
                                pugi::xml_node animationsOut);

private:
    // Draws the creature's parts into cells (of the map mapName) and writes
    // its animations; false, with nothing added to cells, on a problem.
    bool buildCreature(const pugi::xml_node& creature, const std::string& mapName, int mapWidth, CellPacker& cells,
                       pugi::xml_node animationsOut);
    bool writeMap(CellPacker& cells, const std::string& name, int width, const std::string& graphicsFolder,
                  pugi::xml_node mapsOut, BuiltMap& built);

    const NodeReader& reader;
    FontSet& fonts;
    PictureWriter& writer;
    AnimationDefsBuilder& animations;
};

}  // namespace picturetool
