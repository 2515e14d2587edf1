// "entityintersections.xml": read into the real prototype table's rows
// (areas, sizes, shadows and collision shapes), then each row read has its
// sizes worked out, as a variant row copied from it does, and one copy of it
// is placed with its body in a world, as a level places it. The table is
// built once per process from the data set's file; each input is read into
// fresh copies of the rows it names, so no input sees another's values. A
// copy shares its row's shape list (as every copy of a prototype does), so
// the shapes an input appends reach the table's rows: each list an input
// touches is put back as it was when the input is done, or every later input
// would place bodies of ever more shapes.
#include "FuzzPlatform.h"

#include "defs/ElementEntityDefs.h"
#include "defs/EntityIntersections.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/ShapeDefs.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <map>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform& platform = FuzzPlatform::get();
    for (const char* file : {"graphics/imagemaps.xml", "animationdefs.xml", "strings.xml", "sounds/soundeffects.xml",
                             "entityintersections.xml"})
        platform.writeData(file, FuzzPlatform::dataSetFile(file));
    ElementEntityDefs::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ElementEntityDefs* table = ElementEntityDefs::instance();
    std::vector<std::shared_ptr<ElementEntity>> read;
    std::map<str, std::shared_ptr<ElementEntity>> copies;
    // The shape lists the input reads into, each with its state before.
    struct ShapesBefore {
        std::map<ShapeDefs*, std::unique_ptr<ShapeDefs>> lists;
        ~ShapesBefore() {
            for (const auto& [list, before] : lists) list->assign(*before);
        }
    } shapesBefore;
    ZGUI::XmlDocument doc;
    doc.loadString(asText(data, size));
    if (doc.isLoadOkay()) {
        ZGUI::XmlElement root = doc.getRoot();
        EntityIntersections::read(root, [&](const str& name) -> std::shared_ptr<ElementEntity> {
            // A name met again reads into the same copy, as into the same row.
            if (auto it = copies.find(name); it != copies.end()) return it->second;
            const std::shared_ptr<ElementEntity> row = table->getDef(name);
            if (!row) return nullptr;
            if (ShapeDefs* list = row->getShapeDefs().get(); list && !shapesBefore.lists.count(list)) {
                auto before = std::make_unique<ShapeDefs>();
                before->assign(*list);
                shapesBefore.lists.emplace(list, std::move(before));
            }
            read.push_back(row->cloneEntity());
            return copies[name] = read.back();
        });
    }
    Level level;
    auto* engine = new ElementEngine;
    level.setElementEngine(engine);
    ZGUI::XmlDocument world;
    world.loadString("<elementengine><layer/></elementengine>");
    ZGUI::XmlElement root = world.getRoot();
    engine->readXML(root, &level);
    for (const std::shared_ptr<ElementEntity>& row : read) {
        row->computeInitialVars();
        std::shared_ptr<ElementEntity> copy = row->cloneEntity();
        copy->setLevel(&level);
        engine->addElement(copy, 0);
    }
    return 0;
}
