#pragma once
// The AI category names; a category is its index in the list, used by the
// reaction rules and the controllers.
#include "platform/str.h"

#include <vector>

class EntityAICategories {
public:
    static EntityAICategories* instance();
    static void deleteInstance();

    EntityAICategories(const EntityAICategories&) = delete;
    EntityAICategories& operator=(const EntityAICategories&) = delete;

    // Appends the name (no check for an equal one) and gives its index.
    int addCategory(str name);
    // The index of the first category of exactly that name, -1 when none.
    int getCategoryFromName(const str& name) const;
    int getNumCategories() const { return int(names.size()); }

private:
    EntityAICategories() = default;
    ~EntityAICategories() = default;

    std::vector<str> names;
    static EntityAICategories* sInstance;
};
