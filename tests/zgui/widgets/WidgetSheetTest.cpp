// A sheet of every widget in every state, drawn with the data set's own
// pictures, for a person to look at: written as "widget-sheet.png" in the
// test's working folder.
#include "WidgetFixture.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/CheckBox.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/GraphicButton.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/GraphicProgressBar.h"
#include "zgui/ui/GroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/ListBoxItem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MenuButton.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/ProgressBar.h"
#include "zgui/ui/Scrollable.h"
#include "zgui/ui/Slider.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/TextInput.h"
#include "zgui/ui/ToggleButtonGroup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ZGUI;

namespace {

// A calm backdrop behind the sheet: a dark slate gradient.
class Backdrop : public Window {
public:
    void draw() override {
        // Thirty bands of 20 pixels cover the 600-pixel height. Each is a little darker than the
        // one above: red starts at 0.20 and reaches about 0.12 in the last band, where t is
        // 580/600.
        for (int y = 0; y < 600; y += 20) {
            const double t = y / 600.0;
            Shapes::instance()->drawFillRect(nullptr, 0, y, 800, y + 20, 0.20 - 0.08 * t, 0.26 - 0.08 * t,
                                             0.30 - 0.08 * t, 1.0);
        }
        Window::draw();
    }
};

// The three pointer pictures side by side, each with its hot spot marked.
class PointerShowcase : public Window {
public:
    void draw() override {
        for (int type = 0; type < MouseCursor::kNumCursors; ++type) {
            const int x = getLeft() + 12 + 48 * type, y = getTop() + 8;
            pictures.setCursorType(type);
            pictures.setPos(x, y);
            pictures.draw();
            // Painted after the picture so that it stays visible: a red square of 2 by 2 pixels
            // centred on the position passed to setPos.
            Shapes::instance()->drawFillRect(nullptr, x - 1, y - 1, x + 1, y + 1, 1.0, 0.2, 0.2, 1.0);
        }
        Window::draw();
    }
    MouseCursor pictures;
};

// A scroll view with content in both directions, drawn as a checked cloth.
class Cloth : public Scrollable {
public:
    void updateSelf() override {
        // The content size goes in before the base update, so that the base works with it. It
        // exceeds the 256 by 110 the test gives this view, which is why both scroll bars are
        // expected.
        contentWidth = 600;
        contentHeight = 400;
        Scrollable::updateSelf();
    }
    void draw() override {
        Scrollable::draw();
        // Cells are chosen by their place in the content, so the pattern moves with scrolling.
        // Scrolled to 120, 60 the top left cell counts 6 + 3 = 9, odd, and stays bare; its right
        // neighbour counts 10 and is painted. The min calls trim cells at the right and bottom
        // edges, so nothing is painted past the view.
        for (int y = 0; y < viewHeight; y += 20)
            for (int x = 0; x < viewWidth; x += 20)
                if (((x + contentX) / 20 + (y + contentY) / 20) % 2 == 0)
                    Shapes::instance()->drawFillRect(nullptr, getLeft() + x, getTop() + y,
                                                     getLeft() + std::min(x + 20, viewWidth),
                                                     getTop() + std::min(y + 20, viewHeight), 0.85, 0.93, 0.9, 1.0);
    }
};

class WidgetSheetTest : public WidgetTest {
protected:
    WidgetSheetTest() : WidgetTest(kDataSetPictures) {}
    ~WidgetSheetTest() override {
        // Widgets go in reverse order of creation, so a child is destroyed before the parent it
        // was added to. Leaving this to the vector would not promise that order.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) it->reset();
    }

    // Builds a widget from the trailing arguments, places it, attaches it to the parent if there
    // is one and returns a plain pointer. The pointer stays good until the fixture is destroyed,
    // because owned keeps the object; a parent must be made before its children.
    template <class T, class... Args>
    T* make(Window* parent, int x, int y, Args&&... args) {
        auto w = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = w.get();
        raw->setPixAlPos(x, y);
        if (parent) parent->addWindow(raw);
        // Deletion later goes through a Window pointer, whatever T is, so T must derive from
        // Window and the destructor must be virtual.
        owned.push_back(std::unique_ptr<Window>(w.release()));
        return raw;
    }

    std::vector<std::unique_ptr<Window>> owned;
};

}  // namespace

