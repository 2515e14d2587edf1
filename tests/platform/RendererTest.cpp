// The renderer on the software back end: what reaches the pixels (rectangle
// fills and sprites as their triangles drew them, in the order drawn), what
// the recording mode reports, the clip stack and drawing into textures.
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "support/TestPlatform.h"
#include "Vertices.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

namespace {

// Fixture that gives each test its own data folder and headless platform. Member order matters:
// the platform is built from the folder's path, so the folder comes first and, since destruction
// runs in reverse, goes last. The renderer is fetched in SetUp, once the platform exists, and is
// only borrowed.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = TRenderer::GetInstance();
        // Each test starts on a new frame with normal blending and no texture, whatever was set
        // before it. A test that changes the mode for one drawing has to set it back itself if it
        // draws on.
        r->BeginFrame();
        r->SetBlendMode(TRenderer::kBlendNormal);
        r->SetTexture(nullptr);
    }
    uint32_t px(int x, int y) const { return tp.pixel(x, y); }

    // A picture written with SDL_image into the data root, read back by name.
    std::string writePicture(const std::string& name, int w, int h, uint32_t (*colour)(int, int), bool jpg = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The surface's pitch counts bytes and may be larger than w * 4, so it is divided by 4
        // before it is used to step through 32-bit pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
        const std::string path = data.str() + "/" + name;
        if (jpg)
            IMG_SaveJPG(s, path.c_str(), 100);
        else
            IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return name;
    }

    TempDir data;
    TestPlatform tp{data.str()};
    TRenderer* r = nullptr;
};

TEST_F(RendererTest, UntexturedTrianglesFillTheirPixelsInTheirColour) {
    draw(TRenderer::kDrawTriangleList, quad(10, 10, 20, 20, TColor32(255, 0, 0, 255)));
    // Colours go in as red, green, blue, alpha and come back as 0xAARRGGBB, so (255, 0, 0, 255)
    // reads as 0xffff0000. The right and bottom edges are excluded: a quad from 10 to 20 covers
    // pixels 10 to 19.
    EXPECT_TRUE(PixelNear(px(10, 10), 0xffff0000u));
    EXPECT_TRUE(PixelNear(px(19, 19), 0xffff0000u));
    EXPECT_TRUE(PixelNear(px(20, 20), kBlack));
    EXPECT_TRUE(PixelNear(px(9, 15), kBlack));
}

TEST_F(RendererTest, PerVertexColoursAreInterpolated) {
    const TColor32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    // Left edge red, right edge blue.
    draw(TRenderer::kDrawTriangleList, {vert(0, 0, red), vert(100, 0, blue), vert(0, 10, red),
                                        vert(100, 0, blue), vert(100, 10, blue), vert(0, 10, red)});
    const uint32_t left = px(2, 5), middle = px(50, 5), right = px(97, 5);
    // Two pixels in from the edge the colour has moved only some 2.5 percent, so about 248 of 255
    // is left, well above 230. At the middle both channels are near 127, and the wide tolerance
    // leaves room for how the rasteriser interpolates.
    EXPECT_GT((left >> 16) & 0xff, 230u);
    EXPECT_GT(right & 0xff, 230u);
    EXPECT_NEAR(double((middle >> 16) & 0xff), 127.0, 20.0);
    EXPECT_NEAR(double(middle & 0xff), 127.0, 20.0);
}

TEST_F(RendererTest, BlendModes) {
    struct Case {
        const char* name;
        int mode;
        TColor32 colour;
        // Alpha blending gives source * a + ground * (1 - a), additive gives ground + source * a,
        // cut off at 255. Half-transparent red over 128: red is 255 * 128/255 + 128 * 127/255 =
        // 191 (0xbf), green is 0 + 64 (0x40). Additive with red 100 at half alpha: 128 + 50 = 178
        // (0xb2).
        uint32_t expected;  // over a mid-grey 0x808080
    } cases[] = {
        {"alpha, opaque", TRenderer::kBlendNormal, TColor32(255, 0, 0, 255), 0xffff0000u},
        {"alpha, half", TRenderer::kBlendNormal, TColor32(255, 0, 0, 128), 0xffbf4040u},
        {"additive, opaque", TRenderer::kBlendAdditive, TColor32(100, 0, 0, 255), 0xffe48080u},
        {"additive, half", TRenderer::kBlendAdditive, TColor32(100, 0, 0, 128), 0xffb28080u},
        {"additive saturates", TRenderer::kBlendAdditive, TColor32(255, 255, 255, 255), 0xffffffffu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->BeginFrame();
        // The previous case may have left the additive mode on, so normal blending is set again
        // before the ground is laid and the case's own mode only after it.
        r->SetBlendMode(TRenderer::kBlendNormal);
        draw(TRenderer::kDrawTriangleList, quad(0, 0, 50, 50, TColor32(0x80, 0x80, 0x80, 255)));
        r->SetBlendMode(c.mode);
        draw(TRenderer::kDrawTriangleList, quad(10, 10, 40, 40, c.colour));
        EXPECT_TRUE(PixelNear(px(25, 25), c.expected, 3));
        // A pixel of the ground outside the second quad must be untouched, which shows that the
        // blend reached just the quad it was meant for.
        EXPECT_TRUE(PixelNear(px(5, 5), 0xff808080u));
    }
}

TEST_F(RendererTest, TexturedTrianglesUnderBothBlendModes) {
    // Columns of texels: red, dark red, half-transparent white, clear, clear.
    const uint32_t texels[5] = {0xffff0000u, 0xff640000u, 0x80ffffffu, 0x00ffffffu, 0x00ffffffu};
    auto tex = TTexture::Create(5, 4, true);
    ASSERT_TRUE(tex);
    uint32_t pitch = 0;
    uint32_t* p = tex->Lock(&pitch);
    ASSERT_NE(p, nullptr);
    // The pitch from Lock counts pixels, not bytes as SDL's does, so it multiplies the row
    // directly. It has to be used instead of the width, because the two need not be equal.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 5; ++x) p[y * pitch + x] = texels[x];
    tex->Unlock();

    struct Case {
        const char* name;
        int mode;
        TColor32 vertexColour;
        // The texel is first multiplied by the vertex colour, alpha included, and the product is
        // then blended. Half-transparent white under half-transparent vertices has alpha 128 *
        // 128/255 = 64, so over 128 it gives 64 + 96 = 160 (0xa0). Added instead, the same texel
        // gives 128 + 64 = 192 (0xc0). A clear texel leaves the ground as it was in either mode.
        uint32_t expected[4];  // red, dark red, half white, clear; over a mid-grey 0x808080
    } cases[] = {
        {"alpha", TRenderer::kBlendNormal, TColor32(255, 255, 255, 255),
         {0xffff0000u, 0xff640000u, 0xffbfbfbfu, 0xff808080u}},
        {"alpha, half-transparent vertices", TRenderer::kBlendNormal, TColor32(255, 255, 255, 128),
         {0xffbf4040u, 0xff724040u, 0xffa0a0a0u, 0xff808080u}},
        {"alpha, vertices tint the texels", TRenderer::kBlendNormal, TColor32(128, 128, 255, 255),
         {0xff800000u, 0xff320000u, 0xff8080bfu, 0xff808080u}},
        {"additive", TRenderer::kBlendAdditive, TColor32(255, 255, 255, 255),
         {0xffff8080u, 0xffe48080u, 0xffffffffu, 0xff808080u}},
        {"additive, half-transparent vertices", TRenderer::kBlendAdditive, TColor32(255, 255, 255, 128),
         {0xffff8080u, 0xffb28080u, 0xffc0c0c0u, 0xff808080u}},
    };
    // The texture spans (0, 0)-(100, 20). The software back end spreads a
    // triangle's texels a little unevenly (the last one of a span may not
    // show), so each probe sits where its texel lands either way.
    const int probeX[4] = {10, 30, 55, 90};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->BeginFrame();
        // The ground must be drawn without the texture that the previous case left bound, or the
        // grey would be multiplied by its texels.
        r->SetTexture(nullptr);
        r->SetBlendMode(TRenderer::kBlendNormal);
        draw(TRenderer::kDrawTriangleList, quad(0, 0, 120, 40, TColor32(0x80, 0x80, 0x80, 255)));
        r->SetTexture(tex);
        r->SetBlendMode(c.mode);
        draw(TRenderer::kDrawTriangleList, quad(0, 0, 100, 20, c.vertexColour));
        // Five texels over 100 pixels are 20 pixels each, so x 10, 30, 55 and 90 fall into columns
        // 0, 1, 2 and 4. Columns 3 and 4 are both clear, which keeps the last probe valid even if
        // the final column is squeezed.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "at x " << probeX[i]);
            EXPECT_TRUE(PixelNear(px(probeX[i], 10), c.expected[i], 3));
        }
        EXPECT_TRUE(PixelNear(px(110, 10), 0xff808080u)) << "nothing beyond the triangles";
        EXPECT_TRUE(PixelNear(px(10, 30), 0xff808080u));
    }
}

