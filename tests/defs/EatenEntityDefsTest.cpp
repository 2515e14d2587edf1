// The eatable-kind catalogue on its own: registrations of prototypes made
// here, turned into kinds by initDefs.
#include "defs/EatenEntityDefs.h"
#include "defs/NameEntityDef.h"
#include "world/ElementEntity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test an empty catalogue: the fixture object is made anew per test, fetches the
// singleton into kinds, and deletes it on the way out. Without that, kinds registered by one test
// would shift the indices the next one expects.
class EatenEntityDefsTest : public ::testing::Test {
protected:
    ~EatenEntityDefsTest() override { EatenEntityDefs::deleteInstance(); }

    static std::shared_ptr<ElementEntity> prototype(const char* name) {
        auto e = std::make_shared<ElementEntity>();
        e->setName(name, false);
        return e;
    }

    EatenEntityDefs* kinds = EatenEntityDefs::instance();
};

TEST_F(EatenEntityDefsTest, KindsAreNumberedInRegistrationOrder) {
    auto a = prototype("a"), b = prototype("b"), member = prototype("b_copy");
    kinds->addAndSetEaten("kind_a", a);
    // Only the kind's name is known at this point; the index can't be settled until initDefs has
    // seen every registration.
    kinds->setEaten("kind_b", member);  // joins a kind registered after it
    kinds->addAndSetEaten("kind_b", b);
    EXPECT_TRUE(kinds->eatenEntityDefs.empty()) << "nothing until initDefs";
    // -1 stands for no kind, both before initDefs and for a name that isn't found.
    EXPECT_EQ(a->getEatenEntityIndex(), -1);
    kinds->initDefs();

    ASSERT_EQ(kinds->eatenEntityDefs.size(), 2u);
    EXPECT_EQ(kinds->getIndexFromName("kind_a"), 0);
    EXPECT_EQ(kinds->getIndexFromName("kind_b"), 1);
    EXPECT_EQ(kinds->getIndexFromName("b"), -1) << "kinds go by the registered name";
    EXPECT_EQ(a->getEatenEntityIndex(), 0);
    EXPECT_EQ(b->getEatenEntityIndex(), 1);
    // The member was registered second but takes no number of its own: it shares index 1 with b.
    EXPECT_EQ(member->getEatenEntityIndex(), 1);
}

TEST_F(EatenEntityDefsTest, AKindHoldsACopyOfItsPrototype) {
    auto a = prototype("a");
    kinds->addAndSetEaten("kind_a", a);
    kinds->initDefs();
    std::shared_ptr<EatenEntityDef> entry = kinds->getDef(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getName(), "kind_a");
    std::shared_ptr<ElementEntity> copy = entry->getDef();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a) << "a copy, not the prototype";
    EXPECT_EQ(copy->getName(), "a");
    // The copy carries the kind's index as well, although the prototype still had -1 when it was
    // registered.
    EXPECT_EQ(copy->getEatenEntityIndex(), 0);
    EXPECT_EQ(entry->getDef(), copy) << "the same copy on every call";
}

TEST_F(EatenEntityDefsTest, AMemberOfNoKindCountsAsNone) {
    auto a = prototype("a"), stray = prototype("stray");
    kinds->addAndSetEaten("kind_a", a);
    kinds->setEaten("no_such_kind", stray);
    kinds->initDefs();
    EXPECT_EQ(stray->getEatenEntityIndex(), -1);
    EXPECT_EQ(a->getEatenEntityIndex(), 0);
}

TEST_F(EatenEntityDefsTest, LooksUpOnlyWithinTheCatalogue) {
    kinds->addAndSetEaten("kind_a", prototype("a"));
    // Both registrations get a number, so getDef(1) finds this one, while a lookup by name stops
    // at index 0.
    kinds->addAndSetEaten("kind_a", prototype("a2"));  // a second kind of that name is never found
    kinds->initDefs();
    // With two kinds the valid indices are 0 and 1; -1 is what a failed name lookup returns, and 2
    // is the first index past the end.
    const struct {
        int index;
        bool found;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {1000, false}};
    for (const auto& c : cases) EXPECT_EQ(kinds->getDef(c.index) != nullptr, c.found) << c.index;
    EXPECT_EQ(kinds->getIndexFromName("kind_a"), 0);
    EXPECT_EQ(kinds->getIndexFromName(""), -1);
    // Names are matched with their case.
    EXPECT_EQ(kinds->getIndexFromName("KIND_A"), -1);
}

TEST(NameEntityDefTest, CopiesShareThePrototype) {
    const NameEntityDef empty;
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.def, nullptr);
    NameEntityDef a{"kind", std::make_shared<ElementEntity>()};
    // The copy has its own name string but points to the same entity, so renaming b leaves a's
    // name alone.
    NameEntityDef b = a;
    EXPECT_EQ(b.name, "kind");
    EXPECT_EQ(b.def, a.def);
    b.name = "other";
    EXPECT_EQ(a.name, "kind");
}

}  // namespace
