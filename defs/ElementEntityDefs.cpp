#include "defs/ElementEntityDefs.h"

#include "world/ElementEntity.h"

ElementEntityDefs* ElementEntityDefs::sInstance = nullptr;

ElementEntityDefs* ElementEntityDefs::instance() {
    if (!sInstance) {
        sInstance = new ElementEntityDefs;
        PrototypeSource::setCurrent(sInstance);
    }
    return sInstance;
}

void ElementEntityDefs::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

std::shared_ptr<ElementEntity> ElementEntityDefs::getDef(const str& name) const {
    auto it = defs.find(name);
    return it == defs.end() ? nullptr : it->second;
}