TEST_F(RendererTest, LinesUnderBothBlendModes) {
    // A horizontal span covers trunc(x0) up to, not including, trunc(x1).
    draw(TRenderer::kDrawLineList, {vert(10.7f, 30.2f, TColor32(0, 255, 0, 255)), vert(20.9f, 30.2f, TColor32(0, 255, 0, 255))});
    EXPECT_TRUE(PixelNear(px(9, 30), kBlack));
    EXPECT_TRUE(PixelNear(px(10, 30), 0xff00ff00u));
    EXPECT_TRUE(PixelNear(px(19, 30), 0xff00ff00u));
    EXPECT_TRUE(PixelNear(px(20, 30), kBlack));
    EXPECT_TRUE(PixelNear(px(15, 29), kBlack));
    EXPECT_TRUE(PixelNear(px(15, 31), kBlack));

    // A vertical line, half-transparent, then the same line added twice.
    draw(TRenderer::kDrawLineList, {vert(50, 10, TColor32(255, 255, 255, 128)), vert(50, 20, TColor32(255, 255, 255, 128))});
    // White at alpha 128 over the black frame gives 255 * 128/255 = 128, which is 0x80 in each
    // channel.
    EXPECT_TRUE(PixelNear(px(50, 15), 0xff808080u, 3));
    r->SetBlendMode(TRenderer::kBlendAdditive);
    // The same segment stands twice in one call, so the two must add up: 100 + 100 = 200 (0xc8).
    // If equal lines were merged or drawn once, the pixel would stay at 100.
    const std::vector<TTransformedLitVert> twice = {vert(60, 10, TColor32(100, 0, 0, 255)), vert(60, 20, TColor32(100, 0, 0, 255)),
                                                    vert(60, 10, TColor32(100, 0, 0, 255)), vert(60, 20, TColor32(100, 0, 0, 255))};
    draw(TRenderer::kDrawLineList, twice);
    EXPECT_TRUE(PixelNear(px(60, 15), 0xffc80000u, 3));
}

TEST_F(RendererTest, SpansBlendedStraightIntoTheScreenAreSdlsFills) {
    // Text's spans: the kit blends them into the headless screen itself, one
    // call for a whole text; SDL's fills of the same spans (the plain path)
    // give the same pixels, where spans overlap, reach past the screen's
    // edges or a clip cuts them, over pixels of every colour and alpha.
    std::vector<TTransformedLitVert> spans;
    // A small linear congruential generator with a fixed seed, so that every run draws the same
    // spans and a failure can be repeated. The low 8 bits are dropped because in a generator
    // modulo a power of two they repeat after very short periods.
    uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int i = 0; i < 3000; ++i) {
        // The remainder is cast to int before the subtraction, since an unsigned 3 - 10 would wrap
        // to a huge value. Rows run from -10 to 609 and starts from -20 to 819, so some spans lie
        // outside the 800 x 600 screen or cross its edge. The added 0.5 puts the ends in the
        // middle of pixels.
        const float y = float(int(next() % 620) - 10) + 0.5f;
        const float x0 = float(int(next() % 840) - 20) + 0.5f;
        const float x1 = x0 + 1 + float(next() % 60);
        // One output supplies red, green and blue from its three low bytes, for example 0x112233
        // gives red 0x33, green 0x22 and blue 0x11. Alpha takes a further output, so it doesn't
        // depend on the colour.
        const uint32_t bits = next();
        const TColor32 c{uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(next())};
        spans.push_back(vert(x0, y, c));
        spans.push_back(vert(x1, y, c));
    }
    // Draws the same scene by either path and returns a copy of the screen. The six bands give the
    // spans grounds of different colour, with alpha from 0 to 250. The clip is pushed after the
    // bands, so it cuts the spans and not their ground, and the plain path is switched off again
    // before returning so that later drawing isn't affected.
    const auto frame = [&](bool plain, bool clipped) {
        r->SetPlainCopies(plain);
        r->BeginFrame();
        for (int band = 0; band < 6; ++band)
            draw(TRenderer::kDrawTriangleList,
                 quad(0, float(band * 100), 800, float(band * 100 + 100), TColor32(uint8_t(40 * band), 90, 200, uint8_t(50 * band))));
        if (clipped) r->PushClippingRectangle(TRect(30, 20, 700, 540));
        draw(TRenderer::kDrawLineList, spans);
        if (clipped) r->PopClippingRectangle();
        const std::vector<uint32_t> pixels = tp.pixels();
        r->SetPlainCopies(false);
        return pixels;
    };
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "whole screen");
        // The counter keeps growing across frames, so only its increase over one frame means
        // anything. It is read again before the plain frame is drawn. Two vertices make a span,
        // hence 6000 / 2 = 3000, and the spans that are clipped away or lie off the screen are
        // expected in the count too.
        const uint64_t blended = r->GetCopyCounts().spans;
        const std::vector<uint32_t> kit = frame(false, clipped);
        EXPECT_EQ(r->GetCopyCounts().spans - blended, spans.size() / 2) << "the kit blended every span itself";
        const std::vector<uint32_t> plain = frame(true, clipped);
        ASSERT_EQ(kit.size(), plain.size());
        int differing = 0;
        for (size_t i = 0; i < kit.size(); ++i)
            if (kit[i] != plain[i]) ++differing;
        // There is no tolerance here: the kit's own blending has to round exactly as SDL does, in
        // all four channels.
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(RendererTest, ClipStackIntersectsAndPops) {
    const TColor32 white(255, 255, 255, 255);
    r->PushClippingRectangle(TRect(10, 10, 60, 60));
    r->PushClippingRectangle(TRect(40, 0, 100, 50));  // intersected: (40,10)-(60,50)
    TRect top;
    ASSERT_TRUE(r->GetClippingRectangle(&top));
    EXPECT_EQ(top, TRect(40, 10, 60, 50));
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 100, 100, white));
    // The probes sit on either side of the intersection's edges. (45, 20) is inside, x 39 is just
    // left of it, and y 50 and x 60 show that the bottom and right edges are excluded.
    EXPECT_TRUE(PixelNear(px(45, 20), 0xffffffffu));
    EXPECT_TRUE(PixelNear(px(39, 20), kBlack));
    EXPECT_TRUE(PixelNear(px(45, 50), kBlack));
    EXPECT_TRUE(PixelNear(px(60, 20), kBlack));

    r->PopClippingRectangle();
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 100, 100, TColor32(255, 0, 0, 255)));
    // (15, 55) lies in the first rectangle but was outside the intersection, so red there shows
    // that the pop brought back the earlier clip and not some mixture. (5, 5) shows that the first
    // clip is still on.
    EXPECT_TRUE(PixelNear(px(15, 55), 0xffff0000u));
    EXPECT_TRUE(PixelNear(px(5, 5), kBlack));

    // Disjoint rectangles clip everything away.
    r->PushClippingRectangle(TRect(200, 200, 210, 210));
    r->PushClippingRectangle(TRect(300, 300, 310, 310));
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 400, 400, TColor32(0, 0, 255, 255)));
    EXPECT_TRUE(PixelNear(px(205, 205), kBlack));
    EXPECT_TRUE(PixelNear(px(305, 305), kBlack));
    // Three rectangles are on the stack at this point: the one at (10, 10) that was never popped
    // and the two disjoint ones.
    r->PopClippingRectangle();
    r->PopClippingRectangle();
    r->PopClippingRectangle();
    // With a null pointer the call only tells whether a clip is set, and nothing is written.
    EXPECT_FALSE(r->GetClippingRectangle(nullptr));
    r->PopClippingRectangle();  // popping an empty stack is harmless
}

