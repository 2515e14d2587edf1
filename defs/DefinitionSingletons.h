#pragma once
// What building the entity prototypes' table makes, deleted as the end of a
// program that built it without the game's start-up (a tool, a test) needs:
// the table, the eatable-kind catalogue, the categories, and the registries
// the rows filled (pictures, animations, sounds, texts) with the clock, the
// random numbers and the path names. A later build starts from category 0.
void deleteDefinitionSingletons();
