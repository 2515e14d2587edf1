#pragma once
// A started platform for tests: headless, software renderer, virtual clock,
// silent sound, with temporary user, common and desktop folders. The data
// root is the built data set unless a test gives its own.
#include "support/TempDir.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPlatform;

class TestPlatform {
public:
    explicit TestPlatform(const std::string& dataDir = NOMLIX_DATA_DIR, int width = 800, int height = 600);
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    TPlatform* platform() const;
    const TempDir& userDir() const { return mUser; }
    const TempDir& desktopDir() const { return mDesktop; }

    // Reads the frame drawn so far (0xAARRGGBB), after the reader set with
    // onRead has drawn what it still owes.
    std::vector<uint32_t> pixels(int* width = nullptr, int* height = nullptr) const;
    void onRead(std::function<void()> beforeRead) { mBeforeRead = std::move(beforeRead); }
    uint32_t pixel(int x, int y) const;

private:
    TempDir mUser, mCommon, mDesktop;
    std::function<void()> mBeforeRead;
};

// Channel-wise comparison with a tolerance, for pixel probes.
::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected, int tolerance = 2);
