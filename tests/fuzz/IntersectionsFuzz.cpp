// "entityintersections.xml": the real prototype table built from it (areas,
// sizes, shadows and collision shapes read into the rows), then one copy of
// each prototype made and its body built in a world, as a level places it.
#include "FuzzPlatform.h"

#include "defs/ElementEntityDefs.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform& platform = FuzzPlatform::get();
    for (const char* file : {"graphics/imagemaps.xml", "animationdefs.xml", "strings.xml", "sounds/soundeffects.xml"})
        platform.writeData(file, FuzzPlatform::dataSetFile(file));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform::get().writeData("entityintersections.xml", asText(data, size));
    ElementEntityDefs* table = ElementEntityDefs::instance();
    {
        Level level;
        auto* engine = new ElementEngine;
        level.setElementEngine(engine);
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine><layer/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine->readXML(root, &level);
        for (const auto& [name, prototype] : table->getDefs()) {
            std::shared_ptr<ElementEntity> copy = prototype->cloneEntity();
            copy->setLevel(&level);
            engine->addElement(copy, 0);
        }
    }
    // Only the table is the input's: the registries of pictures, sounds and
    // texts it refers to stay, read once per process.
    ElementEntityDefs::deleteInstance();
    return 0;
}
