#include "PictureFixture.h"

#include "platform/TFile.h"
#include "zgui/core/LoadProgress.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

PictureFixture::PictureFixture() : platform(std::make_unique<TestPlatform>(data.str())) {
    // The manager only tells the renderer of changes of the blend mode; a
    // fresh manager assumes normal blending, so the renderer starts there too.
    TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
}

PictureFixture::~PictureFixture() {
    ZGUI::AnimationDefs::deleteInstance();
    ZGUI::ImageMaps::deleteInstance();
    ZGUI::Manager::deleteInstance();
    ZGUI::Timer::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
    platform.reset();
}

void PictureFixture::writePicture(const std::string& name, int w, int h,
                                  const std::function<uint32_t(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
    const std::filesystem::path path = data.path() / name;
    std::filesystem::create_directories(path.parent_path());
    const std::string ext = path.extension().string();
    if (ext == ".jpg")
        IMG_SaveJPG(s, path.c_str(), 100);
    else if (ext == ".bmp")
        SDL_SaveBMP(s, path.c_str());
    else
        IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

void PictureFixture::writePicture(const std::string& name, int w, int h, uint32_t colour) {
    writePicture(name, w, h, [colour](int, int) { return colour; });
}

void PictureFixture::writeFile(const std::string& name, const std::string& text) { data.write(name, text); }

void PictureFixture::rescan() { TFile::ScanFolderForResources(data.str()); }

int PictureFixture::loadBarSteps(const std::function<void()>& run) {
    // Counted where the load bar hears of them, in place of the manager's bar.
    static int steps;
    steps = 0;
    const ZGUI::LoadProgress::Hook bar = ZGUI::LoadProgress::setHook([] { ++steps; });
    run();
    ZGUI::LoadProgress::setHook(bar);
    return steps;
}

std::vector<TDrawRecord> PictureFixture::record(const std::function<void()>& draw) {
    // Made first, the manager's loading step draws before the recording starts.
    ZGUI::Manager::instance();
    TRenderer* r = TRenderer::GetInstance();
    r->StartRecording();
    draw();
    return r->StopRecording();
}

void PictureFixture::clearFrame() {
    // Made first, the manager's loading step draws before the test does.
    ZGUI::Manager::instance();
    TRenderer::GetInstance()->BeginFrame();
}

TVec2 pivotPosition(const TDrawRecord& r) { return r.spec.mMatrix.Apply(TVec2(0, 0)); }

TVec2 cornerMiddle(const TDrawRecord& r) {
    TVec2 sum;
    for (const auto& v : r.vertices) {
        sum.x += v.pos.x / 4;
        sum.y += v.pos.y / 4;
    }
    return sum;
}
