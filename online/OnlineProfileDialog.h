#pragma once
// What the two online profile dialogs share: a framed dialog with a prompt,
// a name field of at most 12 letters, digits or spaces, a label saying the
// name is taken (drawn over the field until the next typed character), ok
// (shown only while there is a name) and cancel. Ok or Enter sends the name
// in one request; the connection dialog shows the wait and every failure
// (the text of "connectionerror", no code) and its button leads back to the
// main menu. While a request is pending, ok, Enter and cancel do nothing;
// after a failed transfer it stays pending, so only the connection dialog's
// button acts. On success the name stored is the one sent, whatever was
// typed while the request ran: the server registered that name.
//
// Owns its widgets, its connection dialog and its request.
#include "platform/str.h"
#include "screenbase/ModalDialog.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/OwnedWindows.h"

#include <memory>

class ConnectHighScoreWindow;
namespace ZGUI {
class HttpPost;
class Label;
class TextBox;
class TextButton;
class TextInput;
}  // namespace ZGUI

class OnlineProfileDialog : public ModalDialog, public ZGUI::Listener {
public:
    static constexpr int kCharacterLimit = 12;

    ~OnlineProfileDialog() override;

    void updateSelf() override;
    void draw() override;
    void messageActivate() override;
    // Enter with a name acts as ok; every key then reaches the field.
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* sender) override;
    void textChanged(ZGUI::TextInput* sender) override;

    bool okAvailable() const;
    // Sends the field's text, unless a request is pending.
    void okAction();
    virtual void cancelAction() = 0;
    void setConnectionError();

    ZGUI::TextButton* getOkButton() const { return okButton; }
    ZGUI::TextButton* getCancelButton() const { return cancelButton; }
    ZGUI::TextInput* getNameInput() const { return nameInput; }
    ZGUI::TextBox* getPrompt() const { return prompt; }
    ZGUI::Label* getAlreadyUsedLabel() const { return alreadyUsedLabel; }
    ConnectHighScoreWindow* getConnectWindow() const { return connectWindow.get(); }
    bool isRequestPending() const { return requestPending; }

protected:
    // Builds the dialog: name, size, prompt key; the goo blobs beneath every
    // child, or above them all (the connection dialog included).
    OnlineProfileDialog(const char* name, int height, const char* promptKey, int gooSeed, bool gooAbove);

    // Ready for showing: no request, the connection dialog hidden, the field
    // showing name cut to the limit with the cursor at its end.
    void prepare(str name);
    // The request for a name.
    virtual std::unique_ptr<ZGUI::HttpPost> makeRequest(const str& name) = 0;
    // Acts on a reply that ended; sentName is the name the request carried.
    virtual void handleReply(const str& reply, const str& sentName) = 0;
    // The taken-name case: the label shown, the connection dialog hidden.
    void showAlreadyUsed();
    void hideConnectWindow();

private:
    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* okButton = nullptr;
    ZGUI::TextButton* cancelButton = nullptr;
    ZGUI::TextInput* nameInput = nullptr;
    ZGUI::TextBox* prompt = nullptr;
    ZGUI::Label* alreadyUsedLabel = nullptr;
    bool requestPending = false;
    std::unique_ptr<ZGUI::HttpPost> request;
    str sentName;
    std::unique_ptr<ConnectHighScoreWindow> connectWindow;
};
