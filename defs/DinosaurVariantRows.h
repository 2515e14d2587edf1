#pragma once
// The dinosaur world's variants (and two insects of Egypt): copies of the
// base rows with their reactions toward the goo and other animals, the
// controllers that make them flee, keep clear and chase, and the eatable
// kind each counts as. The first block of the table's second phase.
class ElementEntityDefs;

void addDinosaurVariantRows(ElementEntityDefs& table);
