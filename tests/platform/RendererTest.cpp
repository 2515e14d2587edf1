// The renderer on the software back end: what reaches the pixels, what the
// recording mode reports, the clip stack and drawing into textures.
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "support/TestPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xff000000u;

TTransformedLitVert vert(float x, float y, TColor32 c, float u = 0, float v = 0) {
    TTransformedLitVert out;
    out.pos = {x, y};
    out.color = c;
    out.tex = {u, v};
    return out;
}

// Two triangles covering (x0, y0)-(x1, y1).
std::vector<TTransformedLitVert> quad(float x0, float y0, float x1, float y1, TColor32 c) {
    return {vert(x0, y0, c, 0, 0), vert(x1, y0, c, 1, 0), vert(x0, y1, c, 0, 1),
            vert(x1, y0, c, 1, 0), vert(x1, y1, c, 1, 1), vert(x0, y1, c, 0, 1)};
}

void draw(TRenderer::PrimitiveType type, const std::vector<TTransformedLitVert>& v) {
    TRenderer::GetInstance()->DrawVertices(type, TVertexSet(v.data(), uint32_t(v.size())));
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = TRenderer::GetInstance();
        r->BeginFrame();
        r->SetBlendMode(TRenderer::kBlendNormal);
        r->SetTexture(nullptr);
    }
    uint32_t px(int x, int y) const { return tp.pixel(x, y); }

    // A picture written with SDL_image into the data root, read back by name.
    std::string writePicture(const std::string& name, int w, int h, uint32_t (*colour)(int, int), bool jpg = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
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
        r->SetBlendMode(TRenderer::kBlendNormal);
        draw(TRenderer::kDrawTriangleList, quad(0, 0, 50, 50, TColor32(0x80, 0x80, 0x80, 255)));
        r->SetBlendMode(c.mode);
        draw(TRenderer::kDrawTriangleList, quad(10, 10, 40, 40, c.colour));
        EXPECT_TRUE(PixelNear(px(25, 25), c.expected, 3));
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
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 5; ++x) p[y * pitch + x] = texels[x];
    tex->Unlock();

    struct Case {
        const char* name;
        int mode;
        TColor32 vertexColour;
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
        r->SetTexture(nullptr);
        r->SetBlendMode(TRenderer::kBlendNormal);
        draw(TRenderer::kDrawTriangleList, quad(0, 0, 120, 40, TColor32(0x80, 0x80, 0x80, 255)));
        r->SetTexture(tex);
        r->SetBlendMode(c.mode);
        draw(TRenderer::kDrawTriangleList, quad(0, 0, 100, 20, c.vertexColour));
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
    EXPECT_TRUE(PixelNear(px(50, 15), 0xff808080u, 3));
    r->SetBlendMode(TRenderer::kBlendAdditive);
    const std::vector<TTransformedLitVert> twice = {vert(60, 10, TColor32(100, 0, 0, 255)), vert(60, 20, TColor32(100, 0, 0, 255)),
                                                    vert(60, 10, TColor32(100, 0, 0, 255)), vert(60, 20, TColor32(100, 0, 0, 255))};
    draw(TRenderer::kDrawLineList, twice);
    EXPECT_TRUE(PixelNear(px(60, 15), 0xffc80000u, 3));
}

