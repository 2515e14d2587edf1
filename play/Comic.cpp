/*
 * Draws a comic page and tracks which of its hover areas lies under the pointer. messageMousePos
 * stores the index of that area and later draws use it, so drawing never asks for the pointer
 * itself. Captions and areas keep page-relative coordinates, and the page's corner is added at
 * drawing time, so a page can move without a new text layout.
 */
#include "play/Comic.h"

#include "play/Cheats.h"
#include "play/MouseOverTag.h"
#include "play/PlayPanels.h"
#include "text/TTextGraphic.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/Shapes.h"

namespace {

// A caption's rectangle reaches this far right and down, so the height
// limit of the drawing never cuts it.
constexpr int kNoLimit = 10000;

// Dots and backslashes fail here, so a name such as "../a" is refused at its first character.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// ---------------------------------------------------------------- captions

ComicText::ComicText(const str& text, int x1, int y1, int x2, int y2) : x1(x1), y1(y1), x2(x2), y2(y2) {
    // A reversed box lays out as an empty one.
    const unsigned width = x2 > x1 ? unsigned(x2 - x1) : 0u;
    const unsigned height = y2 > y1 ? unsigned(y2 - y1) : 0u;
    // The raw pointer taken by release() is owned from here on; the destructor hands it to
    // TTextGraphic::Destroy.
    textGraphic = PlayPanels::makeText(text, width, height, 0.0f, 0.0f, 0.0f, 1.0f).release();
}

ComicText::~ComicText() {
    if (textGraphic) TTextGraphic::Destroy(textGraphic);
}

void ComicText::draw(int x, int y, double opacity) {
    if (!textGraphic) return;
    textGraphic->Draw(TRect(x + x1, y + y1, x + kNoLimit, y + kNoLimit), 1.0f, 0, float(opacity), nullptr);
}

// Shows the layout box, not the much larger rectangle that draw() passes on, so text that outgrows
// its box is seen to cross the outline.
void ComicText::drawBox(int x, int y) const {
    ZGUI::Shapes::instance()->drawRectEdge(nullptr, x + x1, y + y1, x + x2, y + y2, 1, 1, 0, 1);
}

// ---------------------------------------------------------------- hover areas

ComicMouseOver::ComicMouseOver(str text, int x1, int y1, int x2, int y2, int tagX, int tagY)
    : text(std::move(text)), x1(x1), y1(y1), x2(x2), y2(y2), tagX(tagX), tagY(tagY) {}

void ComicMouseOver::draw(int x, int y, MouseOverTag* tag, double opacity) const {
    if (!tag) return;
    // The tag is shared between pages and areas, so text and anchor are set afresh on every draw.
    tag->setText(text);
    tag->setDesiredScreenPos(ZGUI::Vector2d(x + tagX, y + tagY));
    tag->update();
    tag->draw(float(opacity));
}

void ComicMouseOver::drawBox(int x, int y) const {
    ZGUI::Shapes::instance()->drawRectEdge(nullptr, x + x1, y + y1, x + x2, y + y2, 1, 0, 0, 1);
}

// ---------------------------------------------------------------- pages

bool Comic::isSafePageName(const str& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    char previous = 0;
    for (char c : name) {
        if (c == '/') {
            // Refuses an empty folder name: "a//b" stops at the second slash, while "a/b" passes.
            if (previous == '/') return false;
        } else if (!isNameCharacter(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

Comic::Comic(const str& name) {
    if (isSafePageName(name))
        picture = std::make_unique<ZGUI::ChunkedImage>(ZGUI::Pathnames::instance()->getGraphics(), name);
}

Comic::~Comic() = default;

void Comic::addText(const str& text, int x1, int y1, int x2, int y2) {
    texts.push_back(std::make_unique<ComicText>(text, x1, y1, x2, y2));
}

void Comic::addMouseOver(const str& text, int x1, int y1, int x2, int y2, int tagX, int tagY) {
    mouseOvers.push_back(std::make_unique<ComicMouseOver>(text, x1, y1, x2, y2, tagX, tagY));
}

void Comic::draw(int x, int y, MouseOverTag* tag, double opacity) {
    if (picture) picture->blitAlphaRectFx(x, y, float(opacity));
    for (const auto& caption : texts) caption->draw(x, y, opacity);
    // The index is -1 when no area is hovered, so it is checked before it is used on the vector.
    const bool hovered = hoveredMouseOver >= 0 && hoveredMouseOver < int(mouseOvers.size());
    if (hovered) mouseOvers[size_t(hoveredMouseOver)]->draw(x, y, tag, opacity);
    if (Cheats::instance()->getShowCollisionInfo()) {
        for (const auto& caption : texts) caption->drawBox(x, y);
        if (hovered) mouseOvers[size_t(hoveredMouseOver)]->drawBox(x, y);
    }
}

void Comic::messageMousePos(int x, int y, bool overChild) {
    hoveredMouseOver = -1;
    if (overChild) return;
    // Runs from the back so that, where areas overlap, the one added last is found first.
    for (int i = int(mouseOvers.size()) - 1; i >= 0; --i) {
        if (mouseOvers[size_t(i)]->contains(x, y)) {
            hoveredMouseOver = i;
            return;
        }
    }
}
