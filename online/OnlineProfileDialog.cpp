/*
 * Asks for an online name, sends it and passes the server's answer on, as the common part of the
 * online profile dialogs. okAction takes the typed name and gets its request from makeRequest;
 * updateSelf polls that request and gives the reply to handleReply together with the name that was
 * sent. requestPending holds from sending until a reply arrives and blocks a second sending
 * meanwhile. prepare must run before the dialog is used again, since it clears what an earlier use
 * left behind.
 */
#include "online/OnlineProfileDialog.h"

#include "online/ConnectHighScoreWindow.h"
#include "online/HighScoreProtocol.h"
#include "online/OnlineScreens.h"
#include "zgui/core/HttpPost.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/ZEvent.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextBox.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/TextInput.h"

namespace {

constexpr int kWidth = 500;
constexpr int kButtonWidth = 120, kButtonHeight = 30, kButtonX = 125, kButtonY = 20;
constexpr int kPromptWidth = 460, kPromptHeight = 80, kPromptTop = 5;
constexpr int kFieldWidth = 250, kFieldHeight = 30, kFieldTop = 90;
constexpr int kLabelWidth = 200, kLabelHeight = 30;
constexpr int kEnterKey = 7;

str text(const char* key) { return ZGUI::StringTable::instance()->getString(key); }

void inPixels(ZGUI::Window* w) {
    w->setUseVirtCoordPos(false, false);
    w->setUseVirtCoordDim(false, false);
}

}  // namespace

// gooAbove decides when the goo graphics are randomized: before the child windows are added, or
// after all of them. Exactly one of the two calls runs.
OnlineProfileDialog::OnlineProfileDialog(const char* name, int height, const char* promptKey, int gooSeed,
                                         bool gooAbove)
    : ModalDialog(0.0) {
    setName(name);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    inPixels(this);
    setPixSize(kWidth, height);
    setAlign(ZGUI::alignCenter, ZGUI::alignCenter);
    if (!gooAbove) randomizeGooGraphics(gooSeed);

    okButton = widgets.make<ZGUI::TextButton>();
    inPixels(okButton);
    okButton->setPixSize(kButtonWidth, kButtonHeight);
    okButton->setAlign(ZGUI::alignLeft, ZGUI::alignBottom);
    okButton->setPixAlPos(kButtonX, kButtonY);
    okButton->setText(text("ok"));
    // Starts hidden because the field is empty; updateSelf then shows or hides it to match the
    // field.
    okButton->setVisible(false);
    okButton->setListener(this);
    addWindow(okButton);

    cancelButton = widgets.make<ZGUI::TextButton>();
    inPixels(cancelButton);
    cancelButton->setPixSize(kButtonWidth, kButtonHeight);
    cancelButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    cancelButton->setPixAlPos(kButtonX, kButtonY);
    cancelButton->setText(text("cancel"));
    cancelButton->setListener(this);
    addWindow(cancelButton);

    prompt = widgets.make<ZGUI::TextBox>(ZGUI::alignLeft, ZGUI::alignCenter);
    prompt->setPixSize(kPromptWidth, kPromptHeight);
    prompt->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    prompt->setPixAlPos(0, kPromptTop);
    prompt->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    prompt->setText(text(promptKey));
    addWindow(prompt);

    nameInput = widgets.make<ZGUI::TextInput>();
    inPixels(nameInput);
    nameInput->setPixSize(kFieldWidth, kFieldHeight);
    nameInput->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    nameInput->setPixAlPos(0, kFieldTop);
    nameInput->setAlwaysActive(true);
    nameInput->setLettersOrNumbersOnly(true);
    nameInput->setCharacterLimit(kCharacterLimit);
    nameInput->setListener(this);
    addWindow(nameInput);

    alreadyUsedLabel = widgets.make<ZGUI::Label>();
    inPixels(alreadyUsedLabel);
    alreadyUsedLabel->setPixSize(kLabelWidth, kLabelHeight);
    alreadyUsedLabel->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    // Has the same top as the name field and is also centred, so the notice appears over the field
    // until textChanged hides it.
    alreadyUsedLabel->setPixAlPos(0, kFieldTop);
    alreadyUsedLabel->setText(text("alreadyusedprofilelabel"));
    alreadyUsedLabel->setVisible(false);
    addWindow(alreadyUsedLabel);

    connectWindow = std::make_unique<ConnectHighScoreWindow>();
    connectWindow->setVisible(false);
    addWindow(connectWindow.get());
    if (gooAbove) randomizeGooGraphics(gooSeed);
}

