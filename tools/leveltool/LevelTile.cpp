/*
 * Lays a grid in two stages: it first checks the attributes, collecting what is wrong with them,
 * and then clones one sample decoration for each cell. The sample also supplies the row height, so
 * it is measured at the step width before the rows are counted.
 */
#include "LevelTile.h"

#include "ScatterRandom.h"
#include "SourceAttributes.h"

#include "world/ElementDecoration.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/CellOrAnimation.h"

#include <cmath>
#include <cstdint>

std::vector<std::shared_ptr<ElementDecoration>> LevelTile::expand(ZGUI::XmlElement& element, const std::string& at,
                                                                  std::vector<std::string>& problems) {
    const size_t before = problems.size();
    SourceAttributes a(element, at, problems);

    // The look every decoration takes: the element read as a decoration.
    ElementDecoration look;
    look.readXML(element);
    str cell;
    element.queryStringAttribute("cell", cell);
    if (a.has("anim"))
        a.problem("anim", "a tile lays a cell, not an animation");
    else if (cell.empty())
        problems.push_back(at + ": no \"cell\"");
    else if (look.getCellOrAnimation().getType() != 1)
        a.problem("cell", "cell \"" + cell + "\" is not registered");

    const std::optional<double> width = a.number<double>("width", true);
    if (width && !(*width > 0.0)) a.problem("width", "not above 0");
    const std::optional<double> left = a.number<double>("left", true), top = a.number<double>("top", true);
    const std::optional<double> right = a.number<double>("right", true), bottom = a.number<double>("bottom", true);
    if (left && right && !(*right > *left)) a.problem("right", "not right of \"left\"");
    if (top && bottom && !(*bottom > *top)) a.problem("bottom", "not below \"top\"");
    const std::optional<std::uint64_t> seed = a.number<std::uint64_t>("seed", false);
    // The dereferences below rely on this return: a required number that is missing must have been
    // reported by now.
    if (problems.size() != before) return {};

    // The step down is the cell's height at the step across.
    look.setWidth(*width);
    look.calcOtherVars();
    const double stepX = *width, stepY = look.getHeight();
    // A rectangle 1000 by 500 with cells 300 by 200 gives ceil(3.33) = 4 columns and ceil(2.5) = 3
    // rows. The counts stay doubles until the limit is checked, so a huge grid cannot overflow an
    // int.
    const double columns = std::ceil((*right - *left) / stepX), rows = std::ceil((*bottom - *top) / stepY);
    if (columns * rows > maxCount) {
        a.problem("width", "lays " + std::to_string(std::llround(columns * rows)) + " cells, more than " +
                               std::to_string(maxCount));
        return {};
    }

    ScatterRandom random(seed.value_or(0));
    std::vector<std::shared_ptr<ElementDecoration>> laid;
    for (int row = 0; row < int(rows); ++row)
        for (int column = 0; column < int(columns); ++column) {
            auto d = std::static_pointer_cast<ElementDecoration>(look.clone());
            d->setPos({*left + (column + 0.5) * stepX, *top + (row + 0.5) * stepY});
            // A step of 300 gives a width of 306, so each side reaches 3 past its cell. Measuring
            // again then fits the height to the wider picture.
            d->setWidth(stepX * overlap);
            d->calcOtherVars();
            // Two numbers are drawn for each decoration, across before down, row by row. Changing
            // this order would change the look of existing seeded levels.
            if (seed) {
                d->setFlipX(random.unit() < 0.5);
                d->setFlipY(random.unit() < 0.5);
            }
            laid.push_back(d);
        }
    return laid;
}
