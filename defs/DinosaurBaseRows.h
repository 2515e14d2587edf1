#pragma once
// The dinosaur world's base prototypes, the first rows of the table: 18
// dinosaurs, 15 other animals, each with a stand and a walk look, then the
// lava and the volcano. No base has a controller; its variants add them.
class ElementEntityDefs;

void addDinosaurBaseRows(ElementEntityDefs& table);