TEST_F(RendererTest, RenderTargetReadsBackThroughLock) {
    auto target = TTexture::Create(32, 16, true);
    ASSERT_TRUE(target);
    uint32_t pitch = 0;
    uint32_t* p = target->Lock(&pitch);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 32u);
    EXPECT_EQ(p[0], 0u) << "a new texture is transparent black";
    target->Unlock();

    ASSERT_TRUE(r->Begin2d());
    ASSERT_TRUE(r->BeginRenderTarget(target, 3));
    draw(TRenderer::kDrawTriangleList, quad(4, 4, 8, 8, TColor32(0, 255, 0, 255)));
    // Drawing goes back to the screen here. Without it the later sprite would be aimed at the very
    // texture it reads from.
    r->EndRenderTarget();
    r->End2d();

    // The earlier pointer belonged to a lock that has ended, so the texture is locked again to see
    // what was drawn since. Pixel (5, 5) is inside the quad from 4 to 8, while (9, 5) is outside
    // it and must still be transparent.
    p = target->Lock(&pitch);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(PixelNear(p[5 * pitch + 5], 0xff00ff00u));
    EXPECT_TRUE(PixelNear(p[5 * pitch + 9], 0x00000000u));
    // Writing through the lock reaches the texture once unlocked.
    p[0] = 0xff0000ffu;
    target->Unlock();
    EXPECT_TRUE(PixelNear(px(4, 4), kBlack)) << "the screen was not drawn on";

    TDrawSpec spec;
    spec.mMatrix = TMat3::Translation(100, 100);
    spec.mFlags = TDrawSpec::kUseCenter;
    // The pivot is the texture's own top-left corner, so texel (x, y) lands on (100 + x, 100 + y).
    // The probe at (100, 100) therefore shows the pixel written through the lock and the one at
    // (105, 105) the quad drawn on the target.
    target->DrawSprite(spec);
    EXPECT_TRUE(PixelNear(px(100, 100), 0xff0000ffu));
    EXPECT_TRUE(PixelNear(px(105, 105), 0xff00ff00u));

    // Clearing stores the colour and doesn't blend it: at alpha 0x44, blending over transparent
    // black would have darkened the channels, yet they come back exactly.
    target->Clear(TColor32(0x11, 0x22, 0x33, 0x44));
    p = target->Lock(&pitch);
    EXPECT_EQ(p[7], 0x44112233u);
    target->Unlock();
}

uint32_t quadrants(int x, int y) {
    // 8 x 8: red top-left, green top-right, blue bottom-left, white bottom-right.
    if (y < 4) return x < 4 ? 0xffff0000u : 0xff00ff00u;
    return x < 4 ? 0xff0000ffu : 0xffffffffu;
}

