/*
 * Turns the creature description held by the reader into packed cells, image maps and animation
 * definitions. build() walks the creatures and uses either one CellPacker for the whole file or a
 * fresh one per creature; buildCreature() fills it and writes the animations, and writeMap() then
 * places, pastes and describes the cells. A frame refers to its cell by number, counted in the
 * order the cells were added, so cells, parts and puppet must share one order. Problems go to the
 * reader's log, and a creature has failed when the log's count has grown since its start.
 */
#include "CreatureBuilder.h"

#include "CellPacker.h"
#include "Puppet.h"
#include "ShapePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace picturetool {

namespace {

// Parts of one creature, at most: the draw order counts them within a priority.
constexpr int kMaxParts = 100;

// One way of moving, read from a "look" element. Its place in the looks list is also the place of
// its motion in each puppet part's motions, and its name doubles as the part attribute that holds
// that motion.
struct Look {
    std::string name, stem;
    double time = 1;
    int frames = 8;
    double mirrorPhase = 0;
    bool looping = true;
    // The parts the look makes animations for; every part when empty.
    std::vector<std::string> parts;
};

// The XML side of a part. Entry i belongs with puppet.parts[i] and with the cell firstCell + i, so
// the lists must grow together and keep the written order.
struct PartNode {
    pugi::xml_node node;    // the part's own element
    pugi::xml_node shapes;  // whose shapes it draws: its own, or its mirror source's
    bool mirrored = false;
    int priority = 0;
};

// A number as the animation file holds it: at most the given decimals, no
// trailing zeros.
std::string shortNumber(double v, int decimals) {
    // The value is rounded first and trimmed after: with 4 decimals 2.5 goes from "2.5000" to
    // "2.5", and 3 from "3.0000" by way of "3." to "3".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    // Without a point the zeros belong to the number, so 100 printed with 0 decimals must not be
    // trimmed.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00" at 2 decimals, and the trimming leaves
    // "-0".
    return s == "-0" ? "0" : s;
}

// Exchanges the first "left" for "right", or else the first "right" for "left": "leg_left" gives
// "leg_right". Returning at the first match keeps the second pair from turning the result back; a
// name with neither comes back unchanged.
std::string swapSides(const std::string& name) {
    for (const auto& [from, to] : {std::pair{"left", "right"}, std::pair{"right", "left"}}) {
        const size_t at = name.find(from);
        if (at != std::string::npos) return name.substr(0, at) + to + name.substr(at + std::strlen(from));
    }
    return name;
}

}  // namespace

CreatureBuilder::CreatureBuilder(const NodeReader& reader_, FontSet& fonts_, PictureWriter& writer_,
                                 AnimationDefsBuilder& animations_)
    : reader(reader_), fonts(fonts_), writer(writer_), animations(animations_) {}

