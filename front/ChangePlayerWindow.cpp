/*
 * Lets the player choose, rename, add or delete a profile from a toggle list built out of
 * Profiles::profileNames. Rename, new and delete pass control to another dialog through
 * raiseDialog, that dialog's setters and showDialog, in that order. Ok only sets switchPending;
 * the next draw shows the loading message and sets loadingShown, and the update after it runs
 * switchProfile, which activates the profile, saves and goes to the main menu. The entries hold
 * names taken when the list was built, so code that changes the profiles has to call
 * loadPlayerButtons afterwards.
 */
#include "front/ChangePlayerWindow.h"

#include "front/DeletePlayerWindow.h"
#include "front/EnterNameWindow.h"
#include "front/LoadingDisplay.h"
#include "front/MainMenu.h"
#include "front/PlayerNameButton.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/Profiles.h"
#include "state/TotalEntitiesEaten.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/ToggleButtonGroup.h"
#include "zgui/ui/Transition.h"

#include <memory>
#include <utility>

namespace {

constexpr double kDialogSeconds = 0.3;
constexpr double kSlideUpDegrees = 90.0;
// Entry n starts at 65 + 30 * n pixels from the top: the first at 65, the seventh (n = 6) at 245,
// ending at 275. The spacing equals the entry height set in addButton, so rows touch without
// overlapping.
constexpr int kEntryTop = 65;
constexpr int kEntrySpacing = 30;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

std::unique_ptr<ZGUI::TextButton> makeButton(ZGUI::Listener* listener, const str& key, const str& tipKey, int alignX,
                                             int y) {
    auto b = std::make_unique<ZGUI::TextButton>();
    b->setText(text(key));
    b->setTooltip(true, text(tipKey));
    b->setPixAlPos(30, y);
    b->setPixSize(145, 36);
    b->setAlign(alignX, ZGUI::alignBottom);
    // Keeps the buttons above the player list, which covers the whole 360 x 400 dialog and is
    // added after them.
    b->setAlwaysOnTop(true);
    b->setListener(listener);
    return b;
}

}  // namespace

ChangePlayerWindow::ChangePlayerWindow() : ModalDialog(0.0) {
    setName("changeplayerwindow");
    setTitle(text("changeplayertitle"));
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(360, 400);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(3549);

    // The widgets member takes ownership and hands back a plain pointer, which the fields keep for
    // comparing in buttonReleased. Each row has one left and one right button: 30 + 145 pixels
    // from either side leaves a gap of 10 in the 360 pixel width.
    editNameButton = widgets.add(makeButton(this, "editname", "editnametip", ZGUI::alignLeft, 75));
    deletePlayerButton = widgets.add(makeButton(this, "deleteplayer", "deleteplayertip", ZGUI::alignRight, 75));
    newPlayerButton = widgets.add(makeButton(this, "newplayer", "newplayertip", ZGUI::alignLeft, 30));
    okButton = widgets.add(makeButton(this, "ok", "mainmenutip", ZGUI::alignRight, 30));
    for (ZGUI::TextButton* b : {editNameButton, deletePlayerButton, newPlayerButton, okButton}) addWindow(b);

    playerList = widgets.make<ZGUI::ToggleButtonGroup>();
    playerList->setUseVirtCoordPos(false, false);
    playerList->setUseVirtCoordDim(false, false);
    playerList->setPixAlPos(0, 0);
    playerList->setPixSize(360, 400);
    playerList->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    addWindow(playerList);
}

// The cast holds because addButton puts only PlayerNameButton objects into the list; another kind
// of button added through getPlayerList would break it.
PlayerNameButton* ChangePlayerWindow::getEntry(int index) const {
    return static_cast<PlayerNameButton*>(playerList->getButton(index));
}

str ChangePlayerWindow::getSelectedName() const {
    // With nothing selected the index matches no entry, so the null check below is what turns that
    // case into an empty name.
    const PlayerNameButton* entry = getEntry(playerList->getSelectedIndex());
    return entry ? entry->getText() : str();
}

void ChangePlayerWindow::addButton(str name) {
    // The count before adding is the new entry's index, and so its row. Entries must therefore be
    // added in display order, after a clear when rebuilding.
    const int n = playerList->getNumButtons();
    auto entry = std::make_unique<PlayerNameButton>();
    entry->setAutoSize(false);
    entry->setLeftAlign(false);
    entry->setText(std::move(name));
    entry->setUpTextColour(0, 0, 0, 1);
    entry->setDownTextColour(0, 0, 0, 1);
    entry->setOverTextColour(0, 0, 0, 1);
    entry->setUpBackColour(0, 0, 0, 0);
    entry->setDownBackColour(1, 1, 1, 1);
    entry->setOverBackColour(0, 0, 0, 0);
    entry->setUpEdgeColour(0, 0, 0, 0);
    entry->setDownEdgeColour(0, 0, 0.3f, 1);
    entry->setOverEdgeColour(0, 0, 0.3f, 1);
    entry->setUseVirtCoordPos(false, false);
    entry->setUseVirtCoordDim(false, false);
    entry->setPixAlPos(0, kEntryTop + kEntrySpacing * n);
    entry->setPixSize(200, 30);
    entry->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    playerList->addButton(std::move(entry));
}

void ChangePlayerWindow::loadPlayerButtons() {
    // Read before clear, because the position has to outlive the entries it refers to.
    const int selected = playerList->getSelectedIndex();
    playerList->clear();
    for (const str& name : Profiles::instance()->profileNames) addButton(name);
    if (selected >= 0) {
        // If the last of three profiles (index 2) was deleted, two entries remain, 2 < 2 fails and
        // the new last entry, index 1, is selected. If the list is now empty, setSelectedToEnd
        // does nothing.
        if (selected < playerList->getNumButtons())
            playerList->setSelectedIndex(selected);
        else
            setSelectedToEnd();
    }
    // Has to follow the rebuild, since button visibility depends on the new number of entries.
    checkPlayerListSize();
}