TEST_F(RendererTest, DrawSpritePivotRotationMirrorTintAndAlpha) {
    // Four quadrants of different colours make every turn and mirror tell apart: each moves at
    // least one quadrant to a place where its colour is wrong for any other case.
    const std::string name = writePicture("quad.png", 8, 8, quadrants);
    TFile::ScanFolderForResources(data.str() + "/");
    auto tex = TTexture::Get(name, 1);
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->GetWidth(), 8u);

    // One sprite and the pixels it should show. The centre counts only with kUseCenter; otherwise
    // the pivot is the middle of the picture, so an 8 x 8 sprite at (100, 100) covers 96 to 103.
    struct Case {
        const char* name;
        TMat3 matrix;
        uint32_t flags;
        TVec2 centre;
        TColor tint;
        float alpha;
        // probes: (x, y) -> colour
        std::vector<std::tuple<int, int, uint32_t>> probes;
    };
    const float pi = 3.14159265359f;
    // Matrices apply from right to left, so the scale acts around the pivot before the
    // translation. Scaled by 4 and 2, the picture covers (100, 100) to (132, 116): x 131 is still
    // green and x 132 is black. In the source rectangle case the pivot (2, 2) counts from the
    // rectangle's corner, so the 4 x 4 white quadrant covers 98 to 101.
    const std::vector<Case> cases = {
        {"pivot at top-left lands on the position", TMat3::Translation(100, 100), TDrawSpec::kUseCenter, {0, 0}, {1, 1, 1, 1}, 1,
         {{101, 101, 0xffff0000u}, {106, 101, 0xff00ff00u}, {101, 106, 0xff0000ffu}, {106, 106, 0xffffffffu}, {99, 99, kBlack}}},
        {"default pivot is the centre", TMat3::Translation(100, 100), 0, {}, {1, 1, 1, 1}, 1,
         {{97, 97, 0xffff0000u}, {102, 97, 0xff00ff00u}, {97, 102, 0xff0000ffu}, {102, 102, 0xffffffffu}}},
        {"scaled along its own axes", TMat3::Translation(100, 100) * TMat3::Scale(4, 2), TDrawSpec::kUseCenter, {0, 0}, {1, 1, 1, 1}, 1,
         {{110, 102, 0xffff0000u}, {130, 102, 0xff00ff00u}, {110, 110, 0xff0000ffu}, {131, 101, 0xff00ff00u}, {132, 101, kBlack}, {110, 116, kBlack}}},
        {"mirrored in x", TMat3::Translation(100, 100), TDrawSpec::kUseCenter | TDrawSpec::kFlipX, {0, 0}, {1, 1, 1, 1}, 1,
         {{101, 101, 0xff00ff00u}, {106, 101, 0xffff0000u}, {101, 106, 0xffffffffu}}},
        {"mirrored in y", TMat3::Translation(100, 100), TDrawSpec::kUseCenter | TDrawSpec::kFlipY, {0, 0}, {1, 1, 1, 1}, 1,
         {{101, 101, 0xff0000ffu}, {101, 106, 0xffff0000u}, {106, 106, 0xff00ff00u}}},
        // 2 pi - a/2 turns a quarter counter-clockwise on screen: the right half goes up.
        {"turned a quarter counter-clockwise", TMat3::Translation(100, 100) * TMat3::Rotation(2 * pi - pi / 2), 0, {}, {1, 1, 1, 1}, 1,
         {{97, 97, 0xff00ff00u}, {102, 97, 0xffffffffu}, {97, 102, 0xffff0000u}, {102, 102, 0xff0000ffu}}},
        {"tinted", TMat3::Translation(100, 100), TDrawSpec::kUseCenter, {0, 0}, {0.5f, 1, 0, 1}, 1,
         {{106, 106, 0xff7fff00u}, {101, 101, 0xff7f0000u}}},
        {"alpha", TMat3::Translation(100, 100), TDrawSpec::kUseCenter, {0, 0}, {1, 1, 1, 1}, 0.5f,
         {{106, 106, 0xff808080u}, {101, 101, 0xff800000u}}},
        {"source rectangle and pivot", TMat3::Translation(100, 100), TDrawSpec::kUseCenter | TDrawSpec::kUseSourceRect, {2, 2},
         {1, 1, 1, 1}, 1, {{98, 98, 0xffffffffu}, {101, 101, 0xffffffffu}, {102, 98, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->BeginFrame();
        TDrawSpec spec;
        spec.mMatrix = c.matrix;
        spec.mFlags = c.flags;
        spec.mCenter = c.centre;
        // The rectangle is set for every case but has an effect only in the one whose flags
        // include kUseSourceRect. The others also show that it is ignored without the flag.
        spec.mSourceRect = TRect(4, 4, 8, 8);
        spec.mTint = c.tint;
        spec.mAlpha = c.alpha;
        tex->DrawSprite(spec);
        for (const auto& [x, y, colour] : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            EXPECT_TRUE(PixelNear(px(x, y), colour, 3));
        }
    }
}

TEST_F(RendererTest, TextureCacheAndMissingPictures) {
    writePicture("a.png", 4, 4, quadrants);
    // The file begins with the PNG signature and then turns to plain text, so it looks like a
    // picture by name and by its first bytes and still can't be decoded.
    data.write("broken.png", "\x89PNG\r\n\x1a\n not really a picture");
    data.write("empty.png", "");
    TFile::ScanFolderForResources(data.str() + "/");

    auto first = TTexture::Get("a.png", 1);
    auto again = TTexture::Get("a.png", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again) << "a cached texture is shared";
    // A weak pointer watches the texture without keeping it alive, so it can tell whether anybody
    // else still holds it once both shared pointers are released.
    const std::weak_ptr<TTexture> held = first;
    first.reset();
    again.reset();
    EXPECT_EQ(TTexture::Get("a.png", 1), held.lock()) << "a released picture stays decoded within the allowance";
    // Only the cache holds the texture by now, so clearing it must destroy the texture. With a
    // shared pointer still held here, the check below would fail.
    TTexture::ClearCache();
    EXPECT_TRUE(held.expired()) << "nothing else keeps a texture alive";
    auto reloaded = TTexture::Get("a.png", 1);
    ASSERT_TRUE(reloaded) << "a released picture loads again";

    for (const char* missing : {"nothing.png", "broken.png", "empty.png", ""}) {
        SCOPED_TRACE(missing);
        // Each bad name is tried alone and as the picture of a merge whose mask is good. A merge
        // needs its picture, while a missing mask is tolerated.
        EXPECT_FALSE(TTexture::Get(missing, 1));
        EXPECT_FALSE(TTexture::GetMerged(missing, "a.png", 1));
    }
}

uint32_t orange(int, int) { return 0xffff8000u; }
// Multiplying by 0x010101 copies one byte into all three colour channels: column 7 gives 7 * 32 =
// 224, or 0xffe0e0e0. The ramps work for widths up to 8, since x 8 would give 256 and no longer
// fit into a byte.
uint32_t greyRamp(int x, int) { return 0xff000000u | uint32_t(x * 32) * 0x010101u; }
uint32_t alphaRamp(int x, int) { return (uint32_t(x * 32) << 24) | 0x00ffffffu; }

TEST_F(RendererTest, JpgMergedWithEachKindOfMask) {
    writePicture("pic.jpg", 8, 8, orange, true);
    writePicture("greymask.png", 8, 8, greyRamp);
    writePicture("alphamask.png", 8, 8, alphaRamp);
    writePicture("greymask.bmp", 8, 8, greyRamp);
    writePicture("greymask.jpg", 8, 8, greyRamp, true);
    TFile::ScanFolderForResources(data.str() + "/");

    // A grey mask supplies alpha through its brightness and the other through its own alpha
    // channel. Both ramps hold x * 32 in column x, so the same expected values serve all four
    // files.
    for (const char* mask : {"greymask.png", "alphamask.png", "greymask.bmp", "greymask.jpg"}) {
        SCOPED_TRACE(mask);
        auto tex = TTexture::GetMerged("pic.jpg", mask, 1);
        ASSERT_TRUE(tex);
        r->BeginFrame();
        TDrawSpec spec;
        spec.mMatrix = TMat3::Translation(0, 0);
        spec.mFlags = TDrawSpec::kUseCenter;
        tex->DrawSprite(spec);
        // Alpha rises left to right: column 0 transparent, column 7 nearly opaque.
        EXPECT_TRUE(PixelNear(px(0, 3), kBlack, 4));
        const uint32_t right = px(7, 3);
        // Column 7 has alpha 224, so orange (255, 128, 0) over black gives red 224 and green 128 *
        // 224/255 = 112. The tolerance of 8 takes up what JPEG compression changes in the picture
        // and in the JPEG mask.
        EXPECT_NEAR(double((right >> 16) & 0xff), 255 * 224 / 255.0, 8);
        EXPECT_NEAR(double((right >> 8) & 0xff), 128 * 224 / 255.0, 8);
    }
    auto noMask = TTexture::GetMerged("pic.jpg", "missingmask.png", 1);
    ASSERT_TRUE(noMask) << "a missing mask leaves the picture opaque";
}

TEST_F(RendererTest, RecordingListsWhatWasDrawn) {
    auto tex = TTexture::Create(4, 4, true);
    // State changes made while recording aren't records themselves. They show up as the blend mode
    // and clip of the drawings that follow, so the calls below leave three records: triangles,
    // lines and a sprite.
    r->StartRecording();
    r->SetBlendMode(TRenderer::kBlendAdditive);
    r->PushClippingRectangle(TRect(1, 2, 3, 4));
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 1, 1, TColor32(1, 2, 3, 4)));
    r->PopClippingRectangle();
    // The texture is bound on purpose before the lines are drawn, since their record must still
    // come out without one.
    r->SetTexture(tex);
    r->SetBlendMode(TRenderer::kBlendNormal);
    draw(TRenderer::kDrawLineList, {vert(0, 0, TColor32(5, 6, 7, 8)), vert(9, 9, TColor32(5, 6, 7, 8))});
    TDrawSpec spec;
    spec.mMatrix = TMat3::Translation(7, 9);
    spec.mFlags = TDrawSpec::kUseCenter | TDrawSpec::kFlipX;
    tex->DrawSprite(spec);
    const auto records = r->StopRecording();

    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, TDrawRecord::kTriangles);
    EXPECT_EQ(records[0].blendMode, TRenderer::kBlendAdditive);
    EXPECT_TRUE(records[0].clipped);
    EXPECT_EQ(records[0].clip, TRect(1, 2, 3, 4));
    EXPECT_EQ(records[0].vertices.size(), 6u);
    EXPECT_EQ(records[0].vertices[0].color, TColor32(1, 2, 3, 4));
    EXPECT_FALSE(records[0].texture);

    EXPECT_EQ(records[1].kind, TDrawRecord::kLines);
    EXPECT_FALSE(records[1].clipped);
    EXPECT_FALSE(records[1].texture) << "lines draw untextured";

    EXPECT_EQ(records[2].kind, TDrawRecord::kSprite);
    EXPECT_EQ(records[2].texture, tex);
    EXPECT_EQ(records[2].spec.mFlags, spec.mFlags);
    ASSERT_EQ(records[2].vertices.size(), 4u);
    // Corners go round from the top-left, so corner 2 is the opposite one: (7 + 4, 9 + 4) = (11,
    // 13). Mirroring leaves the positions alone and swaps the texture coordinates, which is why
    // corner 0 reads from u = 1.
    EXPECT_EQ(records[2].vertices[0].pos, TVec2(7, 9));
    EXPECT_EQ(records[2].vertices[2].pos, TVec2(11, 13));
    EXPECT_EQ(records[2].vertices[0].tex, TVec2(1, 0)) << "mirrored in x";

    // The second call finds nothing, so the first both handed over the records and ended the
    // recording.
    EXPECT_TRUE(r->StopRecording().empty()) << "recording is off again";
}

