// The level files as a level start reads them, chosen at build time by
// NOMLIX_LEVEL_FILE: 1 a level's ".xml" and ".bin" (the input is a 4-byte
// little-endian length of the XML part, the XML, then the binary file), 2 a
// multi-level file whose levels may name the data set's test levels, 3 a
// level's two files as in 1 against the real prototype table built from the
// data set. The level is loaded whole with prototypes of the test levels'
// names (or the table's) and updated a few times; the multi-level is loaded
// and moved through.
#include "FuzzPlatform.h"
#include "tests/support/QuietHost.h"

#include "defs/ElementEntityDefs.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/PrototypeSource.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/WorldTick.h"
#include "zgui/core/Timer.h"

#include <map>
#include <memory>

#ifndef NOMLIX_LEVEL_FILE
#error "NOMLIX_LEVEL_FILE names the level file (1 level, 2 multi-level)"
#endif

namespace {

// Round prototypes under the names the test levels place.
class Prototypes : public PrototypeSource {
public:
    Prototypes() {
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        for (const char* name : {"rock1", "tree_oak", "boulder1", "goo"}) {
            auto e = std::make_shared<ElementEntity>();
            e->setName(name, false);
            e->getShapeDefs()->addShape(circle);
            defs[name] = e;
        }
    }
    std::shared_ptr<ElementEntity> getDef(const str& name) const override {
        auto it = defs.find(name);
        return it == defs.end() ? nullptr : it->second;
    }
    std::map<str, std::shared_ptr<ElementEntity>> defs;
};

void updates(Level* level) {
    QuietHost::get().level = level;
    if (!level || !level->getElementEngine()) return;
    SpriteCamera camera;
    const WorldTick tick{ZGUI::Timer::kFixedStep, &QuietHost::get()};
    for (int i = 0; i < 3; ++i) level->getElementEngine()->update(tick, &camera);
    QuietHost::get().level = nullptr;
}

void fuzzLevel(const uint8_t* data, size_t size) {
    FuzzPlatform::get().writeLevel("fuzz", data, size);
    Level level;
    level.setElementEngine(new ElementEngine);
    level.load("fuzz", false);
    updates(&level);
}

void fuzzMultiLevel(const uint8_t* data, size_t size) {
    FuzzPlatform::get().writeData("levels/multilevels/fuzz.xml", asText(data, size));
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("fuzz", 0);
    for (int i = 0; i < ml.getNumLevels() && i < 4; ++i) {
        updates(ml.getCurrentLevel());
        ml.next();
        ml.update(ZGUI::Timer::kFixedStep);
        ml.oldToCurrentLevelPoint(ZGUI::Vector2d(10, 10));
        ml.currentToOldLevelDistance(5);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform& platform = FuzzPlatform::get();
    // The test levels, the pictures their decorations show, and what the
    // real table is built from.
    for (const char* file : {"graphics/imagemaps.xml", "animationdefs.xml", "levels/testopen.xml",
                             "levels/testopen.bin", "levels/testside.xml", "levels/testside.bin",
                             "entityintersections.xml", "strings.xml", "sounds/soundeffects.xml"})
        platform.writeData(file, FuzzPlatform::dataSetFile(file));
    WorldHost::setCurrent(&QuietHost::get());
    if (NOMLIX_LEVEL_FILE == 3) {
        // Built once: the entities of every input are clones of its rows.
        PrototypeSource::setCurrent(ElementEntityDefs::instance());
    } else {
        static Prototypes prototypes;
        PrototypeSource::setCurrent(&prototypes);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (NOMLIX_LEVEL_FILE == 2) {
        fuzzMultiLevel(data, size);
    } else {
        fuzzLevel(data, size);
    }
    // The registries of pictures and animations stay, read once per
    // process: only the level's two files change from input to input.
    return 0;
}
