// The busiest level of each chapter played on the software renderer, the goo
// driven so that the camera moves and zooms: each frame the renderer draws
// with its kept and partly stretched copies of the ground's cells (mirrored
// ones among them) and the text's spans blended by itself is, byte for byte,
// the frame SDL's own copies and fills draw of the same tick.
#include "../play/GameFixture.h"

#include "platform/TPlatform.h"

#include <string>
#include <vector>

namespace {

// The busiest level of each chapter by the entities at its start: the
// laboratory's first, the dinosaurs' valley, Egypt's cats, Rome's
// gladiators, Japan's whole journey's third level (its file named like the
// journey), the future's plaza.
constexpr const char* kBusiestLevels[] = {"lab1", "dinofull", "egyptcat1", "romeglad1", "japanfull", "futurepart1b"};

class BusiestLevelFramesTest : public GameTest {
protected:
    // The frame of the tick drawn again, whole, and read back.
    std::vector<uint32_t> frame() {
        TRenderer::GetInstance()->BeginFrame();
        manager->draw();
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(TRenderer::GetInstance()->ReadPixels(pixels, w, h));
        return pixels;
    }
};

TEST_F(BusiestLevelFramesTest, KeptAndPartlyStretchedCopiesAndBlendedSpansDrawWhatSdlDraws) {
    TRenderer* renderer = TRenderer::GetInstance();
    const TRenderer::CopyCounts before = renderer->GetCopyCounts();
    for (const char* level : kBusiestLevels) {
        SCOPED_TRACE(level);
        const std::string alone = std::string("fixturealone") + level;
        multiLevel(alone, R"(<multilevel victorytype="0"><level name=")" + std::string(level) +
                              R"(" triggerarea="100000000"/></multilevel>)");
        ASSERT_TRUE(play(alone, 0, 1));
        // The goo driven right, then down: it speeds up, and the camera
        // follows it and zooms out with its speed; then it coasts.
        int compared = 0;
        for (int t = 0; t < 72; ++t) {
            if (t == 0) send({TEvent::kKeyDown, TEvent::kRight, 0, 0, 0});
            if (t == 24) send({TEvent::kKeyUp, TEvent::kRight, 0, 0, 0});
            if (t == 24) send({TEvent::kKeyDown, TEvent::kDown, 0, 0, 0});
            if (t == 48) send({TEvent::kKeyUp, TEvent::kDown, 0, 0, 0});
            tick();
            if (t % 12 != 11) continue;
            SCOPED_TRACE("tick " + std::to_string(t));
            const std::vector<uint32_t> kit = frame();
            renderer->SetPlainCopies(true);
            const std::vector<uint32_t> plain = frame();
            renderer->SetPlainCopies(false);
            ASSERT_EQ(kit.size(), plain.size());
            int differing = 0;
            for (size_t i = 0; i < kit.size(); ++i)
                if (kit[i] != plain[i]) ++differing;
            EXPECT_EQ(differing, 0);
            ++compared;
        }
        EXPECT_EQ(compared, 6);
    }
    // The ground's cells took both ways, and the text's spans were blended
    // by the kit.
    const TRenderer::CopyCounts after = renderer->GetCopyCounts();
    EXPECT_GT(after.kept, before.kept);
    EXPECT_GT(after.partial, before.partial);
    EXPECT_GT(after.spans, before.spans);
}

}  // namespace
