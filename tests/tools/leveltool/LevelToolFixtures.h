#pragma once
// What the level tool's tests share: the prototypes they place (the game's
// own table, or plain ones for sources and checks without it) and the
// release of the framework singletons a level load makes.
#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"

#include <initializer_list>
#include <map>
#include <memory>

// The game's prototype table built over the built data set, as the tool
// builds it; deleted at the end.
struct PrototypeTable {
    PrototypeTable() { ElementEntityDefs::instance(); }
    ~PrototypeTable() { deleteDefinitionSingletons(); }
    PrototypeTable(const PrototypeTable&) = delete;
    PrototypeTable& operator=(const PrototypeTable&) = delete;
};

// Plain round prototypes of the names given (by default those the test
// levels place), current while the object lives.
class FixturePrototypes : public PrototypeSource {
public:
    explicit FixturePrototypes(std::initializer_list<const char*> names = {"rock1", "tree_oak", "boulder1"}) {
        for (const char* name : names) add(name);
        PrototypeSource::setCurrent(this);
    }
    ~FixturePrototypes() override { PrototypeSource::setCurrent(nullptr); }
    FixturePrototypes(const FixturePrototypes&) = delete;
    FixturePrototypes& operator=(const FixturePrototypes&) = delete;

    std::shared_ptr<ElementEntity> add(const char* name) {
        auto e = std::make_shared<ElementEntity>();
        e->setName(name, false);
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        e->getShapeDefs()->addShape(circle);
        return defs[name] = e;
    }
    std::shared_ptr<ElementEntity> getDef(const str& name) const override {
        auto it = defs.find(name);
        return it == defs.end() ? nullptr : it->second;
    }
    std::map<str, std::shared_ptr<ElementEntity>> defs;
};

// The framework singletons a level load touches, released when it goes.
struct LoadedSingletons {
    LoadedSingletons() = default;
    ~LoadedSingletons() {
        ZGUI::AnimationDefs::deleteInstance();
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }
    LoadedSingletons(const LoadedSingletons&) = delete;
    LoadedSingletons& operator=(const LoadedSingletons&) = delete;
};
