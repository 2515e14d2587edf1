#pragma once
// The markup state while a text is laid out: the font stack, bold, italic,
// underline, the alignment stack, the link and the outline; and the parser of
// one markup tag. Markup comes from texts players type and the score server
// sends, so a font face opens only a font of the fonts folder ("fonts/...",
// or "__DEFAULT" for the built-in font) and sizes are clamped.
#include "platform/TTypes.h"
#include "platform/str.h"

#include <algorithm>
#include <array>

// One font stack entry: file name, pixel size and colour.
struct TFontEntry {
    str face;
    int size = 16;
    TColor colour{0, 0, 0, 0};
};

class TTextState {
public:
    static constexpr int kStackSize = 32;
    // Longest tag stored; the rest of a longer one is laid out as text.
    static constexpr int kMaxTag = 128;
    // Largest font or outline size, in pixels, that markup can ask for.
    static constexpr int kMaxSize = 256;
    // Largest tab position and line pad, in pixels, that markup can ask for.
    static constexpr int kMaxTab = 100000;

    TTextState();

    // Back to the start of a text: entry 0 is the graphic's own font.
    void Reset(const str& face, int size, const TColor& colour);

    // Parses one tag at the start of text (NUL-terminated). False when the
    // text does not start with a complete tag. The outputs other than the
    // consumed count and the tab are only ever set, never cleared.
    bool ParseTag(const char* text, int* consumed, bool* lineBreak, int* pad, bool* cursor, bool* alignmentChanged,
                  int* tab);

    // The quoted value of an attribute of a stored tag; false when absent.
    static bool GetAttribute(const char* tag, const char* name, str* value);
    // Whether markup may name this font file.
    static bool IsAllowedFace(const str& face);

    const TFontEntry& CurrentFont() const { return fonts[size_t(std::min(fontDepth, kStackSize - 1))]; }
    // -1: the graphic's own layout flags; 0 left, 1 centre, 2 right.
    int CurrentAlignment() const { return alignments[size_t(std::min(alignmentDepth, kStackSize - 1))]; }

    std::array<TFontEntry, kStackSize> fonts;
    int fontDepth = 0;
    bool bold = false, italic = false, underline = false;
    std::array<int, kStackSize> alignments;
    int alignmentDepth = 0;
    str linkId;
    TColor linkColour{0, 0, 0, 0};
    float outlineSize = 0;
    TColor outlineColour{0, 0, 0, 0};

private:
    void pushFont(const char* tag);
    void pushAlignment(int alignment);
    void popAlignment();
};
