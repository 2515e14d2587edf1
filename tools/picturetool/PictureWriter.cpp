/*
 * Puts a finished cairo surface on disk. The PNG path hands the surface to cairo as it is; the JPG
 * path copies it row by row into two SDL surfaces, colour and alpha, and saves them through
 * SDL_image. A failed write is printed to stderr and comes back as false.
 */
#include "PictureWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace picturetool {

namespace {

constexpr int kJpgQuality = 92;

// The stride counts bytes and can exceed the row's pixels, so it is added before the cast.
uint32_t* row(cairo_surface_t* s, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + size_t(y) * size_t(cairo_image_surface_get_stride(s)));
}

// Cairo keeps colours premultiplied by alpha; a JPG has none, so the colour is
// divided back out (a fully transparent pixel becomes black).
uint32_t unpremultiplied(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 0) return 0xff000000u;
    // Adding a / 2 rounds to nearest: c 64 with a 128 gives (16320 + 64) / 128 = 128. The cap
    // keeps a channel larger than its alpha from spilling into its neighbour.
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return 0xff000000u | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) | channel(p & 0xff);
}

bool save(SDL_Surface* s, const std::string& file, const std::string& format) {
    // Stays -1 for a format not listed below, which then counts as a failed write.
    int rc = -1;
    if (format == "png")
        rc = IMG_SavePNG(s, file.c_str());
    else if (format == "jpg")
        rc = IMG_SaveJPG(s, file.c_str(), kJpgQuality);
    else if (format == "bmp")
        rc = SDL_SaveBMP(s, file.c_str());
    if (rc != 0) std::fprintf(stderr, "picturetool: %s: cannot be written (%s)\n", file.c_str(), SDL_GetError());
    return rc == 0;
}

}  // namespace

PictureWriter::PictureWriter() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

PictureWriter::~PictureWriter() { IMG_Quit(); }

bool PictureWriter::writePng(cairo_surface_t* picture, const std::string& base) {
    const std::string file = base + ".png";
    if (cairo_surface_write_to_png(picture, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "picturetool: %s: cannot be written\n", file.c_str());
        return false;
    }
    return true;
}

bool PictureWriter::writeJpg(cairo_surface_t* picture, const std::string& base, const std::string& maskFormat) {
    // Finishes pending drawing before the pixels are read from memory.
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    SDL_Surface* colour = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without both surfaces the loop and the saves are skipped; SDL_FreeSurface accepts null, so
    // the frees below suit either case.
    bool ok = colour && mask;
    for (int y = 0; ok && y < h; ++y) {
        const uint32_t* in = row(picture, y);
        auto* c = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(colour->pixels) + size_t(y) * size_t(colour->pitch));
        auto* m = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mask->pixels) + size_t(y) * size_t(mask->pitch));
        for (int x = 0; x < w; ++x) {
            c[x] = unpremultiplied(in[x]);
            const uint32_t a = in[x] >> 24;
            m[x] = 0xff000000u | (a << 16) | (a << 8) | a;
        }
    }
    ok = ok && save(colour, base + ".jpg", "jpg");
    // Tried only once the colour file is written; if it fails, the JPG stays on disk.
    if (ok && !maskFormat.empty()) ok = save(mask, base + "mask." + maskFormat, maskFormat);
    SDL_FreeSurface(colour);
    SDL_FreeSurface(mask);
    return ok;
}

}  // namespace picturetool
