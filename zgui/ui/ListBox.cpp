/*
 * Turns presses and the Up and Down keys into a selected row and draws the rows in view. Both
 * inputs go through setSelected, which scrolls by way of makeItemVisible and tells the listener
 * when the row changed. Hit testing, scrolling and drawing all place a row at index times font
 * height minus contentY, so they must change together.
 */
#include "zgui/ui/ListBox.h"

#include "platform/TRenderer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Font.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/ColumnDescription.h"
#include "zgui/ui/ListBoxItem.h"

#include <algorithm>
#include <utility>

namespace ZGUI {

namespace {
constexpr int kKeyUp = 1;    // framework key indices
constexpr int kKeyDown = 2;
}  // namespace

ListBox::ListBox() {
    setVertArrowScroll(false);
    arrowStep = getRowHeight();
}

ListBox::~ListBox() {
    for (ListBoxItem* item : items) delete item;
    items.clear();
    for (ColumnDescription* column : columns) delete column;
    columns.clear();
}

int ListBox::getRowHeight() {
    Font* f = getFont();
    return f ? f->getHeightPix() : 0;
}

void ListBox::addColumn(int left, int right, int alignment) {
    columns.push_back(new ColumnDescription(left, right, alignment));
}

ListBoxItem* ListBox::addItem(str text) {
    items.push_back(new ListBoxItem(std::move(text)));
    return items.back();
}

ListBoxItem* ListBox::getItem(int index) const {
    if (index < 0 || index >= int(items.size())) return nullptr;
    return items[size_t(index)];
}

// The old index is kept first because makeItemVisible overwrites selected. Choosing the same row
// again scrolls to it without a call to the listener, and so does nothing but return for a bad
// index while mustBeSelected is on.
void ListBox::setSelected(int index) {
    const int old = selected;
    if (index >= 0 && index < int(items.size())) {
        makeItemVisible(index);
        // The view is adjusted again once the next update has laid it out.
        scrollToSelected = true;
    } else if (!mustBeSelected) {
        selected = -1;
    }
    if (listener && selected != old) listener->itemSelected(this, selected);
}

void ListBox::makeItemVisible(int index) {
    if (index < 0 || index >= int(items.size())) return;
    selected = index;
    const int rowHeight = getRowHeight();
    // With 20-pixel rows, a 100-pixel view and contentY 0, row 5 has its top at 100, so the offset
    // asked for is 20 * 6 - 100 = 20, which puts the row's end on the bottom edge.
    const int rowTop = rowHeight * index - contentY;
    if (rowTop < 0) setContentY(rowHeight * index);
    if (rowTop + rowHeight >= viewHeight) setContentY(rowHeight * (index + 1) - viewHeight);
}

void ListBox::updateSelf() {
    contentWidth = 0;
    contentHeight = int(items.size()) * getRowHeight();
    Scrollable::updateSelf();
    if (scrollToSelected) {
        scrollToSelected = false;
        makeItemVisible(selected);
    }
}

void ListBox::messageMousePressed(int x, int y, int button) {
    const int lx = pixParToCurX(x);
    const int ly = pixParToCurY(y);
    const int rowHeight = getRowHeight();
    // At ly 35 with contentY 50 and 20-pixel rows the row is 85 / 20 = 4. A press below the last
    // row gives an index out of range, which clears the selection unless one is required.
    if (rowHeight > 0 && 0 <= lx && lx < viewWidth && 0 <= ly && ly < viewHeight)
        setSelected((ly + contentY) / rowHeight);
    Scrollable::messageMousePressed(x, y, button);
}

void ListBox::messageCallback(ZEvent& event) {
    Scrollable::messageCallback(event);
    if (event.type != eventKeyDown) return;
    // With nothing selected (-1), Up does nothing and Down picks row 0.
    if (event.keyIndex == kKeyUp && selected > 0) setSelected(selected - 1);
    if (event.keyIndex == kKeyDown && selected < int(items.size()) - 1) setSelected(selected + 1);
}

void ListBox::draw() {
    Scrollable::draw();
    Font* f = getFont();
    const int rowHeight = getRowHeight();
    if (!f || rowHeight <= 0 || items.empty()) return;
    const int left = getLeft();
    const int top = getTop();
    const double o = getOpacity();
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->PushClippingRectangle(TRect(left, top, left + viewWidth, top + viewHeight));
    // Only the rows that reach into the view: tops from one row above it to
    // its bottom edge.
    const int first = std::max(0, (contentY + rowHeight - 1) / rowHeight - 1);
    // With 20-pixel rows, a 100-pixel view and contentY 50, first is 69 / 20 - 1 = 2, its top 10
    // above the view, and last is 150 / 20 = 7, its top at 90.
    const int last = std::min(int(items.size()) - 1, (viewHeight + contentY) / rowHeight);
    for (int i = first; i <= last; ++i) {
        const int rowTop = i * rowHeight - contentY;
        if (i == selected) {
            Shapes::instance()->drawFillRect(nullptr, left - contentX, top + rowTop, left + viewWidth,
                                             top + rowTop + rowHeight, 0.2, 0.2, 1.0, o);
            f->setColour(1.0, 1.0, 1.0, o);
        } else {
            f->setColour(0.0, 0.0, 0.0, o);
        }
        drawItemText(items[size_t(i)], left - contentX, top + rowTop);
    }
    renderer->PopClippingRectangle();
}

void ListBox::drawItemText(ListBoxItem* item, int x, int y) {
    Font* f = getFont();
    if (!f || !item) return;
    // Cells without a column and columns without a cell are skipped, so getText stays in range.
    const int n = std::min(int(columns.size()), item->getNumCells());
    for (int i = 0; i < n; ++i) {
        const ColumnDescription& column = *columns[size_t(i)];
        const str& text = item->getText(i);
        if (column.alignment == alignLeft) {
            f->drawStringFromLeft(text, x + column.left, y);
            continue;
        }
        // A column reaching past the view is cut to the view's width, which keeps right-aligned
        // and centred text in sight.
        const int right = x + std::min(viewWidth, column.right);
        if (column.alignment == alignRight)
            f->drawStringFromRight(text, right, y);
        else if (column.alignment == alignCenter)
            f->drawStringCentered(text, x + column.left, right, y);
    }
}

}  // namespace ZGUI