// The result lists a map only when writeMap() succeeded. A creature that fails costs its own map,
// or the shared one when the root names it, but the loop goes on so that the rest of the file is
// checked too.
std::vector<BuiltMap> CreatureBuilder::build(const std::string& graphicsFolder, pugi::xml_node mapsOut,
                                             pugi::xml_node animationsOut) {
    std::vector<BuiltMap> built;
    const pugi::xml_node root = reader.root();
    if (std::strcmp(root.name(), "creatures") != 0) {
        reader.problem(root, nullptr, "the root must be \"creatures\"");
        return built;
    }
    // One map for the whole file when its root names one, else one per creature.
    const std::string shared = reader.text(root, "map");
    const int sharedWidth = reader.integer(root, "mapwidth", 1024);
    if (!shared.empty() && (!isPlainName(shared) || sharedWidth <= 0))
        reader.problem(root, "map", "lower-case letters, digits and '_' only, and a width above 0");
    CellPacker sharedCells;
    bool sharedFailed = false;
    for (pugi::xml_node creature : root.children()) {
        if (creature.type() != pugi::node_element) continue;
        if (std::strcmp(creature.name(), "creature") != 0) {
            reader.problem(creature, nullptr, "only \"creature\" elements belong here");
            continue;
        }
        if (!shared.empty()) {
            if (reader.has(creature, "map") || reader.has(creature, "mapwidth"))
                reader.problem(creature, "map", "the file's creatures share the map its root names");
            // The |= evaluates its right side even after a failure, so later creatures are still
            // checked. The packer carries over from one creature to the next, which makes their
            // cell numbers run on.
            sharedFailed |= !buildCreature(creature, shared, sharedWidth, sharedCells, animationsOut);
            continue;
        }
        // A fresh packer starts the creature's cell numbers at 0 again.
        CellPacker cells;
        const std::string name = reader.text(creature, "map", reader.text(creature, "name"));
        const int width = reader.integer(creature, "mapwidth", 512);
        if (!isPlainName(name)) reader.problem(creature, "map", "lower-case letters, digits and '_' only");
        if (buildCreature(creature, name, width, cells, animationsOut)) {
            BuiltMap map;
            if (writeMap(cells, name, width, graphicsFolder, mapsOut, map)) built.push_back(std::move(map));
        }
    }
    // The shared map has to wait for the last creature, since its height depends on the cells of
    // them all. One failed creature holds it back.
    if (!shared.empty() && !sharedFailed && sharedCells.size() > 0) {
        BuiltMap map;
        if (writeMap(sharedCells, shared, sharedWidth, graphicsFolder, mapsOut, map)) built.push_back(std::move(map));
    }
    return built;
}

bool CreatureBuilder::writeMap(CellPacker& cells, const std::string& name, int width, const std::string& graphicsFolder,
                               pugi::xml_node mapsOut, BuiltMap& built) {
    // place() comes before paste() and describe() because it settles where the cells go, and its
    // result sizes the picture. Packing starts at row 0 with a gap of 2 pixels; the floor of 1
    // keeps the picture from having no rows.
    const int height = std::max(cells.place(width, 0, 2), 1);
    Surface picture = newSurface(width, height);
    cairo_t* cr = cairo_create(picture.get());
    cells.paste(cr);
    cairo_destroy(cr);
    pugi::xml_node map = mapsOut.append_child("imagemap");
    map.append_attribute("name") = name.c_str();
    map.append_attribute("width") = width;
    map.append_attribute("height") = height;
    built.name = name;
    cells.describe(map, built.cellNames);
    built.cellCount = int(cells.size());
    // The map's name is the picture's file name too, so both must come from the same string.
    return writer.writePng(picture.get(), graphicsFolder + "/" + name);
}