// Builds the whole sheet first, then puts widgets into their states, then draws one frame by hand,
// checks a few results and saves the picture.
TEST_F(WidgetSheetTest, EveryWidgetInEveryState) {
    // A missing picture ends the test here, before any widget exists, so a sheet with gaps is not
    // taken for a good one.
    for (const char* cell : {"gui_window_fill", "gui_button_up_fill", "gui_checkbox_selected", "gui_goo_3",
                             "gui_up_scroll_up", "gui_groupbox_fill", "gui_slider_button_over",
                             "gui_carret_cursor"})
        ASSERT_NE(ImageMaps::instance()->getPair(cell), nullptr) << cell << " is not in the data set";

    Backdrop* back = make<Backdrop>(root(), 0, 0);
    back->setPixSize(800, 600);

    // ------------------------------------------------ a dialog of controls
    FancyWindow* dialog = make<FancyWindow>(back, 24, 28, true, "Widgets");
    dialog->setPixSize(470, 352);
    dialog->randomizeGooGraphics(5);

    const char* captions[] = {"Play", "Over", "Down", "Off"};
    TextButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        // Four columns at 18, 128, 238 and 348: buttons 100 wide leave gaps of 10, and the last
        // ends at 448, inside the dialog's 470.
        buttons[i] = make<TextButton>(dialog, 18 + 110 * i, 66);
        buttons[i]->setPixSize(100, 36);
        buttons[i]->setText(captions[i]);
    }
    buttons[1]->setTooltip(true, "A tooltip");
    buttons[1]->setTooltipVisibleAfter(0.05);

    const char* checkCaptions[] = {"Sound", "Music", "Hover", "Off"};
    CheckBox* checks[4];
    for (int i = 0; i < 4; ++i) {
        checks[i] = make<CheckBox>(dialog, 22 + 110 * i, 114);
        checks[i]->setText(checkCaptions[i]);
        // Only the first box is left clear, so the hover and disabled looks are both shown on
        // selected boxes.
        checks[i]->setSelected(i > 0);
    }

    const char* players[] = {"Player 1", "Player 2", "Player 3", "Player 4"};
    MenuButton* menus[4];
    for (int i = 0; i < 4; ++i) {
        menus[i] = make<MenuButton>(dialog, 18 + 110 * i, 148);
        menus[i]->setText(players[i]);
    }

    Label* plain = make<Label>(dialog, 22, 182);
    plain->setText("A plain label");
    Label* shadowed = make<Label>(dialog, 160, 182);
    shadowed->setText("With a shadow");
    shadowed->setColour(1, 1, 1, 1);
    shadowed->setShadow(true, 1, 1);
    shadowed->setShadowColour(0, 0, 0, 0.8);
    Label* coloured = make<Label>(dialog, 310, 182);
    coloured->setText("In colour");
    coloured->setColour(1.0, 0.85, 0.2, 1.0);

    TextInput* typing = make<TextInput>(dialog, 22, 210);
    typing->setPixWidth(200);
    typing->setText("Nomlix player");
    typing->moveCursorToEnd();
    TextInput* email = make<TextInput>(dialog, 240, 210);
    email->setPixWidth(200);
    email->setEmailAddressCharactersOnly(true);
    email->setText("goo@example.org");

    Slider* sliders[3];
    const double values[] = {0.25, 0.6, 0.9};
    for (int i = 0; i < 3; ++i) {
        sliders[i] = make<Slider>(dialog, 22 + 115 * i, 240);
        sliders[i]->setSliderValue(values[i]);
    }
    GraphicButton* knobs[3];
    for (int i = 0; i < 3; ++i) {
        knobs[i] = make<GraphicButton>(dialog, 370 + 26 * i, 241);
        knobs[i]->setGraphic("gui_slider_button_up", "gui_slider_button_down", "gui_slider_button_over",
                             "gui_slider_button_up");
    }

    ProgressBar* plainBar = make<ProgressBar>(dialog, 22, 276);
    plainBar->setPixSize(200, 12);
    plainBar->setActualDisplayRatioFull(0.6);
    // Both sets of three pictures are the same, so the two colours set below are what tells the
    // bar from its background.
    GraphicProgressBar* drawnBar =
        make<GraphicProgressBar>(dialog, 240, 277, "gui_slider_left", "gui_slider_middle", "gui_slider_right",
                                 "gui_slider_left", "gui_slider_middle", "gui_slider_right", 0, 0, 0);
    drawnBar->setPixSize(200, 10);
    drawnBar->setBackColour(0.6f, 0.6f, 0.6f, 0.6f);
    drawnBar->setBarColour(0.5f, 1.0f, 0.6f, 1.0f);
    drawnBar->setActualDisplayRatioFull(0.7);

    ToggleButtonGroup* group = make<ToggleButtonGroup>(dialog, 22, 304);
    const char* levels[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // These buttons bypass make: owned does not hold them, and they reach the group through
        // addButton.
        auto* b = new MenuButton();
        b->setText(levels[i]);
        b->setPixAlPos(110 * i, 0);
        group->addButton(b);
    }
    group->setSelectedIndex(1);
    group->setFitSize();

    // ------------------------------------------------ lists and text
    GraphicGroupBox* scores = make<GraphicGroupBox>(back, 520, 24);
    scores->setPixSize(256, 196);
    Label* scoresTitle = make<Label>(scores, 14, 10);
    scoresTitle->setText("Best times");
    scoresTitle->setFont(2);
    ListBox* list = make<ListBox>(scores, 12, 40);
    list->setPixSize(230, 140);
    list->addColumn(6, 150, alignLeft);
    list->addColumn(120, 200, alignRight);
    const char* names[] = {"Ada", "Basil", "Cleo", "Dmitri", "Esme", "Farid", "Gus", "Hana", "Ines", "Jun",
                           "Kofi", "Lena"};
    for (int i = 0; i < 12; ++i) {
        ListBoxItem* item = list->addItem(names[i]);
        // Row 0 reads 1:10.50 and row 11 reads 1:43.51, so the seconds stay below 60. Twelve rows
        // are meant to be more than the list can show, which the scroll bar check relies on.
        item->addText("1:" + std::to_string(10 + 3 * i) + ".5" + std::to_string(i % 10));
    }

    GroupBox* frame = make<GroupBox>(back, 516, 232);
    frame->setPixSize(264, 106);
    TextBox* text = make<TextBox>(frame, 3, 3, alignLeft, alignTop);
    text->setPixSize(256, 98);
    text->setText(
        "<b>Eat</b> whatever is smaller than you and <font color=\"#1f7a2a\">grow</font>. Leave the big ones "
        "alone until you are bigger. Reach the target size before the clock runs out, or eat enough of the "
        "special creatures. Bonus levels open once a chapter is won.");

    Cloth* cloth = make<Cloth>(back, 520, 356);
    cloth->setPixSize(256, 110);

    // ------------------------------------------------ a quiet dialog and the pointers
    FancyWindow* quiet = make<FancyWindow>(back, 24, 412, false, "");
    quiet->setPixSize(300, 160);
    quiet->randomizeGooGraphics(11);
    Label* quietText = make<Label>(quiet, 24, 30);
    quietText->setText("A dialog without a title");
    TextButton* ok = make<TextButton>(quiet, 100, 90);
    ok->setPixSize(100, 36);
    ok->setText("OK");

    PointerShowcase* pointers = make<PointerShowcase>(back, 360, 440);
    pointers->setPixSize(150, 40);
    Label* pointerCaption = make<Label>(back, 360, 490);
    pointerCaption->setText("The three pointers");
    pointerCaption->setColour(1, 1, 1, 0.9);

    // ------------------------------------------------ states
    tick();
    list->setSelected(5);
    cloth->setContentX(120);
    cloth->setContentY(60);
    text->setContentY(text->getRowHeight());
    // Dialog corner plus button offset plus half the button's size: 202 across and 112 down.
    pointerTo(24 + 128 + 50, 28 + 66 + 18);  // over the second button
    tick(8);                                 // its tooltip is due
    // The pointer can rest on only one widget, so the other looks are forced by hand. The first of
    // each row stays untouched for comparison.
    buttons[2]->setState(buttonDown);
    buttons[3]->disable();
    checks[2]->setState(buttonOver);
    checks[3]->disable();
    menus[1]->setState(buttonOver);
    menus[2]->setState(buttonDown);
    menus[3]->disable();
    sliders[1]->getButton()->setState(buttonOver);
    sliders[2]->getButton()->setState(buttonDown);
    knobs[1]->setState(buttonOver);
    knobs[2]->setState(buttonDown);
    cloth->getDownArrow()->setState(buttonDown);
    typing->setActive(true);
    tick();

    TRenderer::GetInstance()->BeginFrame();
    manager()->update();
    manager()->draw();
    // This state came from the pointer, not from a setState call.
    EXPECT_EQ(buttons[1]->getState(), buttonOver);
    EXPECT_TRUE(typing->isCaretVisible());
    EXPECT_TRUE(list->isVertBarShown());
    EXPECT_TRUE(text->isVertBarShown());
    EXPECT_EQ(text->getContentY(), text->getRowHeight());
    EXPECT_TRUE(cloth->isHorBarShown() && cloth->isVertBarShown());
    EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot("widget-sheet.png"));
    // The checks above are EXPECT, not ASSERT, so this line is reached even when one fails and the
    // sheet is detached before the destructor frees it.
    root()->removeWindow(back);
}
