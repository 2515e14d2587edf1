#pragma once
// The Egypt world's bases, right after the dinosaur world's: its animals and
// people (the rat, cats and frog other worlds copy among them), each with its
// looks and no controller, then its houses, static eatable scenery of
// stacked pictures.
class ElementEntityDefs;

void addEgyptBaseRows(ElementEntityDefs& table);
