#pragma once
// A pending registration of the eatable-kind catalogue: a kind name and the
// prototype registered under it (shared with the definitions table). A plain
// value, copied and assigned member by member.
#include "platform/str.h"

#include <memory>

class ElementEntity;

struct NameEntityDef {
    str name;
    std::shared_ptr<ElementEntity> def;
};
