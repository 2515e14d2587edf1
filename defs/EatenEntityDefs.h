#pragma once
// The catalogue of eatable kinds: entry i is the kind with eaten index i.
// What the player eats is counted by these kinds. While the definitions table
// is built, each eatable prototype registers either as the first of a new
// kind or as a member of a named kind; initDefs then makes the catalogue
// (a prototype copy per kind) and gives every registered prototype its
// index. The catalogue owns its entries; the registrations keep their
// prototypes for the catalogue's lifetime. Nothing changes once the game has
// started.
#include "defs/EatenEntityDef.h"
#include "defs/NameEntityDef.h"
#include "platform/str.h"

#include <memory>
#include <vector>

class EatenEntityDefs {
public:
    static EatenEntityDefs* instance();
    static void deleteInstance();

    EatenEntityDefs(const EatenEntityDefs&) = delete;
    EatenEntityDefs& operator=(const EatenEntityDefs&) = delete;

    // def will start the kind named kind.
    void addAndSetEaten(const str& kind, std::shared_ptr<ElementEntity> def);
    // def will be counted as the kind named kind.
    void setEaten(const str& kind, std::shared_ptr<ElementEntity> def);
    // Appends a kind per new-kind registration, in order, each with a copy of
    // its prototype; the prototype and the copy get the kind's index. Then
    // each member gets the index of its kind's name, -1 when no kind has it.
    void initDefs();

    // The entry at an eaten index; empty for an index outside the catalogue
    // (-1 included).
    std::shared_ptr<EatenEntityDef> getDef(int index) const;
    // The index of the first entry of exactly that name; -1 when none.
    int getIndexFromName(const str& name) const;

    const std::vector<NameEntityDef>& getAddDefs() const { return addDefs; }
    const std::vector<NameEntityDef>& getSetDefs() const { return setDefs; }

    // The catalogue in eaten-index order; read directly by the eaten totals.
    std::vector<std::shared_ptr<EatenEntityDef>> eatenEntityDefs;

private:
    EatenEntityDefs() = default;
    ~EatenEntityDefs() = default;

    std::vector<NameEntityDef> addDefs;  // new kinds, in registration order
    std::vector<NameEntityDef> setDefs;  // members of named kinds, in order
    static EatenEntityDefs* sInstance;
};
