#pragma once
// The table of entity prototypes: every creature, object and projectile the
// game knows, and the player's goo, exists once here as a fully configured
// ElementEntity under its name. Levels, emitters and the gameplay screen
// clone what getDef gives and never change it.
//
// The first instance() builds the whole table, in this order: the first
// phase's rows (made from scratch or by the builders), the file
// "entityintersections.xml" of the data root (natural sizes, coverage,
// shadows and collision shapes of those prototypes), the second phase's
// rows (copies of earlier rows with changes, so they inherit what the file
// gave their bases), the eatable-kind catalogue (EatenEntityDefs::initDefs),
// and last the category names of every rule resolved. From then on it does
// not change. The table owns its prototypes (the catalogue's registrations
// hold second references); it is the world's prototype source while it
// exists.
#include "platform/str.h"
#include "world/PrototypeSource.h"
#include "zgui/core/Colour.h"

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

    // The shared prototype of exactly that name; empty when there is none.
    std::shared_ptr<ElementEntity> getDef(const str& name) const override;
    // Stores def under its name, replacing a prototype of the same name.
    void addDef(std::shared_ptr<ElementEntity> def);
    // Resolves the category names of every prototype's rules, in name order.
    void setAICategoriesFromStrings();
    // Reads the intersections file into the prototypes that exist.
    void readIntersectionsXML();

    // A motionless object of its own eatable kind, registered: its name a
    // new category, its display text, eaten sound (none when empty), the
    // cell as its one picture, a static body, with reactAll the reaction
    // none toward every entity, and its particles' colour.
    void createStaticEntity(const str& name, const str& displayKey, const str& image, ZGUI::Colour effectColour,
                            const str& eatenSound, bool reactAll);
    // A walking person of the future world, its name a new category, with a
    // stand and a walk look; returned unregistered.
    std::shared_ptr<ElementEntity> createFuturePersonBase(const str& name, ZGUI::Colour skin,
                                                          ZGUI::Colour effectColour);
    // The playable copy of a registered future person: flees a bigger goo,
    // keeps clear of the rest, counts as the kind "future_person";
    // registered. Nothing when base is not registered.
    void createFuturePerson1(const str& base, const str& name);

    int getNumDefs() const { return int(defs.size()); }
    const std::map<str, std::shared_ptr<ElementEntity>>& getDefs() const { return defs; }

private:
    ElementEntityDefs();
    ~ElementEntityDefs() override;

    str intersectionsPath;
    std::map<str, std::shared_ptr<ElementEntity>> defs;
    static ElementEntityDefs* sInstance;
};
