/*
 * Tears down the shared definition registries in one call, from the entity table down to the
 * general helpers.
 */
#include "defs/DefinitionSingletons.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/EntityAICategories.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

void deleteDefinitionSingletons() {
    // The table goes first, while the registries its prototypes were built from still exist. A
    // singleton added here belongs above the ones it uses.
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
    SoundEffectSystem::deleteInstance();
    TSoundHelper::deleteInstance();
    ZGUI::AnimationDefs::deleteInstance();
    ZGUI::ImageMaps::deleteInstance();
    ZGUI::StringTable::deleteInstance();
    ZGUI::Timer::deleteInstance();
    ZGUI::Random::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
}
