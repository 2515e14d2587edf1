#include "platform/TRenderer.h"
#include "support/TestPlatform.h"

TEST(Renderer, Starts) {
    TestPlatform tp;
    EXPECT_TRUE(TRenderer::GetInstance()->IsReady());
}
