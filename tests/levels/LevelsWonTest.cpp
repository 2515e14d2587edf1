// Every variant the catalogue's lists hold, of every chapter, started as the
// level select starts it and played by the automatic player through the
// game's input alone, must be won inside its time limit. One test per
// variant; a variant whose level the data set does not hold fails as such.
// Each timed game is then played again by the aimless spiral, and its row
// of the results (the automatic player's share of the gold time, the
// spiral's medal) is written out for the results table
// (tests/levels/results-table); in a chapter held to the medal bounds
// (ChapterChecks) the automatic player must win at 55 % to 95 % of the gold
// time and the spiral must not win gold (a game ChapterChecks excepts
// only the latter).
#include "../play/GameFixture.h"
#include "support/BuildPaths.h"

#include "AutoPlayer.h"
#include "ChapterChecks.h"
#include "state/LevelDefinitions.h"
#include "state/LevelDefinitionsTable.h"
#include "state/Options.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/Functions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A variant as a list of the catalogue holds it.
struct Variant {
    std::string name;
    LevelTable::Chapter chapter;
    int players;
    bool deadly;
    int limit;
    int gold, silver, bronze;
    // Untimed (time mode 0): the file the game reads instead; the player is
    // still given the limit, as no limit ends the level.
    std::string untimedFile = {};
    // Its place in the sweep: the results table keeps this order.
    int order = 0;
};

// The levels with a level of their own for untimed games, each played in
// every variant the lists give its timed one and given that variant's limit
// (no limit ends an untimed game: the test stops it there).
struct Untimed {
    const char* name;
    const char* file;
};
constexpr Untimed kUntimedLevels[] = {
    {"egyptcow1", "egyptcowcas1"},
    {"romelionfish1", "romelionfishcas1"},
    {"romerat1", "romeratcas1"},
    {"romeglad1", "romegladcas1"},
    {"japanmouse1", "japanmousecas1"},
};

// The share of the gold time the automatic player's win must take in a
// chapter held to the medal bounds: a purposeful route wins gold, with room
// to spare for a person.
constexpr double kLeastShareOfGold = 0.55;
constexpr double kMostShareOfGold = 0.95;

// How gtest prints the parameter; the sweep groups the games by the chapter
// in brackets (tests/levels/SweepGroups.cmake).
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name << " (" << chapterChecks(v.chapter).name << ")" << (v.players == 2 ? ", two players" : ", one player") << (v.deadly ? ", deadly" : "")
        << (v.untimedFile.empty() ? "" : ", untimed") << ", limit " << v.limit << " s";
}

std::vector<Variant> chapterVariants() {
    using namespace LevelTable;
    std::vector<Variant> out;
    const auto add = [&](const auto& rows, int players) {
        for (const Row& r : rows)
            out.push_back({r.name, r.chapter, players, r.deadly, r.limit, r.gold, r.silver, r.bronze});
    };
    add(mainSingleRows, 1);
    add(bonusSingleRows, 1);
    add(mainTwoRows, 2);
    add(bonusTwoRows, 2);
    const size_t timed = out.size();
    for (const Untimed& u : kUntimedLevels)
        for (size_t i = 0; i < timed; ++i)
            if (out[i].name == u.name) {
                Variant v = out[i];
                v.untimedFile = u.file;
                out.push_back(v);
            }
    for (size_t i = 0; i < out.size(); ++i)
        out[i].order = int(i);
    return out;
}

std::string variantName(const testing::TestParamInfo<Variant>& info);

// The medals as the catalogue rates a time (LevelDefinitions::getMedalType).
const char* const kMedalNames[] = {"gold", "silver", "bronze", "none"};

