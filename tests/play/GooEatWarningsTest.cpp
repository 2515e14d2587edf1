// The warnings for deadly entities beyond the screen's edge: which are kept,
// where the edge is crossed, how strongly and where on the screen each is
// drawn, and that the last list stays while play stands still.
#include "GameFixture.h"

#include "platform/TRenderer.h"
#include "play/GooEatWarnings.h"
#include "world/ElementEntity.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/media/Cell.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

#include <cmath>

namespace {

class GooEatWarningsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(play("fixtureone"));
        continuePastTip();
        step();
        camera = game->getSpriteCamera();
        camera->setPos({0, 0});
        camera->setZoom(1.0);
        warnings = game->getGooEatWarnings();
        warnings->clear();
        const ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair("deadlywarning");
        ASSERT_NE(pair, nullptr);
        texture = pair->getImageMap()->getTexture();
        const ZGUI::Cell* cell = pair->getImageMap()->getCell(pair->getCell());
        w = cell->origWidth;
        h = cell->origHeight;
    }
    void warnAt(ZGUI::Vector2d p) {
        ElementEntity danger;
        danger.setPos(p);
        game->addGooEatWarning(&danger);
    }
    // The warning pictures of one draw of the list, in order.
    std::vector<TDrawRecord> drawn() {
        SpriteToScreen mapping;
        mapping.setToCamera(camera, 1, 1, 0, 0, 800, 600);
        TRenderer::GetInstance()->StartRecording();
        warnings->draw(&mapping);
        std::vector<TDrawRecord> out;
        for (const TDrawRecord& r : TRenderer::GetInstance()->StopRecording())
            if (r.texture == texture) out.push_back(r);
        return out;
    }
    SpriteCamera* camera = nullptr;
    GooEatWarnings* warnings = nullptr;
    std::shared_ptr<TTexture> texture;
    int w = 0, h = 0;
};

// Kept below 2000 units from the camera's centre, whatever the view.
TEST_F(GooEatWarningsTest, KeptWithin2000UnitsOfTheCamera) {
    const struct {
        ZGUI::Vector2d p;
        bool kept;
    } cases[] = {{{1999, 0}, true}, {{2000, 0}, false}, {{0, -1999.5}, true}, {{1500, 1500}, false}, {{10, 10}, true}};
    for (const auto& c : cases) {
        warnings->clear();
        warnAt(c.p);
        EXPECT_EQ(warnings->getWarnings().size(), c.kept ? 1u : 0u) << c.p.x << ", " << c.p.y;
    }
}

// Where the line from the view's middle leaves the view, top and bottom
// tried first; none for a point inside. The alpha past the edge: in over 50
// units, out between 50 and 850.
TEST_F(GooEatWarningsTest, CrossingAndAlpha) {
    // A view of 800 x 600 round (0, 0).
    const struct {
        ZGUI::Vector2d p;
        bool crosses;
        ZGUI::Vector2d at;
    } crossings[] = {
        {{0, -500}, true, {0, -300}},  {{0, 450}, true, {0, 300}},    {{-900, 0}, true, {-400, 0}},
        {{1200, 0}, true, {400, 0}},   {{800, 600}, true, {400, 300}}, {{100, 100}, false, {0, 0}},
        {{-800, -600}, true, {-400, -300}},
    };
    for (const auto& c : crossings) {
        ZGUI::Vector2d at;
        EXPECT_EQ(GooEatWarnings::edgeCrossing(-400, -300, 400, 300, c.p, at), c.crosses) << c.p.x << ", " << c.p.y;
        if (!c.crosses) continue;
        EXPECT_NEAR(at.x, c.at.x, 1e-9);
        EXPECT_NEAR(at.y, c.at.y, 1e-9);
    }
    const struct {
        double d, alpha;
    } alphas[] = {{0, 0}, {25, 0.5}, {50, 1}, {450, 0.5}, {850, 0}, {2000, 0}};
    for (const auto& a : alphas) EXPECT_NEAR(GooEatWarnings::alphaPastEdge(a.d), a.alpha, 1e-9) << a.d;
}

// Drawn at the crossing, kept 8 pixels from the sides and 3 from the top and
// bottom, at the alpha for its distance; none inside the view.
TEST_F(GooEatWarningsTest, DrawnAtTheEdgeInsideTheMargins) {
    const struct {
        const char* what;
        ZGUI::Vector2d p;
        bool drawn;
        float left, top, alpha;
    } cases[] = {
        {"inside", {100, 100}, false, 0, 0, 0},
        {"above, 25 past", {0, -325}, true, 400.0f - w / 2, 3, 0.5f},
        {"right, 50 past", {450, 0}, true, 800.0f - 8 - w, 300.0f - h / 2, 1.0f},
        {"left, 450 past", {-850, 0}, true, 8, 300.0f - h / 2, 0.5f},
        {"below", {0, 400}, true, 400.0f - w / 2, 600.0f - 3 - h, 1.0f - 50.0f / 800.0f},
        {"the corner", {800, 600}, true, 800.0f - 8 - w, 600.0f - 3 - h, 1.0f - 450.0f / 800.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings->clear();
        warnAt(c.p);
        const auto records = drawn();
        ASSERT_EQ(records.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        const TDrawRecord& r = records[0];
        EXPECT_NEAR(r.vertices[0].pos.x, c.left, 0.5f);
        EXPECT_NEAR(r.vertices[0].pos.y, c.top, 0.5f);
        EXPECT_NEAR(r.vertices[2].pos.x - r.vertices[0].pos.x, w, 0.5f) << "scale 1";
        EXPECT_NEAR(r.spec.mAlpha, c.alpha, 0.01f);
    }
}

// Several in one direction overlap, drawn in the order added; while play is
// paused the last list stays and is drawn in every frame.
TEST_F(GooEatWarningsTest, TheListStaysWhilePaused) {
    warnAt({600, 0});
    warnAt({900, 0});
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_GT(drawn()[0].spec.mAlpha, drawn()[1].spec.mAlpha) << "the nearer first";
    game->setPaused(true);
    step(3);
    EXPECT_EQ(warnings->getWarnings().size(), 2u);
    EXPECT_EQ(drawn().size(), 2u);
    game->setPaused(false);
    step();
    EXPECT_TRUE(warnings->getWarnings().empty()) << "collected anew in the next play update";
}

}  // namespace
