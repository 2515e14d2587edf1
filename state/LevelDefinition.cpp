/*
 * Stores a variant's identity and button centre; the other fields keep their defaults.
 */
#include "state/LevelDefinition.h"

#include <utility>

LevelDefinition::LevelDefinition(str name_, bool deadly_, int buttonX_, int buttonY_, int numPlayers_)
    : name(std::move(name_)), deadly(deadly_), buttonX(buttonX_), buttonY(buttonY_), numPlayers(numPlayers_) {}
