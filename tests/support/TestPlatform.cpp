/*
 * Runs the process-wide platform for the length of one test and reads back what was drawn. A start
 * that fails is reported as a test failure, not thrown, so the test body still runs after it.
 * Single-pixel probes go through the whole-frame read, so the hook set with onRead runs for them
 * too.
 */
#include "support/TestPlatform.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindowManager.h"

#include <cstdio>
#include <cstdlib>

TestPlatform::TestPlatform(const std::string& dataDir, int width, int height) {
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.dataDir = dataDir;
    options.userDir = mUser.str();
    options.commonDir = mCommon.str();
    options.desktopDir = mDesktop.str();
    TPlatform* p = TPlatform::GetInstance();
    if (p->IsStarted()) {
        ADD_FAILURE() << "a platform is already running: one TestPlatform at a time";
        return;
    }
    std::string error;
    if (!p->Start(options, error)) {
        ADD_FAILURE() << "platform did not start: " << error;
        return;
    }
    p->SetDisplay(width, height, false);
}

TestPlatform::~TestPlatform() {
    TWindowManager::DeleteInstance();
    TPlatform::GetInstance()->Shutdown();
    TPlatform::DeleteInstance();
    // The platform's start scanned this run's data: the next test's files
    // are not found in it. (The folders stay: a fixture that reads the
    // data after the platform's end reads this run's.)
    TFile::GetResourceMap().Clear();
}

TPlatform* TestPlatform::platform() const { return TPlatform::GetInstance(); }

std::vector<uint32_t> TestPlatform::pixels(int* width, int* height) const {
    if (mBeforeRead) mBeforeRead();
    std::vector<uint32_t> out;
    int w = 0, h = 0;
    TRenderer::GetInstance()->ReadPixels(out, w, h);
    if (width) *width = w;
    if (height) *height = h;
    return out;
}

uint32_t TestPlatform::pixel(int x, int y) const {
    int w = 0, h = 0;
    const auto all = pixels(&w, &h);
    // A point outside the frame reads as 0, the same value as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    // Rows lie one after another without padding: in an 800 pixel wide frame, (3, 2) is entry 2 x
    // 800 + 3 = 1603.
    return all[size_t(y) * size_t(w) + size_t(x)];
}

::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Blue, green, red, then alpha, so alpha has to match as well. With tolerance 2, a channel of
    // 0x80 accepts 0x82 and rejects 0x83.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xff), e = int((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "pixel 0x%08x, expected 0x%08x (+-%d)", actual, expected, tolerance);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
