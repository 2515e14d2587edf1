#pragma once
// A text dump of prototypes as their rows made them: identity, settings,
// looks, reaction rules in matching order, controllers with their affect
// rules, components and the eatable kind. The values the intersections file
// gives (natural size, coverage, shadow, shapes) are left out: they come from
// the measured pictures, not from the rows.
#include <string>

class ElementEntity;
class ElementEntityDefs;

std::string dumpPrototype(const ElementEntity& e);
// Every prototype of the table, in name order.
std::string dumpTable(const ElementEntityDefs& table);
