#pragma once
// A scrolling list of text rows in columns with at most one selected row,
// chosen by a press, by setSelected or with the Up and Down keys while the
// list is active; the listener hears of every change through
// itemSelected(list, index). Rows are as high as the window's font. Owns its
// items and columns; the listener is not owned.
#include "platform/str.h"
#include "zgui/ui/Scrollable.h"

#include <vector>

namespace ZGUI {

class ColumnDescription;
class ListBoxItem;

class ListBox : public Scrollable {
public:
    ListBox();
    ~ListBox() override;

    // Offsets from the row's left edge; alignment alignLeft, alignRight or
    // alignCenter (any other draws nothing).
    void addColumn(int left, int right, int alignment);
    // A row with the text in its first column; further columns' texts go
    // through the item given back.
    ListBoxItem* addItem(str text);
    ListBoxItem* getItem(int index) const;  // null out of range

    int getSelected() const { return selected; }
    // An index outside the rows clears the selection unless one is required.
    void setSelected(int index);
    void setMustBeSelected(bool on) { mustBeSelected = on; }
    void setListener(Listener* l) { listener = l; }
    // Selects the row and scrolls it into view.
    void makeItemVisible(int index);
    int getRowHeight();

    void updateSelf() override;
    void draw() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageCallback(ZEvent& event) override;

    // The row's column texts from (x, y), screen pixels.
    void drawItemText(ListBoxItem* item, int x, int y);

private:
    std::vector<ListBoxItem*> items;
    std::vector<ColumnDescription*> columns;
    int selected = -1;
    bool mustBeSelected = false;
    Listener* listener = nullptr;
    bool scrollToSelected = false;
};

}  // namespace ZGUI
