/*
 * Lets each of two goos be given a steering device through a group of three buttons, and keeps the
 * two picks apart. Becoming visible sets the groups from Options, and a selection event may then
 * move the other group. Releasing ok starts the leaving transition, gives activity back to the
 * options dialog and writes both picks to Options, from which the goos in play are steered. A
 * button's index is its device code minus one, so the button order, selectedDevice and
 * selectDevice must change together.
 */
#include "front/TwoPlayerControlWindow.h"

#include "front/OptionsWindow.h"
#include "play/GameWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/ToggleButtonGroup.h"
#include "zgui/ui/Transition.h"

#include <memory>
#include <utility>

namespace {

constexpr double kLeaveSeconds = 0.25;
constexpr double kSlideUpDegrees = 90.0;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// When one goo picks a device, the other goo's device that must give way,
// and where it goes.
struct Exclusion {
    int picked;
    int otherHad;
    int otherGets;
};
// Each row settles a clash on one device: picked equals otherHad, and otherGets is a different
// device, so the clash ends in one move. If goo 1 picks 2 while goo 2 has 2, goo 2 goes to 1.
constexpr Exclusion kExclusions[] = {
    {TwoPlayerControlWindow::kMouse, TwoPlayerControlWindow::kMouse, TwoPlayerControlWindow::kArrows},
    {TwoPlayerControlWindow::kArrows, TwoPlayerControlWindow::kArrows, TwoPlayerControlWindow::kMouse},
    {TwoPlayerControlWindow::kAsdf, TwoPlayerControlWindow::kAsdf, TwoPlayerControlWindow::kArrows},
};

// Does nothing for a null goo, or for one whose active controller is of another type, since the
// cast then gives null.
void steer(const std::shared_ptr<ElementEntity>& goo, int device) {
    if (!goo) return;
    // A player's goo runs its goo controller.
    if (auto controller = std::dynamic_pointer_cast<ControllerGreyGoo>(goo->getActiveController()))
        controller->setInputDevice(device);
}

}  // namespace

TwoPlayerControlWindow::TwoPlayerControlWindow() : ModalDialog(0.0) {
    setName("twoplayercontrolwindow");
    setTitle(text("twoplayercontrolwindowtitle"));
    setPixSize(330, 480);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    randomizeGooGraphics(1358);

    okButton = widgets.make<ZGUI::TextButton>();
    okButton->setText(text("ok"));
    okButton->setTooltip(true, text("returntooptions"));
    okButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    okButton->setPixAlPos(30, 20);
    okButton->setPixSize(100, 36);
    okButton->setListener(this);
    addWindow(okButton);

    // Pointers to the two members let one loop body fill both. The frames must exist before the
    // makeGroup calls below, which add children to them. The first spans 70 to 220, which leaves
    // 30 pixels before the second at 250.
    for (auto [frame, y] : {std::pair{&goo1Frame, 70}, std::pair{&goo2Frame, 250}}) {
        *frame = widgets.make<ZGUI::GraphicGroupBox>();
        (*frame)->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
        (*frame)->setPixAlPos(30, y);
        (*frame)->setPixSize(270, 150);
        addWindow(*frame);
    }
    goo1Group = makeGroup(goo1Frame, goo1Label, "twoplayercontrolgoo1", "twoplayercontrolgoo1");
    goo2Group = makeGroup(goo2Frame, goo2Label, "twoplayercontrolgoo2", "twoplayercontrolgoo2");
}

// Returns the group and hands the label back through the reference. The label and the group belong
// to widgets, while each button is moved into the group.
ZGUI::ToggleButtonGroup* TwoPlayerControlWindow::makeGroup(ZGUI::GraphicGroupBox* frame, ZGUI::Label*& label,
                                                           const str& gooKey, const str& tipPrefix) {
    label = widgets.make<ZGUI::Label>();
    label->setText(text(gooKey));
    label->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    label->setPixAlPos(0, 5);
    frame->addWindow(label);

    auto* group = widgets.make<ZGUI::ToggleButtonGroup>();
    const struct {
        const char* key;
        const char* tip;
        int y;
    } devices[] = {{"twoplayercontrolmouse", "mousetip", 0},
                   {"twoplayercontrolarrows", "arrowstip", 37},
                   {"twoplayercontrolasdf", "asdftip", 74}};
    // The buttons are added in device-code order, so index 0 stands for kMouse and index 2 for
    // kAsdf. The y step of 37 is the button height of 36 plus one pixel.
    for (const auto& d : devices) {
        auto b = std::make_unique<ZGUI::TextButton>();
        b->setText(text(d.key));
        // The tooltip key is prefix plus tip: "twoplayercontrolgoo1" and "mousetip" look up
        // "twoplayercontrolgoo1mousetip".
        b->setTooltip(true, text(tipPrefix + d.tip));
        b->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
        b->setPixAlPos(0, d.y);
        b->setPixSize(200, 36);
        group->addButton(std::move(b));
    }
    group->setFitSize();
    group->setListener(this);
    group->setOpacitySelf(1.0);
    group->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    group->setPixAlPos(0, 28);
    frame->addWindow(group);
    return group;
}

