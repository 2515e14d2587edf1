// The level tool's source reader and writer on a level source (as in
// data/levels), with the real prototype table built from the data set: the
// source is read as the tool reads it; one it accepts is written as the
// game's two files, which the game then loads and updates.
#include "FuzzPlatform.h"
#include "tests/support/QuietHost.h"

#include "LevelSource.h"
#include "LevelWriter.h"

#include "defs/ElementEntityDefs.h"
#include "world/ElementEngine.h"
#include "world/Level.h"
#include "world/PrototypeSource.h"
#include "world/SpriteCamera.h"
#include "world/WorldTick.h"
#include "zgui/core/Timer.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform& platform = FuzzPlatform::get();
    for (const char* file : {"graphics/imagemaps.xml", "animationdefs.xml", "entityintersections.xml", "strings.xml",
                             "sounds/soundeffects.xml"})
        platform.writeData(file, FuzzPlatform::dataSetFile(file));
    PrototypeSource::setCurrent(ElementEntityDefs::instance());
    WorldHost::setCurrent(&QuietHost::get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& platform = FuzzPlatform::get();
    platform.writeUser("source.xml", asText(data, size));
    Level source;
    source.setElementEngine(new ElementEngine);
    std::vector<std::string> problems;
    if (!LevelSource::read("user:source.xml", "source.xml", source, problems)) return 0;
    if (!LevelWriter::write(source, "user:written.xml", "user:written.bin")) return 0;
    platform.writeData("levels/written.xml", platform.readUser("written.xml"));
    platform.writeData("levels/written.bin", platform.readUser("written.bin"));
    Level loaded;
    loaded.setElementEngine(new ElementEngine);
    loaded.load("written", false);
    SpriteCamera camera;
    QuietHost::get().level = &loaded;
    const WorldTick tick{ZGUI::Timer::kFixedStep, &QuietHost::get()};
    for (int i = 0; i < 3; ++i) loaded.getElementEngine()->update(tick, &camera);
    QuietHost::get().level = nullptr;
    return 0;
}
