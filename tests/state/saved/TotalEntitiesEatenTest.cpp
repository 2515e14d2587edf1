/*
 * Checks the running totals of eaten entities per kind: reading and writing them as XML, adding a
 * level's list, and keeping counts within the range of an int. The fixture fills a catalogue of
 * five kinds before it starts the profile, because the totals get one entry per catalogue kind.
 * Loading shows at once in the gallery profile that the tests compare, while added entities need
 * copyActiveToGallery() first. finish() saves the active profile's totals and init() reads them
 * back, so several tests use the pair as a round trip.
 */
#include "SavedStateFixture.h"

#include "play/EatenEntities.h"
#include "world/ElementEntity.h"

#include <map>

namespace {

// A small catalogue of eatable kinds, in this order (their eaten indices).
const std::vector<std::string> kKinds = {"mouse", "Zebra", "ant", "cat", "Ant"};

class TotalEntitiesEatenTest : public SavedStateTest {
protected:
    void SetUp() override {
        // The position in kKinds becomes the eaten index: mouse 0, Zebra 1, ant 2, cat 3, Ant 4.
        // Tests below rely on cat being 3, so reordering the list breaks them.
        for (const auto& kind : kKinds)
            EatenEntityDefs::instance()->eatenEntityDefs.push_back(std::make_shared<EatenEntityDef>(nullptr, kind));
        startUp();
        // Borrowed from the singleton, and still valid after finish() and a new init().
        eaten = TotalEntitiesEaten::instance();
    }
    // Copies the numbers out, so a result keeps its values when a later load changes the profile.
    static std::map<std::string, int> counts(const TotalEntitiesEatenProfile* p) {
        std::map<std::string, int> out;
        for (const auto& [name, entityNum] : p->entityNums) out[name] = entityNum->num;
        return out;
    }
    // Holds every kind explicitly, so a comparison also fails when a kind is missing or an unknown
    // one has been added.
    static std::map<std::string, int> zero() {
        std::map<std::string, int> out;
        for (const auto& kind : kKinds) out[kind] = 0;
        return out;
    }
    // Loads the text as the profile's eaten-totals file.
    std::map<std::string, int> loaded(const std::string& xml) {
        // load() takes the name without ".xml". Its result is ignored on purpose, because some
        // tests pass text that does not load and look at the counts left behind.
        write("case.xml", xml);
        eaten->load("case");
        return counts(eaten->getGalleryEatenNumProfile());
    }
    TotalEntitiesEaten* eaten = nullptr;
};

TEST_F(TotalEntitiesEatenTest, EveryKindStartsAtZero) {
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 0);
    const TotalEntitiesEatenProfile* gallery = eaten->getGalleryEatenNumProfile();
    EXPECT_EQ(counts(gallery), zero());
    // The index follows the catalogue order, not the sorted order in which the names are saved.
    for (size_t i = 0; i < kKinds.size(); ++i) EXPECT_EQ(gallery->entityNums.at(kKinds[i])->eatenIndex, int(i));
}

TEST_F(TotalEntitiesEatenTest, FileListsEveryKindInByteOrder) {
    write("case.xml", "<eatenentities><eatenentity name=\"cat\" num=\"3\"/></eatenentities>");
    ASSERT_TRUE(eaten->load("case"));
    // The counts came from case.xml, yet they are saved to Player 1's own file: load() does not
    // change where saveActive() writes.
    ASSERT_TRUE(eaten->saveActive());
    // Byte order puts capitals first, so "Ant" and "Zebra" come before "ant". Kinds with a count
    // of zero are written too.
    EXPECT_EQ(read(eatenFile(kPlayer1)),
              "<eatenentities>\n"
              "    <eatenentity\n        name=\"Ant\"\n        num=\"0\">\n    </eatenentity>\n"
              "    <eatenentity\n        name=\"Zebra\"\n        num=\"0\">\n    </eatenentity>\n"
              "    <eatenentity\n        name=\"ant\"\n        num=\"0\">\n    </eatenentity>\n"
              "    <eatenentity\n        name=\"cat\"\n        num=\"3\">\n    </eatenentity>\n"
              "    <eatenentity\n        name=\"mouse\"\n        num=\"0\">\n    </eatenentity>\n"
              "</eatenentities>\n");
}