int TwoPlayerControlWindow::selectedDevice(ZGUI::ToggleButtonGroup* group) {
    const int index = group->getSelectedIndex();
    // Index 1 gives 2, kArrows. A negative index gives 0, which setGoo2Options takes as nothing to
    // store.
    return index >= 0 ? index + kMouse : 0;
}

void TwoPlayerControlWindow::selectDevice(ZGUI::ToggleButtonGroup* group, int device) {
    // A code outside 1 to 3 leaves the selection alone, and the check keeps the button index
    // within 0 to 2.
    if (device >= kMouse && device <= kAsdf) group->setSelectedButton(group->getButton(device - kMouse));
}

void TwoPlayerControlWindow::messageBecomeVisible() {
    Options* options = Options::instance();
    selectDevice(goo1Group, options->getTwoPlayerGoo1Control());
    selectDevice(goo2Group, options->getTwoPlayerGoo2Control());
    ZGUI::FancyWindow::messageBecomeVisible();
}

// Deliberately empty of any base call, so no inherited handling runs when the dialog is hidden.
void TwoPlayerControlWindow::messageBecomeInvisible() {}

void TwoPlayerControlWindow::itemSelected(ZGUI::Window* sender, int) {
    ZGUI::ToggleButtonGroup* picked = sender == goo1Group ? goo1Group : sender == goo2Group ? goo2Group : nullptr;
    if (!picked) return;
    ZGUI::ToggleButtonGroup* other = picked == goo1Group ? goo2Group : goo1Group;
    const int device = selectedDevice(picked);
    const int otherDevice = selectedDevice(other);
    // Both devices were read before the loop and at most one row can match them, so the first move
    // ends the search. Picks that already differ match no row and change nothing.
    for (const Exclusion& e : kExclusions)
        if (e.picked == device && e.otherHad == otherDevice) {
            selectDevice(other, e.otherGets);
            return;
        }
}

void TwoPlayerControlWindow::buttonReleased(ZGUI::Button* button) {
    if (button != okButton) return;
    setTransition(
        ScreenParts::make(ZGUI::transitionSlideTo, kLeaveSeconds, ZGUI::transitionOpacityOut, kSlideUpDegrees));
    setAlwaysActive(false);
    // Takes back the cover that transitionFinished set, so the options dialog is drawn again while
    // this one slides away.
    if (OptionsWindow* options = Screens::instance()->optionsWindow) {
        options->setAlwaysActive(true);
        options->setCoveredInfront(false);
    }
    setGoo2Options();
}

void TwoPlayerControlWindow::setGoo2Options() {
    Options* options = Options::instance();
    // With no selection the device is 0 and the stored choice stays as it was.
    if (const int device = selectedDevice(goo1Group)) options->setTwoPlayerGoo1Control(device);
    if (const int device = selectedDevice(goo2Group)) options->setTwoPlayerGoo2Control(device);
    GameWindow* game = Screens::instance()->gameWindow;
    // With fewer than two goos, or no game window, the choice is only stored.
    if (!game || game->getNumGreyGoos() < 2) return;
    // Steers from Options and not from the groups, so a goo whose group has no selection still
    // gets its stored device.
    steer(game->getGreyGoo(0), options->getTwoPlayerGoo1Control());
    steer(game->getGreyGoo(1), options->getTwoPlayerGoo2Control());
}

void TwoPlayerControlWindow::transitionFinished(bool wasIn) {
    // The end of the leaving transition needs nothing here, because buttonReleased has already
    // uncovered the options dialog.
    if (!wasIn) return;
    if (OptionsWindow* options = Screens::instance()->optionsWindow) options->setCoveredInfront(true);
}

// Names FancyWindow's version directly, as messageBecomeVisible does, and so passes over
// ModalDialog's.
void TwoPlayerControlWindow::updateSelf() { ZGUI::FancyWindow::updateSelf(); }