// One line of the results table (tests/levels/results reads them all and
// writes data/levels/RESULTS.md): the variant, its limit and medal times and
// what the automatic player made of it, then in a timed game what the
// aimless spiral made of it and the medal it earned, and whether the
// chapter is held to the medal bounds, and last the updates the automatic
// player's game took and their processor time, tab-separated, in a file of
// its own so that the sweep's processes never share one.
struct UpdateCost {
    int updates = 0;
    double seconds = 0.0;
};
void recordResult(const Variant& v, const AutoPlayer::Result& r, const UpdateCost& cost, const AutoPlayer::Result* spiral,
                  int medal) {
    const std::filesystem::path dir = BuildPaths::levelResultsDir();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    char name[32];
    std::snprintf(name, sizeof name, "%03d.tsv", v.order);
    std::FILE* f = std::fopen((dir / name).c_str(), "w");
    if (!f) return;
    const auto outcome = [](const AutoPlayer::Result& x) { return x.won ? "won" : (x.failed ? "lost" : "not won"); };
    std::fprintf(f, "%d\t%d\t%s\t%d\t%d\t%s\t%s\t%.3f\t%d\t%d\t%d\t%d", v.order, int(v.chapter), v.name.c_str(),
                 v.players, v.deadly ? 1 : 0, v.untimedFile.empty() ? "-" : v.untimedFile.c_str(), outcome(r), r.time,
                 v.limit, v.gold, v.silver, v.bronze);
    if (spiral)
        std::fprintf(f, "\t%s\t%.3f\t%s", outcome(*spiral), spiral->time, kMedalNames[medal]);
    else
        std::fprintf(f, "\t-\t-\t-");
    std::fprintf(f, "\t%d\t%d\t%.6f\n", chapterChecks(v.chapter).medals ? 1 : 0, cost.updates, cost.seconds);
    std::fclose(f);
}

std::string variantName(const testing::TestParamInfo<Variant>& info) {
    std::string s =
        info.param.name + (info.param.players == 2 ? "_two" : "_one") + (info.param.deadly ? "_deadly" : "") +
        (info.param.untimedFile.empty() ? "" : "_untimed");
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

class LevelPlayTest : public GameTest {
protected:
    LevelPlayTest() {
        // Nothing but the goo's start to eat toward a target out of reach.
        multiLevel("fixtureunwinnable",
                   R"(<multilevel victorytype="0"><level name="testopen" triggerarea="100000000"/></multilevel>)");
    }

    AutoPlayer player() {
        return AutoPlayer(
            *game, [this](const TEvent& e) { send(e); }, [this] { timedStep(); }, [this] { continuePastTip(); });
    }

    // One tick as step() makes it, the update timed in the processor time
    // of the test's thread (the frame after it is not).
    void timedStep() {
        platform.platform()->AdvanceVirtualClock(16);
        timespec t0{}, t1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        manager->update();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        updateCost.seconds += double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
        ++updateCost.updates;
        TRenderer::GetInstance()->BeginFrame();
        manager->draw();
    }

    UpdateCost updateCost;
};

class LevelWonTest : public LevelPlayTest, public testing::WithParamInterface<Variant> {};

TEST_P(LevelWonTest, ByTheAutomaticPlayerInsideItsLimit) {
    const Variant& v = GetParam();
    const bool untimed = !v.untimedFile.empty();
    const std::string file = untimed ? v.untimedFile : v.name;
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(NOMLIX_DATA_DIR) / "levels" / "multilevels" / (file + ".xml")))
        << file << " is not in the data set";
    ASSERT_TRUE(play(v.name, untimed ? 0 : 1, v.players, v.deadly));
    continuePastTip();
    if (untimed)
        ASSERT_EQ(game->getLevel()->getFilename(), v.untimedFile) << "the untimed game reads its own level";
    else
        ASSERT_DOUBLE_EQ(game->getTimeLimit(), v.limit);
    AutoPlayer p = player();
    p.setHints(AutoPlayer::hintsFor(v.name));
    const AutoPlayer::Result r = p.play(v.limit);
    std::printf("%s: %s (limit %d, gold %d, silver %d, bronze %d)\n", variantName({v, 0}).c_str(), r.describe().c_str(),
                v.limit, v.gold, v.silver, v.bronze);
    const UpdateCost cost = updateCost;
    EXPECT_TRUE(r.won) << r.describe();
    EXPECT_FALSE(r.failed) << r.describe();
    EXPECT_LE(r.time, v.limit) << r.describe();
    if (untimed) {
        recordResult(v, r, cost, nullptr, 0);
        return;
    }

    // The spiral, from a fresh start, until it wins or its time passes bronze.
    ASSERT_TRUE(play(v.name, 1, v.players, v.deadly));
    continuePastTip();
    const AutoPlayer::Result s = player().spiral(v.bronze);
    const int medal = s.won ? LevelDefinitions::getMedalType(ZGUI::roundToInt(s.time * 1000.0), v.gold * 1000,
                                                             v.silver * 1000, v.bronze * 1000)
                            : 3;
    const double share = r.time / v.gold;
    std::printf("the spiral: %s, medal %s; the automatic player at %.0f %% of gold\n", s.describe().c_str(),
                kMedalNames[medal], share * 100.0);
    recordResult(v, r, cost, &s, medal);
    if (!chapterChecks(v.chapter).medals) return;
    EXPECT_NE(medal, 0) << "the aimless spiral wins gold: " << s.describe();
    const bool inBounds = share >= kLeastShareOfGold && share <= kMostShareOfGold;
    if (const MedalException* e = medalException(v.name, v.players)) {
        std::printf("left out of the medal bounds: %s\n", e->why);
        EXPECT_FALSE(inBounds) << "fair now (" << r.describe() << " against a gold time of " << v.gold
                               << "): drop its medal exception";
        return;
    }
    EXPECT_GE(share, kLeastShareOfGold) << "won too easily: " << r.describe() << " against a gold time of " << v.gold;
    EXPECT_LE(share, kMostShareOfGold) << "won too slowly: " << r.describe() << " against a gold time of " << v.gold;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelWonTest, testing::ValuesIn(chapterVariants()), variantName);