// Works in stages: looks, then parts, then mirrors, parents and motions, then drawing, then
// animations. It returns only between stages, so that one run reports as many problems as it can,
// and a stage may rely on what the ones before it checked.
bool CreatureBuilder::buildCreature(const pugi::xml_node& creature, const std::string& mapName, int mapWidth,
                                    CellPacker& cells, pugi::xml_node animationsOut) {
    ToolLog& log = reader.log();
    const size_t problemsBefore = log.count();
    // Counts only what was logged since this creature began, so an earlier creature's problems do
    // not fail this one.
    auto failed = [&] { return log.count() > problemsBefore; };

    const std::string name = reader.requiredText(creature, "name");
    const std::string cellPrefix = reader.text(creature, "cells", name + "_");
    const int w = reader.requiredInteger(creature, "w"), h = reader.requiredInteger(creature, "h");
    // Even sizes let the extents below be whole numbers, -w / 2 to w / 2, with the centre exactly
    // between them. A missing w or h reads as 0 and is caught here as well.
    if (w <= 0 || h <= 0 || w % 2 || h % 2 || w > mapWidth)
        reader.problem(creature, nullptr, "w and h must be even, above 0 and w no wider than the map");

    std::vector<Look> looks;
    for (pugi::xml_node l : creature.children("look")) {
        Look look;
        look.name = reader.requiredText(l, "name");
        look.stem = reader.requiredText(l, "stem");
        look.time = reader.number(l, "time", 1);
        look.frames = reader.integer(l, "frames", 8);
        look.mirrorPhase = reader.number(l, "mirrorphase", 0);
        look.looping = reader.flag(l, "looping", true);
        std::istringstream partNames(reader.text(l, "parts"));
        for (std::string partName; partNames >> partName;) look.parts.push_back(partName);
        // An empty list selects every part further down, so a "parts" attribute that is present
        // but blank is refused instead of selecting them all.
        if (reader.has(l, "parts") && look.parts.empty()) reader.problem(l, "parts", "names no part");
        if (look.time <= 0 || look.frames < 2) reader.problem(l, nullptr, "needs a time above 0 and two frames or more");
        // Look names are attribute names on the parts, so two looks of one name would read the
        // same motion.
        for (const Look& other : looks)
            if (other.name == look.name) reader.problem(l, "name", "a second look \"" + look.name + "\"");
        looks.push_back(look);
    }
    if (looks.empty()) reader.problem(creature, nullptr, "a creature needs a look");

    // The parts, their pictures and their chains.
    Puppet puppet;
    std::vector<PartNode> partNodes;
    std::map<std::string, int> index;
    for (pugi::xml_node p : creature.children()) {
        if (p.type() != pugi::node_element || !std::strcmp(p.name(), "look")) continue;
        if (std::strcmp(p.name(), "part") != 0) {
            reader.problem(p, nullptr, "a creature holds looks and parts");
            continue;
        }
        const std::string partName = reader.requiredText(p, "name");
        // On a duplicate name emplace() keeps the first index. The part is still appended below,
        // which keeps the indices in step while the remaining problems are gathered; the creature
        // fails later.
        if (!index.emplace(partName, int(partNodes.size())).second)
            reader.problem(p, "name", "a second part \"" + partName + "\"");
        partNodes.push_back(PartNode{p, p, false, reader.integer(p, "priority", 0)});
        // Pivot 0,0 is the box's centre and parent -1 means none; both hold until the loop below
        // replaces them. One Motion per look is made up front so that motions[l] can be filled by
        // index.
        puppet.parts.push_back(Puppet::Part{partName, 0, 0, -1, std::vector<Motion>(looks.size())});
    }
    // A second pass over the looks, since a look may be written before the parts it names and the
    // index is complete only now.
    for (pugi::xml_node l : creature.children("look")) {
        std::istringstream partNames(reader.text(l, "parts"));
        for (std::string partName; partNames >> partName;)
            if (!index.count(partName)) reader.problem(l, "parts", "no part \"" + partName + "\"");
    }
    // The limit keeps priorities apart. The draw number is priority * 100 + index, so index 3 at
    // priority 1 gives 103, while index 99 at priority 0 stays below it at 99.
    if (partNodes.empty() || partNodes.size() > size_t(kMaxParts))
        reader.problem(creature, nullptr, "a creature has 1 to " + std::to_string(kMaxParts) + " parts");
    std::set<std::string> partAttributes = {"name", "pivot", "parent", "priority", "mirror"};
    // Each look adds its name to the legal attributes, so anything else, such as a misspelt look,
    // is reported rather than ignored.
    for (const Look& look : looks) partAttributes.insert(look.name);
    for (size_t i = 0; i < partNodes.size(); ++i) {
        const pugi::xml_node p = partNodes[i].node;
        Puppet::Part& part = puppet.parts[i];
        for (pugi::xml_attribute a : p.attributes())
            if (!partAttributes.count(a.name())) reader.problem(p, a.name(), "not an attribute of a part");
        const std::string mirror = reader.text(p, "mirror");
        const Puppet::Part* source = nullptr;
        if (!mirror.empty()) {
            const auto it = index.find(mirror);
            // A source must have shapes of its own. Refusing one that has "mirror" itself also
            // rules out a part that names itself and two parts that mirror each other.
            if (it == index.end() || !reader.text(partNodes[size_t(it->second)].node, "mirror").empty()) {
                reader.problem(p, "mirror", "no part \"" + mirror + "\" that is not itself a mirror");
            } else {
                // The pointer stays valid because puppet.parts no longer grows.
                source = &puppet.parts[size_t(it->second)];
                partNodes[i].shapes = partNodes[size_t(it->second)].node;
                partNodes[i].mirrored = true;
                if (p.first_child()) reader.problem(p, nullptr, "a mirrored part draws its source's shapes only");
                // Priorities were all read in the first pass, and a source is not itself a mirror,
                // so its value is final whichever of the two is written first.
                if (!reader.has(p, "priority")) partNodes[i].priority = partNodes[size_t(it->second)].priority;
            }
        }
        // index[mirror] runs only with a source, when the key is known to exist, so it adds no
        // entry.
        const pugi::xml_node from = source ? partNodes[size_t(index[mirror])].node : p;
        if (reader.has(p, "pivot") || !source) {
            const auto pivot = reader.points(p, "pivot");
            // A missing pivot gives an empty list and is no problem: the part then keeps 0,0. Only
            // a pivot that is written must hold exactly one point.
            if (reader.has(p, "pivot") && pivot.size() != 1) reader.problem(p, "pivot", "needs one point \"x,y\"");
            if (pivot.size() == 1) part.pivotX = pivot[0].first, part.pivotY = pivot[0].second;
        } else {
            part.pivotX = source->pivotX;
            part.pivotY = -source->pivotY;
        }
        std::string parent = reader.text(p, "parent");
        if (parent.empty() && source) {
            parent = reader.text(from, "parent");
            // A mirrored part hangs from the opposite part if there is one: a source hanging from
            // "leg_left" gives "leg_right". A parent without a counterpart, such as "body", is
            // kept.
            if (index.count(swapSides(parent))) parent = swapSides(parent);
        }
        if (!parent.empty()) {
            const auto it = index.find(parent);
            if (it == index.end())
                reader.problem(p, "parent", "no part \"" + parent + "\"");
            else
                part.parent = it->second;
        }
        for (size_t l = 0; l < looks.size(); ++l) {
            // Chosen look by look: a mirror that writes its own motion for one look can still take
            // the source's for another. Only a motion taken from the source is mirrored below; one
            // written on the part is used as it stands.
            const pugi::xml_node motionFrom = source && !reader.has(p, looks[l].name.c_str()) ? from : p;
            std::string error;
            if (!parseMotion(reader.text(motionFrom, looks[l].name.c_str()), part.motions[l], error))
                reader.problem(motionFrom, looks[l].name.c_str(), error);
            if (motionFrom != p) part.motions[l] = part.motions[l].mirrored(looks[l].mirrorPhase);
        }
    }
    // Parents are known only once the loop above is done. The return below then keeps a looped
    // puppet from reaching keys() and pose().
    if (puppet.hasLoop()) reader.problem(creature, nullptr, "parts hang from each other in a loop");
    if (failed()) return false;

    // The part cells: every part drawn in the whole box, then trimmed.
    ShapePainter painter(reader, fonts);
    // A shared packer may already hold other creatures' cells, so the numbering starts from its
    // current size: with 5 cells there, part 2 is cell 7.
    const int firstCell = int(cells.size());
    std::vector<std::pair<std::string, Surface>> drawn;
    for (const PartNode& p : partNodes) {
        Surface drawing = newSurface(w, h);
        cairo_t* cr = cairo_create(drawing.get());
        cairo_translate(cr, w / 2.0, h / 2.0);
        // With the origin already moved to the centre, this flips the drawing across the long
        // axis: in a 320 x 180 box a shape's point 10,20 lands on pixel 170,70 instead of 170,110.
        if (p.mirrored) cairo_scale(cr, 1, -1);
        painter.paintChildren(cr, p.shapes);
        cairo_destroy(cr);
        drawn.emplace_back(cellPrefix + reader.text(p.node, "name"), std::move(drawing));
    }
    if (failed()) return false;
    // The drawings are held back until painting has ended without a problem, so a failure there
    // adds none of them to the packer. The last argument asks for trimming.
    for (auto& [cellName, drawing] : drawn) cells.add(cellName, std::move(drawing), true);

    // The animations: one per look and part.
    for (size_t l = 0; l < looks.size(); ++l) {
        const Look& look = looks[l];
        for (size_t i = 0; i < partNodes.size(); ++i) {
            const Puppet::Part& part = puppet.parts[i];
            if (!look.parts.empty() && std::find(look.parts.begin(), look.parts.end(), part.name) == look.parts.end())
                continue;
            const std::string defName = look.stem + part.name;
            if (!animations.claim(defName)) {
                reader.problem(partNodes[i].node, "name", "the animation \"" + defName + "\" is made twice");
                continue;
            }
            pugi::xml_node def = animationsOut.append_child("animationdef");
            def.append_attribute("name") = defName.c_str();
            def.append_attribute("imagemap") = mapName.c_str();
            def.append_attribute("looping") = look.looping ? "true" : "false";
            def.append_attribute("time") = shortNumber(look.time, 4).c_str();
            // Parts draw by priority, then in the order written.
            def.append_attribute("priority") = partNodes[i].priority * kMaxParts + int(i);
            // The pivot goes from coordinates about the centre to a share of the box: x -60 in a
            // width of 320 gives (-60 + 160) / 320 = 0.3125, and 0 gives 0.5.
            def.append_attribute("centerx") = shortNumber((part.pivotX + w / 2.0) / w, 5).c_str();
            def.append_attribute("centery") = shortNumber((part.pivotY + h / 2.0) / h, 5).c_str();
            def.append_attribute("extentx1") = -w / 2;
            def.append_attribute("extentx2") = w / 2;
            def.append_attribute("extenty1") = -h / 2;
            def.append_attribute("extenty2") = h / 2;
            const std::vector<Key> keys = puppet.keys(int(i), int(l), look.frames);
            for (size_t k = 0; k < keys.size(); ++k) {
                // A frame lasts until the next key, and the last one until the cycle ends at 1:
                // keys at 0, 0.25 and 0.75 give times of 0.25, 0.5 and 0.25.
                const double next = k + 1 < keys.size() ? keys[k + 1].t : 1.0;
                const Pose pose = puppet.pose(int(i), int(l), keys[k].t);
                pugi::xml_node frame = def.append_child("frame");
                frame.append_attribute("cell") = firstCell + int(i);
                frame.append_attribute("time") = shortNumber(next - keys[k].t, 4).c_str();
                frame.append_attribute("offsetx") = shortNumber(pose.x, 2).c_str();
                frame.append_attribute("offsety") = shortNumber(pose.y, 2).c_str();
                // Angle 0, scale 1 and opacity 1 change nothing, so those attributes are left out
                // of the frame.
                if (pose.angle != 0) frame.append_attribute("angle") = shortNumber(pose.angle, 2).c_str();
                if (pose.scale != 1) frame.append_attribute("scale") = shortNumber(pose.scale, 4).c_str();
                if (pose.opacity != 1) frame.append_attribute("opacity") = shortNumber(pose.opacity, 3).c_str();
                // A lone key has no other to move toward, and a key marked hold is not blended
                // into the next.
                if (keys.size() > 1 && !keys[k].hold) frame.append_attribute("interpolate") = "true";
            }
        }
    }
    return !failed();
}

}  // namespace picturetool
