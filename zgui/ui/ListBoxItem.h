#pragma once
// One row of a list box: its cell texts, one per column, left to right.
#include "platform/str.h"

#include <utility>
#include <vector>

namespace ZGUI {

class ListBoxItem {
public:
    ListBoxItem() = default;
    explicit ListBoxItem(str text) { cells.push_back(std::move(text)); }

    // Appends the text of the next column.
    void addText(str text) { cells.push_back(std::move(text)); }
    int getNumCells() const { return int(cells.size()); }
    const str& getText(int column) const { return cells[size_t(column)]; }

private:
    std::vector<str> cells;
};

}  // namespace ZGUI
