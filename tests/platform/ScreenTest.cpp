// The headless screen: frames filled only when read, the picture scaled once
// onto a screen of another size with black bars, the pointer brought back to
// the picture's pixels, and render targets the driver lost made again.
#include "platform/TEvent.h"
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "support/TestPlatform.h"
#include "Vertices.h"

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <vector>

namespace {

void fill(float x0, float y0, float x1, float y1, TColor32 c) { draw(TRenderer::kDrawTriangleList, quad(x0, y0, x1, y1, c)); }

// The colour is laid out as alpha, red, green, blue from the top byte down, so 0xff00ff00 is
// opaque green.
std::shared_ptr<TTexture> solidTexture(int w, int h, uint32_t colour) {
    auto t = TTexture::Create(uint32_t(w), uint32_t(h), true);
    uint32_t pitch = 0;
    uint32_t* p = t->Lock(&pitch);
    // Lock gives the pitch in pixels, since it multiplies an index into a uint32_t pointer. Rows
    // may be wider than w, so the offset must use the pitch and not the width.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[size_t(y) * pitch + size_t(x)] = colour;
    t->Unlock();
    return t;
}

void sprite(TTexture& t, float x, float y, float turn = 0) {
    TDrawSpec spec;
    spec.mMatrix = TMat3::Translation(x, y) * TMat3::Rotation(turn);
    t.DrawSprite(spec);
}

// What the kit's SDL renderer holds now, without asking the kit to fill anything.
std::vector<uint32_t> heldPixels() {
    std::vector<uint32_t> out(800 * 600);
    SDL_Renderer* r = TRenderer::GetInstance()->GetSDLRenderer();
    // SDL reads from whichever target is bound, so the screen has to be bound first or a texture's
    // pixels could come back. The target stays on the screen afterwards.
    SDL_SetRenderTarget(r, nullptr);
    // The last argument is a row length in bytes, hence 800 * 4. The buffer fits only an 800 by
    // 600 screen, so call this while the screen has the picture's own size.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 800 * 4);
    return out;
}

// The members are built in the order written: the folder first, then the platform that is given
// its path, then the renderer pointer. Keep that order, as each step relies on the one before.
class ScreenTest : public ::testing::Test {
protected:
    TempDir data;
    TestPlatform tp{data.str()};
    TRenderer* r = TRenderer::GetInstance();
};

TEST_F(ScreenTest, AHeadlessFrameIsFilledWhenItIsRead) {
    ASSERT_FALSE(r->IsFillingEveryFrame());
    r->BeginFrame();
    fill(10, 10, 50, 50, TColor32(255, 0, 0, 255));
    r->Present();
    // This check must come before tp.pixel, because that read makes the kit fill the frame.
    // heldPixels goes straight to SDL and leaves the queued calls alone.
    EXPECT_TRUE(PixelNear(heldPixels()[20 * 800 + 20], kBlack)) << "nothing filled yet";
    EXPECT_TRUE(PixelNear(tp.pixel(20, 20), 0xffff0000u)) << "filled for the reader";

    r->SetFillEveryFrame(true);
    r->BeginFrame();
    fill(10, 10, 50, 50, TColor32(0, 255, 0, 255));
    // No Present has run for this frame, so the green can only come from the fill being carried
    // out at the call. The changed colour rules out the red left from the first frame.
    EXPECT_TRUE(PixelNear(heldPixels()[20 * 800 + 20], 0xff00ff00u)) << "filled at once";
}

// Scenes drawn frame after frame; the last frame read back.
struct Scene {
    const char* name;
    // The frame number lets a scene differ from frame to frame, so a result left over from an
    // earlier frame shows up as a difference.
    std::function<void(int frame)> draw;
};

std::vector<uint32_t> lastFrameOf(TestPlatform& tp, const Scene& scene, bool everyFrame, int frames) {
    TRenderer* r = TRenderer::GetInstance();
    r->SetFillEveryFrame(everyFrame);
    for (int f = 0; f < frames; ++f) {
        r->BeginFrame();
        scene.draw(f);
        r->Present();
    }
    // The pixels are read before the mode is put back, so the last frame is still handled in the
    // mode under test.
    std::vector<uint32_t> out = tp.pixels();
    r->SetFillEveryFrame(false);
    return out;
}

// Each scene runs for three frames in both modes and the last frames must match bit for bit, with
// no tolerance. A queued call therefore has to give what it would have given at the moment it was
// made.
TEST_F(ScreenTest, FillingOnlyTheReadFrameGivesTheSameBytesAsFillingEveryFrame) {
    // Its alpha of 0xc0 lets the background through, so a wrong drawing order or blend mode
    // changes the bytes.
    auto picture = solidTexture(16, 16, 0xc0ffc000u);
    auto target = TTexture::Create(32, 32, true);
    const TColor32 red(255, 0, 0, 255), halfBlue(0, 0, 255, 128), white(255, 255, 255, 255);
    const std::vector<Scene> scenes = {
        {"fills, sprites, lines and a clip",
         [&](int f) {
             fill(0, 0, 800, 600, TColor32(20, 30, 40, 255));
             fill(10.5f + float(f), 10, 90, 60.7f, halfBlue);
             sprite(*picture, 100, 100, 0.3f * float(f));
             // The sprite at 50, 50 crosses the corner of this clip, so both the clip and its
             // removal have to stay in order with the queued draws.
             r->PushClippingRectangle(TRect(40, 40, 70, 70));
             sprite(*picture, 50, 50);
             const TTransformedLitVert line[4] = {vert(5, 200.5f, white), vert(300.7f, 200.5f, white),
                                                   vert(5, 210, red), vert(60, 260, red)};
             r->DrawVertices(TRenderer::kDrawLineList, TVertexSet(line, 4));
             r->PopClippingRectangle();
             r->SetBlendMode(TRenderer::kBlendAdditive);
             fill(20, 20, 120, 120, TColor32(40, 40, 40, 255));
             // The blend mode outlives the frame, so it is put back for the next frame and the
             // next scene.
             r->SetBlendMode(TRenderer::kBlendNormal);
         }},
        {"a texture changed after it was drawn",
         [&](int f) {
             sprite(*picture, 100, 100);
             uint32_t pitch = 0;
             uint32_t* p = picture->Lock(&pitch);
             // Only the first pixel changes, to 0xff000050 in frame 2. The sprite at 100, 100 must
             // keep the old pixel while the one at 140, 100 shows the new one.
             p[0] = 0xff000000u | uint32_t(f * 40);
             picture->Unlock();
             sprite(*picture, 140, 100);
             // The cleared picture carries over into the next frame and into the second run. The
             // two runs start from different pixels, but from frame 1 on both begin with this
             // colour, so their last frames can be compared.
             picture->Clear(TColor32(0xff, 0x10, 0x20, 0x30));
             sprite(*picture, 180, 100);
         }},
        {"a render target drawn into after it was drawn",
         [&](int f) {
             // This draw must show what the previous frame left in the target: in frame 2 the left
             // half still has red 50, while the sprite drawn after the new fill has red 100.
             target->DrawSprite(TDrawSpec{});
             r->BeginRenderTarget(target, 3);
             fill(0, 0, 16, 32, TColor32(uint8_t(f * 50), 200, 0, 255));
             r->EndRenderTarget();
             sprite(*target, 200, 200);
         }},
        {"a texture gone after it was drawn",
         [&](int f) {
             // The only shared pointer held here goes when the lambda returns, before the frame is
             // read. The queued sprite still has to show these pixels.
             auto passing = solidTexture(8, 8, 0xff00ff00u | uint32_t(f));
             sprite(*passing, 300, 300);
         }},
        {"an opaque fill over the whole picture hides what came before",
         [&](int f) {
             sprite(*picture, 100, 100);
             fill(-5, -5, 805, 605, TColor32(60, 60, 60, 255));
             // In frame 2 this fill ends at x = 798, so the last two columns keep the 60 grey of
             // the fill before it. Only that first fill covers the whole picture in every frame.
             fill(0, 0, 800 - float(f), 600, TColor32(200, 200, 200, 255));
             sprite(*picture, 150, 150);
         }},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        const std::vector<uint32_t> every = lastFrameOf(tp, scene, true, 3);
        const std::vector<uint32_t> last = lastFrameOf(tp, scene, false, 3);
        EXPECT_TRUE(every == last);
    }
}

TEST_F(ScreenTest, FramesNeverStartedKeepEveryCallUntilRead) {
    // Far more calls than the queue keeps before it fills: the result is the same.
    r->BeginFrame();
    r->SetFillEveryFrame(false);
    for (int i = 0; i < 300000; ++i) {
        // The position repeats every 3500 calls, the least common multiple of 700 and 500. Call
        // 296499 thus draws the same span as the last one, but with red 51 instead of 223, so the
        // final check also proves that later calls land on top.
        const TTransformedLitVert span[2] = {vert(float(i % 700), float(i % 500), TColor32(uint8_t(i), 0, 0, 255)),
                                             vert(float(i % 700 + 3), float(i % 500), TColor32(uint8_t(i), 0, 0, 255))};
        r->DrawVertices(TRenderer::kDrawLineList, TVertexSet(span, 2));
    }
    // The last span drawn on row 299999 % 500 = 499 starts at 299999 % 700 = 399.
    EXPECT_TRUE(PixelNear(tp.pixel(400, 499), TColor32(uint8_t(299999), 0, 0, 255).argb));
}

// ------------------------------------------------------------ the screen

TEST_F(ScreenTest, ThePictureIsScaledOnceIntoTheMiddleOfTheScreen) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        bool fullscreen;
        int width, height;  // of the screen the kit ends up with
        // Right and bottom lie just outside the picture. For 1280 by 800 the scale is the smaller
        // of 1.6 and 1.333, giving a width of about 1066.7 and margins of 106.7, hence 106 to
        // 1173.
        TRect picture;
    } cases[] = {
        {"the picture's own size", 0, 0, true, 800, 600, TRect(0, 0, 800, 600)},
        {"wider: bars left and right", 1280, 800, true, 1280, 800, TRect(106, 0, 1173, 800)},
        {"wider still", 1920, 1080, true, 1920, 1080, TRect(240, 0, 1680, 1080)},
        {"the same shape", 1024, 768, true, 1024, 768, TRect(0, 0, 1024, 768)},
        {"higher: bars above and below", 600, 800, true, 600, 800, TRect(0, 175, 600, 625)},
        {"a window on a small screen", 1280, 800, false, 800, 600, TRect(0, 0, 800, 600)},
        {"a window twice the size on a large screen", 2560, 1600, false, 1600, 1200, TRect(0, 0, 1600, 1200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tp.platform()->SetHeadlessScreen(c.screenWidth, c.screenHeight);
        tp.platform()->SetDisplay(800, 600, c.fullscreen);
        int w = 0, h = 0;
        r->GetScreenSize(&w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(r->GetPictureRect(), c.picture);
        EXPECT_EQ(r->GetViewport(), TRect(0, 0, 800, 600)) << "the game draws the same picture";

        r->BeginFrame();
        fill(0, 0, 800, 600, TColor32(255, 255, 255, 255));
        fill(0, 0, 1, 600, TColor32(255, 0, 0, 255));
        std::vector<uint32_t> screen;
        // ReadPixels gives the whole screen, bars included, and writes its size to w and h. The
        // lambda below uses that w as its row length.
        ASSERT_TRUE(r->ReadPixels(screen, w, h));
        ASSERT_EQ(w, c.width);
        auto at = [&](int x, int y) { return screen[size_t(y) * size_t(w) + size_t(x)]; };
        const TRect& p = c.picture;
        EXPECT_TRUE(PixelNear(at((p.left + p.right) / 2, (p.top + p.bottom) / 2), 0xffffffffu));
        EXPECT_TRUE(PixelNear(at(p.right - 1, p.bottom - 1), 0xffffffffu));
        // Scaling may mix this column with the white beside it, so only green is tested: 0 in red,
        // 255 in white. At a scale of 0.75 a quarter of white gives about 64, still below 100.
        EXPECT_LT((at(p.left, p.top + 1) >> 8) & 0xff, 100u) << "the picture's red left column";
        // The bars beside, above or below the picture, where there are any.
        if (p.left > 0) {
            // The OR lets the pixel differ from kBlack only in bits that kBlack itself has set; a
            // bit anywhere else fails.
            EXPECT_EQ(at(p.left - 1, h / 2) | kBlack, kBlack);
            EXPECT_EQ(at(p.right, h / 2) | kBlack, kBlack);
        }
        if (p.top > 0) {
            EXPECT_EQ(at(w / 2, p.top - 1) | kBlack, kBlack);
            EXPECT_EQ(at(w / 2, p.bottom) | kBlack, kBlack);
        }

        std::vector<uint32_t> picture;
        int pw = 0, ph = 0;
        // ReadPicture gives the picture at 800 by 600 whatever the screen's size, so the red
        // column can be checked here as a full colour.
        ASSERT_TRUE(r->ReadPicture(picture, pw, ph));
        EXPECT_EQ(pw, 800);
        EXPECT_EQ(ph, 600);
        EXPECT_TRUE(PixelNear(picture[300 * 800 + 400], 0xffffffffu));
        EXPECT_TRUE(PixelNear(picture[300 * 800], 0xffff0000u));
    }
    tp.platform()->SetHeadlessScreen(0, 0);
    tp.platform()->SetDisplay(800, 600, false);
}

// Events as the system gives them, read back through the kit.
std::vector<TEvent> translated(TPlatform* platform, const std::vector<SDL_Event>& events) {
    // The loop copies each event because SDL_PushEvent takes a pointer to a non-const one. Events
    // already waiting are returned too, so a call with an empty list simply drains the queue.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    std::vector<TEvent> out;
    TEvent e;
    while (platform->GetEvent(&e) && e.mType != TEvent::kIdle) out.push_back(e);
    return out;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(ScreenTest, ThePointerReachesTheGameInThePicturesPixels) {
    tp.platform()->SetHeadlessScreen(1280, 800);
    tp.platform()->SetDisplay(800, 600, true);  // the picture at (106, 0)-(1173, 800), 1067 / 800 the size
    translated(tp.platform(), {});              // the game's notice of full screen
    // The expected values agree with taking the centre of the screen pixel and rounding down: y =
    // 10 gives 10.5 * 0.75 = 7.875, so 7, and x = 50 gives -55.5 * 800 / 1067 = -41.6, so -42.
    // Points on the bars are not clamped to the picture.
    struct Case {
        const char* name;
        int x, y;          // on the screen
        int gameX, gameY;  // in the picture
    } cases[] = {
        {"the picture's top-left pixel", 106, 0, 0, 0},
        {"near its middle", 641, 401, 401, 301},
        {"its bottom-right pixel", 1172, 799, 799, 599},
        {"on the left bar", 50, 400, -42, 300},
        {"on the right bar", 1200, 10, 820, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto events = translated(tp.platform(), {button(SDL_MOUSEBUTTONDOWN, c.x, c.y)});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].mType, TEvent::kMouseDown);
        EXPECT_EQ(events[0].mX, c.gameX);
        EXPECT_EQ(events[0].mY, c.gameY);
    }

    // Held in the window, the pointer reports motion in the picture's pixels;
    // what is less than a pixel there carries over.
    tp.platform()->SetCursorMode(1);
    std::vector<SDL_Event> moves;
    for (int i = 0; i < 3; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Each step is about 0.75 of a picture pixel across and exactly -3 down. Rounding every
        // step by itself would give 0 or 3 across instead of 2.
        e.motion.xrel = 1;
        e.motion.yrel = -4;
        moves.push_back(e);
    }
    const auto relative = translated(tp.platform(), moves);
    // The sums are compared and not the single events, because how the steps are shared out among
    // the events does not matter.
    int dx = 0, dy = 0;
    for (const TEvent& e : relative) {
        EXPECT_EQ(e.mType, TEvent::kMouseMove);
        dx += e.mX;
        dy += e.mY;
    }
    EXPECT_EQ(dx, 2) << "3 screen pixels are 2.25 picture pixels";
    EXPECT_EQ(dy, -9);
    tp.platform()->SetCursorMode(0);
    tp.platform()->SetHeadlessScreen(0, 0);
    tp.platform()->SetDisplay(800, 600, false);
}

// ------------------------------------------------------------ lost targets

TEST_F(ScreenTest, RenderTargetsTheDriverLostAreMadeAgainFromTheirPixels) {
    tp.platform()->SetHeadlessScreen(1280, 800);
    tp.platform()->SetDisplay(800, 600, true);
    translated(tp.platform(), {});  // the game's notice of full screen
    auto target = solidTexture(8, 8, 0xff00ff00u);
    // Filling at once makes the sprite reach SDL during the call, so the target has been used
    // before its pixels are overwritten below.
    r->SetFillEveryFrame(true);
    r->BeginFrame();
    sprite(*target, 400, 300);
    // The driver's loss, as it leaves a render target: garbage in its place.
    SDL_Renderer* sdl = r->GetSDLRenderer();
    // This goes past the kit, which is not told that the pixels changed. Magenta differs from the
    // green in every colour channel, so a target that was not restored cannot pass.
    SDL_SetRenderTarget(sdl, target->GetSDLTexture());
    SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
    SDL_RenderClear(sdl);
    // The screen is bound again so that the kit's next drawing does not land in the spoiled
    // texture.
    SDL_SetRenderTarget(sdl, nullptr);

    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // Reading the events is what lets the kit see the reset, so this has to happen before the next
    // frame is drawn.
    EXPECT_TRUE(translated(tp.platform(), {reset}).empty()) << "nothing for the game";

    r->BeginFrame();
    sprite(*target, 400, 300);
    std::vector<uint32_t> picture;
    int w = 0, h = 0;
    ASSERT_TRUE(r->ReadPicture(picture, w, h));
    EXPECT_TRUE(PixelNear(picture[300 * 800 + 400], 0xff00ff00u)) << "its own pixels again";
    EXPECT_TRUE(PixelNear(picture[10 * 800 + 10], kBlack)) << "the rest of the picture drawn anew";
    r->SetFillEveryFrame(false);
    tp.platform()->SetHeadlessScreen(0, 0);
    tp.platform()->SetDisplay(800, 600, false);
}

TEST_F(ScreenTest, PicturesTheDeviceLostAreReadAgain) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff2040ffu);
    IMG_SavePNG(s, (data.str() + "/blue.png").c_str());
    SDL_FreeSurface(s);
    // The scan comes after the PNG is written and before Get, so that the picture can be found by
    // its bare name.
    TFile::ScanFolderForResources(data.str() + "/");
    auto picture = TTexture::Get("blue.png", 1);
    ASSERT_TRUE(picture);
    r->BeginFrame();
    sprite(*picture, 100, 100);
    // This proves the file was loaded and drawn before the reset; without it the last check would
    // say nothing about reading it again.
    ASSERT_TRUE(PixelNear(tp.pixel(100, 100), 0xff2040ffu));

    SDL_Event reset{};
    // For SDL a device reset means that all textures must be made again, while a targets reset
    // concerns only the contents of render targets. The event is only posted here, and the device
    // itself is untouched.
    reset.type = SDL_RENDER_DEVICE_RESET;
    translated(tp.platform(), {reset});
    r->BeginFrame();
    sprite(*picture, 100, 100);
    EXPECT_TRUE(PixelNear(tp.pixel(100, 100), 0xff2040ffu));
}

}  // namespace
