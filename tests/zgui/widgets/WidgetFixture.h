#pragma once
// Shared pieces of the widget tests: a data root of the test's own with the
// data set's fonts and, unless a test asks for none, an image map of plain
// test pictures under every cell name the widgets use (sizes in
// kTestCells); a started headless platform over it with the manager's tick
// driven by hand on the virtual clock; pointer and key helpers; and readers
// of what a frame drew: which named picture went where, and where text of a
// colour landed.
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "support/TempDir.h"
#include "zgui/media/Listener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZGUI {
class Manager;
class Window;
}  // namespace ZGUI

// A picture of the test map: its cell name and size.
struct TestCell {
    const char* name;
    int w, h;
};
extern const std::vector<TestCell> kTestCells;

// One picture drawn: the cell it came from, where its top-left landed, its
// drawn size, the alpha and tint it had, and whether it was mirrored.
struct DrawnCell {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    float alpha = 1;
    TColor tint;
    bool flipX = false, flipY = false;
    bool clipped = false;  // part of the picture was cut away
};

// The union of what drew a colour (red, green, blue; any alpha).
struct InkBox {
    bool found = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    int alpha = 0;  // the largest alpha seen
};

// What the listener heard, in order: "pressed", "released", "repeat",
// "dragged(x,y)", "text", "slider", "item(n)".
class RecordingListener : public ZGUI::Listener {
public:
    void buttonPressed(ZGUI::Button*) override { calls.push_back("pressed"); }
    void buttonReleased(ZGUI::Button*) override { calls.push_back("released"); }
    void buttonRepeat(ZGUI::Button*) override { calls.push_back("repeat"); }
    void buttonDragged(int x, int y, ZGUI::Button*) override {
        calls.push_back("dragged(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    void textChanged(ZGUI::TextInput*) override { calls.push_back("text"); }
    void sliderValueChanged(ZGUI::Slider*) override { calls.push_back("slider"); }
    void itemSelected(ZGUI::Window*, int index) override { calls.push_back("item(" + std::to_string(index) + ")"); }
    int count(const std::string& call) const;
    std::vector<std::string> calls;
};

class WidgetTest : public ::testing::Test {
protected:
    enum Pictures {
        kTestPictures,     // plain pictures of the sizes in kTestCells
        kNoPictures,       // none of the widgets' pictures
        kDataSetPictures,  // the built data set itself
    };
    explicit WidgetTest(Pictures pictures = kTestPictures);
    ~WidgetTest() override;

    static ZGUI::Manager* manager();
    static ZGUI::Window* root();

    // One 16 ms tick and the frame after it.
    void tick(int n = 1);
    // One tick, recording what its frame draws.
    std::vector<TDrawRecord> tickRecorded();
    // What draw() sends to the renderer.
    static std::vector<TDrawRecord> record(const std::function<void()>& draw);

    static void pointerTo(int x, int y);
    static void press(int x, int y);
    static void release(int x, int y);
    // A key event and a typed character, through the manager to the windows.
    static void keyDown(int keyIndex);
    static void typeChar(int code);
    static void wheel(int type);

    // Every named picture drawn, in order; unnamed sprites are left out.
    static std::vector<DrawnCell> cells(const std::vector<TDrawRecord>& records);
    static std::vector<DrawnCell> cellsNamed(const std::vector<TDrawRecord>& records, const std::string& name);
    // Text drawn in that colour (channels 0..1, as the font was given them).
    static InkBox textInk(const std::vector<TDrawRecord>& records, double r, double g, double b);
    // Untextured filled shapes of that colour.
    static InkBox shapeInk(const std::vector<TDrawRecord>& records, double r, double g, double b);

    TempDir data;
    std::unique_ptr<TestPlatform> platform;
};
