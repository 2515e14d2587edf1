#pragma once
// What building the entity prototypes' table makes, deleted as a test's end
// needs: the table, the eatable-kind catalogue, the categories and the
// registries the rows filled. The next build starts from category 0 again.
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

inline void deleteDefinitionSingletons() {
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
