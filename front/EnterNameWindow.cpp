/*
 * Takes a typed profile name and turns it into a new profile or a rename, in two stages. okAction
 * checks the text and sets a pending flag; draw then paints the loading text and notes that it was
 * shown, and the next updateSelf clears the flag and calls editAction or addAction. While a flag
 * is set, the buttons and the Enter key are ignored. fromButton and editingName have to be set
 * before ok is taken, because they decide which kind of work is done and which name may stay
 * unchanged.
 */
#include "front/EnterNameWindow.h"

#include "front/ChangePlayerWindow.h"
#include "front/LoadingDisplay.h"
#include "platform/TStrings.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/Profiles.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/ZEvent.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/TextInput.h"
#include "zgui/ui/Transition.h"

#include <memory>

namespace {

constexpr double kLeaveSeconds = 0.3;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kDimFactor = 0.75;
constexpr int kEnterKey = 7;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// Builds a label centred across the dialog, y pixels from its top. The caller takes ownership and
// passes it on to widgets, which hands back the plain pointer.
std::unique_ptr<ZGUI::Label> makeLabel(const str& key, int y) {
    auto label = std::make_unique<ZGUI::Label>();
    label->setText(text(key));
    label->setPixAlPos(0, y);
    label->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    return label;
}

}  // namespace

EnterNameWindow::EnterNameWindow() : ModalDialog(kDimFactor) {
    setName("enternamewindow");
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(280, 160);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(1327);

    okButton = widgets.make<ZGUI::TextButton>();
    okButton->setText(text("ok"));
    okButton->setPixAlPos(30, 30);
    okButton->setPixSize(100, 36);
    okButton->setAlign(ZGUI::alignLeft, ZGUI::alignBottom);
    okButton->setVisible(false);
    okButton->setListener(this);
    addWindow(okButton);

    cancelButton = widgets.make<ZGUI::TextButton>();
    cancelButton->setText(text("cancel"));
    cancelButton->setPixAlPos(30, 30);
    cancelButton->setPixSize(100, 36);
    cancelButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    cancelButton->setListener(this);
    addWindow(cancelButton);

    nameInput = widgets.make<ZGUI::TextInput>();
    nameInput->setPixAlPos(0, 50);
    nameInput->setPixSize(150, 30);
    nameInput->setAlwaysActive(true);
    nameInput->setLettersOrNumbersOnly(true);
    nameInput->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    nameInput->setListener(this);
    addWindow(nameInput);

    promptLabel = widgets.add(makeLabel("enternamelabel", 30));
    addWindow(promptLabel);
    // Both refusal labels have to exist before a text change reaches textChanged, since
    // hideRefusals uses them without a null check.
    nameExistsLabel = widgets.add(makeLabel("namealreadyexists", 75));
    nameExistsLabel->setVisible(false);
    addWindow(nameExistsLabel);
    // The same place: a name refused because its save files would be those
    // of another profile.
    nameRefusedLabel = widgets.add(makeLabel("namenotusable", 75));
    nameRefusedLabel->setVisible(false);
    addWindow(nameRefusedLabel);
}

void EnterNameWindow::hideRefusals() {
    nameExistsLabel->setVisible(false);
    nameRefusedLabel->setVisible(false);
}

void EnterNameWindow::setPlayerName(str name) {
    nameInput->setText(std::move(name));
    nameInput->moveCursorToEnd();
    hideRefusals();
}

str EnterNameWindow::getPlayerName() const { return nameInput->getText(); }

// Nothing is trimmed here, so a single space is a name that makes ok available.
str EnterNameWindow::getTypedName() const { return nameInput->getText(); }

bool EnterNameWindow::okAvailable() const { return !getTypedName().empty(); }

// Compares hashes rather than names, as two different names can give the same hash. The name
// itself is skipped because okAction has already dealt with an exact match, and in a rename the
// old name is skipped because it is about to be given up.
bool EnterNameWindow::nameSharesFiles(const str& name) const {
    Profiles* profiles = Profiles::instance();
    const str hash = profiles->hashProfileName(name);
    const str renamed = fromButton == 1 ? editingName : str();
    for (const str& other : profiles->profileNames)
        if (other != name && !(fromButton == 1 && other == renamed) && profiles->hashProfileName(other) == hash)
            return true;
    return false;
}

