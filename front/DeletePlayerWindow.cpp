/*
 * Deletes the profile named by setPlayerName, which has to be called before the dialog is shown.
 * Yes only sets deletePending; draw then shows the loading message and sets loadingShown, and the
 * following update removes the profile and rebuilds the change player list. No leaves at once
 * without touching the profiles.
 */
#include "front/DeletePlayerWindow.h"

#include "front/ChangePlayerWindow.h"
#include "front/LoadingDisplay.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/Profiles.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <memory>

namespace {

constexpr double kLeaveSeconds = 0.3;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kDimFactor = 0.75;

std::unique_ptr<ZGUI::TextButton> makeButton(ZGUI::Listener* listener, const str& key, int x) {
    auto b = std::make_unique<ZGUI::TextButton>();
    b->setText(ZGUI::StringTable::instance()->getString(key));
    // Both buttons are right-aligned, so x counts from the right edge: no takes 20 to 120 and yes
    // starts at 130, to its left.
    b->setPixAlPos(x, 20);
    b->setPixSize(100, 36);
    b->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    b->setListener(listener);
    return b;
}

}  // namespace

DeletePlayerWindow::DeletePlayerWindow() : ModalDialog(kDimFactor) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    setName("deleteplayerwindow");
    setTitle(strings->getString("deleteplayer"));
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(400, 150);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    randomizeGooGraphics(7877);

    yesButton = widgets.add(makeButton(this, "yes", 130));
    addWindow(yesButton);
    noButton = widgets.add(makeButton(this, "no", 20));
    noButton->setTooltip(true, strings->getString("deleteplayernotip"));
    addWindow(noButton);

    questionLabel = widgets.make<ZGUI::Label>();
    questionLabel->setPixAlPos(0, 65);
    questionLabel->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    addWindow(questionLabel);
}

void DeletePlayerWindow::setPlayerName(str name) {
    playerName = std::move(name);
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    // The name is put into the question and the yes tooltip here, so both have to be set again
    // whenever playerName changes.
    questionLabel->setText(strings->getString("deleteplayerlabel", playerName));
    yesButton->setTooltip(true, strings->getString("deleteplayeryestip", playerName));
}

void DeletePlayerWindow::removeProfile(str name) { Profiles::instance()->removeProfile(name); }

void DeletePlayerWindow::leave() {
    setTransition(
        ScreenParts::make(ZGUI::transitionOpacityOut, kLeaveSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees));
    // Only gives up this dialog's input. Each caller has to reactivate the change player dialog
    // itself.
    setAlwaysActive(false);
}

void DeletePlayerWindow::buttonReleased(ZGUI::Button* button) {
    // After yes, a late no is ignored; it would otherwise slide the dialog away with the deletion
    // still to come.
    if (deletePending) return;
    if (button == yesButton) {
        deletePending = true;
    } else if (button == noButton) {
        leave();
        if (ChangePlayerWindow* changePlayer = Screens::instance()->changePlayerWindow)
            changePlayer->setAlwaysActive(true);
    }
}

void DeletePlayerWindow::draw() {
    ModalDialog::draw();
    if (deletePending) {
        LoadingDisplay::instance()->drawLoadingMessage();
        loadingShown = true;
    }
}

void DeletePlayerWindow::updateSelf() {
    if (deletePending && loadingShown) {
        leave();
        // Must come before loadPlayerButtons, which reads the remaining profiles; in the other
        // order the deleted name would still be listed.
        removeProfile(playerName);
        if (ChangePlayerWindow* changePlayer = Screens::instance()->changePlayerWindow) {
            changePlayer->loadPlayerButtons();
            changePlayer->setAlwaysActive(true);
        }
        // Both flags are reset because the same window object serves the next deletion, which has
        // to wait for its own loading message.
        deletePending = false;
        loadingShown = false;
    }
    ZGUI::FancyWindow::updateSelf();
}
