#pragma once
// Where the world finds the entity prototypes by name: the table of entity
// definitions implements it and is the current source once it is made.
// Tests install a source of their own.
#include "platform/str.h"

#include <memory>

class ElementEntity;

class PrototypeSource {
public:
    static PrototypeSource* current();
    static void setCurrent(PrototypeSource* source);
    // Counts the changes of the current source, so that a problem with the
    // prototypes can be said once per source.
    static int getGeneration() { return sGeneration; }

    virtual ~PrototypeSource();

    // The shared prototype of that name; empty when there is none.
    virtual std::shared_ptr<ElementEntity> getDef(const str& name) const = 0;

    // The current source's prototype; empty without a source.
    static std::shared_ptr<ElementEntity> find(const str& name);

private:
    static PrototypeSource* sCurrent;
    static int sGeneration;
};
