#pragma once
// The saved state's singletons deleted as a test's (or a fuzz target's) end
// needs, and a small catalogue of eatable kinds for eaten totals without the
// entity definitions.
#include "defs/EatenEntityDef.h"
#include "defs/EatenEntityDefs.h"
#include "play/Cheats.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/Pathnames.h"

#include <memory>

// The progress and the totals go first: deleting them saves when they are
// still initialised, which asks the profiles for the file names.
inline void deleteSavedStateSingletons() {
    LevelProgress::deleteInstance();
    TotalEntitiesEaten::deleteInstance();
    Profiles::deleteInstance();
    Options::deleteInstance();
    EatenEntityDefs::deleteInstance();
    LevelDefinitions::deleteInstance();
    Cheats::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
}

// Eatable kinds in this order (their eaten indices), upper- and lower-case
// names mixed, so that the files' byte order differs from it.
inline void fillSmallEatenCatalogue() {
    for (const char* kind : {"mouse", "Zebra", "ant", "cat", "Ant"})
        EatenEntityDefs::instance()->eatenEntityDefs.push_back(std::make_shared<EatenEntityDef>(nullptr, kind));
}
