/*
 * Keeps one program-wide current source, not owned, and forwards name lookups to it.
 */
#include "world/PrototypeSource.h"

PrototypeSource* PrototypeSource::sCurrent = nullptr;
int PrototypeSource::sGeneration = 0;

PrototypeSource* PrototypeSource::current() { return sCurrent; }

void PrototypeSource::setCurrent(PrototypeSource* source) {
    sCurrent = source;
    ++sGeneration;
}

PrototypeSource::~PrototypeSource() {
    // Withdraws only itself: a source replaced earlier leaves its successor in force.
    if (sCurrent == this) setCurrent(nullptr);
}

std::shared_ptr<ElementEntity> PrototypeSource::find(const str& name) {
    return sCurrent ? sCurrent->getDef(name) : nullptr;
}
