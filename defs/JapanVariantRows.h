#pragma once
// Japan's copies, the last rows of the table: the monsters, the ninjas and
// samurai who fight each other, the spinning shuriken the ninjas throw, and
// the mouse (a copy of the Egypt rat) that eats rice.
class ElementEntityDefs;

void addJapanVariantRows(ElementEntityDefs& table);
