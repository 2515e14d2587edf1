#pragma once
// The whole game started in process (the gameplay screen's fixture) with
// helpers for the end-of-level and pause dialogs: opening a dialog as the
// gameplay screen does, and reading what a transition was made of.
#include "GameFixture.h"

#include "play/GameWindow.h"
#include "screenbase/ScreenParts.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class DialogTest : public GameTest {
protected:

    // As the gameplay screen brings a dialog in: an in-transition, always
    // active, on top; then n ticks.
    void open(ZGUI::Window* dialog, std::unique_ptr<ZGUI::Transition> in, int ticks) {
        ASSERT_NE(dialog, nullptr);
        dialog->setTransition(std::move(in));
        dialog->setAlwaysActive(true);
        manager->moveChildToTopMes(dialog);
        tick(ticks);
    }

    // A played level left behind the dialog: the menu gone, the gameplay
    // screen hidden and paused with a level identity of its own.
    void leaveMenuForPlay() {
        screen("mainmenu")->setVisible(false);
        screen("mainmenu")->setAlwaysActive(false);
        ASSERT_TRUE(game->loadLevel("fixtureone", 1, 2, true));
        game->setPaused(true);
    }

    static void expectTransition(const ZGUI::Transition* t, int type, int type2, double angle, double seconds) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getType(), type);
        EXPECT_EQ(t->getType2(), type2);
        const bool slides = type2 == ZGUI::transitionSlideTo || type == ZGUI::transitionSlideTo ||
                            type2 == ZGUI::transitionSlideFrom || type == ZGUI::transitionSlideFrom;
        if (slides) {
            EXPECT_DOUBLE_EQ(t->getAngle(), angle);
        }
        EXPECT_DOUBLE_EQ(t->getTotalTime(), seconds);
    }

    // The goo blobs are those a framed window of that size gets from the seed.
    static void expectGooSeed(ZGUI::FancyWindow* dialog, int seed) {
        ZGUI::FancyWindow reference(false, "");
        reference.setUseVirtCoordPos(false, false);
        reference.setUseVirtCoordDim(false, false);
        reference.setPixSize(dialog->getPixWidth(), dialog->getPixHeight());
        reference.randomizeGooGraphics(seed);
        const auto mine = dialog->getGooGraphics();
        const auto theirs = reference.getGooGraphics();
        ASSERT_EQ(mine.size(), theirs.size());
        ASSERT_FALSE(mine.empty());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i]->getCell(), theirs[i]->getCell()) << i;
        }
    }

    void expectCentred(ZGUI::Window* dialog, int width, int height) {
        EXPECT_EQ(dialog->getPixWidth(), width);
        EXPECT_EQ(dialog->getPixHeight(), height);
        EXPECT_EQ(dialog->getLeft(), (manager->getWidth() - width) / 2);
        EXPECT_EQ(dialog->getTop(), (manager->getHeight() - height) / 2);
    }

    // Offsets of a child from the dialog's edges.
    static int fromLeft(ZGUI::Window* d, ZGUI::Window* c) { return c->getLeft() - d->getLeft(); }
    static int fromTop(ZGUI::Window* d, ZGUI::Window* c) { return c->getTop() - d->getTop(); }
    static int fromRight(ZGUI::Window* d, ZGUI::Window* c) { return d->getRight() - c->getRight(); }
    static int fromBottom(ZGUI::Window* d, ZGUI::Window* c) { return d->getBottom() - c->getBottom(); }

    // The alpha of the full-screen dimming in a recorded frame; -1 when none.
    static double dimmingAlpha(const std::vector<TDrawRecord>& frame) {
        const int width = ZGUI::Manager::instance()->getWidth(), height = ZGUI::Manager::instance()->getHeight();
        for (const TDrawRecord& r : frame) {
            if (r.kind != TDrawRecord::kTriangles || r.texture || r.vertices.size() < 3) continue;
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const auto& v : r.vertices) {
                minX = std::min(minX, v.pos.x);
                minY = std::min(minY, v.pos.y);
                maxX = std::max(maxX, v.pos.x);
                maxY = std::max(maxY, v.pos.y);
            }
            if (minX <= 0 && minY <= 0 && maxX >= width && maxY >= height &&
                (r.vertices[0].color.argb & 0x00ffffffu) == 0)
                return (r.vertices[0].color.argb >> 24) / 255.0;
        }
        return -1.0;
    }

    std::string text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }
};
