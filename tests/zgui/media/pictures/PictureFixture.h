#pragma once
// A data root of the test's own, with pictures and XML files the test writes,
// a started headless platform over it, and the framework's picture
// singletons cleared when the test ends.
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PictureFixture : public ::testing::Test {
protected:
    PictureFixture();
    ~PictureFixture() override;

    // A picture of w x h pixels (0xAARRGGBB from colour(x, y)), as PNG, JPG
    // or BMP by the name's extension, relative to the data root.
    void writePicture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& colour);
    void writePicture(const std::string& name, int w, int h, uint32_t colour);
    void writeFile(const std::string& name, const std::string& text);
    // Makes files written since the platform started visible to it.
    void rescan();

    // What the drawing done by draw sends to the renderer.
    static std::vector<TDrawRecord> record(const std::function<void()>& draw);
    // Clears the frame to black.
    static void clearFrame();
    // How many loading steps (each a step of the start-up load bar) run reports.
    static int loadBarSteps(const std::function<void()>& run);
    uint32_t pixel(int x, int y) const { return platform->pixel(x, y); }

    TempDir data;
    std::unique_ptr<TestPlatform> platform;
};

// Where a drawn sprite's pivot landed (its matrix applied to the origin).
TVec2 pivotPosition(const TDrawRecord& r);
// The middle of a drawn sprite's four corners.
TVec2 cornerMiddle(const TDrawRecord& r);
