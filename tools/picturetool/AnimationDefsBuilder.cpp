/*
 * Checks one source document of animation definitions at a time and copies its definitions to the
 * shared output. Faults go to the reader as problems, and a faulty definition is still copied, so
 * callers must look at the problem log before using the result. The set of taken names outlives
 * each call of add and is shared with claim, which makes names unique across files. The catalogue
 * is held by reference and must already list the maps and cells when add runs.
 */
#include "AnimationDefsBuilder.h"

#include <cstring>

namespace picturetool {

namespace {

const std::set<std::string> kDefAttributes = {"name",     "imagemap", "looping",  "priority", "centerx", "centery",
                                              "extentx1", "extentx2", "extenty1", "extenty2", "time"};
const std::set<std::string> kFrameAttributes = {"cellname", "cell",    "time",        "flipx",     "flipy",
                                                "offsetx",  "offsety", "angle",       "scale",     "opacity",
                                                "interpolate", "smoothin", "smoothout", "priority", "imagemap"};
// These three lists serve definitions and frames alike; a listed attribute on the wrong kind of
// element is caught by checkAttributeNames. The text attributes are in no list, as add looks them
// up itself.
const char* const kFlags[] = {"looping", "flipx", "flipy", "interpolate", "smoothin", "smoothout"};
const char* const kIntegers[] = {"priority", "extentx1", "extentx2", "extenty1", "extenty2", "cell"};
const char* const kNumbers[] = {"centerx", "centery", "time", "offsetx", "offsety", "angle", "scale", "opacity"};

// Types of the attributes that are present, as the game reads them.
void checkValues(const NodeReader& reader, const pugi::xml_node& e) {
    // The values read are dropped: these calls are made only for the problems the reader reports.
    for (const char* f : kFlags) reader.flag(e, f, false);
    for (const char* i : kIntegers) reader.integer(e, i, 0);
    for (const char* n : kNumbers) reader.number(e, n, 0);
}

void checkAttributeNames(const NodeReader& reader, const pugi::xml_node& e, const std::set<std::string>& allowed) {
    for (pugi::xml_attribute a : e.attributes())
        if (!allowed.count(a.name())) reader.problem(e, a.name(), "not an attribute of this element");
}

}  // namespace

AnimationDefsBuilder::AnimationDefsBuilder(const PictureCatalogue& catalogue_) : catalogue(catalogue_) {}

void AnimationDefsBuilder::add(const NodeReader& reader, pugi::xml_node out) {
    const pugi::xml_node root = reader.root();
    if (std::strcmp(root.name(), "animationdefs") != 0) {
        reader.problem(root, nullptr, "the root must be \"animationdefs\"");
        return;
    }
    for (pugi::xml_node def : root.children()) {
        // Comments and stray text between elements are passed over without a problem.
        if (def.type() != pugi::node_element) continue;
        if (std::strcmp(def.name(), "animationdef") != 0) {
            reader.problem(def, nullptr, "only \"animationdef\" elements belong here");
            continue;
        }
        checkAttributeNames(reader, def, kDefAttributes);
        checkValues(reader, def);
        const std::string name = reader.requiredText(def, "name");
        // An empty name is not inserted, so two unnamed definitions are not also reported as
        // duplicates.
        if (!name.empty() && !names.insert(name).second) reader.problem(def, "name", "\"" + name + "\" is defined twice");
        const std::string defMap = reader.text(def, "imagemap");
        if (!defMap.empty() && !catalogue.mapCellCounts.count(defMap))
            reader.problem(def, "imagemap", "no image map \"" + defMap + "\"");
        int frames = 0;
        for (pugi::xml_node frame : def.children()) {
            if (frame.type() != pugi::node_element) continue;
            if (std::strcmp(frame.name(), "frame") != 0) {
                reader.problem(frame, nullptr, "only \"frame\" elements belong in an animation");
                continue;
            }
            // Counted before its checks, so a faulty frame does not also bring the "needs a frame"
            // problem.
            ++frames;
            checkAttributeNames(reader, frame, kFrameAttributes);
            checkValues(reader, frame);
            const std::string cellName = reader.text(frame, "cellname");
            std::string map = reader.text(frame, "imagemap");
            if (!map.empty() && !catalogue.mapCellCounts.count(map))
                reader.problem(frame, "imagemap", "no image map \"" + map + "\"");
            // A cell name picks the cell alone, so no map is required and the index is not
            // range-checked.
            if (!cellName.empty()) {
                if (!catalogue.cellMaps.count(cellName)) reader.problem(frame, "cellname", "no cell \"" + cellName + "\"");
                continue;
            }
            // An unknown map was reported above; falling back to the definition's map still lets
            // the cell index be checked.
            if (map.empty() || !catalogue.mapCellCounts.count(map)) map = defMap;
            const auto count = catalogue.mapCellCounts.find(map);
            // A missing index counts as 0. With 12 cells in the map, 0 to 11 pass and 12 is
            // reported.
            const int cell = reader.integer(frame, "cell", 0);
            if (count == catalogue.mapCellCounts.end())
                reader.problem(frame, nullptr, "a frame without a cell name needs an image map");
            else if (cell < 0 || cell >= count->second)
                reader.problem(frame, "cell", "\"" + map + "\" has " + std::to_string(count->second) + " cells");
        }
        if (frames == 0) reader.problem(def, nullptr, "an animation needs a frame");
        out.append_copy(def);
    }
}

}  // namespace picturetool
