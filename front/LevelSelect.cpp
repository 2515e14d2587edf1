#include "front/LevelSelect.h"

LevelSelect::LevelSelect() { setName("levelselect"); }

void LevelSelect::calculateScreenState() {}
