#pragma once
// Plain round prototypes of the names given (by default those the test
// levels place), current while the object lives, for the level tool's
// sources and checks without the game's table.
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"

#include <initializer_list>
#include <map>
#include <memory>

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
