// Data the developer console loads from another file stem never replaces the
// active profile's own files.
#include "SavedStateFixture.h"

namespace {

class ConsoleLoadTest : public SavedStateTest {
protected:
    std::string file(const std::string& name) const { return read(name); }
};

TEST_F(ConsoleLoadTest, LoadedProgressAndTotalsAreNotSavedOverTheActiveProfile) {
    startUp();
    LevelProgress* progress = LevelProgress::instance();
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    progress->setProgressVars(1, "lab2", 1, false, true, 40'000);
    progress->finish();
    eaten->finish();
    const std::string ownProgress = file(kHash + kPlayer1 + "pr.xml");
    const std::string ownEaten = file(kHash + kPlayer1 + "ea.xml");
    ASSERT_FALSE(ownProgress.empty());

    // Another stem's files, as a developer would have them.
    progress->init(Profiles::instance()->activeProfile, "");
    progress->setProgressVars(1, "dino1", 1, false, true, 12'000);
    ASSERT_TRUE(progress->save("otherpr"));
    progress->finish();  // the player's own again: saving is fine

    struct Case {
        const char* name;
        std::string stem;
    } cases[] = {{"a stem with files", "other"}, {"a stem without files", "nothing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = file(kHash + kPlayer1 + "pr.xml");
        progress->init("", c.stem);
        eaten->init("", c.stem);
        EXPECT_TRUE(progress->isReadOnly());
        EXPECT_TRUE(eaten->isReadOnly());
        progress->setProgressVars(1, "egypt1", 1, false, true, 9'000);
        EXPECT_FALSE(progress->saveActive());
        EXPECT_FALSE(eaten->saveActive());
        progress->finish();
        eaten->finish();
        EXPECT_EQ(file(kHash + kPlayer1 + "pr.xml"), before);
        EXPECT_EQ(file(kHash + kPlayer1 + "ea.xml"), ownEaten);
    }

    // Reloading the active profile makes its data savable again.
    progress->init(Profiles::instance()->activeProfile, "");
    EXPECT_FALSE(progress->isReadOnly());
    EXPECT_TRUE(progress->saveActive());
}

}  // namespace
