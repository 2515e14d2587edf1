// The table of entity definitions is the world's source of prototypes from
// its making to its deletion.
#include "DefsFixture.h"

#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"

#include <gtest/gtest.h>

namespace {

TEST(PrototypeSourceTest, TheDefinitionsAreTheSourceWhileTheyExist) {
    TestPlatform platform;
    EXPECT_EQ(PrototypeSource::current(), nullptr);
    EXPECT_EQ(PrototypeSource::find("goo"), nullptr) << "no source: no prototype";
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    EXPECT_EQ(PrototypeSource::current(), defs);
    EXPECT_EQ(PrototypeSource::find("no such thing"), nullptr);
    EXPECT_NE(PrototypeSource::find("goo"), nullptr);
    EXPECT_EQ(PrototypeSource::find("goo"), defs->getDef("goo"));
    ElementEntityDefs::deleteInstance();
    EXPECT_EQ(PrototypeSource::current(), nullptr);
    deleteDefinitionSingletons();
}

}  // namespace