TEST_F(RendererTest, ScreenshotIsAPng) {
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 10, 10, TColor32(255, 0, 0, 255)));
    const std::string file = data.str() + "/shot.png";
    ASSERT_TRUE(r->SaveScreenshot(file));
    // Reading the file back through SDL_image shows that it is a complete picture of the screen's
    // full 800 x 600, although only a corner was drawn on.
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 600);
    SDL_FreeSurface(s);
}

}  // namespace

namespace {

TEST_F(RendererTest, AHeadlessFrameTakesANewSizeAndKeepsItsTextures) {
    writePicture("red.png", 4, 4, [](int, int) -> uint32_t { return 0xffff0000u; });
    TFile::ScanFolderForResources(data.str() + "/");
    auto picture = TTexture::Get("red.png", 1);
    ASSERT_TRUE(picture);
    auto target = TTexture::Create(8, 8, true);
    // One texture comes from a file and could be loaded again, but what is drawn into the target
    // exists nowhere else, so the change of size has to carry it over.
    r->BeginRenderTarget(target, 3);
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 8, 8, TColor32(0, 0, 255, 255)));
    r->EndRenderTarget();
    TDrawSpec spec;
    spec.mFlags = TDrawSpec::kUseCenter;
    spec.mMatrix = TMat3::Translation(0, 0);
    picture->DrawSprite(spec);  // on the device before the change

    tp.platform()->SetDisplay(300, 200, false);
    int w = 0, h = 0;
    // The size is asked of the screen's actual pixels and not of the platform's settings.
    tp.pixels(&w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);

    r->BeginFrame();
    picture->DrawSprite(spec);
    // The loaded picture covers x 0 to 3 and the target, moved by 10, x 10 to 17, so the two
    // probes can't see each other's texture.
    spec.mMatrix = TMat3::Translation(10, 0);
    target->DrawSprite(spec);
    EXPECT_TRUE(PixelNear(px(1, 1), 0xffff0000u)) << "a loaded picture still draws";
    EXPECT_TRUE(PixelNear(px(12, 1), 0xff0000ffu)) << "what was drawn into a target survives";
    // Back to 800 x 600, the size that the other tests' coordinates and pixel indexes take for
    // granted.
    tp.platform()->SetDisplay(800, 600, false);
}

}  // namespace

namespace {

// The same calls made on a bare SDL software renderer of the kit's size, the
// way the kit made them before it told rectangles and sprites apart: every
// fill and every sprite as triangles.
class TriangleReference {
public:
    // The renderer draws straight into the surface, so the surface is made first. It is cleared to
    // opaque black to start out as the kit's new frame does.
    TriangleReference() {
        mScreen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mScreen);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    }
    // The order matters: destroying an SDL renderer also frees its textures, so they go first
    // while their pointers are still good. The surface goes last because the renderer draws into
    // it.
    ~TriangleReference() {
        for (SDL_Texture* t : mTextures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mScreen);
    }
    // The object owns raw SDL pointers, and a copy would destroy them a second time.
    TriangleReference(const TriangleReference&) = delete;
    TriangleReference& operator=(const TriangleReference&) = delete;

    // The pixels are packed row after row with no gaps, w * 4 bytes each, so the vector must hold
    // at least w * h of them. The returned texture stays owned by this object and is gone when it
    // is.
    SDL_Texture* texture(int w, int h, const std::vector<uint32_t>& pixels) {
        SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        mTextures.push_back(t);
        return t;
    }
    void triangles(SDL_Texture* t, int blend, const std::vector<TTransformedLitVert>& v, const int* indices = nullptr,
                   int indexCount = 0) {
        std::vector<SDL_Vertex> sdl;
        for (const auto& p : v)
            sdl.push_back(SDL_Vertex{{p.pos.x, p.pos.y}, {p.color.Red(), p.color.Green(), p.color.Blue(), p.color.Alpha()},
                                     {p.tex.x, p.tex.y}});
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // mode otherwise, so it is set on whichever of the two will be used.
        const SDL_BlendMode mode = blend == TRenderer::kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (t)
            SDL_SetTextureBlendMode(t, mode);
        else
            SDL_SetRenderDrawBlendMode(mRenderer, mode);
        SDL_RenderGeometry(mRenderer, t, sdl.data(), int(sdl.size()), indices, indexCount);
    }
    void sprite(SDL_Texture* t, int blend, const TTransformedLitVert corners[4]) {
        // The corners go round the quad, so triangles 0-1-2 and 0-2-3 share the diagonal from 0 to
        // 2 and together cover it once.
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        triangles(t, blend, std::vector<TTransformedLitVert>(corners, corners + 4), kQuad, 6);
    }
    // The picture's source rectangle copied with blending onto the
    // rectangle, mirrored as asked.
    void copy(SDL_Texture* t, const SDL_Rect& source, const SDL_FRect& dest, SDL_Color colour,
              SDL_RendererFlip flip = SDL_FLIP_NONE) {
        // The blend mode and the colour and alpha factors stay on the texture between calls, so
        // all of them are set each time; otherwise a tint would carry over to the next copy.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(t, colour.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(mRenderer, t, &source, &dest);
        else
            SDL_RenderCopyExF(mRenderer, t, &source, &dest, 0, nullptr, flip);
    }
    // An opaque rectangle filled, as the kit fills two triangles that make one.
    void fill(const SDL_Rect& rect, TColor32 c) {
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(mRenderer, c.Red(), c.Green(), c.Blue(), c.Alpha());
        SDL_RenderFillRect(mRenderer, &rect);
    }
    void clip(const TRect* r) {
        // SDL wants a position and a size where TRect holds edges: (50, 40, 700, 520) becomes 650
        // x 480 at (50, 40). A null rectangle switches clipping off, and the zeros then filled in
        // aren't used.
        SDL_Rect c{r ? r->left : 0, r ? r->top : 0, r ? r->GetWidth() : 0, r ? r->GetHeight() : 0};
        SDL_RenderSetClipRect(mRenderer, r ? &c : nullptr);
    }
    std::vector<uint32_t> pixels() {
        std::vector<uint32_t> out(800 * 600);
        SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 800 * 4);
        return out;
    }

private:
    SDL_Surface* mScreen = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::vector<SDL_Texture*> mTextures;
};

// How far two frames differ: pixels whose largest channel difference passes
// the tolerance, and the largest difference.
struct FrameDifference {
    int pixels = 0;
    int largest = 0;
};

// Returns the largest difference over blue, green and red. Alpha is left out because the shift
// stops before 24. For 0xff102030 and 0x00122f30 red differs by 2, green by 15 and blue by 0, so
// the result is 15. The channels become int before the subtraction, so the order of the arguments
// doesn't matter.
int channelDifference(uint32_t a, uint32_t b) {
    int m = 0;
    for (int shift = 0; shift < 24; shift += 8)
        m = std::max(m, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return m;
}

FrameDifference compareFrames(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    FrameDifference d;
    // Pixels beyond the end of the shorter frame aren't compared. A difference equal to the
    // tolerance still passes, and the largest difference is tracked for every pixel, so a failure
    // message can show how far off it was.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int m = channelDifference(a[i], b[i]);
        d.largest = std::max(d.largest, m);
        if (m > tolerance) ++d.pixels;
    }
    return d;
}

// The same within (0, 0)-(size, size) of 800 x 600 frames, allowing a's
// pixels to be any mix of b's pixels at the same place and next to it: each
// channel within the range of those nine pixels, give or take the tolerance.
// Placing an edge half a pixel apart stays in that range; a picture out of
// place, mirrored wrongly or tinted wrongly does not.
FrameDifference compareResampled(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int size,
                                 int tolerance) {
    FrameDifference d;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t p = a[size_t(y * 800 + x)];
            int outside = 0;
            // Each channel is measured on its own against the range of its neighbours. If they
            // span 40 to 90, a value of 95 lies max(40 - 95, 95 - 90) = 5 outside; inside the
            // range both terms are zero or negative and the result stays 0. At the border of the
            // square the window shrinks to the pixels that exist.
            for (int shift = 0; shift < 24; shift += 8) {
                int low = 255, high = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(size - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(size - 1, x + 1); ++nx) {
                        const int c = int((b[size_t(ny * 800 + nx)] >> shift) & 0xff);
                        low = std::min(low, c);
                        high = std::max(high, c);
                    }
                const int c = int((p >> shift) & 0xff);
                outside = std::max(outside, std::max(low - c, c - high));
            }
            d.largest = std::max(d.largest, outside);
            if (outside > tolerance) ++d.pixels;
        }
    return d;
}

