#pragma once
// A data root of the look and sound tests: the goo's pictures and
// animations, cells for the image look, and the goo's eight sound effects
// (their samples are not there: a played effect counts as playing until it
// is stopped, since no test runs the countdowns).
#include "zgui/media/pictures/PictureFixture.h"

#include <string>

class ComponentPictures : public PictureFixture {
protected:
    // Without the names given (cells, animations or effects), to show what a
    // missing one does.
    explicit ComponentPictures(const std::string& leaveOut = "");
    ~ComponentPictures() override;

    // The cell a drawn sprite showed, by the left and top of its source.
    static std::string cellDrawn(const TDrawRecord& r);

    // Where the cells lie on the one map "parts" (256 x 128).
    struct CellPlace {
        const char* name;
        int x1, y1, x2, y2;
        int origWidth;  // 0: the cell's own width
    };
    static const CellPlace kCells[];
};
