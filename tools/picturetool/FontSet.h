#pragma once
// The fonts the picture descriptions may write text with, loaded from font
// files through FreeType so the pictures never depend on the machine's font
// configuration. Owns the FreeType library and its faces.
#include <cairo.h>

#include <map>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;

namespace picturetool {

class FontSet {
public:
    explicit FontSet(std::string fontFolder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face of a font name ("sans", "sans-bold", "condensed", "condensed-bold");
    // null for an unknown name or a file that does not load.
    cairo_font_face_t* face(const std::string& name);

private:
    std::string folder;
    FT_Library library = nullptr;
    std::map<std::string, cairo_font_face_t*> faces;
};

}  // namespace picturetool
