#pragma once
// The one-line text entry field: typed characters go in at a caret that
// blinks every 0.5 s while the field is active, the arrow keys and a click
// move the caret, backspace deletes; characters are filtered by mode, and
// the text never grows past a character limit or, without one, past the
// width of the box. The listener hears of every change through textChanged.
// Sizes are pixels; the height follows the font. The listener is not owned.
//
// The caret is a byte offset into the UTF-8 text, always on a character
// boundary; typed characters are ASCII, so it counts characters there.
#include "platform/str.h"
#include "zgui/ui/Window.h"

namespace ZGUI {

class Listener;

class TextInput : public Window {
public:
    TextInput();
    ~TextInput() override;

    void setListener(Listener* l) { listener = l; }
    // -1 for none.
    void setCharacterLimit(int count) { characterLimit = count; }
    void setLettersOrNumbersOnly(bool on) { lettersOrNumbersOnly = on; }
    void setEmailAddressCharactersOnly(bool on) { emailAddressCharactersOnly = on; }
    // A text that does not fit loses characters from its end until it does
    // and the result is false. Tells nobody; the caret stays unless it would
    // lie past the end.
    bool setText(str t);
    str getText() const { return text; }
    void moveCursorToEnd() { cursor = int(text.size()); }
    int getCursor() const { return cursor; }
    bool isCaretVisible() const { return caretVisible; }
    // With a limit, the number of characters; without, the width inside the
    // margins.
    bool textFitsBox(const str& t);
    // The longest beginning of the text that fits the width inside the margins.
    str cutOffOutsideText(str t);
    // Only the width may be virtual; the height is always pixels.
    void setUseVirtCoordDim(bool w, bool h) override;

    static bool isLetterOrNumber(int c);
    static bool isValidEmailAddressChar(int c);

    void updateSelf() override;
    void draw() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageActivate() override;
    void messageDeactivate() override;
    void messageCallback(ZEvent& event) override;

private:
    bool accepts(int c) const;
    int textWidth(const str& t);

    str text;
    int cursor = 0;
    bool caretVisible = false;
    double blinkTime = 0.0;
    int padX = 3;
    int padY = 1;
    Listener* listener = nullptr;
    bool lettersOrNumbersOnly = false;
    bool emailAddressCharactersOnly = false;
    int characterLimit = -1;
};

}  // namespace ZGUI
