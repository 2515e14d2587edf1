/*
 * Orders two kinds for the gallery by building a key for each and comparing the keys field by
 * field, the first difference deciding.
 */
#include "front/EntityNumImageCmp.h"

#include "defs/EatenEntityDefs.h"
#include "state/EntityNum.h"
#include "world/ElementEntity.h"

#include <tuple>

namespace {

struct SortKey {
    bool drawn = false;  // has an entry and a prototype
    str image;
    str kind;
    int index = -1;
};

// Stops at the first lookup that fails and leaves the remaining fields at their defaults; drawn
// then stays false, and false sorts before true.
SortKey keyOf(const EntityNum* n) {
    SortKey key;
    if (!n) return key;
    key.index = n->eatenIndex;
    std::shared_ptr<EatenEntityDef> entry = EatenEntityDefs::instance()->getDef(n->eatenIndex);
    if (!entry) return key;
    key.kind = entry->getName();
    std::shared_ptr<ElementEntity> prototype = entry->getDef();
    if (!prototype) return key;
    key.drawn = true;
    key.image = prototype->getOneNeededImage();
    return key;
}

}  // namespace

bool EntityNumImageCmp(EntityNum* const& a, EntityNum* const& b) {
    const SortKey ka = keyOf(a), kb = keyOf(b);
    return std::tie(ka.drawn, ka.image, ka.kind, ka.index) < std::tie(kb.drawn, kb.image, kb.kind, kb.index);
}