void EnterNameWindow::okAction() {
    const str name = getTypedName();
    if (name.empty()) return;
    Profiles* profiles = Profiles::instance();
    const bool exists = profiles->profileExists(name);
    const bool filesExist = profiles->profileNameFilesExist(name);
    // In a rename, keeping the old name is no clash: its own profile and files would otherwise
    // make the test below refuse it.
    const bool unchanged = fromButton == 1 && name == editingName;
    if ((exists || filesExist) && !unchanged) {
        nameExistsLabel->setVisible(true);
        return;
    }
    if (!unchanged && nameSharesFiles(name)) {
        nameRefusedLabel->setVisible(true);
        return;
    }
    // Any value other than 1 counts as an addition.
    if (fromButton == 1)
        renamePending = true;
    else
        addPending = true;
}

void EnterNameWindow::messageCallback(ZGUI::ZEvent& event) {
    // The pending test keeps a repeated Enter from taking ok twice before the work has run.
    if (event.type == ZGUI::eventKeyDown && event.keyIndex == kEnterKey && okAvailable() && !isPending()) okAction();
    ZGUI::FancyWindow::messageCallback(event);
}

void EnterNameWindow::buttonReleased(ZGUI::Button* button) {
    if (isPending()) return;
    if (button == okButton)
        okAction();
    else if (button == cancelButton)
        cancelAction();
}

// A refusal speaks of the text that was tried, so it goes as soon as that text is edited.
void EnterNameWindow::textChanged(ZGUI::TextInput* input) {
    if (input == nameInput) hideRefusals();
}

void EnterNameWindow::returnToChangePlayer(bool selectLast) {
    setTransition(
        ScreenParts::make(ZGUI::transitionOpacityOut, kLeaveSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees));
    setAlwaysActive(false);
    ChangePlayerWindow* changePlayer = Screens::instance()->changePlayerWindow;
    if (!changePlayer) return;
    // The list is rebuilt before the selection moves: a profile just added has to be in it before
    // setSelectedToEnd can pick the last entry.
    changePlayer->loadPlayerButtons();
    if (selectLast) changePlayer->setSelectedToEnd();
    changePlayer->setAlwaysActive(true);
}

// Leaves like returnToChangePlayer but without rebuilding the list, since no profile has changed.
void EnterNameWindow::cancelAction() {
    setTransition(
        ScreenParts::make(ZGUI::transitionOpacityOut, kLeaveSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees));
    setAlwaysActive(false);
    if (ChangePlayerWindow* changePlayer = Screens::instance()->changePlayerWindow)
        changePlayer->setAlwaysActive(true);
}

bool EnterNameWindow::changePlayerName(str oldName, str newName) {
    return Profiles::instance()->changeProfileName(oldName, newName);
}

bool EnterNameWindow::addProfile(str name) { return Profiles::instance()->addProfile(name); }

// A refusal by the profiles (which the checks of ok should have caught)
// keeps the dialog open with its message rather than leaving silently.
void EnterNameWindow::editAction() {
    if (changePlayerName(editingName, getTypedName()))
        returnToChangePlayer(false);
    else
        nameRefusedLabel->setVisible(true);
}

void EnterNameWindow::addAction() {
    if (addProfile(getTypedName()))
        returnToChangePlayer(true);
    else
        nameRefusedLabel->setVisible(true);
}

void EnterNameWindow::draw() {
    ModalDialog::draw();
    if (isPending()) {
        // Drawn after the dialog so that the text lies on top.
        LoadingDisplay::instance()->drawLoadingMessage();
        loadingShown = true;
    }
}

void EnterNameWindow::updateSelf() {
    okButton->setVisible(okAvailable());
    if (renamePending && loadingShown) {
        // Both flags are cleared before the action runs, so a refusal leaves no work pending and
        // the next ok waits for a fresh drawing of the loading text.
        renamePending = false;
        loadingShown = false;
        editAction();
    }
    if (addPending && loadingShown) {
        addPending = false;
        loadingShown = false;
        addAction();
    }
    ZGUI::FancyWindow::updateSelf();
}

void EnterNameWindow::messageActivate() { ZGUI::FancyWindow::messageActivate(); }