TEST_F(TotalEntitiesEatenTest, ReadingIsLenient) {
    struct Case {
        const char* what;
        std::string xml;
        std::map<std::string, int> changed;  // kinds not named stay 0
    };
    // Bad entries are passed over or count as 0 without failing the load. A repeated name is
    // overwritten, not summed: 4 then 6 gives 6.
    const Case cases[] = {
        {"counts", "<eatenentities><eatenentity name=\"cat\" num=\"5\"/><eatenentity name=\"Ant\" num=\"2\"/>"
                   "</eatenentities>", {{"cat", 5}, {"Ant", 2}}},
        {"unknown names only", "<eatenentities><eatenentity name=\"dog\" num=\"9\"/></eatenentities>", {}},
        {"no num", "<eatenentities><eatenentity name=\"cat\"/></eatenentities>", {}},
        {"later child wins", "<eatenentities><eatenentity name=\"cat\" num=\"4\"/><eatenentity name=\"cat\" num=\"6\"/>"
                             "</eatenentities>", {{"cat", 6}}},
        {"a negative count is none", "<eatenentities><eatenentity name=\"ant\" num=\"-3\"/></eatenentities>", {}},
        {"text for a count is none", "<eatenentities><eatenentity name=\"ant\" num=\"q\"/></eatenentities>", {}},
        {"no name, other tags", "<eatenentities><eatenentity num=\"4\"/><other name=\"cat\" num=\"4\"/>"
                                "</eatenentities>", {}},
        {"a number with a tail", "<eatenentities><eatenentity name=\"mouse\" num=\"12abc\"/></eatenentities>",
         {{"mouse", 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto expected = zero();
        for (const auto& [name, num] : c.changed) expected[name] = num;
        EXPECT_EQ(loaded(c.xml), expected);
        int sum = 0;
        for (const auto& entry : expected) sum += entry.second;
        // The total has to agree with the separate counts, for example 5 + 2 = 7 in the first
        // case.
        EXPECT_EQ(eaten->getTotalEntitiesEaten(), sum);
    }
}

TEST_F(TotalEntitiesEatenTest, AReadResetsEveryCount) {
    EXPECT_EQ(loaded("<eatenentities><eatenentity name=\"cat\" num=\"5\"/></eatenentities>")["cat"], 5);
    // The second file does not mention cat, so its 5 must fall back to 0 and not carry over.
    EXPECT_EQ(loaded("<eatenentities><eatenentity name=\"ant\" num=\"1\"/></eatenentities>")["cat"], 0);
    // A file that does not load leaves the counts as they were; the root is
    // read whatever its name.
    EXPECT_EQ(loaded("<eatenentities><eatenentity")["ant"], 1);
    EXPECT_TRUE(exists("case.xml.bad"));
    EXPECT_EQ(loaded("<levelprogress><eatenentity name=\"ant\" num=\"8\"/></levelprogress>")["ant"], 8);
    // A root with another name still loads, so only the cut-off text before it left a rescue copy.
    EXPECT_FALSE(exists("case.xml.bad1")) << "nothing damaged to keep aside";
}

TEST_F(TotalEntitiesEatenTest, HugeCountsDoNotOverflowTheSum) {
    loaded("<eatenentities><eatenentity name=\"cat\" num=\"2000000000\"/>"
           "<eatenentity name=\"ant\" num=\"2000000000\"/></eatenentities>");
    // Each count fits an int but their sum, 4000000000, does not; the total stops at the largest
    // int.
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 2147483647);
}

TEST_F(TotalEntitiesEatenTest, GalleryEntriesLiveAsLongAsTheSingleton) {
    TotalEntitiesEatenProfile* gallery = eaten->getGalleryEatenNumProfile();
    // A raw pointer into the gallery, held across a load, finish() and init(). Entries must be
    // updated in place, since replacing them would leave it dangling.
    const EntityNum* cat = gallery->entityNums.at("cat");
    loaded("<eatenentities><eatenentity name=\"cat\" num=\"5\"/></eatenentities>");
    eaten->finish();
    eaten->init("Player 1", "");
    EXPECT_EQ(eaten->getGalleryEatenNumProfile(), gallery);
    EXPECT_EQ(gallery->entityNums.at("cat"), cat);
    EXPECT_EQ(cat->num, 5) << "read again from the file finish wrote";
}

TEST_F(TotalEntitiesEatenTest, LoadsByStemAndNeverSavesItOverTheProfile) {
    // init() adds "ea.xml" to the stem it is given, so "other" reads this file; load() adds just
    // ".xml".
    write("otherea.xml", "<eatenentities><eatenentity name=\"mouse\" num=\"7\"/></eatenentities>");
    eaten->finish();
    EXPECT_FALSE(eaten->isInitialized());
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 0);
    eaten->init("", "other");
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 7);
    // This finish() must not write the 7 mice to Player 1's file, although the totals are
    // initialised at this point.
    eaten->finish();
    // Totals from another stem stay out of the active profile's file.
    EXPECT_EQ(read(eatenFile(kPlayer1)).find("num=\"7\""), std::string::npos);
}

