/*
 * Opens the listed font files when face() first asks for them and keeps them as cairo faces until
 * the destructor. Each FreeType face is tied to its cairo face as user data, so it is freed with
 * cairo's last reference, which has to happen before the library closes.
 */
#include "FontSet.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace picturetool {

namespace {

const std::map<std::string, std::string> kFontFiles = {
    {"sans", "DejaVuSans.ttf"},
    {"sans-bold", "DejaVuSans-Bold.ttf"},
    {"condensed", "DejaVuSansCondensed.ttf"},
    {"condensed-bold", "DejaVuSansCondensed-Bold.ttf"},
};

const cairo_user_data_key_t kFaceKey = {};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

FontSet::FontSet(std::string fontFolder) : folder(std::move(fontFolder)) {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
}

FontSet::~FontSet() {
    // The cairo faces release their FreeType faces; the library goes last.
    for (auto& [name, f] : faces) cairo_font_face_destroy(f);
    faces.clear();
    // Cairo's caches may still hold references to the faces; dropping them lets doneFace run while
    // the library is open.
    cairo_debug_reset_static_data();
    if (library) FT_Done_FreeType(library);
}

cairo_font_face_t* FontSet::face(const std::string& name) {
    if (auto it = faces.find(name); it != faces.end()) return it->second;
    const auto file = kFontFiles.find(name);
    if (file == kFontFiles.end() || !library) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(library, (folder + "/" + file->second).c_str(), 0, &ft) != 0) return nullptr;
    cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(f, &kFaceKey, ft, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(f);
        // The failed call registered no doneFace, so the face is freed by hand.
        FT_Done_Face(ft);
        return nullptr;
    }
    faces[name] = f;
    return f;
}

}  // namespace picturetool