// Selects the first entry whose text equals the active profile's name. Without a match the
// selection stays as it was.
void ChangePlayerWindow::setSelectedToActive() {
    const str& active = Profiles::instance()->activeProfile;
    for (int i = 0; i < playerList->getNumButtons(); ++i)
        if (getEntry(i)->getText() == active) {
            playerList->setSelectedIndex(i);
            return;
        }
}

void ChangePlayerWindow::setSelectedToEnd() {
    if (playerList->getNumButtons() > 0) playerList->setSelectedIndex(playerList->getNumButtons() - 1);
}

void ChangePlayerWindow::checkPlayerListSize() {
    const int n = playerList->getNumButtons();
    // Rename, delete and ok all act on a selected entry, so they are hidden when there is none.
    // The new player button goes by the upper limit instead and disappears once the list is full.
    const bool any = n > 0;
    editNameButton->setVisible(any);
    deletePlayerButton->setVisible(any);
    okButton->setVisible(any);
    newPlayerButton->setVisible(n < Profiles::instance()->getMaxProfiles());
}

void ChangePlayerWindow::raiseDialog(ZGUI::Window* dialog) {
    setAlwaysActive(false);
    ZGUI::Manager::instance()->moveChildToTopMes(dialog);
}

void ChangePlayerWindow::showDialog(ZGUI::Window* dialog, std::unique_ptr<ZGUI::Transition> in) {
    dialog->setTransition(std::move(in));
    dialog->setAlwaysActive(true);
}

void ChangePlayerWindow::buttonReleased(ZGUI::Button* button) {
    // Once ok was pressed, further releases are ignored until switchProfile clears the flag, so
    // the selected name cannot be edited or deleted before the switch.
    if (switchPending) return;
    if (button == okButton) {
        switchPending = true;
        return;
    }
    // Releases from other buttons stop here; otherwise they would reach the final else and open
    // the new player dialog.
    if (button != editNameButton && button != deletePlayerButton && button != newPlayerButton) return;
    std::unique_ptr<ZGUI::Transition> in =
        ScreenParts::make(ZGUI::transitionSlideFrom, kDialogSeconds, ZGUI::transitionOpacityIn, kSlideUpDegrees);
    Screens* screens = Screens::instance();
    if (button == editNameButton) {
        const str name = getSelectedName();
        EnterNameWindow* names = screens->enterNameWindow;
        raiseDialog(names);
        // 1 marks a rename and 0, further down, a new player. A rename sets the selected name both
        // as the one being edited and as the starting text.
        names->setFromButton(1);
        names->setEditingName(name);
        names->setPlayerName(name);
        showDialog(names, std::move(in));
    } else if (button == deletePlayerButton) {
        const str name = getSelectedName();
        DeletePlayerWindow* confirm = screens->deletePlayerWindow;
        raiseDialog(confirm);
        confirm->setPlayerName(name);
        showDialog(confirm, std::move(in));
    } else {
        // A new profile: the editing name stays as it was.
        EnterNameWindow* names = screens->enterNameWindow;
        raiseDialog(names);
        names->setFromButton(0);
        names->setPlayerName("");
        showDialog(names, std::move(in));
    }
}

void ChangePlayerWindow::draw() {
    ModalDialog::draw();
    if (switchPending) {
        LoadingDisplay::instance()->drawLoadingMessage();
        // Set only after the message was drawn. An update that comes between the button release
        // and this draw finds it false and waits.
        loadingShown = true;
    }
}

void ChangePlayerWindow::switchProfile() {
    Profiles* profiles = Profiles::instance();
    const str name = getSelectedName();
    // An empty list cannot reach here (ok is hidden), but an empty name
    // must never become the active profile.
    if (!name.empty()) profiles->setActiveProfile(name);
    // Tested separately from the name above, because a profile that was already active still
    // counts when nothing is selected.
    if (profiles->hasActiveProfile()) {
        // Both progress stores are set up here only if that has not happened yet, and after
        // setActiveProfile, so that they start with the chosen profile's name.
        if (!TotalEntitiesEaten::instance()->isInitialized())
            TotalEntitiesEaten::instance()->init(profiles->activeProfile, "");
        if (!LevelProgress::instance()->isInitialized()) LevelProgress::instance()->init(profiles->activeProfile, "");
    }
    profiles->writeXML();

    std::unique_ptr<ZGUI::Transition> out =
        ScreenParts::make(ZGUI::transitionSlideTo, kDialogSeconds, ZGUI::transitionFadeOut, kSlideUpDegrees);
    ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
    mainMenu->setAlwaysActive(true);
    ZGUI::Manager::instance()->moveChildToTopMes(mainMenu);
    ScreenParts::changeScreen(this, std::move(out), ScreenParts::make(ZGUI::transitionFadeIn, kDialogSeconds),
                              ScreenId::mainMenu);
    // Clearing both flags ends the wait and lets the buttons work when the dialog is opened again.
    // A loadingShown left true would let the next switch run before its message was drawn.
    switchPending = false;
    loadingShown = false;
}

void ChangePlayerWindow::updateSelf() {
    // The main menu is hidden while this dialog is open.
    ZGUI::Manager::instance()->setFillBack();
    if (switchPending && loadingShown) switchProfile();
    // The call names FancyWindow directly, so anything ModalDialog did in an override of its own
    // would not run here. The two message handlers below do the same.
    ZGUI::FancyWindow::updateSelf();
}

void ChangePlayerWindow::messageActivate() { ZGUI::FancyWindow::messageActivate(); }

void ChangePlayerWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }
