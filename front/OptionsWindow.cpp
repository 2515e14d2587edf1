/*
 * Lays out the options dialog and moves values between its widgets and the shared Options. The
 * sliders take their values at construction, the check boxes at each showing. Clicks arrive in
 * buttonReleased and moves of the music slider in sliderValueChanged, while ok starts the way back
 * and then saves. The value in fromWindow decides whether transitionOptionsToPrevious changes
 * screens to the main menu or only makes the pause dialog active again.
 */
#include "front/OptionsWindow.h"

#include "front/MainMenu.h"
#include "front/TwoPlayerControlWindow.h"
#include "platform/TPlatform.h"
#include "play/GamePaused.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/Options.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/CheckBox.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Slider.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

namespace {

constexpr double kChangeSeconds = 0.25;
constexpr double kSlideUpDegrees = 90.0;

str text(const str& key) { return ZGUI::StringTable::instance()->getString(key); }

// Returns the widget it was given, with its own type, so a maker can create and place it in one
// expression. It fixes the alignment to the left and top; widgets on other edges set theirs
// themselves.
template <typename T>
T* place(T* widget, int x, int y) {
    widget->setUseVirtCoordPos(false, false);
    widget->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    widget->setPixAlPos(x, y);
    return widget;
}

ZGUI::GraphicGroupBox* makeFrame(ZGUI::OwnedWindows& owner, int y, int height) {
    auto* frame = place(owner.make<ZGUI::GraphicGroupBox>(), 30, y);
    frame->setPixSize(250, height);
    // The frame lies around other widgets; containing no point, it does not take the pointer from
    // them.
    frame->setNeverContains(true);
    return frame;
}

// A check box is a ZGUI::Button, so its clicks reach the listener's buttonReleased.
ZGUI::CheckBox* makeBox(ZGUI::OwnedWindows& owner, ZGUI::Listener* listener, const str& key, int y) {
    auto* box = place(owner.make<ZGUI::CheckBox>(), 30, y);
    box->setText(text(key));
    box->setListener(listener);
    return box;
}

// No listener is attached here, so setting the start value reports nothing to the dialog; a slider
// that should act while it moves needs one added afterwards.
ZGUI::Slider* makeSlider(ZGUI::OwnedWindows& owner, int y, double value) {
    auto* slider = place(owner.make<ZGUI::Slider>(), 43, y);
    slider->setPixWidth(224);
    slider->setSliderValue(value);
    return slider;
}

// Takes finished text, while makeBox takes a string-table key.
ZGUI::Label* makeLabel(ZGUI::OwnedWindows& owner, const str& caption, int y) {
    auto* label = place(owner.make<ZGUI::Label>(), 42, y);
    label->setText(caption);
    return label;
}

}  // namespace

str OptionsWindow::versionText() {
    return ZGUI::intToString(1) + "." + ZGUI::intToString(0) + "." + ZGUI::intToString(8) + "." + ZGUI::intToString(0);
}

OptionsWindow::OptionsWindow() : ModalDialog(0.0) {
    Options* options = Options::instance();
    setName("optionswindow");
    setTitle(text("options"));
    setPixSize(310, 430);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    randomizeGooGraphics(767);

    // The first frame spans 127 to 229 and holds the speed slider at 150 and the two-player
    // button, which ends at 185 + 36 = 221. The second spans 242 to 352 around both volume
    // sliders. Moving a widget means checking these ranges.
    controlFrame = makeFrame(widgets, 127, 102);
    addWindow(controlFrame);
    soundFrame = makeFrame(widgets, 242, 110);
    addWindow(soundFrame);

    okButton = widgets.make<ZGUI::TextButton>();
    okButton->setText(text("ok"));
    okButton->setTooltip(true, text("previousscreen"));
    okButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    okButton->setPixAlPos(30, 30);
    okButton->setPixSize(100, 36);
    okButton->setListener(this);
    addWindow(okButton);

    twoPlayerControlButton = place(widgets.make<ZGUI::TextButton>(), 42, 185);
    twoPlayerControlButton->setText(text("twoplayercontrolbutton"));
    twoPlayerControlButton->setTooltip(true, text("twoplayercontrolbuttontip"));
    twoPlayerControlButton->setPixSize(226, 36);
    twoPlayerControlButton->setListener(this);
    addWindow(twoPlayerControlButton);

    highDetailBox = makeBox(widgets, this, "highdetail", 60);
    highDetailBox->setTooltip(true, text("highdetailtip"));
    addWindow(highDetailBox);
    fullScreenBox = makeBox(widgets, this, "fullscreen", 90);
    addWindow(fullScreenBox);

    // The three sliders read the options only here, not at each showing. saveOptions writes their
    // positions back, so code that changes these options elsewhere must move the sliders too.
    gooSpeedSlider = makeSlider(widgets, 150, options->getMouseSensitivity());
    addWindow(gooSpeedSlider);
    soundEffectSlider = makeSlider(widgets, 268, options->getSoundEffectVolume());
    addWindow(soundEffectSlider);
    musicSlider = makeSlider(widgets, 318, options->getMusicVolume());
    musicSlider->setListener(this);
    addWindow(musicSlider);

    // Each caption stands 15 pixels above its slider: 135 over 150, 253 over 268, 303 over 318.
    gooSpeedLabel = makeLabel(widgets, text("greygoospeed"), 135);
    addWindow(gooSpeedLabel);
    soundEffectLabel = makeLabel(widgets, text("soundeffectvolume"), 253);
    addWindow(soundEffectLabel);
    musicLabel = makeLabel(widgets, text("musicvolume"), 303);
    addWindow(musicLabel);

    versionLabel = widgets.make<ZGUI::Label>();
    versionLabel->setText(ZGUI::StringTable::instance()->getString("versionlabel", versionText()));
    versionLabel->setAlign(ZGUI::alignCenter, ZGUI::alignBottom);
    versionLabel->setPixAlPos(0, 5);
    addWindow(versionLabel);
}

