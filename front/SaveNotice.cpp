/*
 * Collects save failures into one dialog text and shows it until ok is pressed. Visibility is the
 * state that steers it: show() adds to the lists while the notice is up and starts them afresh
 * when it was hidden, so ok has only to hide it.
 */
#include "front/SaveNotice.h"

#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"

#include <algorithm>

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 220;
constexpr int kMargin = 20;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 36;
constexpr int kGooSeed = 6151;
constexpr double kDimFactor = 0.5;

// Keeps the order of first arrival; the linear search suits short lists.
void addOnce(std::vector<str>& list, const str& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Puts the separator before every item but the first: "a" and "b" with ", " give "a, b".
str joined(const std::vector<str>& list, const char* separator) {
    str text;
    for (const str& item : list) text += (text.empty() ? "" : separator) + item;
    return text;
}

}  // namespace

SaveNotice::SaveNotice() : ModalDialog(kDimFactor) {
    setName("savenotice");
    setAlwaysActive(false);
    setAlwaysOnTop(true);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(kWidth, kHeight);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(kGooSeed);

    textBox = widgets.make<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignTop);
    textBox->setUseVirtCoordPos(false, false);
    textBox->setUseVirtCoordDim(false, false);
    textBox->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    textBox->setPixAlPos(kMargin, kMargin);
    // Leaves a margin above the text, between text and button, and below the button: 220 - 60 - 36
    // = 124 pixels high, and 460 - 40 = 420 wide.
    textBox->setPixSize(kWidth - 2 * kMargin, kHeight - 3 * kMargin - kButtonHeight);
    textBox->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    textBox->setNeverContains(true);
    addWindow(textBox);

    okButton = widgets.make<ZGUI::TextButton>();
    okButton->setText(ZGUI::StringTable::instance()->getString("ok"));
    okButton->setUseVirtCoordPos(false, false);
    okButton->setUseVirtCoordDim(false, false);
    okButton->setAlign(ZGUI::alignCenter, ZGUI::alignBottom);
    okButton->setPixAlPos(0, kMargin);
    okButton->setPixSize(kButtonWidth, kButtonHeight);
    okButton->setListener(this);
    addWindow(okButton);
    setVisible(false);
}

void SaveNotice::show(const std::vector<SavedFile::Failure>& failures) {
    if (failures.empty()) return;
    if (!isVisible()) {
        folders.clear();
        reasons.clear();
    }
    for (const SavedFile::Failure& failure : failures) {
        // Made literal so that characters in a path or system message are not read as markup by
        // the text box. Duplicates are compared in this converted form.
        addOnce(folders, ZGUI::markupLiteral(failure.folder));
        addOnce(reasons, ZGUI::markupLiteral(failure.reason));
    }
    textBox->setText(
        ZGUI::StringTable::instance()->getString("savefailed", joined(folders, ", "), joined(reasons, "; ")));
    setVisible(true);
}

void SaveNotice::buttonReleased(ZGUI::Button* button) {
    if (button == okButton) setVisible(false);
}

str SaveNotice::getText() { return isVisible() ? textBox->getText() : str(); }
