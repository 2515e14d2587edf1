// The first level of each chapter, started as the level select starts a
// timed game for one player, once for each corner: the goo is steered with
// the arrow keys into the corner and held there for 10 s, and every half
// second the frame is probed: the goo's disc must be wholly in the frame and
// seen, nothing drawn over it (the size panel, the clock, the card of the
// last meal). The probe draws the same moment a second time with the goo
// hidden from the camera: wherever the goo is seen the two frames differ.
// So that the level goes on while the goo is held, its target is put out of
// reach and the goo kept to the growth cap of its real target (1.25 times
// it), the largest the level lets it grow. A chapter held to the
// goo-in-sight check (ChapterChecks) fails on a frame where the goo is not
// wholly seen; the others only say what was found. The frame missing the
// most of the goo (or the last, when none does) is saved as
// corner-LEVEL-CORNER.png in the working folder.
#include "../play/GameFixture.h"

#include "ChapterChecks.h"
#include "platform/TEvent.h"
#include "platform/TRenderer.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kTickSeconds = 0.016;
// A goo grows to at most this times its level's target.
constexpr double kGrowthCap = 1.25;
// Seconds to reach a corner at most, and how still (units per second, for
// how long) the goo must be to have come to rest against it.
constexpr double kMostTravel = 25.0;
constexpr double kRestSpeed = 15.0;
constexpr double kRestFor = 0.5;
// Seconds held in the corner, and how often the frame is probed.
constexpr double kHold = 10.0;
constexpr double kProbeEvery = 0.5;
// The probe's points: the disc's centre and kRimPoints round it at this
// share of its radius (its very rim is antialiased into the ground, and the
// goo's blob, turning as it goes, dips inside its width between its lobes:
// at 0.85 of it a probe held still in a corner misses the body now and then
// in every chapter). A goo cut by a screen's edge or under a panel still
// loses a whole side of its points.
constexpr int kRimPoints = 16;
constexpr double kRimShare = 0.7;

// A pixel shows the goo when hiding it changes a colour channel by this
// much (what lies over a panel, the goo's eat warnings, tints the panel a
// little where the goo is under it).
constexpr int kShowsGoo = 20;

bool shows(uint32_t a, uint32_t b) {
    for (const int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) >= kShowsGoo) return true;
    return false;
}

struct Corner {
    const char* name;
    int across;  // the arrow key held across: left or right
    int down;    // and up or down
};
constexpr Corner kCorners[] = {
    {"top-left", TEvent::kLeft, TEvent::kUp},
    {"top-right", TEvent::kRight, TEvent::kUp},
    {"bottom-right", TEvent::kRight, TEvent::kDown},
    {"bottom-left", TEvent::kLeft, TEvent::kDown},
};

struct Chapter {
    LevelTable::Chapter chapter;
    const char* level;  // its first level
};
constexpr Chapter kChapters[] = {
    {LevelTable::Chapter::Lab, "lab2"},           {LevelTable::Chapter::Dino, "dinopart1"},
    {LevelTable::Chapter::Egypt, "egyptpart1"},   {LevelTable::Chapter::Rome, "romepart1"},
    {LevelTable::Chapter::Japan, "japanpart1"},   {LevelTable::Chapter::Future, "futurepart1"},
};

void PrintTo(const Chapter& c, std::ostream* os) { *os << c.level; }

class CornerSightTest : public GameTest, public testing::WithParamInterface<Chapter> {
protected:
    std::vector<uint32_t> readFrame() {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(TRenderer::GetInstance()->ReadPixels(pixels, w, h));
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        return pixels;
    }

    // How many of the probe's points of the goo are not seen in the frame
    // just drawn: outside it, or the same as when the goo is not drawn.
    int hiddenPoints(ElementEntity& goo) {
        SpriteToScreen view;
        view.setIsLevelEditor(false);
        view.setToCamera(game->getSpriteCamera(), 1.0, 1.0, 0, 0, 800, 600);
        const double x = view.spriteToScreenX(goo.getPos().x), y = view.spriteToScreenY(goo.getPos().y);
        // The goo's disc spans its width (getRadius is half the diagonal of its picture).
        const double r = view.spriteToScreenWidth(goo.getWidth() * 0.5);
        const std::vector<uint32_t> with = readFrame();
        // The same moment drawn with the goo hidden, then shown again.
        SpriteCamera* camera = game->getSpriteCamera();
        camera->setHiddenElements({game->getGreyGoo(0)});
        TRenderer::GetInstance()->BeginFrame();
        ZGUI::Manager::instance()->draw();
        const std::vector<uint32_t> without = readFrame();
        camera->setHiddenElements({});
        TRenderer::GetInstance()->BeginFrame();
        ZGUI::Manager::instance()->draw();

        int hidden = 0;
        for (int k = 0; k <= kRimPoints; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / kRimPoints;
            const double reach = k == kRimPoints ? 0.0 : r * kRimShare;
            const int px = int(std::lround(x + reach * std::cos(angle))), py = int(std::lround(y + reach * std::sin(angle)));
            bool seen = false;
            // Seen when it or a pixel beside it changes with the goo.
            for (int dy = -1; dy <= 1 && !seen; ++dy)
                for (int dx = -1; dx <= 1 && !seen; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= 800 || qy >= 600) continue;
                    seen = shows(with[size_t(qy) * 800 + size_t(qx)], without[size_t(qy) * 800 + size_t(qx)]);
                }
            if (px < 0 || py < 0 || px >= 800 || py >= 600 || !seen) ++hidden;
        }
        return hidden;
    }

    void hold(int across, int down, bool on) {
        for (const int key : {across, down}) send({on ? TEvent::kKeyDown : TEvent::kKeyUp, key, 0, 0, 0});
    }
};

