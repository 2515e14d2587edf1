#pragma once
// What the built image maps hold: every map with its number of cells and
// every cell name, for checking the animations that refer to them.
#include <map>
#include <string>

namespace picturetool {

struct PictureCatalogue {
    std::map<std::string, int> mapCellCounts;
    std::map<std::string, std::string> cellMaps;  // cell name -> its map
};

}  // namespace picturetool
