/*
 * Queues registrations in two lists, then turns them into numbered entries in one pass. initDefs
 * belongs after the last registration and runs once: the queues are not cleared, so a second run
 * would append the kinds again.
 */
#include "defs/EatenEntityDefs.h"

#include "world/ElementEntity.h"

EatenEntityDefs* EatenEntityDefs::sInstance = nullptr;

EatenEntityDefs* EatenEntityDefs::instance() {
    if (!sInstance) sInstance = new EatenEntityDefs();
    return sInstance;
}

void EatenEntityDefs::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void EatenEntityDefs::addAndSetEaten(const str& kind, std::shared_ptr<ElementEntity> def) {
    addDefs.push_back({kind, std::move(def)});
}

void EatenEntityDefs::setEaten(const str& kind, std::shared_ptr<ElementEntity> def) {
    setDefs.push_back({kind, std::move(def)});
}

void EatenEntityDefs::initDefs() {
    for (const NameEntityDef& added : addDefs) {
        if (!added.def) continue;
        // Copied before the index is known, so the copy has to be given it separately below.
        auto copy = std::make_shared<ElementEntity>(*added.def);
        eatenEntityDefs.push_back(std::make_shared<EatenEntityDef>(copy, added.name));
        const int index = int(eatenEntityDefs.size()) - 1;
        added.def->setEatenEntityIndex(index);
        copy->setEatenEntityIndex(index);
    }
    // Runs after the kinds are appended, so a member may be registered before the kind it names.
    for (const NameEntityDef& member : setDefs)
        if (member.def) member.def->setEatenEntityIndex(getIndexFromName(member.name));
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
