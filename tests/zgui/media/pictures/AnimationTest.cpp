// Key-frame animations: time shares, stepping on the fixed 16 ms step,
// looping and the one call at the end, many steps at once, jumps, the three
// easing curves and the glide to the next frame, priorities, reading
// "animationdefs.xml", and CellOrAnimation.
#include "PictureFixture.h"

#include "zgui/core/Vector2d.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/CellOrAnimation.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Listener.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using ZGUI::Animation;
using ZGUI::AnimationDef;
using ZGUI::AnimationDefs;
using ZGUI::ImageMap;
using ZGUI::Vector2d;

namespace {

// Counts the calls and keeps the address of the animation passed in, so a test can tell both that
// the end was reported once and which animation reported it.
struct DoneCounter : ZGUI::Listener {
    void animationDone(Animation* a) override {
        ++calls;
        last = a;
    }
    int calls = 0;
    Animation* last = nullptr;
};

// Frames of the given times on cells 0, 1, 2 ... of map.
void addFrames(AnimationDef& def, ImageMap* map, std::initializer_list<double> times) {
    int cell = 0;
    // The arguments after the map are cell, time, flip x, flip y, offset x, offset y, angle,
    // scale, opacity, interpolate, smooth in, smooth out and priority. The cell goes up with the
    // frame, so getCellNum and getFrame must agree in tests that use this helper.
    for (double t : times) def.addFrame(map, cell++, t, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    // Has to follow the last addFrame, because it turns the times into shares of their sum: 1, 1,
    // 2 become 1/4, 1/4 and 1/2.
    def.normalizeTimes();
}

// An animation of the given length and frame times, every frame on cell 0
// of map (a table's case may ask for more frames than the map has cells).
void defineOnOneCell(AnimationDef& def, ImageMap* map, double time, bool looping, const std::vector<double>& times) {
    def.setTime(time);
    def.setLooping(looping);
    for (double t : times) def.addFrame(map, 0, t, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    def.normalizeTimes();
}

// The world's fixed step.
constexpr double kStep = 0.016;

// Makes n separate update calls and so serves as the reference against which advance and
// advanceRuns are compared below.
void step(Animation& a, int n) {
    for (int i = 0; i < n; ++i) a.update(kStep);
}

// The animation tests need the clock only; the registry tests need files.
class AnimationTest : public PictureFixture {
protected:
    // It has no cells unless a test adds them. Frames refer to a cell by number, so stepping and
    // timing work without the cell being there.
    ImageMap map{"m"};
};

}  // namespace

TEST_F(AnimationTest, FramesShowForTheirShareOfTheTotalTime) {
    AnimationDef def;
    def.setTime(2.0);
    // The shares 1/4, 1/4 and 1/2 of 2 s give frames of 0.5, 0.5 and 1 s, which start at 0, 0.5
    // and 1 s.
    addFrames(def, &map, {1, 1, 2});
    EXPECT_DOUBLE_EQ(def.getRealFrameTime(0), 0.5);
    EXPECT_DOUBLE_EQ(def.getRealFrameTime(1), 0.5);
    EXPECT_DOUBLE_EQ(def.getRealFrameTime(2), 1.0);
    // An index past the last frame gives 0 instead of failing.
    EXPECT_DOUBLE_EQ(def.getRealFrameTime(3), 0.0);

    struct Case {
        int steps, frame;
    };
    // 31 steps are 0.496 s, 32 are 0.512 s; 62 are 0.992 s, 63 are 1.008 s.
    for (const Case& c : {Case{0, 0}, Case{31, 0}, Case{32, 1}, Case{62, 1}, Case{63, 2}, Case{120, 2}}) {
        // A new animation for each case, so the step counts are taken from time 0 and do not add
        // up over the table.
        Animation a(nullptr, &def, 1.0);
        step(a, c.steps);
        EXPECT_EQ(a.getFrame(), c.frame) << c.steps << " steps";
        EXPECT_EQ(a.getCellNum(), c.frame);
        EXPECT_EQ(a.getImageMap(), &map);
    }
}

TEST_F(AnimationTest, ANonLoopingAnimationEndsOnceAndStaysOnItsLastFrame) {
    AnimationDef def;
    // At 0.016 s a step, three steps reach 0.048 s and the fourth passes 0.05 s, so the end falls
    // between two checks.
    def.setTime(0.05);
    addFrames(def, &map, {1, 1});
    DoneCounter listener;
    Animation a(&listener, &def, 1.0);
    step(a, 3);  // 0.048 s
    EXPECT_FALSE(a.isDone());
    EXPECT_EQ(listener.calls, 0);
    a.update(kStep);  // 0.064 s
    EXPECT_TRUE(a.isDone());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, &a);
    // The position is held at the full length; the 0.014 s by which the fourth step overshot is
    // dropped.
    EXPECT_DOUBLE_EQ(a.getTimePosition(), 0.05);
    EXPECT_EQ(a.getFrame(), 1);
    step(a, 10);
    EXPECT_EQ(listener.calls, 1) << "told once";
    EXPECT_EQ(a.getFrame(), 1);
    EXPECT_DOUBLE_EQ(a.getTimePosition(), 0.05);
}

TEST_F(AnimationTest, ALoopingAnimationWrapsAndSearchesItsFramesAgain) {
    AnimationDef def;
    def.setTime(0.1);
    def.setLooping(true);
    addFrames(def, &map, {1, 1});
    DoneCounter listener;
    // At ten times the speed one step is worth 0.16 s, longer than the 0.1 s pass, so the first
    // update already has to wrap. What is left, 0.06 s, lies in the second frame, which starts at
    // 0.05 s.
    Animation a(&listener, &def, 10.0);
    a.update(kStep);  // 0.16 s: one pass and 0.06 s
    EXPECT_NEAR(a.getTimePosition(), 0.06, 1e-12);
    EXPECT_EQ(a.getFrame(), 1);
    a.setSpeedMult(1);
    // Three steps add 0.048 s to 0.06 s. After the wrap the position is before the current frame's
    // start, so the search must begin again at frame 0 and not go on from frame 1.
    step(a, 3);  // 0.108: wraps to 0.008
    EXPECT_NEAR(a.getTimePosition(), 0.008, 1e-12);
    EXPECT_EQ(a.getFrame(), 0);
    EXPECT_FALSE(a.isDone());
    // Finishing a pass is not an end: wrapping tells the listener nothing.
    EXPECT_EQ(listener.calls, 0);
}

TEST_F(AnimationTest, AFastAnimationCatchesUpThirtyFramesAStep) {
    AnimationDef def;
    def.setTime(10.0);
    std::vector<double> times(1000, 1.0);
    for (double t : times) def.addFrame(&map, 0, t, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    def.normalizeTimes();
    // The time jumps to 0.808 s at once, which lies in frame 80, but one update moves on by thirty
    // frames at most.
    Animation a(nullptr, &def, 50.5);  // 0.808 s a step: 80 frames of 0.01 s and a bit
    a.update(kStep);
    EXPECT_EQ(a.getFrame(), 30);
    // With the speed at 0 the clock stands still, so the moves to frames 60 and 80 come purely
    // from catching up with the time already passed.
    a.setSpeedMult(0.0);
    a.update(kStep);
    EXPECT_EQ(a.getFrame(), 60);
    a.update(kStep);
    EXPECT_EQ(a.getFrame(), 80);
    // One update more shows that the search stops at the frame that holds 0.808 s and does not run
    // on.
    a.update(kStep);
    EXPECT_EQ(a.getFrame(), 80);
}

TEST_F(AnimationTest, JumpsFindTheFrameFromTheStart) {
    AnimationDef def;
    def.setTime(2.0);
    addFrames(def, &map, {1, 1, 2});
    struct Case {
        bool looping;
        double t, expectedTime;
        int frame;
    };
    // A jump treats a frame's end differently from a step: setTimePosition(0.5) stays in frame 0,
    // while a step that lands on 0.5 s is in frame 1. Times outside the length are kept as given
    // when not looping, so 5.0 and -1.0 come back unchanged with the last and the first frame.
    const Case cases[] = {
        {false, 0.5, 0.5, 0},     // a frame's own end still belongs to it
        {false, 0.51, 0.51, 1},
        {false, 1.0, 1.0, 1},
        {false, 5.0, 5.0, 2},     // past the end: the last frame
        {true, 2.6, 0.6, 1},      // one pass less when looping
        {true, 1.2, 1.2, 2},
        {false, -1.0, -1.0, 0},
    };
    for (const Case& c : cases) {
        // The animations read looping from the shared definition, so it has to be set before each
        // jump.
        def.setLooping(c.looping);
        Animation a(nullptr, &def, 1.0);
        a.setTimePosition(c.t);
        EXPECT_NEAR(a.getTimePosition(), c.expectedTime, 1e-12) << c.t;
        EXPECT_EQ(a.getFrame(), c.frame) << c.t;
        // Even the jump to 5.0 s, well past the end, does not finish the animation.
        EXPECT_FALSE(a.isDone());
    }
}

TEST_F(AnimationTest, TheThreeEasingCurves) {
    struct Case {
        bool smoothIn, smoothOut;
        float u, eased;
    };
    // Smooth in follows 2u² up to u = 0.2929 and then a straight line to 1: 0.25 gives 0.125, and
    // 0.5 gives 0.1716 + 1.1716 * 0.2071 = 0.4142. Smooth out is its mirror image, 1 - in(1 - u),
    // so 0.9 gives 1 - 2 * 0.01 = 0.98. Both together use 2u² for the first half and 1 - 2(1 - u)²
    // for the second, so 0.75 gives 0.875.
    const Case cases[] = {
        {false, false, 0.25f, 0.25f},
        {false, false, 0.8f, 0.8f},
        {true, false, 0.25f, 0.125f},
        {true, false, 0.5f, 0.41421356f},
        {true, false, 0.2928932f, 0.17157287f},  // the join: both pieces agree
        {true, false, 1.0f, 1.0f},
        {false, true, 0.25f, 0.29289323f},
        {false, true, 0.9f, 0.98f},
        {false, true, 0.70710677f, 0.82842714f},
        {true, true, 0.25f, 0.125f},
        {true, true, 0.75f, 0.875f},
        {true, true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.smoothIn << " out " << c.smoothOut << " u " << c.u);
        AnimationDef def;
        def.setTime(2.0);
        // The glide from this frame to the next is governed by this frame's own interpolate and
        // smoothing flags; those of the target are all false here and must not matter.
        def.addFrame(&map, 0, 1, false, false, 0, 10, 0, 1, 1, true, c.smoothIn, c.smoothOut, -1);
        def.addFrame(&map, 1, 1, true, false, 100, 20, 90, 3, 0, false, false, false, -1);
        def.normalizeTimes();
        // The flips start as true and frame 0 has both false, so the checks below fail if
        // getCurrentVars leaves them unwritten or takes flip x from frame 1.
        bool fx = true, fy = true;
        float scale = 0, angle = 0, opacity = 0;
        Vector2d offset;
        def.getCurrentVars(0, c.u, fx, fy, scale, angle, opacity, offset);  // frame 0 lasts 1 s
        // Each value is frame 0's plus the eased part of the difference to frame 1. With an eased
        // value of 0.125 that is x 12.5, y 11.25, angle 11.25, scale 1.25 and opacity 0.875.
        EXPECT_NEAR(offset.x, 100 * c.eased, 1e-4);
        EXPECT_NEAR(offset.y, 10 + 10 * c.eased, 1e-4);
        EXPECT_NEAR(angle, 90 * c.eased, 1e-3);
        EXPECT_NEAR(scale, 1 + 2 * c.eased, 1e-5);
        EXPECT_NEAR(opacity, 1 - c.eased, 1e-5);
        EXPECT_FALSE(fx) << "flips do not glide";
        EXPECT_FALSE(fy);
    }
}

TEST_F(AnimationTest, TheLastFrameGlidesToTheFirstOnlyWhenLooping) {
    AnimationDef def;
    def.setTime(2.0);
    def.addFrame(&map, 0, 1, false, false, 40, 0, 0, 1, 1, false, false, false, -1);
    def.addFrame(&map, 1, 1, false, false, 0, 0, 0, 1, 1, true, false, false, -1);
    def.normalizeTimes();
    bool fx, fy;
    float scale, angle, opacity;
    Vector2d offset;
    // Frame 1 lasts 1 s, so 0.5 s into it is the middle of its glide. Its own x is 0 and frame 0's
    // is 40, which tells a glide to itself from one to frame 0.
    def.getCurrentVars(1, 0.5f, fx, fy, scale, angle, opacity, offset);
    EXPECT_DOUBLE_EQ(offset.x, 0) << "not looping: glides to itself";
    def.setLooping(true);
    def.getCurrentVars(1, 0.5f, fx, fy, scale, angle, opacity, offset);
    EXPECT_DOUBLE_EQ(offset.x, 20) << "looping: half way back to frame 0";
}

TEST_F(AnimationTest, AnAnimationReportsItsCurrentFrame) {
    AnimationDef def;
    def.setTime(1.0);
    def.setPriority(7);
    // The cells are 3 and 4 while the frames are 0 and 1, so a mix-up of cell number and frame
    // index would show.
    def.addFrame(&map, 3, 1, true, false, 0, 0, 0, 1, 1, false, false, false, -1);
    def.addFrame(&map, 4, 1, false, true, 0, 0, 0, 1, 1, false, false, false, 2);
    def.normalizeTimes();
    Animation a(nullptr, &def, 1.0);
    EXPECT_EQ(a.getPriority(), 7) << "a frame priority of -1 means the definition's";
    EXPECT_TRUE(a.getFlipX());
    EXPECT_FALSE(a.getFlipY());
    EXPECT_EQ(a.getCellNum(), 3);
    // Each frame lasts 0.5 s, so 0.75 s lies in the second one, whose own priority of 2 replaces
    // the definition's 7.
    a.setTimePosition(0.75);
    EXPECT_EQ(a.getPriority(), 2);
    EXPECT_TRUE(a.getFlipY());
    EXPECT_EQ(a.getCellNum(), 4);
    // A copy carries on by itself.
    Animation copy = a;
    // One step takes the copy from 0.75 to 0.766 s, while the original keeps its position.
    copy.update(kStep);
    EXPECT_NEAR(copy.getTimePosition(), 0.766, 1e-12);
    EXPECT_DOUBLE_EQ(a.getTimePosition(), 0.75);
}

TEST_F(AnimationTest, SourceSizesAndNeededMapsComeFromEachFramesOwnMap) {
    ImageMap other("other");
    // The last two arguments are the source width and height, here 30 by 12, against 20 by 40 for
    // the other map. Each map leads in one direction, so the largest width and height must be
    // found separately.
    map.addCell(0, 0, 10, 10, 0, 0, 30, 12);
    other.addCell(0, 0, 10, 10, 0, 0, 20, 40);
    AnimationDef def;
    EXPECT_EQ(def.getLargestSourceWidth(), 0);
    EXPECT_EQ(def.getOneNeededImage(), "");
    // A frame without a map is passed over both for the sizes and for the needed image, which is
    // why the name found below is that of the second frame's map.
    def.addFrame(nullptr, 0, 1, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    def.addFrame(&map, 0, 1, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    def.addFrame(&other, 0, 1, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    // The other map has no cell 5, and measuring must cope with that without changing the result.
    def.addFrame(&other, 5, 1, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    def.normalizeTimes();
    EXPECT_EQ(def.getLargestSourceWidth(), 30);
    EXPECT_EQ(def.getLargestSourceHeight(), 40);
    EXPECT_EQ(def.getOneNeededImage(), "m");
    // Marks the maps of all the frames as needed, unlike getOneNeededImage, which stops at one
    // name.
    def.setNeededImages();
    EXPECT_TRUE(map.getNeeded());
    EXPECT_TRUE(other.getNeeded());
}

TEST_F(AnimationTest, DefinitionsWithoutFramesOrTimeFailNothing) {
    AnimationDef empty;
    // There are no times to add up here, so normalizing must do without a sum to divide by.
    empty.normalizeTimes();
    Animation a(nullptr, &empty, 1.0);
    step(a, 100);
    EXPECT_EQ(a.getImageMap(), nullptr);
    EXPECT_EQ(a.getPriority(), 0);
    // No check follows; a jump with no frames to search just has to return.
    a.setTimePosition(3);

    AnimationDef zero;
    zero.setTime(0);
    addFrames(zero, &map, {0, 0});
    EXPECT_DOUBLE_EQ(zero.getFrame(0)->timeShare, 0.5) << "times that add up to nothing share equally";
    // A looping length of 0 is the awkward case for wrapping, as taking away a pass of 0 s gets no
    // nearer to the end. The ten steps must still return.
    zero.setLooping(true);
    Animation b(nullptr, &zero, 1.0);
    step(b, 10);
    bool fx, fy;
    // Opacity starts at -1, a value no frame here has, so reading 1 afterwards proves that
    // getCurrentVars wrote it.
    float scale, angle, opacity = -1;
    Vector2d offset;
    b.getCurrentVars(fx, fy, scale, angle, opacity, offset);
    EXPECT_EQ(opacity, 1);
}

TEST_F(AnimationTest, AListenerMayDeleteTheAnimationItIsTold) {
    AnimationDef def;
    def.setTime(0.02);
    addFrames(def, &map, {1});
    struct Deleter : ZGUI::Listener {
        // Destroys the animation while its own update is still running, so update must not touch
        // the object once the listener has been told.
        void animationDone(Animation*) override { owned.reset(); }
        std::unique_ptr<Animation> owned;
    } listener;
    listener.owned = std::make_unique<Animation>(&listener, &def, 1.0);
    // This step reaches 0.016 s of 0.02 s; the next one passes the end and brings the callback.
    listener.owned->update(kStep);
    listener.owned->update(kStep);
    EXPECT_EQ(listener.owned, nullptr);
}

TEST(CellOrAnimation, SettingOneNameKeepsTheOther) {
    CellOrAnimation c;
    EXPECT_EQ(c.getType(), 0);
    // The type tells which name was set last: 1 for a cell pair, 2 for an animation, 0 for
    // neither. Both names stay stored, so changing the type loses nothing.
    c.setCellPairName("particle1");
    EXPECT_EQ(c.getType(), 1);
    c.setAnimationDefName("sample_spinner");
    EXPECT_EQ(c.getType(), 2);
    EXPECT_EQ(c.getCellPairName(), "particle1");
    CellOrAnimation copy = c;
    copy.setCellPairName("other");
    EXPECT_EQ(copy.getType(), 1);
    EXPECT_EQ(copy.getAnimationDefName(), "sample_spinner");
    EXPECT_EQ(c.getCellPairName(), "particle1");
}

// ---------------------------------------------------------------- the registry

namespace {

// The grid cuts the 20 by 10 image into cells 0 and 1, so the cell called "named" becomes cell 2.
// The definitions' test relies on that number.
const char* const kMaps = R"(<imagemaps>
  <imagemap name="m" width="20" height="10">
    <cellgrid width="10" height="10"/>
    <cell name="named" x1="0" y1="0" x2="4" y2="4"/>
  </imagemap>
  <imagemap name="other" width="8" height="8"><fullimagecell/></imagemap>
</imagemaps>
)";

// The frames of "full" that are kept have the times 1, 3, 1 and 1, the last two by default, so the
// shares are sixths. Adding or dropping a frame here changes the expected times in
// ReadsEveryAttribute. The definitions are read under any root tag, and the element that is not a
// frame is passed over.
const char* const kDefs = R"(<whatever>
  <animationdef name="full" imagemap="m" looping="true" priority="4" centerx="0.25" centery="0.75"
                extentx1="-5" extentx2="6" extenty1="-7" extenty2="8" time="2.5">
    <frame cellname="named" cell="1" imagemap="other" time="1" flipx="true" flipy="true" offsetx="1.5"
           offsety="-2" angle="30" scale="2" opacity="0.5" interpolate="true" smoothin="true" smoothout="true"
           priority="9"/>
    <frame cell="1" time="3"/>
    <frame cell="0" imagemap="other"/>
    <frame cell="0" imagemap="nosuchmap"/>
    <frame cellname="unregistered"/>
    <notaframe cell="1"/>
  </animationdef>
  <animationdef imagemap="m"><frame cell="0"/></animationdef>
  <animationdef name="nomap" imagemap="nosuchmap"><frame cell="0"/></animationdef>
  <animationdef name="dup" time="1"><frame cellname="named"/></animationdef>
  <animationdef name="dup" time="2"><frame cellname="named"/></animationdef>
  <animationdef name="defaults"><frame/></animationdef>
</whatever>
)";

class AnimationDefsTest : public PictureFixture {
protected:
    void SetUp() override {
        // Both files must be written and the folder scanned again before the first instance()
        // call, because the registry reads its file when it is made.
        writeFile("graphics/imagemaps.xml", kMaps);
        writeFile("animationdefs.xml", kDefs);
        rescan();
        defs = AnimationDefs::instance();
        maps = ZGUI::ImageMaps::instance();
    }
    AnimationDefs* defs = nullptr;
    ZGUI::ImageMaps* maps = nullptr;
};

}  // namespace

TEST_F(AnimationDefsTest, ReadsEveryAttribute) {
    AnimationDef* full = defs->get("full");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->getLooping());
    EXPECT_EQ(full->getPriority(), 4);
    EXPECT_DOUBLE_EQ(full->getCustomCenterX(), 0.25);
    EXPECT_DOUBLE_EQ(full->getCustomCenterY(), 0.75);
    EXPECT_EQ(full->getExtentX1(), -5);
    EXPECT_EQ(full->getExtentX2(), 6);
    EXPECT_EQ(full->getExtentY1(), -7);
    EXPECT_EQ(full->getExtentY2(), 8);
    EXPECT_DOUBLE_EQ(full->getTime(), 2.5);
    ASSERT_EQ(full->getNumFrames(), 4) << "the unregistered cell's frame is dropped";

    ImageMap* m = maps->get("m");
    ImageMap* other = maps->get("other");
    const ZGUI::AnimationFrame* f = full->getFrame(0);
    EXPECT_EQ(f->cellPair, maps->getPair("named"));
    EXPECT_EQ(f->imageMap, m) << "a cell name decides the map, whatever \"imagemap\" says";
    // The name also wins over the frame's "cell" attribute, which says 1.
    EXPECT_EQ(f->cell, 2);
    EXPECT_TRUE(f->flipX);
    EXPECT_TRUE(f->flipY);
    EXPECT_DOUBLE_EQ(f->offsetX, 1.5);
    EXPECT_DOUBLE_EQ(f->offsetY, -2);
    EXPECT_FLOAT_EQ(f->angle, 30);
    EXPECT_FLOAT_EQ(f->scale, 2);
    EXPECT_FLOAT_EQ(f->opacity, 0.5f);
    EXPECT_TRUE(f->interpolate);
    EXPECT_TRUE(f->smoothIn);
    EXPECT_TRUE(f->smoothOut);
    EXPECT_EQ(f->priority, 9);
    EXPECT_DOUBLE_EQ(f->timeShare, 1.0 / 6);

    EXPECT_EQ(full->getFrame(1)->cellPair, nullptr);
    EXPECT_EQ(full->getFrame(1)->imageMap, m);
    EXPECT_EQ(full->getFrame(1)->cell, 1);
    // A time of 3 out of a sum of 6 is half of the 2.5 s, so 1.25 s.
    EXPECT_DOUBLE_EQ(full->getRealFrameTime(1), 2.5 * 3 / 6);
    EXPECT_EQ(full->getFrame(2)->imageMap, other);
    EXPECT_EQ(full->getFrame(3)->imageMap, m) << "an unknown map falls back to the definition's";

    const AnimationDef* defaults = defs->get("defaults");
    ASSERT_NE(defaults, nullptr);
    EXPECT_FALSE(defaults->getLooping());
    EXPECT_DOUBLE_EQ(defaults->getTime(), 1.0);
    EXPECT_DOUBLE_EQ(defaults->getCustomCenterX(), 0.5);
    const ZGUI::AnimationFrame* d = defaults->getFrame(0);
    ASSERT_NE(d, nullptr);
    // Neither the frame nor its definition names a map; the frame is kept all the same, with no
    // map and cell 0.
    EXPECT_EQ(d->imageMap, nullptr);
    EXPECT_EQ(d->cell, 0);
    EXPECT_FLOAT_EQ(d->scale, 1);
    EXPECT_FLOAT_EQ(d->opacity, 1);
    EXPECT_EQ(d->priority, -1);
    EXPECT_DOUBLE_EQ(d->timeShare, 1.0);
}

TEST_F(AnimationDefsTest, NamesAndRepeats) {
    // The file has six definitions: the one without a name is left out, and the two called "dup"
    // count once.
    EXPECT_EQ(defs->getAnimationDefs().size(), 4u) << "full, nomap, dup, defaults";
    EXPECT_DOUBLE_EQ(defs->get("dup")->getTime(), 2.0) << "a repeated name replaces the earlier one";
    EXPECT_EQ(defs->get("nosuch"), nullptr);
    EXPECT_EQ(defs->getName(defs->get("full")), "full");
    EXPECT_EQ(defs->getName(nullptr), "");
    // An unknown map on the definition leaves its frame without a map but does not drop the frame.
    EXPECT_EQ(defs->get("nomap")->getFrame(0)->imageMap, nullptr);
}

// Writes no definitions of its own before a test starts, so one test finds no file and the other
// can write a new one for each case.
class AnimationDefsWithoutFile : public PictureFixture {};

TEST_F(AnimationDefsWithoutFile, AMissingFileLeavesTheRegistryEmpty) {
    EXPECT_TRUE(AnimationDefs::instance()->getAnimationDefs().empty());
    EXPECT_EQ(AnimationDefs::instance()->get("anything"), nullptr);
}

TEST_F(AnimationDefsWithoutFile, TheLoadBarAdvancesOncePer200Definitions) {
    struct Case {
        int defs;
        bool everyThirdSkipped;  // without a name: read past, yet counted
        int steps;
    };
    // The counts sit just below, on and between multiples of 200. With 200 definitions of which 67
    // are skipped, 133 are kept, yet the bar still moves once, because the count is taken before
    // the skipping.
    const std::vector<Case> cases = {{0, false, 0},   {199, false, 0}, {200, false, 1},
                                     {200, true, 1},  {399, true, 1},  {400, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defs << (c.everyThirdSkipped ? " with skipped ones" : ""));
        std::string xml = "<animationdefs>\n";
        for (int i = 0; i < c.defs; ++i) {
            const bool skipped = c.everyThirdSkipped && i % 3 == 0;
            xml += skipped ? "<animationdef>" : "<animationdef name=\"a" + std::to_string(i) + "\">";
            xml += "<frame/></animationdef>\n";
        }
        xml += "</animationdefs>\n";
        writeFile("animationdefs.xml", xml);
        rescan();
        // Drops the registry left by the case before, or the new file would not be read.
        AnimationDefs::deleteInstance();
        ZGUI::ImageMaps::instance();  // its own steps are not counted
        EXPECT_EQ(loadBarSteps([] { AnimationDefs::instance(); }), c.steps);
        // Skipping starts at i = 0, so the number skipped is a third rounded up, which (n + 2) / 3
        // gives: 399 skips 133 and keeps 266.
        EXPECT_EQ(AnimationDefs::instance()->getAnimationDefs().size(),
                  size_t(c.everyThirdSkipped ? c.defs - (c.defs + 2) / 3 : c.defs));
    }
}

namespace {

// Where an animation stands, to the bit.
struct Standing {
    // Held as the bits of the double so that equality is exact; comparing doubles would also take
    // 0.0 and -0.0 for the same.
    uint64_t time;
    int frame;
    bool done;
    bool operator==(const Standing&) const = default;
};

Standing standingOf(const Animation& a) {
    return {std::bit_cast<uint64_t>(a.getTimePosition()), a.getFrame(), a.isDone()};
}

}  // namespace

TEST_F(AnimationTest, ManyStepsAtOnceEndWhereSingleStepsDo) {
    struct Case {
        const char* name;
        bool looping;
        double time;
        std::vector<double> frames;
        double speed;
        int steps;
    };
    // The cases cover the ways in which a shortcut over many steps could go wrong. With thirty
    // frames a step at most, five steps reach 4.04 s and therefore frame 404 by time, but stepping
    // singly gets no further than frame 150, and advance must stop there too.
    const std::vector<Case> cases = {
        {"looping, many passes", true, 0.1, {1, 1}, 1.0, 200},
        {"looping, uneven frames and speed", true, 1.0, {1, 2, 3, 1}, 0.37, 500},
        {"long frames, many steps inside each", true, 3.0, {1, 2}, 1.0, 400},
        {"ends and stays", false, 0.5, {1, 1, 1}, 1.0, 100},
        {"thirty frames a step at most", false, 10.0, std::vector<double>(1000, 1.0), 50.5, 5},
        {"standing still", true, 1.0, {1, 1}, 0.0, 10},
        {"running backwards", true, 1.0, {1, 1}, -1.0, 40},
        {"no frames", true, 0.2, {}, 1.0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDef def;
        defineOnOneCell(def, &map, c.time, c.looping, c.frames);
        // Tries about seven step counts for each case, such as 1, 29, 57 and so on up to 200. For
        // fewer than seven steps the division gives 0, and without the max the loop would not move
        // on.
        for (int steps = 1; steps <= c.steps; steps += std::max(1, c.steps / 7)) {
            Animation single(nullptr, &def, c.speed), many(nullptr, &def, c.speed);
            step(single, steps);
            many.advance(kStep, steps);
            EXPECT_EQ(standingOf(many), standingOf(single)) << steps << " steps";
            // The frame's start, which no getter shows, agrees too: the
            // two go on alike.
            for (int i = 0; i < 20; ++i) {
                // A wrong frame start would show up as a frame change on a different step, so the
                // two are compared after each of twenty more.
                single.update(kStep);
                many.update(kStep);
                ASSERT_EQ(standingOf(many), standingOf(single)) << steps << " steps and " << i + 1;
            }
        }
    }
}

// Steps of a quarter second land exactly on the frames' ends (half a
// second each) and the animation's: a step that reaches a frame's end is in
// the next frame, one that reaches the end of a non-looping animation ends
// it, whether stepped one at a time or many at once.
TEST_F(AnimationTest, AStepLandingOnAFrameEndIsInTheNextFrame) {
    struct Case {
        bool looping;
        int steps;
        int frame;
        double time;
        bool done;
    };
    // Four steps when looping make exactly 1.0 s, which wraps to 0 in frame 0; the same four
    // without looping end the animation at 1.0 s in frame 1, and three more change nothing.
    const Case cases[] = {
        {true, 1, 0, 0.25, false}, {true, 2, 1, 0.5, false}, {true, 3, 1, 0.75, false},
        {true, 4, 0, 0.0, false},  {true, 6, 1, 0.5, false}, {false, 2, 1, 0.5, false},
        {false, 4, 1, 1.0, true},  {false, 7, 1, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.looping ? "looping, " : "once, ") << c.steps << " steps");
        AnimationDef def;
        defineOnOneCell(def, &map, 1.0, c.looping, {1, 1});
        Animation single(nullptr, &def, 1.0), many(nullptr, &def, 1.0);
        for (int i = 0; i < c.steps; ++i) single.update(0.25);
        many.advance(0.25, c.steps);
        for (const Animation* a : {&single, &many}) {
            EXPECT_EQ(a->getFrame(), c.frame);
            // Exact comparison is sound here, because 0.25 and its small multiples have exact
            // binary forms.
            EXPECT_EQ(a->getTimePosition(), c.time);
            EXPECT_EQ(a->isDone(), c.done);
        }
    }
}

TEST_F(AnimationTest, AListenerToldEndsARunOfSteps) {
    AnimationDef def;
    def.setTime(0.05);
    addFrames(def, &map, {1, 1});
    DoneCounter listener;
    Animation a(&listener, &def, 1.0);
    // The fourth of the ten steps passes 0.05 s and ends the animation. The other six must neither
    // tell the listener again nor move the position.
    a.advance(kStep, 10);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(a.isDone());
    EXPECT_DOUBLE_EQ(a.getTimePosition(), 0.05);
    EXPECT_EQ(a.getFrame(), 1);
}

TEST_F(AnimationTest, RunsOfSpeedsEndWhereSingleStepsAtThoseSpeedsDo) {
    // Each run's steps at its multiplier, after some steps at the speed the
    // animation had; the runs' speeds change as a walking creature's do.
    struct Case {
        const char* name;
        bool looping;
        double time;
        std::vector<double> frames;
        int firstSteps;
        std::vector<Animation::SpeedRun> runs;
    };
    std::vector<Animation::SpeedRun> everyStep;
    // Sixty-four runs of one step each, with the multiplier going round seven values from 0.05 to
    // 2.27, so no two neighbouring steps share a speed.
    for (int i = 0; i < 64; ++i) everyStep.push_back({0.05 + 0.37 * (i % 7), 1});
    // The run with no steps, {0.25, 0}, still has to set the speed, which shows in the steps taken
    // afterwards. In the case that ends within a run, the third step of the second run passes 0.4
    // s, and the last run's speed is set all the same.
    const std::vector<Case> cases = {
        {"looping, a new speed every step", true, 0.3, {1, 2, 1, 3}, 0, everyStep},
        {"looping, held steps first", true, 0.2, {1, 1}, 9, {{2.5, 3}, {0.1, 20}, {7.0, 2}}},
        {"ends within a run and stays", false, 0.4, {1, 1, 1}, 5, {{1.0, 10}, {3.0, 40}, {0.5, 5}}},
        {"standing still and going backwards", true, 1.0, {1, 1}, 3, {{0.0, 10}, {-1.0, 30}, {2.0, 4}}},
        {"a last speed with no step yet", true, 0.5, {1, 1}, 4, {{1.5, 6}, {0.25, 0}}},
        {"no frames", true, 0.2, {}, 2, {{1.0, 20}, {4.0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDef def;
        defineOnOneCell(def, &map, c.time, c.looping, c.frames);
        // The starting speed of 1.3 applies to the first steps alone; the first run then replaces
        // it.
        Animation single(nullptr, &def, 1.3), runs(nullptr, &def, 1.3);
        step(single, c.firstSteps);
        for (const Animation::SpeedRun& run : c.runs) {
            single.setSpeedMult(run.multiplier);
            step(single, run.steps);
        }
        // Takes the step length, the number of steps at the present speed, and then the runs with
        // their count. The loop above does the same with setSpeedMult and single updates.
        runs.advanceRuns(kStep, c.firstSteps, c.runs.data(), c.runs.size());
        EXPECT_EQ(standingOf(runs), standingOf(single));
        // The last run's speed stays, and the frame's start agrees: the two
        // go on alike.
        for (int i = 0; i < 20; ++i) {
            single.update(kStep);
            runs.update(kStep);
            ASSERT_EQ(standingOf(runs), standingOf(single)) << i + 1 << " steps after";
        }
    }
}

TEST_F(AnimationTest, AListenerToldEndsEveryRunStillToCome) {
    // Told within the first run, the listener deletes the animation: no
    // later run may touch it.
    AnimationDef def;
    def.setTime(0.05);
    addFrames(def, &map, {1, 1});
    struct Deleter : ZGUI::Listener {
        void animationDone(Animation*) override {
            // Counting comes before the reset, though the listener itself lives on: it is the
            // animation that is destroyed here, not its owner.
            ++calls;
            owned.reset();
        }
        std::unique_ptr<Animation> owned;
        int calls = 0;
    } listener;
    listener.owned = std::make_unique<Animation>(&listener, &def, 1.0);
    const Animation::SpeedRun runs[] = {{1.0, 10}, {2.0, 10}};
    // One first step and three of the first run reach 0.064 s and pass the end. The run's other
    // seven steps and the whole second run, speed included, must then be left out, as the object
    // is gone.
    listener.owned->advanceRuns(kStep, 1, runs, 2);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.owned, nullptr);
}
