#pragma once
// The motionless objects of every world: one static, eatable prototype per
// row, each an eatable kind of its own; six of them get further settings
// right after their row.
class ElementEntityDefs;

void addStaticRows(ElementEntityDefs& table);
