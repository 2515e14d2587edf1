#include "DefsFixture.h"

#include "world/EntityAICategories.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/TSoundHelper.h"

std::unique_ptr<TestPlatform> BuiltTable::platform;

void deleteDefinitionSingletons() {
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

std::shared_ptr<ElementEntity> def(const std::string& name) {
    std::shared_ptr<ElementEntity> e = ElementEntityDefs::instance()->getDef(name);
    if (!e) {
        ADD_FAILURE() << "no prototype \"" << name << "\"";
        return std::make_shared<ElementEntity>();
    }
    return e;
}

void BuiltTable::SetUpTestSuite() {
    platform = std::make_unique<TestPlatform>();
    ElementEntityDefs::instance();
}

void BuiltTable::TearDownTestSuite() {
    deleteDefinitionSingletons();
    platform.reset();
}

FreshTable::FreshTable() { ElementEntityDefs::instance(); }

FreshTable::~FreshTable() { deleteDefinitionSingletons(); }
