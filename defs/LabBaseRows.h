#pragma once
// The laboratory's bases, right after the Egypt world's: two scientists
// walking and two shuffling, eight candies, three lab machines and the stone
// block the goo can push.
class ElementEntityDefs;

void addLabBaseRows(ElementEntityDefs& table);
