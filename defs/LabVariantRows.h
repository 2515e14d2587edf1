#pragma once
// The laboratory's variants, right after the Egypt world's: its rats, cats
// and frog, copies of Egypt bases, and its scientists, each with its
// reactions toward the goo, its controllers and its eatable kind.
class ElementEntityDefs;

void addLabVariantRows(ElementEntityDefs& table);