TEST_F(RendererTest, RectangleFillsCoverWhatTheirTrianglesCovered) {
    struct Case {
        const char* name;
        // Two opposite corners, not necessarily the top-left first. Fractions on both sides of a
        // half check that the kit rounds a rectangle's edges to the same pixels that the triangles
        // would have covered.
        float x1, y1, x2, y2;
        TColor32 colour;
        int blend;
    } cases[] = {
        {"whole pixels", 10, 20, 110, 70, TColor32(200, 30, 40, 255), TRenderer::kBlendNormal},
        {"fractions below a half", 10.2f, 20.4f, 110.3f, 70.1f, TColor32(200, 30, 40, 255), TRenderer::kBlendNormal},
        {"fractions above a half", 10.7f, 20.6f, 110.9f, 70.8f, TColor32(200, 30, 40, 255), TRenderer::kBlendNormal},
        {"corners in the other order", 110.5f, 70.5f, 10.5f, 20.5f, TColor32(200, 30, 40, 255), TRenderer::kBlendNormal},
        {"half transparent", 10, 20, 110, 70, TColor32(90, 160, 250, 128), TRenderer::kBlendNormal},
        {"additive", 10.4f, 20, 110, 70.6f, TColor32(90, 60, 20, 200), TRenderer::kBlendAdditive},
        {"partly off the picture", -30.6f, -12.2f, 40.5f, 30.5f, TColor32(20, 250, 40, 255), TRenderer::kBlendNormal},
        {"thinner than a pixel", 10.2f, 40.1f, 110, 40.8f, TColor32(250, 250, 40, 255), TRenderer::kBlendNormal},
        {"one pixel high", 10, 40, 110, 41, TColor32(250, 250, 40, 255), TRenderer::kBlendNormal},
        {"empty", 50, 50, 50, 90, TColor32(250, 250, 250, 255), TRenderer::kBlendNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->BeginFrame();
        // A new reference for each case starts from black again, as the kit's screen does after
        // BeginFrame.
        TriangleReference reference;
        // A mid-grey ground, so that blending shows.
        const auto ground = quad(0, 0, 200, 120, TColor32(0x80, 0x80, 0x80, 255));
        // The mode of the previous case may still be set here. It makes no difference, because an
        // opaque grey gives the same pixels whether it is blended over black or added to it.
        draw(TRenderer::kDrawTriangleList, ground);
        reference.triangles(nullptr, TRenderer::kBlendNormal, ground);
        r->SetBlendMode(c.blend);
        const auto fill = quad(c.x1, c.y1, c.x2, c.y2, c.colour);
        draw(TRenderer::kDrawTriangleList, fill);
        reference.triangles(nullptr, c.blend, fill);
        // A tolerance of 2 allows for different rounding in SDL's fill and its triangles, but not
        // one pixel may be covered by one and missed by the other.
        const FrameDifference d = compareFrames(tp.pixels(), reference.pixels(), 2);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    }
}

TEST_F(RendererTest, TrianglesThatAreNoRectangleStayTriangles) {
    // Half transparency makes coverage visible: a pixel drawn twice comes out stronger than one
    // drawn once, which an opaque colour would hide.
    const TColor32 half(250, 40, 40, 128);
    // Vertex lists that come close to a rectangle but must not be filled as one. Some have the
    // right extent with the wrong corners, one has a vertex of another colour, and one has its
    // sides at 45 degrees. The last puts a loose triangle between two real rectangles, which moves
    // the second away from a multiple of six vertices.
    struct Case {
        const char* name;
        std::vector<TTransformedLitVert> vertices;
    } cases[] = {
        // Both halves lack a bottom corner: they overlap in the top half,
        // which is blended twice.
        {"two triangles over one half", {vert(10, 10, half), vert(90, 10, half), vert(90, 60, half),
                                         vert(10, 10, half), vert(90, 10, half), vert(10, 60, half)}},
        {"two colours", {vert(10, 10, half), vert(90, 10, half), vert(10, 60, half),
                         vert(90, 10, TColor32(40, 40, 250, 255)), vert(90, 60, half), vert(10, 60, half)}},
        {"a turned square", {vert(50, 10, half), vert(90, 50, half), vert(50, 90, half),
                             vert(50, 10, half), vert(50, 90, half), vert(10, 50, half)}},
        {"one triangle", {vert(10, 10, half), vert(90, 10, half), vert(10, 60, half)}},
        {"a rectangle, then a triangle, then a rectangle",
         {vert(10, 10, half), vert(90, 10, half), vert(10, 60, half), vert(90, 10, half), vert(90, 60, half),
          vert(10, 60, half), vert(20, 20, half), vert(120, 20, half), vert(20, 100, half), vert(30, 30, half),
          vert(60, 30, half), vert(30, 50, half), vert(60, 30, half), vert(60, 50, half), vert(30, 50, half)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->BeginFrame();
        TriangleReference reference;
        draw(TRenderer::kDrawTriangleList, c.vertices);
        reference.triangles(nullptr, TRenderer::kBlendNormal, c.vertices);
        const FrameDifference d = compareFrames(tp.pixels(), reference.pixels(), 2);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    }
}

// A 40 x 30 picture: smooth colours under a soft round alpha, and a hard
// two-pixel frame, so that placement, mirroring and sampling all show.
std::vector<uint32_t> spritePicture() {
    std::vector<uint32_t> p(40 * 30);
    // The distance d is 0 in the middle and 1 on the ellipse that touches the picture's sides, so
    // alpha falls from about 255 to 0. The ramps end at 39 * 6 = 234 and 29 * 8 = 232 and so stay
    // within a byte. The frame is white on the left half and green on the right, which makes a
    // mirrored picture plain to see.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const float dx = (x - 19.5f) / 20, dy = (y - 14.5f) / 15;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            uint32_t a = uint32_t(255 * (1 - d * d));
            uint32_t colour = (uint32_t(x * 6) << 16) | (uint32_t(y * 8) << 8) | 0x60u;
            if (x < 2 || y < 2 || x >= 38 || y >= 28) {
                a = 255;
                colour = x < 20 ? 0xffffffu : 0x00ff00u;
            }
            p[size_t(y * 40 + x)] = (a << 24) | colour;
        }
    return p;
}

TEST_F(RendererTest, SpritesLookAsTheirTrianglesDid) {
    const std::vector<uint32_t> picture = spritePicture();
    auto tex = TTexture::Create(40, 30, true);
    uint32_t pitch = 0;
    uint32_t* p = tex->Lock(&pitch);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) p[size_t(y) * pitch + size_t(x)] = picture[size_t(y * 40 + x)];
    tex->Unlock();

    const float pi = 3.14159265359f;
    struct Case {
        const char* name;
        TMat3 matrix;
        uint32_t flags;
        TColor tint;
        int blend;
    } cases[] = {
        {"in place", TMat3::Translation(100, 100), 0, {1, 1, 1, 1}, TRenderer::kBlendNormal},
        {"between pixels", TMat3::Translation(100.4f, 99.7f), 0, {1, 1, 1, 1}, TRenderer::kBlendNormal},
        {"scaled", TMat3::Translation(100, 100) * TMat3::Scale(2.5f, 1.5f), 0, {1, 1, 1, 1}, TRenderer::kBlendNormal},
        {"mirrored in x", TMat3::Translation(100, 100), TDrawSpec::kFlipX, {1, 1, 1, 1}, TRenderer::kBlendNormal},
        {"mirrored in y", TMat3::Translation(100, 100), TDrawSpec::kFlipY, {1, 1, 1, 1}, TRenderer::kBlendNormal},
        {"mirrored by a negative scale", TMat3::Translation(100, 100) * TMat3::Scale(-1, 1), 0, {1, 1, 1, 1},
         TRenderer::kBlendNormal},
        {"tinted and faded", TMat3::Translation(100, 100), 0, {0.5f, 1, 0.25f, 0.6f}, TRenderer::kBlendNormal},
        {"additive", TMat3::Translation(100, 100), 0, {1, 0.5f, 1, 0.7f}, TRenderer::kBlendAdditive},
        {"a quarter turn", TMat3::Translation(100, 100) * TMat3::Rotation(pi / 2), 0, {1, 1, 1, 1},
         TRenderer::kBlendNormal},
        {"turned 30 degrees", TMat3::Translation(100, 100) * TMat3::Rotation(pi / 6), 0, {1, 1, 1, 1},
         TRenderer::kBlendNormal},
        {"turned, scaled, mirrored and tinted",
         TMat3::Translation(100.5f, 100.5f) * TMat3::Rotation(2 * pi - 1.1f) * TMat3::Scale(1.6f, 1.6f),
         TDrawSpec::kFlipX, {0.8f, 0.9f, 1, 0.8f}, TRenderer::kBlendNormal},
        {"sheared", TMat3::Translation(100, 100) * TMat3::Rotation(0.4f) * TMat3::Scale(2, 1) * TMat3::Rotation(0.3f), 0,
         {1, 1, 1, 1}, TRenderer::kBlendNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->BeginFrame();
        TriangleReference reference;
        SDL_Texture* refTex = reference.texture(40, 30, picture);
        const auto ground = quad(0, 0, 200, 200, TColor32(0x40, 0x50, 0x60, 255));
        draw(TRenderer::kDrawTriangleList, ground);
        reference.triangles(nullptr, TRenderer::kBlendNormal, ground);

        // Without kUseCenter the sprite turns and scales about its middle, so each case stays
        // around (100, 100) and well within the 200 x 200 ground that is compared.
        TDrawSpec spec;
        spec.mMatrix = c.matrix;
        spec.mFlags = c.flags;
        spec.mTint = c.tint;
        r->SetBlendMode(c.blend);
        tex->DrawSprite(spec);
        TTransformedLitVert corners[4];
        // The reference draws the very corners and colours that the kit computes. The comparison
        // is therefore about how the sprite is painted, while where the corners belong is checked
        // by the pivot test.
        tex->ComputeCorners(spec, corners);
        reference.sprite(refTex, c.blend, corners);

        // Turned, the triangles dropped or doubled a texel of the hard frame
        // here and there; the copy keeps it even. Beyond that, every pixel is
        // a mix of the triangles' pixels around it.
        const float area = std::abs((corners[1].pos.x - corners[0].pos.x) * (corners[3].pos.y - corners[0].pos.y) -
                                    (corners[1].pos.y - corners[0].pos.y) * (corners[3].pos.x - corners[0].pos.x));
        // The area is the cross product of the two edges leaving corner 0, so it holds for turned
        // and sheared sprites too. One pixel in 40 may be off: 40 x 30 = 1200 allows 30, and
        // scaled by 2.5 and 1.5 the area of 4500 allows 112.
        const FrameDifference d = compareResampled(tp.pixels(), reference.pixels(), 200, 8);
        EXPECT_LE(d.pixels, int(area / 40)) << "largest difference " << d.largest;
    }
}

TEST_F(RendererTest, FillsSpritesAndTrianglesKeepTheirOrder) {
    writePicture("blue.png", 8, 8, [](int, int) -> uint32_t { return 0xff0000ffu; });
    TFile::ScanFolderForResources(data.str() + "/");
    auto blue = TTexture::Get("blue.png", 1);
    ASSERT_TRUE(blue);
    TDrawSpec spec;
    spec.mFlags = TDrawSpec::kUseCenter;
    spec.mMatrix = TMat3::Translation(10, 10) * TMat3::Scale(4, 4);  // (10, 10)-(42, 42)
    TDrawSpec turned = spec;
    turned.mCenter = {4, 4};
    // The picture's middle lands on (60, 30) and it is 32 pixels wide, so it reaches 16 pixels
    // from there towards each side and about 22.6 towards each corner.
    turned.mMatrix = TMat3::Translation(60, 30) * TMat3::Rotation(0.5f) * TMat3::Scale(4, 4);

    // Red fill, blue sprite over part of it, green fill over part of the
    // sprite, a white triangle over part of the green, and a turned sprite
    // over part of the green.
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 30, 30, TColor32(255, 0, 0, 255)));
    blue->DrawSprite(spec);
    draw(TRenderer::kDrawTriangleList, quad(35, 35, 60, 60, TColor32(0, 255, 0, 255)));
    draw(TRenderer::kDrawTriangleList, {vert(50, 50, TColor32(255, 255, 255, 255)), vert(70, 50, TColor32(255, 255, 255, 255)),
                                        vert(50, 70, TColor32(255, 255, 255, 255))});
    blue->DrawSprite(turned);
    EXPECT_TRUE(PixelNear(px(5, 5), 0xffff0000u));
    EXPECT_TRUE(PixelNear(px(20, 20), 0xff0000ffu)) << "the sprite over the first fill";
    EXPECT_TRUE(PixelNear(px(38, 38), 0xff00ff00u)) << "the second fill over the sprite";
    // (52, 52) is in the triangle, as 52 + 52 is below the 120 of its slanted side, and some 23.4
    // pixels from the turned sprite's middle, just out of its reach. (55, 40) is only about 11
    // away, so the sprite covers it at any angle.
    EXPECT_TRUE(PixelNear(px(52, 52), 0xffffffffu)) << "the triangle over the second fill";
    EXPECT_TRUE(PixelNear(px(55, 40), 0xff0000ffu)) << "the turned sprite over the second fill";
}

}  // namespace

