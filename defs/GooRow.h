#pragma once
// The player's goo, the last row of the first phase: made from scratch, with
// its goo look, its controller, its components and sounds, and no eatable
// kind.
class ElementEntityDefs;

void addGooRow(ElementEntityDefs& table);
