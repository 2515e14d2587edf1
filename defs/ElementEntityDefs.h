#pragma once
// The table of entity prototypes by name, built once at start-up; the
// world's source of prototypes (PrototypeSource) while it exists. It holds
// no prototypes: every lookup gives an empty pointer, which callers skip.
#include "platform/str.h"
#include "world/PrototypeSource.h"

#include <map>
#include <memory>

class ElementEntity;

class ElementEntityDefs : public PrototypeSource {
public:
    // The first call builds the table and makes it the current source.
    static ElementEntityDefs* instance();
    // Deletes the table and releases every prototype; nothing when never made.
    static void deleteInstance();

    ElementEntityDefs(const ElementEntityDefs&) = delete;
    ElementEntityDefs& operator=(const ElementEntityDefs&) = delete;

    // The shared prototype of that name; empty when there is none.
    std::shared_ptr<ElementEntity> getDef(const str& name) const override;
    int getNumDefs() const { return int(defs.size()); }

private:
    ElementEntityDefs() = default;
    ~ElementEntityDefs() override = default;

    std::map<str, std::shared_ptr<ElementEntity>> defs;
    static ElementEntityDefs* sInstance;
};
