// Widgets whose pictures are not in the data set draw and work without
// them: nothing is drawn for a missing picture and no empty picture is ever
// looked into.
#include "WidgetFixture.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Font.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/CheckBox.h"
#include "zgui/ui/CursorDef.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/GraphicProgressBar.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/Slider.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

#include <memory>

using namespace ZGUI;

namespace {

// Runs the widgets through layout, drawing and pointer input while pictures cannot be found. The
// first fixture starts with no pictures registered, and its test puts one widget of each kind on a
// shared screen, works each with the pointer and then checks the sizes they fall back to. The
// second keeps the normal test pictures, so that a single unknown name can be mixed with valid
// ones on the same button.
class MissingPicturesTest : public WidgetTest {
protected:
    MissingPicturesTest() : WidgetTest(kNoPictures) {}
};

class PartlyMissingPicturesTest : public WidgetTest {};

}  // namespace

TEST_F(MissingPicturesTest, EveryWidgetWorksWithoutItsPictures) {
    // Confirms the premise first: if pictures were registered after all, the rest would no longer
    // test their absence.
    ASSERT_EQ(ImageMaps::instance()->getPair("gui_checkbox_up"), nullptr);
    Window screen;
    screen.setPixSize(800, 600);
    CheckBox check;
    check.setPixAlPos(10, 10);
    check.setText("Sound");
    check.setSelected(true);
    GraphicButton graphic;
    graphic.setPixAlPos(10, 50);
    graphic.setGraphic("gui_up_scroll_up", "gui_up_scroll_down", "gui_up_scroll_up", "gui_up_scroll_up");
    TextButton text;
    text.setPixAlPos(10, 200);
    text.setPixSize(120, 30);
    text.setText("Play");
    ListBox list;
    list.setPixAlPos(200, 10);
    list.setPixSize(150, 60);
    list.addColumn(0, 150, alignLeft);
    // Twenty rows do not fit into 60 pixels, so the list wants a scroll bar and the wheel has
    // somewhere to go.
    for (int i = 0; i < 20; ++i) list.addItem("Row");
    TextBox box(alignLeft, alignTop);
    box.setPixAlPos(200, 100);
    box.setPixSize(150, 40);
    box.setText("A text much too long for so small a box, so it must scroll somehow.");
    FancyWindow dialog(true, "Title");
    dialog.setPixAlPos(400, 300);
    dialog.setPixSize(300, 200);
    dialog.randomizeGooGraphics(7);
    GraphicGroupBox group;
    group.setPixAlPos(400, 10);
    group.setPixSize(100, 100);
    GraphicProgressBar progress("a", "b", "c", "d", "e", "f", 0, 0, 0);
    progress.setPixAlPos(400, 150);
    progress.setPixSize(100, 10);
    progress.setActualRatioFull(0.6);
    Slider slider;
    slider.setPixAlPos(600, 150);
    // The element type is spelled out because the addresses have different types, from which a
    // braced list could not deduce one.
    for (Window* w : std::initializer_list<Window*>{&check, &graphic, &text, &list, &box, &dialog, &group, &progress,
                                                    &slider})
        screen.addWindow(w);
    root()->addWindow(&screen);

    // Press, hold, drag and release on each; wheel the lists.
    const std::pair<int, int> points[] = {{15, 15}, {15, 55}, {20, 210}, {345, 20}, {345, 120}, {600, 400},
                                          {450, 50}, {450, 155}, {650, 160}};
    // The points follow the order of the widgets added above and each lies inside its widget. For
    // the list and the text box x is 345, five pixels from the right edge at 350, where a vertical
    // scroll bar would be.
    for (auto [x, y] : points) {
        pointerTo(x, y);
        const auto frame = tickRecorded();
        // Text and plain shapes may still be drawn; a sprite record would mean that a picture was
        // used.
        for (const TDrawRecord& r : frame) EXPECT_NE(r.kind, TDrawRecord::kSprite) << "no picture to draw";
        press(x, y);
        tick(40);
        // The release happens 30 pixels away from the press in both directions, so each widget
        // also goes through a drag.
        pointerTo(x + 30, y + 30);
        tick(3);
        release(x + 30, y + 30);
        tick();
    }
    list.setActive(true);
    box.setActive(true);
    tick();
    wheel(eventScrollDown);
    EXPECT_GT(list.getContentY(), 0) << "the wheel scrolls without the bar's pictures";

    // Sizes without pictures: the check box holds its caption, the graphic
    // button keeps its own size, the scroll bars take no room.
    Font* f = check.getFont();
    EXPECT_EQ(check.getPixWidth(), f->getStringWidth("Sound") + 4);
    EXPECT_EQ(check.getPixHeight(), f->getHeightPix());
    EXPECT_EQ(graphic.getPixWidth(), 100);
    // The bar counts as shown because the rows overflow, yet it has no width without its pictures.
    // The view therefore keeps the full 150 pixels.
    EXPECT_EQ(list.getVertBarWidth(), 0);
    EXPECT_TRUE(list.isVertBarShown());
    EXPECT_EQ(list.getViewWidth(), 150);
    // Any blobs the seed placed still exist as children, each without a map, and so draw nothing.
    for (Graphic* g : dialog.getGooGraphics()) EXPECT_EQ(g->getImageMap(), nullptr);
    // The pointer has no picture either.
    EXPECT_EQ(manager()->getMouseCursor()->getCursorDef(cursorHand)->getCellPair(), nullptr);
    // The widgets hang from the screen window, so removing that one window takes them all off the
    // root.
    root()->removeWindow(&screen);
}

TEST_F(PartlyMissingPicturesTest, AGraphicButtonMissingOnePictureKeepsItsSize) {
    GraphicButton b;
    b.setPixAlPos(100, 100);
    // Only the second picture, the one for the pressed state, is unknown. The first gives the
    // button its width of 30.
    b.setGraphic("test_big", "no_such_picture", "test_big", "test_big");
    root()->addWindow(&b);
    tick();
    EXPECT_EQ(b.getPixWidth(), 30);
    pointerTo(105, 105);
    press(105, 105);
    tick();
    EXPECT_EQ(b.getState(), buttonDown);
    EXPECT_EQ(b.getPixWidth(), 30) << "no picture to take a size from";
    // While pressed the button has no cell at all; it does not fall back to the up picture, and so
    // it draws nothing until released.
    EXPECT_EQ(b.getCurrentCell(), nullptr);
    EXPECT_TRUE(cells(record([&] { b.draw(); })).empty());
    release(105, 105);
    tick();
    EXPECT_EQ(b.getPixWidth(), 30);
    root()->removeWindow(&b);

    // Without an up picture the button never sizes itself.
    GraphicButton none;
    none.setGraphic("nothing", "test_big", "test_big", "test_big");
    // The down picture is registered and 30 pixels wide, and the button is in that state, yet its
    // width stays at the default 100 because the up picture could not be found.
    none.setState(buttonDown);
    root()->addWindow(&none);
    tick();
    EXPECT_EQ(none.getPixWidth(), 100);
    root()->removeWindow(&none);
}