std::shared_ptr<ElementEntity> entityOfKind(int eatenIndex) {
    auto entity = std::make_shared<ElementEntity>();
    entity->setEatenEntityIndex(eatenIndex);
    return entity;
}

// A level's eaten list added to the totals: every record to its kind, a
// record outside the catalogue to none.
TEST_F(TotalEntitiesEatenTest, ALevelsEatenListAddsToItsKinds) {
    EatenEntities level;
    // Index 3 occurs five times and 0 once. The two -1 records and the 7, past the last index 4,
    // belong to no kind, so 6 of the 9 records count.
    for (int index : {3, 3, -1, 3, 0, 3, -1, 3, 7}) level.addEntity(entityOfKind(index));
    eaten->addEatenEntities(level.entityNums);
    auto expected = zero();
    expected["cat"] = 5;
    expected["mouse"] = 1;
    eaten->copyActiveToGallery();
    EXPECT_EQ(counts(eaten->getGalleryEatenNumProfile()), expected);
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 6);
    eaten->addEatenEntities(level.entityNums);
    // No copy to the gallery was made since the second add, so the total is taken from the active
    // counts.
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 12) << "a second level adds again";
    ASSERT_TRUE(eaten->saveActive());
    // The line break and indentation are part of the search, tying the 10 to cat's own entry.
    EXPECT_NE(read(eatenFile(kPlayer1)).find("name=\"cat\"\n        num=\"10\""), std::string::npos);
}

TEST_F(TotalEntitiesEatenTest, AddingOneKind) {
    struct Case {
        const char* what;
        std::shared_ptr<ElementEntity> entity;
        int count;
        int cat;  // the count of "cat" (index 3) afterwards, from 4
    };
    // Every case starts from 4 and the result is held between 0 and the largest int: 4 + 5 = 9, 4
    // - 3 = 1, 4 - 10 gives 0, and 4 + 2147483647 stays at 2147483647. An entity that is null or
    // has no valid index changes nothing.
    const Case cases[] = {
        {"kind 3", entityOfKind(3), 5, 9},
        {"no kind", entityOfKind(-1), 5, 4},
        {"past the catalogue", entityOfKind(int(kKinds.size())), 5, 4},
        {"no entity", nullptr, 5, 4},
        {"none", entityOfKind(3), 0, 4},
        {"taken away", entityOfKind(3), -3, 1},
        {"never below 0", entityOfKind(3), -10, 0},
        {"never past the largest count", entityOfKind(3), 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading again resets the count to 4, so no case builds on the one before.
        loaded("<eatenentities><eatenentity name=\"cat\" num=\"4\"/></eatenentities>");
        eaten->addEntities(c.entity, c.count);
        eaten->copyActiveToGallery();
        EXPECT_EQ(counts(eaten->getGalleryEatenNumProfile())["cat"], c.cat);
    }
}

TEST_F(TotalEntitiesEatenTest, NothingIsAddedWhileNotInitialised) {
    eaten->finish();
    EatenEntities level;
    level.addEntity(entityOfKind(3));
    eaten->addEatenEntities(level.entityNums);
    eaten->addEntities(entityOfKind(3), 2);
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 0);
    eaten->init("Player 1", "");
    // Still 0 after starting again: what was added in between was dropped, neither saved nor held
    // back for later.
    EXPECT_EQ(eaten->getTotalEntitiesEaten(), 0);
}

using EmptyCatalogueTest = SavedStateTest;

// The plain fixture adds no kinds and does not start the game, so the test calls startUp() itself.
// Saving still succeeds and writes a root with no children.
TEST_F(EmptyCatalogueTest, FileHasOnlyItsRoot) {
    startUp();
    ASSERT_TRUE(TotalEntitiesEaten::instance()->saveActive());
    EXPECT_EQ(read(eatenFile(kPlayer1)), "<eatenentities>\n</eatenentities>\n");
    EXPECT_TRUE(TotalEntitiesEaten::instance()->getGalleryEatenNumProfile()->entityNums.empty());
}

}  // namespace