TEST_F(RendererTest, ClipStackIntersectsAndPops) {
    const TColor32 white(255, 255, 255, 255);
    r->PushClippingRectangle(TRect(10, 10, 60, 60));
    r->PushClippingRectangle(TRect(40, 0, 100, 50));  // intersected: (40,10)-(60,50)
    TRect top;
    ASSERT_TRUE(r->GetClippingRectangle(&top));
    EXPECT_EQ(top, TRect(40, 10, 60, 50));
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 100, 100, white));
    EXPECT_TRUE(PixelNear(px(45, 20), 0xffffffffu));
    EXPECT_TRUE(PixelNear(px(39, 20), kBlack));
    EXPECT_TRUE(PixelNear(px(45, 50), kBlack));
    EXPECT_TRUE(PixelNear(px(60, 20), kBlack));

    r->PopClippingRectangle();
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 100, 100, TColor32(255, 0, 0, 255)));
    EXPECT_TRUE(PixelNear(px(15, 55), 0xffff0000u));
    EXPECT_TRUE(PixelNear(px(5, 5), kBlack));

    // Disjoint rectangles clip everything away.
    r->PushClippingRectangle(TRect(200, 200, 210, 210));
    r->PushClippingRectangle(TRect(300, 300, 310, 310));
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 400, 400, TColor32(0, 0, 255, 255)));
    EXPECT_TRUE(PixelNear(px(205, 205), kBlack));
    EXPECT_TRUE(PixelNear(px(305, 305), kBlack));
    r->PopClippingRectangle();
    r->PopClippingRectangle();
    r->PopClippingRectangle();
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
    r->EndRenderTarget();
    r->End2d();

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
    target->DrawSprite(spec);
    EXPECT_TRUE(PixelNear(px(100, 100), 0xff0000ffu));
    EXPECT_TRUE(PixelNear(px(105, 105), 0xff00ff00u));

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
    const std::string name = writePicture("quad.png", 8, 8, quadrants);
    TFile::ScanFolderForResources(data.str() + "/");
    auto tex = TTexture::Get(name, 1);
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->GetWidth(), 8u);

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
    data.write("broken.png", "\x89PNG\r\n\x1a\n not really a picture");
    data.write("empty.png", "");
    TFile::ScanFolderForResources(data.str() + "/");

    auto first = TTexture::Get("a.png", 1);
    auto again = TTexture::Get("a.png", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again) << "a cached texture is shared";
    const std::weak_ptr<TTexture> held = first;
    first.reset();
    again.reset();
    EXPECT_TRUE(held.expired()) << "the cache does not keep a texture alive";
    auto reloaded = TTexture::Get("a.png", 1);
    ASSERT_TRUE(reloaded) << "a released picture loads again";

    for (const char* missing : {"nothing.png", "broken.png", "empty.png", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(TTexture::Get(missing, 1));
        EXPECT_FALSE(TTexture::GetMerged(missing, "a.png", 1));
    }
}

uint32_t orange(int, int) { return 0xffff8000u; }
uint32_t greyRamp(int x, int) { return 0xff000000u | uint32_t(x * 32) * 0x010101u; }
uint32_t alphaRamp(int x, int) { return (uint32_t(x * 32) << 24) | 0x00ffffffu; }

TEST_F(RendererTest, JpgMergedWithEachKindOfMask) {
    writePicture("pic.jpg", 8, 8, orange, true);
    writePicture("greymask.png", 8, 8, greyRamp);
    writePicture("alphamask.png", 8, 8, alphaRamp);
    writePicture("greymask.bmp", 8, 8, greyRamp);
    writePicture("greymask.jpg", 8, 8, greyRamp, true);
    TFile::ScanFolderForResources(data.str() + "/");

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
        EXPECT_NEAR(double((right >> 16) & 0xff), 255 * 224 / 255.0, 8);
        EXPECT_NEAR(double((right >> 8) & 0xff), 128 * 224 / 255.0, 8);
    }
    auto noMask = TTexture::GetMerged("pic.jpg", "missingmask.png", 1);
    ASSERT_TRUE(noMask) << "a missing mask leaves the picture opaque";
}

TEST_F(RendererTest, RecordingListsWhatWasDrawn) {
    auto tex = TTexture::Create(4, 4, true);
    r->StartRecording();
    r->SetBlendMode(TRenderer::kBlendAdditive);
    r->PushClippingRectangle(TRect(1, 2, 3, 4));
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 1, 1, TColor32(1, 2, 3, 4)));
    r->PopClippingRectangle();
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
    EXPECT_EQ(records[2].vertices[0].pos, TVec2(7, 9));
    EXPECT_EQ(records[2].vertices[2].pos, TVec2(11, 13));
    EXPECT_EQ(records[2].vertices[0].tex, TVec2(1, 0)) << "mirrored in x";

    EXPECT_TRUE(r->StopRecording().empty()) << "recording is off again";
}

TEST_F(RendererTest, ScreenshotIsAPng) {
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 10, 10, TColor32(255, 0, 0, 255)));
    const std::string file = data.str() + "/shot.png";
    ASSERT_TRUE(r->SaveScreenshot(file));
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
    r->BeginRenderTarget(target, 3);
    draw(TRenderer::kDrawTriangleList, quad(0, 0, 8, 8, TColor32(0, 0, 255, 255)));
    r->EndRenderTarget();
    TDrawSpec spec;
    spec.mFlags = TDrawSpec::kUseCenter;
    spec.mMatrix = TMat3::Translation(0, 0);
    picture->DrawSprite(spec);  // on the device before the change

    tp.platform()->SetDisplay(300, 200, false);
    int w = 0, h = 0;
    tp.pixels(&w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);

    r->BeginFrame();
    picture->DrawSprite(spec);
    spec.mMatrix = TMat3::Translation(10, 0);
    target->DrawSprite(spec);
    EXPECT_TRUE(PixelNear(px(1, 1), 0xffff0000u)) << "a loaded picture still draws";
    EXPECT_TRUE(PixelNear(px(12, 1), 0xff0000ffu)) << "what was drawn into a target survives";
    tp.platform()->SetDisplay(800, 600, false);
}

}  // namespace
