/*
 * Edits one line of UTF-8 text in response to window messages. messageCallback changes the text or
 * steps the caret, a mouse press places the caret by measuring beginnings of the text, updateSelf
 * sets the height and runs the blink, and draw paints the result. They share cursor, a byte offset
 * into the text, so it is stepped with the boundary helpers and not by single bytes. Typing and
 * setText both ask textFitsBox, but typing refuses the new character where setText cuts the end.
 */
#include "zgui/ui/TextInput.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Font.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"

#include <cstring>
#include <utility>

namespace ZGUI {

namespace {
constexpr double kBlinkEvery = 0.5;  // seconds
constexpr int kBackspace = 8;        // the character a backspace types
constexpr int kKeyLeft = 0;          // framework key indices
constexpr int kKeyRight = 3;
constexpr int kCaretInset = 2;       // the caret line stops short of the margins

const char kEmailAddressChars[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'*+-/=?^_`{|}~.@";

// Continuation bytes have the top bits 10. In the two-byte character C3 A9, A9 & C0 is 80 and
// matches, while C3 & C0 is C0 and does not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Character boundaries of UTF-8 text, as byte offsets.
int previousBoundary(const str& t, int pos) {
    if (pos <= 0) return 0;
    // Goes back one byte, then on over continuation bytes: in the bytes 61 C3 A9, offset 3 gives 1
    // and offset 1 gives 0.
    --pos;
    while (pos > 0 && isContinuationByte(t[size_t(pos)])) --pos;
    return pos;
}

int nextBoundary(const str& t, int pos) {
    const int n = int(t.size());
    if (pos >= n) return n;
    ++pos;
    while (pos < n && isContinuationByte(t[size_t(pos)])) ++pos;
    return pos;
}

// Counts the bytes that start a character, so 61 C3 A9 counts as 2.
int characterCount(const str& t) {
    int count = 0;
    for (char c : t)
        if (!isContinuationByte(c)) ++count;
    return count;
}

void showCaretPointer() {
    if (MouseCursor* cursor = Manager::instance()->getMouseCursor()) cursor->setCursorType(cursorCaret);
}
}  // namespace

TextInput::TextInput() {
    useVirtCoordDimWidth = false;
    useVirtCoordDimHeight = false;
}

TextInput::~TextInput() = default;

bool TextInput::isLetterOrNumber(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

bool TextInput::isValidEmailAddressChar(int c) {
    // The test for c > 0 is needed because strchr also finds the terminating zero, which would
    // make 0 a valid character.
    return c > 0 && c < 128 && std::strchr(kEmailAddressChars, c) != nullptr;
}

bool TextInput::accepts(int c) const {
    // With both filters on, either class is taken.
    if (lettersOrNumbersOnly || emailAddressCharactersOnly)
        return (lettersOrNumbersOnly && isLetterOrNumber(c)) ||
               (emailAddressCharactersOnly && isValidEmailAddressChar(c));
    // The range is checked before the cast, so a larger code cannot be narrowed into a printable
    // character.
    return c >= 0 && c < 128 && Input::isPrintableChar(char(c));
}

// Without a font every text measures 0.
int TextInput::textWidth(const str& t) {
    Font* f = getFont();
    return f ? f->getStringWidth(t) : 0;
}

bool TextInput::textFitsBox(const str& t) {
    // A limit replaces the width test, so the text may then be wider than the box; a limit of 0
    // admits only the empty text.
    if (characterLimit >= 0) return characterCount(t) <= characterLimit;
    return textWidth(t) <= getPixWidth() - 2 * padX;
}

str TextInput::cutOffOutsideText(str t) {
    while (!t.empty() && textWidth(t) > getPixWidth() - 2 * padX) t.resize(size_t(previousBoundary(t, int(t.size()))));
    return t;
}

bool TextInput::setText(str t) {
    bool fits = true;
    // Cuts whole characters, never part of one. The test for empty ends the loop when not even an
    // empty text fits, as in a box narrower than its margins.
    while (!t.empty() && !textFitsBox(t)) {
        t.resize(size_t(previousBoundary(t, int(t.size()))));
        fits = false;
    }
    text = std::move(t);
    // A caret past the new end would point outside the text.
    if (cursor > int(text.size())) cursor = int(text.size());
    return fits;
}

void TextInput::setUseVirtCoordDim(bool w, bool) {
    useVirtCoordDimWidth = w;
    useVirtCoordDimHeight = false;
}

void TextInput::messageCallback(ZEvent& event) {
    // Kept for comparison at the end, so a refused character, a caret move or a backspace at the
    // start does not reach the listener.
    const str before = text;
    if (event.type == eventChar) {
        if (event.code == kBackspace) {
            if (cursor > 0) {
                const int from = previousBoundary(text, cursor);
                text.erase(size_t(from), size_t(cursor - from));
                cursor = from;
            }
        } else if (accepts(event.code)) {
            // The character is tried in a copy, so a refusal leaves both text and caret as they
            // were.
            str candidate = text;
            candidate.insert(size_t(cursor), 1, char(event.code));
            if (textFitsBox(candidate)) {
                text = std::move(candidate);
                // One byte is a whole character here, because accepts lets only ASCII through.
                ++cursor;
            }
        }
    } else if (event.type == eventKeyDown) {
        if (event.keyIndex == kKeyLeft && cursor > 0) cursor = previousBoundary(text, cursor);
        if (event.keyIndex == kKeyRight && cursor < int(text.size())) cursor = nextBoundary(text, cursor);
    }
    if (listener && text != before) listener->textChanged(this);
    Window::messageCallback(event);
}

// The caret goes to the nearest boundary between characters.
void TextInput::messageMousePressed(int x, int y, int button) {
    const int lx = pixParToCurX(x);
    // Stays at the end when the text is empty or the click lies past the middle of the last
    // character.
    int newCursor = int(text.size());
    int previousWidth = 0;
    for (int pos = 0; pos < int(text.size());) {
        const int next = nextBoundary(text, pos);
        const int width = textWidth(text.substr(0, size_t(next)));
        // The limit is the middle of the character. With widths 10 before it and 18 after it and a
        // margin of 3, it spans 13 to 21 and the limit is 18 + 3 - 4 = 17: a click at 16 lands
        // before it, one at 17 goes on to the next.
        if (lx < width + padX - (width - previousWidth) / 2) {
            newCursor = pos;
            break;
        }
        previousWidth = width;
        pos = next;
    }
    cursor = newCursor;
    Window::messageMousePressed(x, y, button);
}

void TextInput::updateSelf() {
    Font* f = getFont();
    // Set at each update so that the height follows a change of font; without a font only the
    // margins remain.
    setPixHeight((f ? f->getHeightPix() : 0) + 2 * padY);
    if (isActive()) {
        blinkTime += Timer::instance()->getWindowingDeltaT();
        if (blinkTime > kBlinkEvery) {
            flipBool(caretVisible);
            // Starts again from zero and drops the excess, so one long frame flips the caret once
            // and not several times.
            blinkTime = 0.0;
        }
    } else {
        caretVisible = false;
        blinkTime = 0.0;
    }
    Window::updateSelf();
}

void TextInput::messageActivate() {
    // Shows the caret at once and gives it a full blink period, so the user sees where typing will
    // go.
    caretVisible = true;
    blinkTime = 0.0;
    Window::messageActivate();
}

void TextInput::messageDeactivate() {
    caretVisible = false;
    Window::messageDeactivate();
}

void TextInput::messageMouseMove(int x, int y, int button, bool moved) {
    showCaretPointer();
    Window::messageMouseMove(x, y, button, moved);
}

void TextInput::messageMouseDrag(int x, int y, int button, bool moved) {
    showCaretPointer();
    Window::messageMouseDrag(x, y, button, moved);
}

void TextInput::draw() {
    const int left = getLeft();
    const int top = getTop();
    const int right = getRight();
    const int bottom = getBottom();
    const double o = getOpacity();
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, left, top, right, bottom, 0.8, 0.8, 0.8, o);
    shapes->drawRectEdge(nullptr, left, top, right, bottom, 1.0, 1.0, 1.0, o);
    if (Font* f = getFont()) {
        f->setColour(0.0, 0.0, 0.0, o);
        // Only the painted copy is cut; the stored text stays whole.
        f->drawStringFromLeft(cutOffOutsideText(text), left + padX, top + padY);
    }
    if (caretVisible) {
        const int x = left + padX + textWidth(text.substr(0, size_t(cursor)));
        shapes->drawLine(nullptr, x, top + padY + kCaretInset, x, bottom - padY - kCaretInset, 0.0, 0.0, 0.0, o);
    }
    Window::draw();
}

}  // namespace ZGUI