namespace {

// A 64 x 32 picture: an opaque cell of busy colours on the left, a cell
// whose pixels are partly see-through on the right.
std::vector<uint32_t> twoCells() {
    std::vector<uint32_t> out(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // The products wrap around within a byte, so neighbouring pixels differ strongly and a
            // copy that is off by one column or row can't pass for the right one.
            const uint32_t rgb = (uint32_t(x * 37 + y * 11) & 0xff) << 16 | (uint32_t(x * y * 5) & 0xff) << 8 |
                                 (uint32_t(255 - y * 7) & 0xff);
            // In the right cell x + y runs from 32 to 94, so alpha runs from 72 to 134 and none of
            // its pixels is opaque.
            const uint32_t alpha = x < 32 ? 0xff : uint32_t(40 + (x + y) % 200);
            out[size_t(y * 64 + x)] = alpha << 24 | rgb;
        }
    return out;
}

}  // namespace

TEST_F(RendererTest, AnOpaqueRectangleOfALoadedPictureIsKnown) {
    const std::vector<uint32_t> cells = twoCells();
    // writePicture takes a plain function pointer, so the lambda may not capture anything. A
    // static pointer can be used inside it without a capture.
    static const std::vector<uint32_t>* picture = &cells;
    writePicture("cells.png", 64, 32, [](int x, int y) { return (*picture)[size_t(y * 64 + x)]; });
    writePicture("solid.png", 8, 8, [](int, int) { return 0xff204060u; });
    TFile::ScanFolderForResources(data.str() + "/");
    auto tex = TTexture::Get("cells.png");
    auto solid = TTexture::Get("solid.png");
    ASSERT_TRUE(tex && solid);
    struct Case {
        const char* what;
        // Borrowed from the shared pointers above, which outlive the cases.
        TTexture* texture;
        TRect rect;
        bool opaque;
    };
    // The opaque cell ends before column 32, so a rectangle to x 33 takes in a single see-through
    // column and must already be refused. An empty rectangle or one that leaves the picture counts
    // as not opaque, even where the part inside is.
    const std::vector<Case> cases = {
        {"the opaque cell", tex.get(), TRect(0, 0, 32, 32), true},
        {"part of it, across a word of pixels", tex.get(), TRect(3, 5, 31, 9), true},
        {"one column into the other cell", tex.get(), TRect(0, 0, 33, 32), false},
        {"the other cell", tex.get(), TRect(32, 0, 64, 32), false},
        {"reaching outside the picture", tex.get(), TRect(-1, 0, 32, 32), false},
        {"past its bottom", tex.get(), TRect(0, 0, 32, 33), false},
        {"empty", tex.get(), TRect(4, 4, 4, 10), false},
        {"an opaque picture", solid.get(), TRect(0, 0, 8, 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.texture->IsOpaque(c.rect), c.opaque);
    }
    auto target = TTexture::Create(8, 8, true);
    // Every pixel is opaque after this, and the answer must still be no: it may only be yes for a
    // picture whose pixels stay as they were loaded.
    target->Clear(TColor32(0xff000000u));
    EXPECT_FALSE(target->IsOpaque(TRect(0, 0, 8, 8))) << "a texture drawn into changes";
}

TEST_F(RendererTest, AnOpaqueCellScaledCoversItsPixelsAsBlendingItWould) {
    // The kit copies the opaque cell without blending: from a copy kept per
    // size and mirror, or while the size is new (a camera zooming) by
    // stretching the part that shows. SDL blending it must give the same
    // pixels, in a frame of a new size and in the frames after, also where
    // the cell reaches past the picture's edges, where it is mirrored, where
    // a clip cuts it and where it repeats.
    const std::vector<uint32_t> cells = twoCells();
    static const std::vector<uint32_t>* picture = &cells;
    writePicture("cells.png", 64, 32, [](int x, int y) { return (*picture)[size_t(y * 64 + x)]; });
    TFile::ScanFolderForResources(data.str() + "/");
    auto tex = TTexture::Get("cells.png");
    ASSERT_TRUE(tex);
    struct Case {
        const char* what;
        std::vector<TVec2> at;  // each copy's top-left
        float scale;
        TColor tint;
        TRect source;
        uint32_t mirror = 0;  // TDrawSpec's flip flags
        bool clipped = false;
    };
    const TRect opaque(0, 0, 32, 32), seeThrough(32, 0, 64, 32);
    const TColor plain{1, 1, 1, 1};
    constexpr uint32_t kBoth = TDrawSpec::kFlipX | TDrawSpec::kFlipY;
    // In the row of equal cells the first three are 105.6 apart, which is 32 * 3.3, so they meet
    // edge to edge. At the slightly larger third scale each is nearly 107 wide and overlaps the
    // next, which brings drawing order in as well.
    const std::vector<Case> cases = {
        {"inside, between pixels", {{100.4f, 99.7f}}, 3.3f, plain, opaque},
        {"across the left and top edges", {{-20.6f, -10.2f}}, 2.7f, plain, opaque},
        {"across the right and bottom edges", {{780.3f, 590.8f}}, 1.9f, plain, opaque},
        {"a row of equal cells over both edges", {{-30.5f, 200}, {75.1f, 200}, {180.7f, 200}, {760.2f, 200}}, 3.3f, plain,
         opaque},
        {"tinted", {{-5.5f, 400.5f}, {700, 500}}, 2.2f, {0.5f, 1, 0.25f, 1}, opaque},
        {"scaled down", {{790, 300}}, 0.8f, plain, opaque},
        {"unscaled", {{300.5f, 300}}, 1, plain, opaque},
        {"see-through: blended", {{-10.5f, 50}, {400, 50}}, 2.5f, plain, seeThrough},
        {"mirrored left to right, across the left edge and inside", {{-40.3f, 100}, {300, 100}}, 4.1f, plain, opaque,
         TDrawSpec::kFlipX},
        {"mirrored top to bottom, across the bottom edge", {{200, 570.5f}}, 2.9f, plain, opaque, TDrawSpec::kFlipY},
        {"mirrored both ways, across two edges", {{770.2f, -12.6f}}, 3.7f, plain, opaque, kBoth},
        {"mirrored, unscaled", {{10.5f, 20}}, 1, plain, opaque, TDrawSpec::kFlipX},
        {"mirrored and tinted", {{-8.5f, 300}}, 2.5f, {0.5f, 0.75f, 1, 1}, opaque, TDrawSpec::kFlipX},
        {"clipped, across the clip and the edge", {{-30.5f, 30.5f}, {700.3f, 500}}, 3.1f, plain, opaque, 0, true},
        {"clipped, inside the picture", {{200.5f, 250}}, 2.3f, plain, opaque, 0, true},
        {"clipped and mirrored", {{40.5f, 480.2f}, {-20, 40}}, 2.6f, plain, opaque, kBoth, true},
    };
    const TRect clip(50, 40, 700, 520);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new size, the same again, and another new one.
        for (const float scale : {c.scale, c.scale, c.scale * 1.013f}) {
            SCOPED_TRACE("scale " + std::to_string(scale));
            r->BeginFrame();
            TriangleReference reference;
            SDL_Texture* refTex = reference.texture(64, 32, cells);
            const TColor32 groundColour(0x40, 0x50, 0x60, 255);
            draw(TRenderer::kDrawTriangleList, quad(0, 0, 800, 600, groundColour));
            reference.fill(SDL_Rect{0, 0, 800, 600}, groundColour);
            // The clip is set on both sides only after the ground, so the ground fills the whole
            // screen and pixels wrongly drawn outside the clip stand out against it.
            if (c.clipped) {
                r->PushClippingRectangle(clip);
                reference.clip(&clip);
            }
            for (const TVec2& at : c.at) {
                TDrawSpec spec;
                spec.mMatrix = TMat3::Translation(at.x, at.y) * TMat3::Scale(scale, scale);
                spec.mFlags = TDrawSpec::kUseCenter | TDrawSpec::kUseSourceRect | c.mirror;
                spec.mCenter = {0, 0};
                spec.mSourceRect = c.source;
                spec.mTint = c.tint;
                tex->DrawSprite(spec);
                // The rectangle and the mirror the kit hands SDL.
                TTransformedLitVert k[4];
                tex->ComputeCorners(spec, k);
                TSpriteCopy copy;
                // The reference is given the kit's own rectangle and mirror, so both sides agree
                // on the placement and only the painting is compared. Its copy doesn't turn the
                // picture, which is why the angle has to be 0.
                ASSERT_TRUE(TRenderer::SpriteCopy(k, spec.mFlags, copy));
                ASSERT_EQ(copy.angle, 0);
                const SDL_Color colour{k[0].color.Red(), k[0].color.Green(), k[0].color.Blue(), k[0].color.Alpha()};
                reference.copy(refTex, SDL_Rect{c.source.left, c.source.top, c.source.GetWidth(), c.source.GetHeight()},
                               SDL_FRect{copy.x, copy.y, copy.w, copy.h}, colour, SDL_RendererFlip(copy.flip));
            }
            if (c.clipped) r->PopClippingRectangle();
            // All copies of a case are drawn before the frames are read, so overlaps are compared
            // too.
            const std::vector<uint32_t> want = reference.pixels();
            const std::vector<uint32_t> got = tp.pixels();
            ASSERT_EQ(got.size(), want.size());
            int differing = 0;
            for (size_t i = 0; i < got.size(); ++i)
                if ((got[i] & 0xffffff) != (want[i] & 0xffffff)) ++differing;
            // Colours must match exactly, and alpha is masked out of the comparison. Copying an
            // opaque cell is only a valid shortcut if no pixel gives it away.
            EXPECT_EQ(differing, 0);
        }
    }
}
