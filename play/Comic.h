#pragma once
// One comic page: a chunked picture of the graphics folder, its captions
// and its hover areas, all in whole pixels from the picture's top-left
// corner. A caption is a text laid out centred in its box; a hover area
// shows the shared hover tag while the pointer lies inside its rectangle.
// A page owns its picture, captions and hover areas; the tag is the comic
// manager's.
#include "platform/str.h"

#include <memory>
#include <vector>

class MouseOverTag;
class TTextGraphic;

namespace ZGUI {
class ChunkedImage;
}

class ComicText {
public:
    // Lays the text (markup allowed) out in the x2 - x1 by y2 - y1 box,
    // each line centred and the block centred, in black.
    ComicText(const str& text, int x1, int y1, int x2, int y2);
    ~ComicText();
    ComicText(const ComicText&) = delete;
    ComicText& operator=(const ComicText&) = delete;

    // With the page's top-left corner at (x, y); no height limit cuts it.
    void draw(int x, int y, double opacity);
    // The box's outline in yellow, for the developer view.
    void drawBox(int x, int y) const;

    TTextGraphic* getTextGraphic() const { return textGraphic; }
    int getX1() const { return x1; }
    int getY1() const { return y1; }
    int getX2() const { return x2; }
    int getY2() const { return y2; }

private:
    TTextGraphic* textGraphic = nullptr;
    int x1, y1, x2, y2;
};

class ComicMouseOver {
public:
    ComicMouseOver(str text, int x1, int y1, int x2, int y2, int tagX, int tagY);

    // x1 <= x < x2 and y1 <= y < y2.
    bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    // The tag with this area's text, anchored at (x + tagX, y + tagY).
    void draw(int x, int y, MouseOverTag* tag, double opacity) const;
    // The rectangle's outline in red, for the developer view.
    void drawBox(int x, int y) const;

    const str& getText() const { return text; }
    int getTagX() const { return tagX; }
    int getTagY() const { return tagY; }

private:
    str text;
    int x1, y1, x2, y2;
    int tagX, tagY;
};

class Comic {
public:
    // The picture "graphics/" + name + ".xml", loaded now. A name other than
    // letters, digits and underscores with single "/" between folder names
    // gives a page without a picture, so a script reaches no file outside
    // the graphics folder.
    explicit Comic(const str& name);
    ~Comic();
    Comic(const Comic&) = delete;
    Comic& operator=(const Comic&) = delete;

    // Whether a page name may name a picture file.
    static bool isSafePageName(const str& name);

    void addText(const str& text, int x1, int y1, int x2, int y2);
    void addMouseOver(const str& text, int x1, int y1, int x2, int y2, int tagX, int tagY);
    // The picture, the captions in order, then the hovered area's tag, with
    // the page's top-left corner at (x, y).
    void draw(int x, int y, MouseOverTag* tag, double opacity);
    // The pointer relative to the page; over a child of the comic window
    // (its button) no area is hovered. The last added area wins.
    void messageMousePos(int x, int y, bool overChild);

    ZGUI::ChunkedImage* getPicture() const { return picture.get(); }
    int getHoveredMouseOver() const { return hoveredMouseOver; }
    int getNumTexts() const { return int(texts.size()); }
    int getNumMouseOvers() const { return int(mouseOvers.size()); }
    ComicText* getText(int i) const { return texts[size_t(i)].get(); }
    ComicMouseOver* getMouseOver(int i) const { return mouseOvers[size_t(i)].get(); }

private:
    std::unique_ptr<ZGUI::ChunkedImage> picture;  // null for an unsafe name
    int hoveredMouseOver = -1;
    std::vector<std::unique_ptr<ComicText>> texts;
    std::vector<std::unique_ptr<ComicMouseOver>> mouseOvers;
};
