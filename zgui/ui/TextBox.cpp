#include "zgui/ui/TextBox.h"

#include "platform/TRenderer.h"
#include "text/TTextGraphic.h"
#include "zgui/core/Functions.h"
#include "zgui/media/Font.h"
#include "zgui/ui/Manager.h"

#include <algorithm>
#include <utility>

namespace ZGUI {

namespace {
// The layout box before the first wrap: wide and tall enough for any text.
constexpr unsigned kInitialBox = 10000;

unsigned layoutFlags(int horAlign, int vertAlign) {
    unsigned flags = 0;
    if (horAlign == alignRight) flags |= TTextGraphic::kRight;
    if (horAlign == alignCenter) flags |= TTextGraphic::kCentre;
    if (vertAlign == alignBottom) flags |= TTextGraphic::kBottom;
    if (vertAlign == alignCenter) flags |= TTextGraphic::kVerticalCentre;
    return flags;
}
}  // namespace

TextBox::TextBox(int horAlign_, int vertAlign_)
    : horAlign(horAlign_),
      vertAlign(vertAlign_),
      colourR(Manager::textColourR),
      colourG(Manager::textColourG),
      colourB(Manager::textColourB),
      colourA(Manager::textColourA) {
    Font* f = getFont();
    const str fontName = f ? f->getFontName() : str();
    textGraphic = TTextGraphic::Create("", kInitialBox, kInitialBox, layoutFlags(horAlign, vertAlign),
                                       fontName.c_str(), unsigned(std::max(getRowHeight(), 0)),
                                       TColor(colourR, colourG, colourB, colourA));
    arrowStep = getRowHeight();
}

TextBox::~TextBox() {
    TTextGraphic::Destroy(textGraphic);
    textGraphic = nullptr;
}

void TextBox::setText(str t) {
    text = std::move(t);
    relayout = true;
    textGraphic->SetText(text);
}

void TextBox::setFont(Font* f) {
    Window::setFont(f);
    if (!f) return;
    textGraphic->SetFont(f->getFontName().c_str());
    textGraphic->SetLineHeight(unsigned(std::max(f->getHeightPix(), 0)));
    relayout = true;
}

int TextBox::getRowHeight() {
    Font* f = getFont();
    return f ? f->getHeightPix() : 0;
}

void TextBox::setContentY(int y) {
    const int rowHeight = getRowHeight();
    if (rowHeight > 0) y = rowHeight * roundToInt(double(y) / rowHeight);
    Scrollable::setContentY(y);
}

void TextBox::updateSelf() {
    Window::updateSelf();
    const int width = std::max(getPixWidth(), 0);
    const int height = std::max(getPixHeight(), 0);
    TRect bounds;
    if (relayout) {
        textGraphic->SetTextRect(unsigned(width), unsigned(height));
        textGraphic->GetTextBounds(&bounds, 1.0f);
        // Taller than the box: wrap again leaving room for the bar.
        if (height < bounds.bottom - bounds.top)
            textGraphic->SetTextRect(unsigned(std::max(width - vertBarWidth, 0)), unsigned(height));
        relayout = false;
    }
    contentWidth = 0;
    textGraphic->GetTextBounds(&bounds, 1.0f);
    contentHeight = bounds.bottom - bounds.top;
    updateScrollable();
    // The offset moves in whole lines, so the farthest one must be whole
    // lines too, or a view that is not a whole number of lines high stops
    // short of the last line: the content is padded below the text to make
    // content less view a whole number of lines.
    const int rowHeight = getRowHeight();
    if (vertBarShown && rowHeight > 0) {
        const int hidden = contentHeight - viewHeight;
        const int padded = viewHeight + rowHeight * ((hidden + rowHeight - 1) / rowHeight);
        if (padded != contentHeight) {
            contentHeight = padded;
            placeBars();
        }
    }
}

// The offset is whole lines, so the lines above it are skipped and the rest
// drawn from the top; lines reaching below the view are left out.
void TextBox::draw() {
    Scrollable::draw();
    const int rowHeight = getRowHeight();
    textGraphic->SetScrollLine(rowHeight > 0 ? float(contentY / rowHeight) : 0.0f);
    textGraphic->SetColor(TColor(colourR, colourG, colourB, float(colourA * getOpacity())));
    const int left = getLeft();
    const int top = getTop();
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->PushClippingRectangle(TRect(left, top, left + viewWidth, top + viewHeight));
    textGraphic->Draw(TVec2(float(left), float(top)), unsigned(std::max(viewHeight, 0)), 1.0f, 0, 1.0f, nullptr);
    renderer->PopClippingRectangle();
}

}  // namespace ZGUI
