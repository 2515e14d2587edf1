#pragma once
// The Egypt world's variants, right after the dinosaur world's: copies of
// its bases (and of the crocodile) with their reactions toward the goo and
// each other, the controllers that make them flee, keep clear and chase,
// and the eatable kind each counts as.
class ElementEntityDefs;

void addEgyptVariantRows(ElementEntityDefs& table);
