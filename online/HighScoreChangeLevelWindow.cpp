/*
 * Offers the level names in a list with ok and cancel, and keeps the answer until the owner reads
 * it. The constructor copies the names from HighScoreLevels once, so a level added there later
 * does not appear in this list. For each showing, initVars clears the flags and selects a row; the
 * buttons then raise the flags, and the row is read straight from the list box.
 */
#include "online/HighScoreChangeLevelWindow.h"

#include "online/HighScoreLevels.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/GroupBox.h"
#include "zgui/ui/ListBox.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"

namespace {

constexpr int kWidth = 310, kHeight = 440;
constexpr int kButtonWidth = 100, kButtonHeight = 36, kButtonY = 20, kOkX = 125, kCancelX = 20;
constexpr int kBoxX = 20, kBoxY = 60, kBoxWidth = 270, kBoxHeight = 300;
constexpr int kListWidth = 269, kListHeight = 299, kColumnRight = 500;
constexpr double kShade = 0.75;

str text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }

void inPixels(ZGUI::Window* w) {
    w->setUseVirtCoordPos(false, false);
    w->setUseVirtCoordDim(false, false);
}

}  // namespace

HighScoreChangeLevelWindow::HighScoreChangeLevelWindow() : ModalDialog(kShade) {
    setName("highscorechangelevelwindow");
    setTitle(text("changeleveltitle"));
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    inPixels(this);
    setPixSize(kWidth, kHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(kGooSeed);
    setFullScreenContains(true);

    // Builds either button, owned by widgets and reporting to this dialog. The two offsets, 20 and
    // 125, differ by the button width of 100 plus a gap of 5, so the buttons do not overlap.
    auto makeButton = [&](const char* key, int x) {
        ZGUI::TextButton* button = widgets.make<ZGUI::TextButton>();
        inPixels(button);
        button->setPixSize(kButtonWidth, kButtonHeight);
        button->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
        button->setPixAlPos(x, kButtonY);
        button->setText(text(key));
        button->setListener(this);
        addWindow(button);
        return button;
    };
    okButton = makeButton("ok", kOkX);
    cancelButton = makeButton("cancel", kCancelX);

    groupBox = widgets.make<ZGUI::GroupBox>();
    inPixels(groupBox);
    groupBox->setPixAlPos(kBoxX, kBoxY);
    groupBox->setPixSize(kBoxWidth, kBoxHeight);
    groupBox->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    addWindow(groupBox);

    listBox = widgets.make<ZGUI::ListBox>();
    inPixels(listBox);
    // The position is relative to the group box, which becomes the list's parent below. The list
    // is one pixel smaller than the box each way, 269 by 299 in 270 by 300.
    listBox->setPixAlPos(0, 0);
    listBox->setPixSize(kListWidth, kListHeight);
    listBox->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    listBox->setOpacitySelf(1.0);
    listBox->addColumn(0, kColumnRight, ZGUI::alignLeft);
    listBox->setMustBeSelected(true);
    listBox->setListener(this);
    listBox->setVisible(true);
    groupBox->addWindow(listBox);

    const HighScoreLevels* levels = HighScoreLevels::instance();
    // getLevel gives null only for an index outside the list, which this loop never reaches.
    // Adding in index order is what keeps rows and level indices equal.
    for (int i = 0; i < levels->getNumLevels(); ++i) listBox->addItem(levels->getLevel(i)->displayName);
}

void HighScoreChangeLevelWindow::initVars(int index) {
    // Nothing else lowers these flags, so without this an ok from the last showing would be read
    // again at once.
    okClicked = false;
    cancelClicked = false;
    listBox->setSelected(index);
}

// Gives the current row even after cancel, so it is a choice only together with getOkClicked.
int HighScoreChangeLevelWindow::getSelectedLevelIndex() const { return listBox->getSelected(); }

void HighScoreChangeLevelWindow::buttonReleased(ZGUI::Button* sender) {
    // Neither button hides the dialog or clears the other's flag, so both flags can be set until
    // the next initVars.
    if (sender == okButton) okClicked = true;
    if (sender == cancelButton) cancelClicked = true;
}

void HighScoreChangeLevelWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
    ModalDialog::updateSelf();
}

void HighScoreChangeLevelWindow::draw() { ModalDialog::draw(); }

void HighScoreChangeLevelWindow::messageActivate() { ModalDialog::messageActivate(); }

void HighScoreChangeLevelWindow::messageCallback(ZGUI::ZEvent& event) { ModalDialog::messageCallback(event); }
