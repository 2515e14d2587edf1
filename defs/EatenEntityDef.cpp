/*
 * Stores the name and shared prototype given at construction and hands them out, never reassigning
 * either.
 */
#include "defs/EatenEntityDef.h"

#include <utility>

EatenEntityDef::EatenEntityDef(std::shared_ptr<ElementEntity> def_, str name_)
    : def(std::move(def_)), name(std::move(name_)) {}

EatenEntityDef::~EatenEntityDef() = default;

std::shared_ptr<ElementEntity> EatenEntityDef::getDef() { return def; }

str EatenEntityDef::getName() { return name; }
