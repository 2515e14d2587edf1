#pragma once
// The catalogue of eatable kinds: entry i is the kind with eaten index i.
// What the player eats is counted by these kinds. The catalogue owns its
// entries; it does not change once the game has started.
#include "defs/EatenEntityDef.h"
#include "platform/str.h"

#include <memory>
#include <vector>

class EatenEntityDefs {
public:
    static EatenEntityDefs* instance();
    static void deleteInstance();

    EatenEntityDefs(const EatenEntityDefs&) = delete;
    EatenEntityDefs& operator=(const EatenEntityDefs&) = delete;

    // The entry at an eaten index; empty for an index outside the catalogue
    // (-1 included).
    std::shared_ptr<EatenEntityDef> getDef(int index) const;
    // The index of the first entry of exactly that name; -1 when none.
    int getIndexFromName(const str& name) const;

    // The catalogue in eaten-index order; read directly by the eaten totals.
    std::vector<std::shared_ptr<EatenEntityDef>> eatenEntityDefs;

private:
    EatenEntityDefs() = default;
    ~EatenEntityDefs() = default;

    static EatenEntityDefs* sInstance;
};
