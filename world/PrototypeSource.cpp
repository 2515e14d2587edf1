#include "world/PrototypeSource.h"

PrototypeSource* PrototypeSource::sCurrent = nullptr;

PrototypeSource* PrototypeSource::current() { return sCurrent; }

void PrototypeSource::setCurrent(PrototypeSource* source) { sCurrent = source; }

PrototypeSource::~PrototypeSource() {
    if (sCurrent == this) sCurrent = nullptr;
}

std::shared_ptr<ElementEntity> PrototypeSource::find(const str& name) {
    return sCurrent ? sCurrent->getDef(name) : nullptr;
}
