#pragma once
// A level source's "tile" element: one cell laid edge to edge over a
// rectangle as decorations, so a level's ground is one line.
//
//   <tile cell="NAME" width=".." left=".." top=".." right=".." bottom=".."
//         [seed=".."] .../>
//
// The grid starts at the rectangle's top-left corner and steps by width
// across and by the cell's height at that width down, so the last column
// and row may reach past right and bottom (a later element drawn above
// covers that). Each decoration reads the element as a decoration's XML
// form (so "priority" and the colour "r", "g", "b", "a" apply to all), then
// takes its own place and a width a little over the step, so neighbours
// overlap and no seam shows between them. With a seed, each is mirrored
// across and down at random (the tool's own generator), so the repeat of a
// cell with plain edges reads less.
#include <memory>
#include <string>
#include <vector>

class ElementDecoration;

namespace ZGUI {
class XmlElement;
}

class LevelTile {
public:
    // The most decorations one element may lay.
    static constexpr int maxCount = 5000;
    // How much wider than the step each decoration is drawn.
    static constexpr double overlap = 1.02;

    // The decorations the element lays, row by row from the top-left; empty
    // with each problem said as at + "/attribute: problem" (at is "file:
    // element").
    static std::vector<std::shared_ptr<ElementDecoration>> expand(ZGUI::XmlElement& element, const std::string& at,
                                                                  std::vector<std::string>& problems);
};
