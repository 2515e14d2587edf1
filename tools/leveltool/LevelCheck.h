#pragma once
// The level tool's check of a built data set's levels, as the game would
// meet them: every level name of the catalogue in the chapters the data set
// holds has its multi-level file (missingFromCatalogue); every multi-level
// parses and each of its "level" children names existing files with a
// "triggerarea" above 0; every level's ".bin", read against its XML file's
// layers, ends exactly at its last byte; every goo start and every entity a
// level places lies inside its edges; a multi-level's first level has a goo
// start, and a later level entered with "gootostart" or a change of side
// scroll has one flagged for one player; a multi-level named as a journey
// ("part" or "full" in its name) plays two levels or more; with a current prototype source,
// every entity a ".bin" places names one of its prototypes (the game drops
// the others); no entity follows a path its level lacks, and no emitter
// makes copies of no size; no number of a level's files or a multi-level's
// is one the game's readers would mend, leave out or refuse the level for
// (LevelReadCheck's ranges, said as the readers say them); and, with a
// current prototype source, each multi-level that passes all that, loaded
// whole, is one the game would start (MultiLevel::getLoadProblem) and
// passes MultiLevelPlayCheck (starts for the player counts that play it, a
// goo that eats only what is smaller reaching every goal).
// Each problem is said as "file: element/attribute: problem".
#include "MultiLevelPlayCheck.h"

#include <map>
#include <string>
#include <vector>

class LevelCheck {
public:
    // levelsFolder is the data root's "levels" folder on disk; the platform
    // must run over that data root. The problems found, in file name order.
    // A multi-level the catalogue names is asked for the starts of the
    // player counts its lists give it; any other for all of them.
    static std::vector<std::string> run(const std::string& levelsFolder);
    // The catalogue's level names, each with the player counts its lists
    // give it.
    static std::map<std::string, MultiLevelPlayCheck::Players> catalogue();
    // One problem for each of those names without its multi-level file in
    // levelsFolder, in name order.
    static std::vector<std::string> missingFromCatalogue(const std::string& levelsFolder);
    // The names of the folder's ".xml" files without the extension, in name
    // order (the tool's sources, the built levels).
    static std::vector<std::string> xmlStems(const std::string& folder);
};
