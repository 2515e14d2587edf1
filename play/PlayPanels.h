#pragma once
// Small shared steps of the gameplay screen's panels (the eaten display, the
// level status and the timer): showing a named cell, placing a panel or a
// label, and a text graphic in the panels' font owned by a std::unique_ptr.
// Positions and sizes are pixels of the parent.
#include "platform/str.h"

#include <memory>

class TTextGraphic;

namespace ZGUI {
class Graphic;
class Label;
class Window;
}  // namespace ZGUI

namespace PlayPanels {

// Shows the registered cell of that name at its own size; an unknown name
// shows no map, and the graphic then draws nothing at all.
void showCell(ZGUI::Graphic* graphic, const str& cellName);

// A panel of the gameplay screen: named, aligned by the codes of ZGUI::Align
// at (x, y) from those edges, opaque, not brought to the top by the pointer.
void placePanel(ZGUI::Graphic* panel, const str& name, int alignX, int alignY, int x, int y);

// A plain box of that size at (x, y) from its parent's top-left corner.
std::unique_ptr<ZGUI::Window> makeBox(int x, int y, int width, int height);

// A label in the framework text colour, aligned at (x, y) in its parent.
std::unique_ptr<ZGUI::Label> makeLabel(int alignX, int alignY, int x, int y);

struct TextGraphicDeleter {
    void operator()(TTextGraphic* graphic) const;
};
using TextGraphicPtr = std::unique_ptr<TTextGraphic, TextGraphicDeleter>;

// A text graphic in the panels' font (font 0): a layout box of width x
// height pixels, centred on both axes, at the font's pixel height.
TextGraphicPtr makeText(const str& text, unsigned width, unsigned height, float r, float g, float b, float a);

// The pixel height of a standard font; 0 when it is not there.
int fontHeight(int index);

}  // namespace PlayPanels
