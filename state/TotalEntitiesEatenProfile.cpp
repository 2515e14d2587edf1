#include "state/TotalEntitiesEatenProfile.h"

#include "defs/EatenEntityDefs.h"

TotalEntitiesEatenProfile::TotalEntitiesEatenProfile() {
    const auto& catalogue = EatenEntityDefs::instance()->eatenEntityDefs;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (!catalogue[i]) continue;
        const str name = catalogue[i]->getName();
        if (entityNums.count(name)) continue;  // only the first of two kinds of one name is ever found
        // A kind's eaten index is its position in the catalogue.
        entityNums[name] = new EntityNum{int32_t(i), 0};
    }
}

TotalEntitiesEatenProfile::~TotalEntitiesEatenProfile() { clear(); }

void TotalEntitiesEatenProfile::clear() {
    for (auto& entry : entityNums) delete entry.second;
    entityNums.clear();
}