TEST_P(CornerSightTest, TheGooHeldInEachCornerIsWhollySeen) {
    const Chapter& c = GetParam();
    const ChapterChecks& checks = chapterChecks(c.chapter);
    int failingFrames = 0;
    for (const Corner& corner : kCorners) {
        ASSERT_TRUE(play(c.level, 1, 1));
        continuePastTip();
        Level* level = game->getLevel();
        ASSERT_TRUE(level);
        const double cap = kGrowthCap * level->targetArea;
        level->targetArea = 1e12;
        level->targetSpecialCount = -1;
        // One tick: the goo kept to the cap.
        const auto tick = [&] {
            step();
            const auto goo = game->getGreyGoo(0);
            if (goo && goo->getActualArea() > cap) goo->setActualArea(cap);
        };

        hold(corner.across, corner.down, true);
        double still = 0.0, travelled = 0.0;
        ZGUI::Vector2d last = game->getGreyGoo(0)->getPos();
        while (travelled < kMostTravel && still < kRestFor && !game->getLevelFailed()) {
            tick();
            travelled += kTickSeconds;
            const auto goo = game->getGreyGoo(0);
            if (!goo) break;
            still = (goo->getPos() - last).getR() < kRestSpeed * kTickSeconds ? still + kTickSeconds : 0.0;
            last = goo->getPos();
        }
        int frames = 0, worst = 0, seenWhole = 0;
        double worstAt = 0.0;
        for (double t = 0.0; t < kHold && !game->getLevelFailed(); t += kProbeEvery) {
            for (int i = 0; i < int(std::lround(kProbeEvery / kTickSeconds)); ++i) tick();
            const auto goo = game->getGreyGoo(0);
            ASSERT_TRUE(goo);
            const int hidden = hiddenPoints(*goo);
            ++frames;
            if (hidden == 0) ++seenWhole;
            // The frame that hides the most of the goo, or the last, for a person to look at.
            if (hidden > worst || (worst == 0 && t + kProbeEvery >= kHold)) {
                worst = std::max(worst, hidden);
                worstAt = t;
                const std::string file = std::string("corner-") + c.level + "-" + corner.name + ".png";
                EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot(file));
            }
        }
        hold(corner.across, corner.down, false);
        const auto goo = game->getGreyGoo(0);
        char worstText[96] = "";
        if (worst)
            std::snprintf(worstText, sizeof worstText, ", at worst %d of %d points unseen %.1f s in", worst,
                          kRimPoints + 1, worstAt);
        std::printf("%s %s: the goo (area %.0f, %.0f units across) at (%.0f, %.0f) after %.1f s, wholly seen in %d "
                    "of %d frames%s\n",
                    c.level, corner.name, goo ? goo->getActualArea() : 0.0, goo ? goo->getWidth() : 0.0,
                    goo ? goo->getPos().x : 0.0, goo ? goo->getPos().y : 0.0, travelled, seenWhole, frames,
                    worstText);
        failingFrames += frames - seenWhole;
        EXPECT_FALSE(game->getLevelFailed()) << c.level << " " << corner.name << ": the goo was lost";
        if (checks.inSight) {
            EXPECT_EQ(seenWhole, frames) << c.level << " " << corner.name;
        }
    }
    if (!checks.inSight && failingFrames)
        std::printf("%s: not yet held to the goo-in-sight check; %d frames would fail\n", checks.title, failingFrames);
}

std::string chapterName(const testing::TestParamInfo<Chapter>& info) { return chapterChecks(info.param.chapter).name; }

INSTANTIATE_TEST_SUITE_P(FirstLevels, CornerSightTest, testing::ValuesIn(kChapters), chapterName);

}  // namespace
