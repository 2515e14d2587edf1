#pragma once
// A stretch of laid-out text drawn in one style. Positions: first and last
// byte index into the graphic's text (the last byte lies inside the run's
// last character and is below the first for an empty run); link left and
// right in pixels from the line's anchor; tab in quarter pixels.
#include "platform/TTypes.h"
#include "platform/str.h"

class TMvecFont;
class TTextState;

class TTextRun {
public:
    // Opens a run at a byte in the state's current style. With a fallback
    // font the run draws with it, and the face's own font becomes faceFont.
    TTextRun(const TTextState* state, int firstByte, TMvecFont* fallback);

    TMvecFont* font = nullptr;      // from the font cache, not owned
    TMvecFont* faceFont = nullptr;  // set only while drawing with the fallback
    float scale = 0;                // font units to quarter pixels
    int size = 0;                   // pixels; 0 when the run holds nothing
    int baselineOffset = 0;         // quarter pixels from the line's top
    TColor colour;
    bool bold = false, italic = false, underline = false, cursor = false;
    int firstByte = 0;
    int lastByte = -2;  // -2 while the run is open
    int linkLeft = 0, linkRight = 0;
    str linkId;
    TColor linkColour;
    float outlineSize = 0;  // pixels; 0 = none
    TColor outlineColour;
    int tab = 0;  // quarter pixels; 0 = none
    int fontDepth = 0;
};
