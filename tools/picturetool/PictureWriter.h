#pragma once
// Writes a drawn picture (a cairo ARGB32 image surface) as the game loads it:
// "base.png" with its alpha, or "base.jpg" (colour only) with, when a mask
// format is given, "base" + "mask." + format holding the alpha as grey.
#include <cairo.h>

#include <string>

namespace picturetool {

class PictureWriter {
public:
    PictureWriter();
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    bool writePng(cairo_surface_t* picture, const std::string& base);
    // maskFormat: "" for no mask, else "png", "bmp" or "jpg".
    bool writeJpg(cairo_surface_t* picture, const std::string& base, const std::string& maskFormat);
};

}  // namespace picturetool
