#include "DefsFixture.h"

std::unique_ptr<TestPlatform> BuiltTable::platform;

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
