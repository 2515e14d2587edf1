// The picture registry read from "imagemaps.xml": maps, cells and named
// cells, the always-needed maps loaded (their pictures mostly missing), and
// lookups.
#include "FuzzPlatform.h"

#include "zgui/media/ImageMaps.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform::get().writeData("graphics/imagemaps.xml", asText(data, size));
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    for (const auto& [name, pair] : maps->getCellPairs()) {
        maps->getPairName(pair.get());
        maps->getPairFromImageAndCell(pair->getImageMap(), pair->getCell());
    }
    maps->setAllNeeded(true);
    maps->loadUnloadNeeded();
    maps->setAllNeeded(false);
    maps->loadUnloadNeeded();
    maps->get("gui_buttons");
    maps->pairExists("cursor");
    ZGUI::ImageMaps::deleteInstance();
    return 0;
}