void OptionsWindow::setFullScreenCheckBox() { fullScreenBox->setSelected(!Options::instance()->getWindowed()); }

// Reads both settings afresh at each showing, as either may have changed while the dialog was
// hidden.
void OptionsWindow::messageBecomeVisible() {
    highDetailBox->setSelected(Options::instance()->getHighDetail());
    setFullScreenCheckBox();
    ZGUI::FancyWindow::messageBecomeVisible();
}

void OptionsWindow::messageBecomeInvisible() { ZGUI::FancyWindow::messageBecomeInvisible(); }

void OptionsWindow::messageActivate() { ZGUI::FancyWindow::messageActivate(); }

void OptionsWindow::messageDeactivate() { ZGUI::FancyWindow::messageDeactivate(); }

void OptionsWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }

void OptionsWindow::itemSelected(ZGUI::Window*, int) {}

void OptionsWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack();
    ZGUI::FancyWindow::updateSelf();
}

void OptionsWindow::draw() {
    // Only the drawing stops: updateSelf does not look at this flag.
    if (coveredInfront) return;
    ModalDialog::draw();
}

void OptionsWindow::buttonReleased(ZGUI::Button* button) {
    if (button == okButton) {
        transitionOptionsToPrevious();
        saveOptions();
    } else if (button == twoPlayerControlButton) {
        // fromWindow stays untouched on this way, so ok still returns to the first opener
        // afterwards.
        std::unique_ptr<ZGUI::Transition> in =
            ScreenParts::make(ZGUI::transitionSlideFrom, kChangeSeconds, ZGUI::transitionOpacityIn, kSlideUpDegrees);
        // This dialog stays visible below the other one.
        setAlwaysActive(false);
        TwoPlayerControlWindow* controls = Screens::instance()->twoPlayerControlWindow;
        controls->setTransition(std::move(in));
        controls->setAlwaysActive(true);
        ZGUI::Manager::instance()->moveChildToTopMes(controls);
    } else if (button == highDetailBox) {
        // saveOptions does not store high detail; it relies on this line having done so.
        Options::instance()->setHighDetail(highDetailBox->getSelected());
    } else if (button == fullScreenBox) {
        // The platform reports the mode it reached, which sets the box again.
        TPlatform::GetInstance()->SetFullscreen(fullScreenBox->getSelected());
    }
}

void OptionsWindow::sliderValueChanged(ZGUI::Slider* slider) {
    if (slider != musicSlider) return;
    // The option is set first, because both music classes then take the volume from there.
    Options::instance()->setMusicVolume(musicSlider->getSliderValue());
    MusicSystem::instance()->setMusicVolumeFromOptions();
    IntroLoop::instance()->setMusicVolumeFromOptions();
}

void OptionsWindow::saveOptions() {
    Options* options = Options::instance();
    // The box says full screen and the option says windowed, hence the negation: a ticked box
    // stores false.
    options->setWindowed(!fullScreenBox->getSelected());
    options->setMouseSensitivity(gooSpeedSlider->getSliderValue());
    options->setSoundEffectVolume(soundEffectSlider->getSliderValue());
    options->setMusicVolume(musicSlider->getSliderValue());
    // Written after the setters, so the file holds the new values. The calls below also work from
    // the options and would apply the old volumes if they ran before the setters.
    options->writeXML();
    MusicSystem::instance()->setMusicVolumeFromOptions();
    IntroLoop::instance()->setMusicVolumeFromOptions();
    SoundEffectSystem::instance()->setSoundEffectVolumeFromOptions();
}

void OptionsWindow::transitionOptionsToPrevious() {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    // Any value other than kToMainMenu takes the pause branch.
    if (fromWindow == kToMainMenu) {
        std::unique_ptr<ZGUI::Transition> out =
            ScreenParts::make(ZGUI::transitionFadeOut, kChangeSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees);
        std::unique_ptr<ZGUI::Transition> in =
            ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds, 0, kSlideUpDegrees);
        ZGUI::Window* mainMenu = Screens::instance()->window(ScreenId::mainMenu);
        mainMenu->setAlwaysActive(true);
        manager->moveChildToTopMes(mainMenu);
        ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::mainMenu);
    } else {
        // No change of screens here: this dialog slides away and the pause dialog, if there is
        // one, becomes active again.
        setTransition(
            ScreenParts::make(ZGUI::transitionOpacityOut, kChangeSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees));
        setAlwaysActive(false);
        if (GamePaused* paused = Screens::instance()->gamePaused) paused->setAlwaysActive(true);
    }
}
