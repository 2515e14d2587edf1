#pragma once
// Gathers the hand-written animation definitions (files whose root is
// "animationdefs", holding "animationdef" elements in the game's own format)
// into the one "animationdefs.xml", checking every name, attribute, map and
// cell they use against the built image maps.
#include "NodeReader.h"
#include "PictureCatalogue.h"

#include <pugixml.hpp>

#include <set>
#include <string>

namespace picturetool {

class AnimationDefsBuilder {
public:
    explicit AnimationDefsBuilder(const PictureCatalogue& catalogue);

    // Checks and appends the definitions of one file to out.
    void add(const NodeReader& reader, pugi::xml_node out);
    // Takes a name for a definition made elsewhere; false when it is taken.
    bool claim(const std::string& name) { return names.insert(name).second; }

private:
    const PictureCatalogue& catalogue;
    std::set<std::string> names;
};

}  // namespace picturetool
