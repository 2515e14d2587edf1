#pragma once
// The entity definitions built over the built data set, on a started
// platform (headless, software renderer). BuiltTable builds the table once
// for a suite of tests that only read it; FreshTable builds it for each test.
// Everything the build made is deleted afterwards, so the next build starts
// from category 0 again.
#include "defs/DefinitionSingletons.h"
#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "support/TestPlatform.h"
#include "world/ElementEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The prototype of that name; a failed expectation (and a throw-away
// entity) when there is none.
std::shared_ptr<ElementEntity> def(const std::string& name);

// A rule as its list holds it: a category name ("" for all entities), the
// condition and the reaction.
struct Rule {
    std::string category;
    int condition;
    int reaction;
    bool operator==(const Rule&) const = default;
};

// The rules of the prototype of that name, in its list's order.
std::vector<Rule> rules(const std::string& row);

// What a prototype's entity does to another's when they meet, as a table
// of cases says it.
struct Effect {
    const char* what;
    ElementEntity* self;
    ElementEntity* other;
    int reaction;
};

// A rule naming that category reaches the prototypes matched (a copy of a
// base, the base itself) and none of those not matched.
void expectRuleReaches(const char* category, const std::vector<const char*>& matched,
                       const std::vector<const char*>& notMatched);

class BuiltTable : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static ElementEntityDefs* table() { return ElementEntityDefs::instance(); }

private:
    static std::unique_ptr<TestPlatform> platform;
};

class FreshTable : public ::testing::Test {
protected:
    FreshTable();
    ~FreshTable() override;

    TestPlatform platform;
};
