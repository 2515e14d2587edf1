// The text engine: rasterising the data set's glyphs against FreeType
// rendering the same outlines at the same sizes, replaying cached glyphs,
// and laying out and drawing a 2,000-word text.
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "platform/TWindowManager.h"
#include "text/TFontData.h"
#include "text/TMvecFont.h"
#include "text/TPfMiniVecDraw.h"
#include "text/TTextGraphic.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using Kit = BenchPlatform;

std::vector<uint8_t> readFont(const char* name) {
    std::ifstream in(std::string(NOMLIX_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string b = s.str();
    return std::vector<uint8_t>(b.begin(), b.end());
}

// Every glyph of "ar.mvec" (DejaVu Sans) at a line height in pixels, with
// the cache cleared each round, against FreeType rendering the same
// characters from DejaVu Sans unhinted at the same em size. Both write
// anti-aliased coverage: ours blended into a locked texture, FreeType's
// into its 8-bit glyph bitmap.
void BM_RasteriseAgainstFreeType(benchmark::State& state) {
    const int pixels = int(state.range(0));
    const TMvecFont font(readFont("fonts/ar.mvec"));
    const float scale = TMvecFont::GetLinePercent() * float(pixels) * 4.0f / (font.GetAscent() + font.GetDescent());
    const double emPixels = 64.0 * scale / 4.0;  // the converter writes 64 units per em

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, NOMLIX_DEJAVU_SANS, 0, &face);
    FT_Set_Char_Size(face, 0, FT_F26Dot6(emPixels * 64.0 + 0.5), 72, 72);

    auto target = TTexture::Create(256, 256, true);
    TPfMiniVecDraw draw;
    draw.Calibrate();
    draw.SetColor(1, TColor(1, 1, 1, 1), 1);
    draw.SetScale(scale, scale);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        draw.ClearCache();
        draw.Start(128, 160, target);
        for (int i = 0; i < font.GetGlyphCount(); ++i) draw.Draw(font.GetGlyphData(i), 0, 0);
        draw.Stop();
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < font.GetGlyphCount(); ++i)
            FT_Load_Char(face, FT_ULong(font.GetGlyphCode(i)), FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
        const auto t2 = std::chrono::steady_clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        ours += a;
        theirs += b;
        state.SetIterationTime(a + b);
    }
    const double glyphs = double(state.iterations()) * font.GetGlyphCount();
    state.counters["ours_us/glyph"] = ours / glyphs * 1e6;
    state.counters["freetype_us/glyph"] = theirs / glyphs * 1e6;
    state.counters["ours/freetype"] = ours / theirs;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_RasteriseAgainstFreeType)->Arg(14)->Arg(17)->Arg(30)->Arg(45)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same glyphs served from the span cache: what a steady text costs.
void BM_ReplayCachedGlyphs(benchmark::State& state) {
    const TMvecFont font(readFont("fonts/ar.mvec"));
    const float scale = TMvecFont::GetLinePercent() * 17.0f * 4.0f / (font.GetAscent() + font.GetDescent());
    auto target = TTexture::Create(256, 256, true);
    TPfMiniVecDraw draw;
    draw.Calibrate();
    draw.SetColor(1, TColor(1, 1, 1, 1), 1);
    draw.SetScale(scale, scale);
    for (auto _ : state) {
        draw.Start(128, 160, target);
        for (int i = 0; i < font.GetGlyphCount(); ++i) draw.Draw(font.GetGlyphData(i), 0, 0);
        draw.Stop();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * font.GetGlyphCount());
}
BENCHMARK(BM_ReplayCachedGlyphs)->Unit(benchmark::kMicrosecond);

// 2,000 words of ordinary text with some markup, seeded.
str twoThousandWords() {
    static const char* const kWords[] = {"the", "goo", "eats", "whatever", "is", "smaller", "than", "itself",
                                         "and", "grows", "until", "level", "target", "size", "reached", "before",
                                         "clock", "runs", "out", "creatures", "swim", "crawl", "fly", "bonus",
                                         "chapter", "medal", "gold", "silver", "bronze", "time"};
    std::mt19937 random(2000);
    str text;
    for (int i = 0; i < 2000; ++i) {
        const int pick = int(random() % (sizeof kWords / sizeof *kWords));
        if (i % 97 == 5)
            text += str("<b>") + kWords[pick] + "</b>";
        else if (i % 89 == 7)
            text += str("<i>") + kWords[pick] + "</i>";
        else
            text += kWords[pick];
        text += i % 40 == 39 ? ".\n" : " ";
    }
    return text;
}

void BM_LayOut2000Words(benchmark::State& state) {
    Kit kit;
    const str text = twoThousandWords();
    for (auto _ : state) {
        TTextGraphic* g = TTextGraphic::Create(text, 760, 560, 0, "fonts/ar.mvec", 17, TColor(1, 1, 1, 1));
        benchmark::DoNotOptimize(g->GetLineCount());
        TTextGraphic::Destroy(g);
    }
    state.counters["words"] = 2000;
}
BENCHMARK(BM_LayOut2000Words)->Unit(benchmark::kMillisecond);

// Drawing every line of the laid-out text each frame on the software
// renderer (glyphs cached after the first frame), and into a texture.
void BM_Draw2000Words(benchmark::State& state) {
    Kit kit;
    const bool toTexture = state.range(0) != 0;
    TTextGraphic* g = TTextGraphic::Create(twoThousandWords(), 760, 560, 0, "fonts/ar.mvec", 17, TColor(1, 1, 1, 1));
    auto target = toTexture ? TTexture::Create(800, 4000, true) : nullptr;
    TRenderer* r = TRenderer::GetInstance();
    for (auto _ : state) {
        if (!toTexture) r->BeginFrame();
        g->Draw(TVec2(20, 20), 100000, 1, 0, 1, target);
        if (!toTexture) r->Present();
    }
    state.counters["lines"] = g->GetLineCount();
    TTextGraphic::Destroy(g);
}
BENCHMARK(BM_Draw2000Words)->ArgName("texture")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
