/*
 * Starts the platform singleton over a temporary folder for a benchmark and takes both away on
 * destruction. The constructor settles the data root first, runs the caller's hook, and only then
 * starts the platform with the paths it has built. The folder's name varies only by process id, so
 * two of these objects must not be alive at once in one process: the second would empty the first
 * one's folder.
 */
#include "BenchPlatform.h"

#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindowManager.h"
#include "text/TFontData.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

BenchPlatform::BenchPlatform(Data data, const std::function<void()>& beforeStart)
    : folder(std::filesystem::temp_directory_path() / ("nomlix-bench-" + std::to_string(getpid()))) {
    // Process ids are reused, so an earlier run that was killed may have left a folder of this
    // name; its saves must not leak in, and creating a link fails where the name already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    dataRoot = data == Data::kDataSet ? std::filesystem::path(NOMLIX_DATA_DIR) : folder / "data";
    if (data == Data::kLinkedDataSet) linkDataSet();
    if (beforeStart) beforeStart();
    TPlatformOptions o;
    o.headless = o.virtualClock = o.silent = true;
    // NOMLIX_BENCH_WINDOW set: a window of the platform's own, drawn by an
    // accelerated renderer where there is one (an X server and OpenGL,
    // e.g. under xvfb-run), for a frame to set beside the software one.
    if (std::getenv("NOMLIX_BENCH_WINDOW")) o.headless = false;
    o.dataDir = dataRoot.string();
    o.userDir = (folder / "user").string();
    o.commonDir = (folder / "common").string();
    o.desktopDir = (folder / "desktop").string();
    std::string error;
    TPlatform::GetInstance()->Start(o, error);
    TPlatform::GetInstance()->SetDisplay(800, 600, false);
    // A benchmark that draws times the filling of its frames too.
    TRenderer::GetInstance()->SetFillEveryFrame(true);
}

void BenchPlatform::linkDataSet() const {
    namespace fs = std::filesystem;
    const fs::path built = NOMLIX_DATA_DIR;
    // "levels" is left out because files written through a link to it would land in the built data
    // set.
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), dataRoot / entry.path().filename());
    fs::create_directories(dataRoot / "levels" / "multilevels");
    // The test for regular files passes over "multilevels", which already exists here as a real
    // folder.
    for (const auto& entry : fs::directory_iterator(built / "levels"))
        if (entry.is_regular_file()) fs::create_symlink(entry.path(), dataRoot / "levels" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "levels" / "multilevels"))
        fs::create_symlink(entry.path(), dataRoot / "levels" / "multilevels" / entry.path().filename());
}

BenchPlatform::~BenchPlatform() {
    ZGUI::Manager::deleteInstance();
    ZGUI::AnimationDefs::deleteInstance();
    ZGUI::ImageMaps::deleteInstance();
    ZGUI::Timer::deleteInstance();
    ZGUI::Random::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
    TFontData::deleteInstance();
    TWindowManager::DeleteInstance();
    TPlatform::GetInstance()->Shutdown();
    TPlatform::DeleteInstance();
    // With an error code the removal reports failure without throwing, which would end the program
    // inside a destructor. Links are removed as links, so the built data set they point to stays.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
