/*
 * Keeps one shared list of names, created on first use, whose positions serve as category numbers.
 * After deleteInstance, numbers handed out earlier hold only if the names are added again in the
 * same order.
 */
#include "world/EntityAICategories.h"

EntityAICategories* EntityAICategories::sInstance = nullptr;

EntityAICategories* EntityAICategories::instance() {
    if (!sInstance) sInstance = new EntityAICategories;
    return sInstance;
}

void EntityAICategories::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

int EntityAICategories::addCategory(str name) {
    names.push_back(std::move(name));
    return int(names.size()) - 1;
}

int EntityAICategories::getCategoryFromName(const str& name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}
