#pragma once
// Rome's copies, after the earlier worlds' copies: the gladiators, soldier,
// citizens and lions that play its levels, the three ballistas and the bolt
// they fire, and Rome's rat (a copy of the Egypt rat) that eats fruit.
class ElementEntityDefs;

void addRomeVariantRows(ElementEntityDefs& table);
