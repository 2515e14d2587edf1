#include "defs/EatenEntityDefs.h"

EatenEntityDefs* EatenEntityDefs::sInstance = nullptr;

EatenEntityDefs* EatenEntityDefs::instance() {
    if (!sInstance) sInstance = new EatenEntityDefs();
    return sInstance;
}

void EatenEntityDefs::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

std::shared_ptr<EatenEntityDef> EatenEntityDefs::getDef(int index) const {
    if (index < 0 || size_t(index) >= eatenEntityDefs.size()) return nullptr;
    return eatenEntityDefs[size_t(index)];
}

int EatenEntityDefs::getIndexFromName(const str& name) const {
    for (size_t i = 0; i < eatenEntityDefs.size(); ++i)
        if (eatenEntityDefs[i] && eatenEntityDefs[i]->getName() == name) return int(i);
    return -1;
}
