/*
 * Runs the widgets on a headless platform with a virtual clock and turns what they draw into
 * values a test can compare. The constructor lays out a data folder, starts the platform over it
 * and creates the framework's singletons afresh; the destructor takes them down in the opposite
 * order. Mouse helpers feed the Input singleton, whose state the widgets act on at the next tick,
 * while keys, characters and wheel notches go to the Manager at once as events. Each tick moves
 * the clock, updates and draws, in that order. The readers at the end work on recorded draw calls
 * and not on pixels.
 */
#include "WidgetFixture.h"
#include "support/BuildPaths.h"

#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TTexture.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Input.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Settings.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

// The widgets' cell names with sizes easy to reckon with; a few extra
// pictures for graphic buttons and graphic progress bars.
const std::vector<TestCell> kTestCells = {
    {"gui_arrow_cursor", 20, 28},
    {"gui_hand_cursor", 32, 32},
    {"gui_carret_cursor", 15, 22},
    {"gui_checkbox_up", 20, 20},
    {"gui_checkbox_over", 22, 24},
    {"gui_checkbox_selected", 22, 20},
    {"gui_button_up_left", 12, 36},
    {"gui_button_up_fill", 10, 36},
    {"gui_button_up_right", 12, 36},
    {"gui_button_down_left", 12, 36},
    {"gui_button_down_fill", 10, 36},
    {"gui_button_down_right", 12, 36},
    {"gui_button_over_left", 12, 36},
    {"gui_button_over_fill", 10, 36},
    {"gui_button_over_right", 12, 36},
    {"gui_window_bigtopleft", 40, 40},
    {"gui_window_edge_top", 16, 12},
    {"gui_window_edge_left", 12, 16},
    {"gui_window_fill", 64, 64},
    {"gui_goo_1", 44, 26},
    {"gui_goo_2", 32, 24},
    {"gui_goo_3", 52, 24},
    {"gui_up_scroll_up", 16, 16},
    {"gui_up_scroll_down", 16, 16},
    {"gui_down_scroll_up", 16, 16},
    {"gui_down_scroll_down", 16, 16},
    {"gui_left_scroll_up", 16, 16},
    {"gui_left_scroll_down", 16, 16},
    {"gui_right_scroll_up", 16, 16},
    {"gui_right_scroll_down", 16, 16},
    {"gui_groupbox_topleft", 12, 12},
    {"gui_groupbox_topright", 14, 12},
    {"gui_groupbox_bottomright", 14, 14},
    {"gui_groupbox_bottomleft", 12, 14},
    {"gui_groupbox_top", 8, 12},
    {"gui_groupbox_right", 12, 8},
    {"gui_groupbox_bottom", 8, 12},
    {"gui_groupbox_left", 12, 8},
    {"gui_groupbox_fill", 16, 16},
    {"gui_slider_left", 8, 10},
    {"gui_slider_middle", 8, 10},
    {"gui_slider_right", 8, 12},
    {"gui_slider_button_up", 20, 22},
    {"gui_slider_button_down", 20, 22},
    {"gui_slider_button_over", 20, 22},
    {"test_small", 20, 20},
    {"test_big", 30, 26},
    {"test_bar_left", 10, 12},
    {"test_bar_middle", 6, 12},
    {"test_bar_right", 10, 12},
    {"test_back_left", 12, 16},
    {"test_back_middle", 8, 16},
    {"test_back_right", 12, 16},
};