// The connection dialog leaves the tree before it goes.
OnlineProfileDialog::~OnlineProfileDialog() {
    removeWindow(connectWindow.get());
    connectWindow.reset();
    request.reset();
}

// Cuts a name that is too long to kCharacterLimit itself, counted in bytes, before it reaches the
// field. Clearing requestPending here is what lets okAction send again after a use that ended in a
// failure.
void OnlineProfileDialog::prepare(str name) {
    connectWindow->setVisible(false);
    requestPending = false;
    request.reset();
    if (int(name.size()) > kCharacterLimit) name.resize(size_t(kCharacterLimit));
    nameInput->setText(std::move(name));
    nameInput->moveCursorToEnd();
}

bool OnlineProfileDialog::okAvailable() const { return !nameInput->getText().empty(); }

void OnlineProfileDialog::okAction() {
    if (requestPending) return;
    request.reset();
    // Keeps the name as it was sent, so the reply is matched with it and not with whatever the
    // field holds by then.
    sentName = nameInput->getText();
    request = makeRequest(sentName);
    requestPending = true;
    connectWindow->setVisible(true);
    connectWindow->initVars();
}

// Shows the error text without a code. requestPending stays set, so okAction sends nothing more;
// the dialog's button is the way out, to the main menu.
void OnlineProfileDialog::setConnectionError() {
    connectWindow->setVisible(true);
    connectWindow->initVars();
    connectWindow->setProgressLabel(HighScoreProtocol::connectionErrorText());
    connectWindow->setButtonText(text("ok"));
}

// Hides the connection dialog as well, so the player is back at the field and can try another
// name.
void OnlineProfileDialog::showAlreadyUsed() {
    alreadyUsedLabel->setVisible(true);
    connectWindow->setVisible(false);
}

void OnlineProfileDialog::hideConnectWindow() { connectWindow->setVisible(false); }

void OnlineProfileDialog::updateSelf() {
    ZGUI::Manager::instance()->setFillBack(0, 0, 0);
    okButton->setVisible(okAvailable());
    // Tested before the request, so leaving wins over a reply that arrives in the same update.
    if (connectWindow->isVisible() && connectWindow->getButtonPressed()) {
        request.reset();
        OnlineScreens::leaveForMainMenu(this);
    } else if (requestPending && request) {
        const int status = request->getStatus();
        if (status == 1) {
            // Takes its own copy of the reply and clears requestPending before the handler runs,
            // so the handler may drop the request or start a new one without losing the text or
            // having the new flag cleared afterwards.
            const str reply = request->getContents();
            requestPending = false;
            handleReply(reply, sentName);
        } else if (status == 2) {
            setConnectionError();
        }
    }
    ModalDialog::updateSelf();
}

void OnlineProfileDialog::draw() { ModalDialog::draw(); }

void OnlineProfileDialog::messageActivate() { ModalDialog::messageActivate(); }

void OnlineProfileDialog::messageCallback(ZGUI::ZEvent& event) {
    // The Enter key doesn't go through the ok button, so the rule that hides the button for an
    // empty name has to be checked again here.
    if (event.type == ZGUI::eventKeyDown && event.keyIndex == kEnterKey && okAvailable()) okAction();
    ModalDialog::messageCallback(event);
}

void OnlineProfileDialog::buttonReleased(ZGUI::Button* sender) {
    if (sender == okButton)
        okAction();
    else if (sender == cancelButton)
        cancelAction();
}

// The notice was about the name sent before, so it goes as soon as the text changes.
void OnlineProfileDialog::textChanged(ZGUI::TextInput* sender) {
    if (sender == nameInput) alreadyUsedLabel->setVisible(false);
}
