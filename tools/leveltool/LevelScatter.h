#pragma once
// A level source's "scatter" element: count copies of one prototype spread
// over a rectangle from a seed, so a source names many entities in one line.
//
//   <scatter entitydef="NAME" count="N" seed="S" left=".." top=".." right=".."
//            bottom=".." area=".." | minarea=".." maxarea=".."
//            [minangle=".." maxangle=".."] [spacing=".."] .../>
//
// Each copy is a clone of the prototype that reads the element as an
// entity's XML form (so "priority", "special", colours and "movedir",
// "pathfol" or "entemit" children apply to every copy), then takes its own
// position inside the rectangle, area from the area range and angle from
// the angle range (0 when not given), drawn in that order from the tool's
// own generator (ScatterRandom). With a spacing, a copy's centre is kept at
// least that far from the earlier copies' when one of a few tries finds room.
// No copy lies on a goo start of the level: one that would is drawn again
// (place, area and angle), and a scatter that finds no such place for a copy
// is a problem.
#include <memory>
#include <string>
#include <vector>

class ElementEntity;
class Level;

namespace ZGUI {
class XmlElement;
}

class LevelScatter {
public:
    // The most copies one element may place.
    static constexpr int maxCount = 1000;

    // The copies the element places in the level, in order; empty with each
    // problem said as at + "/attribute: problem" (at is "file: element").
    static std::vector<std::shared_ptr<ElementEntity>> expand(ZGUI::XmlElement& element, Level& level,
                                                              const std::string& at,
                                                              std::vector<std::string>& problems);
};