namespace {

// No cell may be wider than this, since packCells breaks rows but never splits a cell; the widest
// in the table is 64.
constexpr int kMapWidth = 512;
constexpr int kGap = 2;

// A cell's top-left corner in the map and its size, in pixels. x + w and y + h are the first
// column and row outside it.
struct Placed {
    std::string name;
    int x, y, w, h;
};

// Cells packed in rows across the map, in table order.
std::vector<Placed> packCells(int& height) {
    std::vector<Placed> out;
    int x = 0, y = 0, rowHeight = 0;
    for (const TestCell& c : kTestCells) {
        // The gap after a row's last cell may run over the edge, the cell itself may not. For
        // example, gui_goo_3 would start at 483 and end at 535, past 512, so it opens the second
        // row at y = 64 + 2 = 66, below gui_window_fill, the tallest cell of the first row.
        if (x + c.w > kMapWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        out.push_back({c.name, x, y, c.w, c.h});
        x += c.w + kGap;
        rowHeight = std::max(rowHeight, c.h);
    }
    // The last row gets no gap below it, so the map ends flush with its tallest cell.
    height = y + rowHeight;
    return out;
}

// Picture and XML are made from the same packed list, so the places named in the XML match the
// painted rectangles. A cell added to kTestCells needs no change here.
void writeTestMap(const TempDir& dir) {
    int height = 0;
    const std::vector<Placed> placed = packCells(height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kMapWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Pixels outside the cells stay zero, which is fully transparent in this format.
    SDL_FillRect(s, nullptr, 0);
    uint32_t colour = 0xff3080c0u;
    for (const Placed& p : placed) {
        SDL_Rect r{p.x, p.y, p.w, p.h};
        SDL_FillRect(s, &r, colour);
        colour += 0x00102030u;
    }
    // The folder has to exist before the picture is saved, because IMG_SavePNG does not create it.
    std::filesystem::create_directories(dir.path() / "graphics");
    IMG_SavePNG(s, (dir.path() / "graphics" / "widgettest.png").c_str());
    SDL_FreeSurface(s);

    std::string xml = "<imagemaps>\n <imagemap name=\"widgettest\" alwaysneeded=\"true\" width=\"" +
                      std::to_string(kMapWidth) + "\" height=\"" + std::to_string(height) + "\">\n";
    // x2 and y2 are written as exclusive edges: gui_hand_cursor starts at 22, is 32 wide and gets
    // x2 = 54. The lookup in cells() relies on this.
    for (const Placed& p : placed)
        xml += "  <cell name=\"" + p.name + "\" x1=\"" + std::to_string(p.x) + "\" y1=\"" + std::to_string(p.y) +
               "\" x2=\"" + std::to_string(p.x + p.w) + "\" y2=\"" + std::to_string(p.y + p.h) + "\"/>\n";
    xml += " </imagemap>\n</imagemaps>\n";
    dir.write("graphics/imagemaps.xml", xml);
}

// The fonts are the real ones of the built data set, so text widths in the tests are true widths.
// copy_file throws if one is missing.
void copyFonts(const TempDir& dir) {
    const std::filesystem::path from = std::filesystem::path(NOMLIX_DATA_DIR) / "fonts";
    std::filesystem::create_directories(dir.path() / "fonts");
    for (const char* name : {"ar.mvec", "sh.mvec", "default.mvec"})
        std::filesystem::copy_file(from / name, dir.path() / "fonts" / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// These objects are global and would carry windows, input and time from one test into the next.
// Settings has no instance to delete here, so a default value is put in its place.
void deleteSingletons() {
    ZGUI::Manager::deleteInstance();
    ZGUI::ImageMaps::deleteInstance();
    ZGUI::Fonts::deleteInstance();
    ZGUI::Shapes::deleteInstance();
    ZGUI::Timer::deleteInstance();
    ZGUI::Input::deleteInstance();
    ZGUI::EggTimers::deleteInstance();
    ZGUI::Pathnames::deleteInstance();
    ZGUI::Settings::setCurrent(ZGUI::Settings());  // the display settings back to their defaults
}

// The event is handled within this call and does not wait for a tick, so a test can check the
// result right away. The braces set the fields not filled in here to their defaults.
void sendEvent(int code, int value) {
    TEvent e{};
    e.mType = code;
    e.mValue = value;
    ZGUI::ZEvent z(e);
    ZGUI::Manager::instance()->messageCallback(z);
}

}  // namespace

// Only whole entries match: "dragged" does not count "dragged(3,4)".
int RecordingListener::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

// The files must be in place before the platform starts, since it is given the folder as its data
// root. For kDataSetPictures the platform is started without a folder and the test's own stays
// empty.
WidgetTest::WidgetTest(Pictures pictures) {
    if (pictures == kDataSetPictures) {
        platform = std::make_unique<TestPlatform>();
    } else {
        copyFonts(data);
        if (pictures == kTestPictures) writeTestMap(data);
        platform = std::make_unique<TestPlatform>(data.str());
    }
    // Whatever an earlier user of the process left behind goes first, so that the calls below
    // create new instances on top of this platform.
    deleteSingletons();
    // The renderer is not among the singletons deleted above, so its blend mode is set back by
    // hand.
    TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    // The pointer starts off the screen, so no window hears of it until a
    // test moves it; the clock starts now, so every tick is 16 ms.
    ZGUI::Input::instance()->messageMouseMove(-1000, -1000);
    // Called for its effect: asking for the instance creates the Manager.
    manager();
    ZGUI::Timer::instance();
}

// The image maps hold textures, so the singletons go while the platform is still up. A derived
// test's destructor has run by now and must have taken its own windows off the root.
WidgetTest::~WidgetTest() {
    deleteSingletons();
    platform.reset();
}

ZGUI::Manager* WidgetTest::manager() { return ZGUI::Manager::instance(); }
ZGUI::Window* WidgetTest::root() { return manager()->getRoot(); }

void WidgetTest::tick(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so that the update sees 16 ms more than the last one did. No real
        // time passes: 70 ticks are 1120 ms on the virtual clock however long they take to run.
        platform->platform()->AdvanceVirtualClock(16);
        manager()->update();
        manager()->draw();
    }
}

std::vector<TDrawRecord> WidgetTest::tickRecorded() {
    platform->platform()->AdvanceVirtualClock(16);
    manager()->update();
    // Recording starts after the update, so the records hold the frame's drawing and nothing the
    // update might send.
    return record([] { ZGUI::Manager::instance()->draw(); });
}

// Neither the clock nor the widgets are updated here, so the records show the state the caller has
// set up.
std::vector<TDrawRecord> WidgetTest::record(const std::function<void()>& draw) {
    TRenderer* r = TRenderer::GetInstance();
    r->StartRecording();
    draw();
    return r->StopRecording();
}

void WidgetTest::pointerTo(int x, int y) { ZGUI::Input::instance()->messageMouseMove(x, y); }
void WidgetTest::press(int x, int y) { ZGUI::Input::instance()->messageLeftMouseDown(x, y); }
void WidgetTest::release(int x, int y) { ZGUI::Input::instance()->messageLeftMouseUp(x, y); }

// Indexes 0 to 3 become the platform's left, up, down and right codes, so keyDown(3) sends kRight.
// Other values pass through unchanged.
void WidgetTest::keyDown(int keyIndex) {
    // The platform code of a framework key index: the arrows have their own.
    static const std::map<int, int> codes = {{0, TEvent::kLeft}, {1, TEvent::kUp}, {2, TEvent::kDown},
                                             {3, TEvent::kRight}};
    const auto it = codes.find(keyIndex);
    sendEvent(TEvent::kKeyDown, it != codes.end() ? it->second : keyIndex);
}

void WidgetTest::typeChar(int code) { sendEvent(TEvent::kChar, code); }

void WidgetTest::wheel(int type) {
    // The platform's other-button values of the wheel notches.
    static const std::map<int, int> values = {{ZGUI::eventScrollUp, TEvent::kWheelUp},
                                              {ZGUI::eventScrollDown, TEvent::kWheelDown},
                                              {ZGUI::eventScrollLeft, TEvent::kWheelLeft},
                                              {ZGUI::eventScrollRight, TEvent::kWheelRight}};
    // Unlike keyDown, this accepts only the four scroll types above; at() throws std::out_of_range
    // for another value.
    sendEvent(TEvent::kOtherButton, values.at(type));
}

// Works backwards from a sprite to a name: it looks for the cell that contains the top-left corner
// of the sprite's source rectangle, on a map that uses the same texture. Each sprite gives one
// entry at most, and the entries keep the drawing order.
std::vector<DrawnCell> WidgetTest::cells(const std::vector<TDrawRecord>& records) {
    std::vector<DrawnCell> out;
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    for (const TDrawRecord& r : records) {
        if (r.kind != TDrawRecord::kSprite || !r.texture) continue;
        const TRect& src = r.spec.mSourceRect;
        for (const auto& [name, pair] : maps->getCellPairs()) {
            ZGUI::ImageMap* map = pair->getImageMap();
            // Maps share cell places: the cell must be of the drawn picture.
            if (!map || map->getNullPiece() || map->getTexture() != r.texture) continue;
            const ZGUI::Cell* c = map ? map->getCell(pair->getCell()) : nullptr;
            // The right and bottom edges are exclusive: for a cell from 22 to 54, a source
            // starting at 53 matches and one at 54 does not. Testing the corner alone lets a
            // sprite that shows only part of its cell still be found.
            if (!c || c->x1 > src.left || src.left >= c->x2 || c->y1 > src.top || src.top >= c->y2) continue;
            DrawnCell d;
            d.name = name;
            // The matrix tells where the sprite's centre point lands; taking the centre off gives
            // the top-left corner. With the point at (116, 118) and a centre of (16, 18) that is
            // (100, 100). This holds for sprites that are neither turned nor scaled.
            const TVec2 at = r.spec.mMatrix.Apply(TVec2(0, 0));
            d.x = int(std::lround(at.x - r.spec.mCenter.x));
            d.y = int(std::lround(at.y - r.spec.mCenter.y));
            d.w = src.right - src.left;
            d.h = src.bottom - src.top;
            d.alpha = r.spec.mAlpha;
            d.tint = r.spec.mTint;
            d.flipX = (r.spec.mFlags & TDrawSpec::kFlipX) != 0;
            d.flipY = (r.spec.mFlags & TDrawSpec::kFlipY) != 0;
            // A source rectangle smaller than its cell means that part of the picture was left
            // out.
            d.clipped = d.w != c->x2 - c->x1 || d.h != c->y2 - c->y1;
            out.push_back(d);
            break;
        }
    }
    return out;
}

std::vector<DrawnCell> WidgetTest::cellsNamed(const std::vector<TDrawRecord>& records, const std::string& name) {
    std::vector<DrawnCell> out;
    for (const DrawnCell& d : cells(records))
        if (d.name == name) out.push_back(d);
    return out;
}

namespace {
// The box is built from the corner points of the shapes, not from painted pixels, so the thickness
// of a line does not count. If nothing matches, found stays false and the zeros in the box mean
// nothing, so callers check found first.
InkBox inkOf(const std::vector<TDrawRecord>& records, TDrawRecord::Kind kind, double r, double g, double b) {
    // The wanted colour goes through TColor32 so that whole channel values are compared, not
    // floats. Alpha is left out of the comparison, which lets faded drawing match too.
    const TColor32 want(TColor(float(r), float(g), float(b), 1));
    InkBox box;
    for (const TDrawRecord& rec : records) {
        if (rec.kind != kind || rec.texture) continue;
        for (const TTransformedLitVert& v : rec.vertices) {
            if (v.color.Red() != want.Red() || v.color.Green() != want.Green() || v.color.Blue() != want.Blue())
                continue;
            // The first match sets all four sides. Growing from the initial zeros would stretch
            // the box to the screen's origin.
            if (!box.found) {
                box.found = true;
                box.left = box.right = v.pos.x;
                box.top = box.bottom = v.pos.y;
            }
            box.left = std::min(box.left, v.pos.x);
            box.right = std::max(box.right, v.pos.x);
            box.top = std::min(box.top, v.pos.y);
            box.bottom = std::max(box.bottom, v.pos.y);
            box.alpha = std::max(box.alpha, int(v.color.Alpha()));
        }
    }
    return box;
}
}  // namespace

// The fonts draw their letters as lines, so other untextured lines of the same colour count as
// text too.
InkBox WidgetTest::textInk(const std::vector<TDrawRecord>& records, double r, double g, double b) {
    return inkOf(records, TDrawRecord::kLines, r, g, b);
}

InkBox WidgetTest::shapeInk(const std::vector<TDrawRecord>& records, double r, double g, double b) {
    return inkOf(records, TDrawRecord::kTriangles, r, g, b);
}
