// The animation registry read from "animationdefs.xml", its frames resolved
// against the data set's picture registry when the runner names the data set.
#include "FuzzPlatform.h"

#include "zgui/core/Pathnames.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform& platform = FuzzPlatform::get();
    platform.writeData("graphics/imagemaps.xml", FuzzPlatform::dataSetFile("graphics/imagemaps.xml"));
    ZGUI::ImageMaps::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform::get().writeData("animationdefs.xml", asText(data, size));
    ZGUI::AnimationDefs* defs = ZGUI::AnimationDefs::instance();
    for (const auto& [name, def] : defs->getAnimationDefs()) defs->getName(def.get());
    defs->get("");
    ZGUI::AnimationDefs::deleteInstance();
    return 0;
}
