/*
 * Frees the items a progress record owns when it goes.
 */
#include "state/LevelProgressProfile.h"

LevelProgressProfile::~LevelProgressProfile() {
    for (LevelProgressItem* item : items) delete item;
}
