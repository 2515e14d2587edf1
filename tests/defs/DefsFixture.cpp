/*
 * Looks up prototypes for the tests and bounds the life of the entity table. Both rule helpers
 * fetch through def(), so an unknown name fails the test instead of dereferencing null. Either
 * fixture has the platform up before the table is built and keeps it until the definition
 * singletons are deleted.
 */
#include "DefsFixture.h"

#include "world/EntityReaction.h"
#include "world/EntityReactions.h"

std::unique_ptr<TestPlatform> BuiltTable::platform;

std::shared_ptr<ElementEntity> def(const std::string& name) {
    std::shared_ptr<ElementEntity> e = ElementEntityDefs::instance()->getDef(name);
    if (!e) {
        ADD_FAILURE() << "no prototype \"" << name << "\"";
        return std::make_shared<ElementEntity>();
    }
    return e;
}

std::vector<Rule> rules(const std::string& row) {
    std::vector<Rule> out;
    for (const auto& r : def(row)->getEntityReactions()->getReactions())
        out.push_back({r->allEntities ? "" : std::string(r->categoryName), r->condition, r->reaction});
    return out;
}

void expectRuleReaches(const char* category, const std::vector<const char*>& matched,
                       const std::vector<const char*>& notMatched) {
    SCOPED_TRACE(category);
    ElementEntity eater;
    eater.addEntityReaction(category, Condition::always, EntityReactions::eat, false);
    // The rule was added by category name, so the names must be turned into categories before any
    // effect is asked for.
    eater.setAICategoriesFromStrings();
    for (const char* name : matched) EXPECT_EQ(eater.getReactionEffect(def(name)->cloneEntity().get()), 2) << name;
    for (const char* name : notMatched) EXPECT_EQ(eater.getReactionEffect(def(name)->cloneEntity().get()), 1) << name;
}

void BuiltTable::SetUpTestSuite() {
    platform = std::make_unique<TestPlatform>();
    ElementEntityDefs::instance();
}

void BuiltTable::TearDownTestSuite() {
    deleteDefinitionSingletons();
    platform.reset();
}

// The platform member is constructed before this body runs and destroyed after the destructor's
// body, so it outlives the table.
FreshTable::FreshTable() { ElementEntityDefs::instance(); }

FreshTable::~FreshTable() { deleteDefinitionSingletons(); }
