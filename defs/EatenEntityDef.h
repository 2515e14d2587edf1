#pragma once
// One entry of the eatable-kind catalogue: the kind's name and a copy of the
// prototype that stands for the kind when it is drawn. The entry shares the
// copy with whoever asks for it.
#include "platform/str.h"

#include <memory>

class ElementEntity;

class EatenEntityDef {
public:
    EatenEntityDef(std::shared_ptr<ElementEntity> def, str name);
    virtual ~EatenEntityDef();

    // The kept prototype copy: the same object on every call, not a clone.
    virtual std::shared_ptr<ElementEntity> getDef();
    virtual str getName();

private:
    std::shared_ptr<ElementEntity> def;
    str name;
};