// Two goos steered by each pair of the two-player controls (arrows,
// A/S/D/W, mouse motion), both steered, win the first laboratory level; and
// a level the player cannot win ends at the limit plus the margin, saying
// how far it got, instead of running on.
TEST_F(LevelPlayTest, TwoGoosWinWithEachPairOfControls) {
    const struct {
        int goo1, goo2;
    } cases[] = {
        {AutoPlayer::kDeviceAsdf, AutoPlayer::kDeviceArrows},
        {AutoPlayer::kDeviceArrows, AutoPlayer::kDeviceMouse},
        {AutoPlayer::kDeviceMouse, AutoPlayer::kDeviceAsdf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("controls " + std::to_string(c.goo1) + " and " + std::to_string(c.goo2));
        Options::instance()->setTwoPlayerGoo1Control(c.goo1);
        Options::instance()->setTwoPlayerGoo2Control(c.goo2);
        ASSERT_TRUE(play("lab2", 1, 2));
        continuePastTip();
        const std::vector<ZGUI::Vector2d> starts = {game->getGreyGoo(0)->getPos(), game->getGreyGoo(1)->getPos()};
        const AutoPlayer::Result r = player().play(game->getTimeLimit());
        EXPECT_TRUE(r.won) << r.describe();
        for (int i = 0; i < 2; ++i)
            EXPECT_GT((game->getGreyGoo(i)->getPos() - starts[size_t(i)]).getR(), 50.0)
                << "goo " << i << " was steered";
    }
}

// A level's hints: kinds it is told to shun it keeps clear of and never
// eats, and it still wins.
TEST_F(LevelPlayTest, KeepsClearOfTheKindsItIsToldToShun) {
    ASSERT_TRUE(play("lab2", 1, 1));
    continuePastTip();
    const auto batteries = [&] {
        std::vector<std::shared_ptr<Element>> all;
        game->getLevel()->getElementEngine()->getAllEntities(all);
        int alive = 0;
        for (const auto& e : all)
            if (auto entity = std::dynamic_pointer_cast<ElementEntity>(e);
                entity && entity->getName() == "battery" && entity->getAlive())
                ++alive;
        return alive;
    };
    const int before = batteries();
    ASSERT_GT(before, 0);
    AutoPlayer p = player();
    p.setHints({.shun = {"battery"}, .route = {}});
    const AutoPlayer::Result r = p.play(game->getTimeLimit());
    EXPECT_TRUE(r.won) << r.describe();
    EXPECT_EQ(batteries(), before);
}

// Bolts that end the goo at a touch (the deadly cats'), fired at it from
// all round while it eats, each from close by and aimed where it is: the
// player steps out of each one's line and the goo lives on.
TEST_F(LevelPlayTest, StepsOutOfTheLineOfBoltsThatWouldEndTheGoo) {
    ASSERT_TRUE(play("fixtureunwinnable", 0, 1));
    continuePastTip();
    constexpr int kBolts = 16;
    int ticks = 0, fired = 0;
    AutoPlayer p(
        *game, [this](const TEvent& e) { send(e); },
        [&] {
            step();
            const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
            if (++ticks % 25 != 0 || fired == kBolts || !goo || !goo->getAlive()) return;
            const double angle = 67.5 * fired;
            ZGUI::Vector2d from;
            from.setPolar(160.0, angle);
            Level* level = game->getLevel();
            game->shoot("laserbolt_purrel3", level, level->getElementEngine()->findElementLayer(goo.get()),
                        goo->getDrawPriority() + 1, goo->getPos() + from, ZGUI::change0To360(angle + 180.0), 10.0,
                        30.0);
            ++fired;
        },
        [this] { continuePastTip(); });
    const AutoPlayer::Result r = p.play(8.0, 0.0);
    EXPECT_EQ(fired, kBolts);
    EXPECT_FALSE(r.failed) << r.describe();
    ASSERT_TRUE(game->getGreyGoo(0));
    EXPECT_TRUE(game->getGreyGoo(0)->getAlive());
}

// Something big and deadly closes in from above and to the left on a goo
// resting by the bottom wall near a corner: fleeing, the goo runs along the
// wall, away from the corner, and keeps clear of it, instead of pressing
// into the wall and sliding into the corner, where it is caught.
TEST_F(LevelPlayTest, RunsAlongAWallItIsChasedInto) {
    ASSERT_TRUE(play("fixtureunwinnable", 0, 1, true));
    continuePastTip();
    const std::shared_ptr<ElementEntity> goo = game->getGreyGoo(0);
    moveGoo(goo, {700.0, 760.0});
    auto hunter = std::make_shared<ElementEntity>();
    hunter->setName("rock1", false);
    hunter->setActualArea(goo->getActualArea() * 40.0);
    hunter->setWidth(200.0);
    hunter->setAlwaysDeadlyToGoo(true);
    hunter->setPos({450.0, 450.0});
    game->getLevel()->getElementEngine()->addElement(hunter, 0);
    // The hunter, moved with its body, closes in at a speed the goo can outrun.
    constexpr double kHunterSpeed = 250.0;
    double closest = 1e9;
    AutoPlayer p(
        *game, [this](const TEvent& e) { send(e); },
        [&] {
            step();
            if (!goo->getAlive()) return;
            const ZGUI::Vector2d to = goo->getPos() - hunter->getPos();
            const double r = to.getR();
            if (r > 1.0) moveGoo(hunter, hunter->getPos() + to * (kHunterSpeed * 0.016 / r));
            closest = std::min(closest, r - (goo->getWidth() + hunter->getWidth()) / 2);
        },
        [this] { continuePastTip(); });
    p.play(5.0, 0.0);
    EXPECT_GT(closest, 0.0) << "the hunter caught the goo";
}

// Through a hand-over: the open test level hands over at once to the
// side-scrolling one, entered at its goo start, where the player (now
// steering the goo the hand-over made) jumps and swims to its one meal.
// Disabled until the game hands over between the levels of a multi-level
// (today the first level's goo stays where it is).
TEST_F(LevelPlayTest, FollowsItsGooThroughAHandOverIntoASideScrollingLevel) {
    ASSERT_TRUE(play("testmulti", 0, 1));
    continuePastTip();
    const AutoPlayer::Result r = player().play(60.0);
    EXPECT_TRUE(r.won) << r.describe();
    EXPECT_EQ(r.levelIndex, 1) << r.describe();
    EXPECT_TRUE(game->getLevel()->sideScroll);
}

TEST_F(LevelPlayTest, AStalledLevelStopsAtItsLimitAndSaysHowFarItGot) {
    ASSERT_TRUE(play("fixtureunwinnable", 0, 1));
    continuePastTip();
    const AutoPlayer::Result r = player().play(4.0, 1.0);
    EXPECT_FALSE(r.won);
    EXPECT_FALSE(r.failed);
    EXPECT_GE(r.time, 5.0);
    EXPECT_LT(r.time, 5.1);
    const std::string said = r.describe();
    EXPECT_NE(said.find("not won at 5."), std::string::npos) << said;
    EXPECT_NE(said.find("level 1 of 1"), std::string::npos) << said;
    EXPECT_NE(said.find("of 100000000"), std::string::npos) << said;
}

}  // namespace
