#pragma once
// One laid-out line: its runs in text order, its height (pixels), its
// baseline (quarter pixels from the line's top) and its placement: x is the
// anchor inside the box in pixels and x offset (pixels) carries the
// alignment shift and the first glyph's bearing.
#include "text/TTextRun.h"

#include <vector>

struct TTextLine {
    int height = 0;
    int baseline = 0;
    int x = 0;
    float xOffset = 0;
    std::vector<TTextRun> runs;
};
