/*
 * Reads one markup tag at a time and applies it to the style that later runs copy. ParseTag first
 * packs the tag into a local buffer, then picks a branch by the tag's first letters and lets
 * GetAttribute search the packed text for quoted values. Font and alignment changes go through
 * fixed-size stacks whose depth counters may run past the last entry; the remaining styles are
 * plain fields without nesting. Reset has to run before each new text, since tags left open carry
 * over.
 */
#include "text/TTextState.h"

#include "platform/TDebug.h"
#include "platform/TStrings.h"

#include <climits>
#include <cstring>

namespace {

bool startsWith(const char* text, const char* word) { return std::strncmp(text, word, std::strlen(word)) == 0; }

// Leading decimal digits after optional blanks and a sign; 0 without any.
// Saturates instead of overflowing.
int toInt(const str& value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    // The cap of 2^40 leaves room for the next multiplication by 10 in 64 bits; the final clamp
    // then brings the value into int range. " -12px" gives -12.
    long long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) n = std::min(n * 10 + (value[i] - '0'), 1LL << 40);
    n = negative ? -n : n;
    return int(std::clamp(n, (long long)INT_MIN, (long long)INT_MAX));
}

// A hexadecimal number, after a leading '#' when there is one; 0 when the
// text does not start with one. Saturates at 32 bits.
uint32_t toHex(const str& value) {
    size_t i = !value.empty() && value[0] == '#' ? 1 : 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) i += 2;
    uint64_t n = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // A ninth significant digit pins the value at FFFFFFFF instead of wrapping.
        n = std::min<uint64_t>(n * 16 + uint64_t(digit), UINT32_MAX);
    }
    return uint32_t(n);
}

TColor rgb(uint32_t n) { return TColor(((n >> 16) & 0xff) / 255.0f, ((n >> 8) & 0xff) / 255.0f, (n & 0xff) / 255.0f, 1.0f); }

// RRGGBB, or RRGGBBAA when the text is exactly 8 characters long.
TColor fontColour(const str& value) {
    const uint32_t n = toHex(value);
    // "FF000080" splits into the colour FF0000 and the alpha 80 hex, 128 / 255 or about 0.5. Other
    // lengths get alpha 1.
    if (value.size() != 8) return rgb(n);
    TColor c = rgb(n >> 8);
    c.a = (n & 0xff) / 255.0f;
    return c;
}

}  // namespace

// The alignment array has no initialiser of its own, so the constructor relies on Reset to fill
// it.
TTextState::TTextState() { Reset("", 16, TColor(0, 0, 0, 0)); }

void TTextState::Reset(const str& face, int size, const TColor& colour) {
    fonts[0] = TFontEntry{face, size, colour};
    fontDepth = 0;
    bold = italic = underline = false;
    // Pushes raise the depth before they write, so entry 0 keeps this -1 for the whole text.
    alignments.fill(-1);
    alignmentDepth = 0;
    linkId.clear();
    linkColour = TColor(0, 0, 0, 0);
    outlineSize = 0;
    outlineColour = TColor(0, 0, 0, 0);
}

bool TTextState::IsAllowedFace(const str& face) {
    if (face == "__DEFAULT") return true;
    static const str kFolder = "fonts/";
    // The name must go on after the folder, so "fonts/" alone is refused. The comparison is
    // case-sensitive.
    if (face.size() <= kFolder.size() || face.compare(0, kFolder.size(), kFolder) != 0) return false;
    // A ".." could lead back out of the folder, as in "fonts/../x".
    if (face.find("..") != str::npos || face.find("//") != str::npos || face.back() == '/') return false;
    for (char c : face) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    return true;
}

// Finds the first occurrence of the name, then the quotes that follow it. On failure the value is
// left untouched, so callers must test the result before using it.
bool TTextState::GetAttribute(const char* tag, const char* name, str* value) {
    const char* at = std::strstr(tag, name);
    if (!at) return false;
    const char* after = at + std::strlen(name);
    const char* open = std::strchr(after, '"');
    // Single quotes count only when no double quote follows.
    if (!open) open = std::strchr(after, '\'');
    if (!open) return false;
    const char* close = std::strchr(open + 1, '"');
    if (!close) close = std::strchr(open + 1, '\'');
    if (!close) return false;
    value->assign(open + 1, close);
    return true;
}

void TTextState::pushFont(const char* tag) {
    ++fontDepth;
    // The depth still grows when the stack is full, so that each closing tag undoes its own
    // opening tag. At depth 33 the current font is still entry 31, and two closing tags later it
    // is entry 31 in its own right.
    if (fontDepth > kStackSize - 1) return;
    TFontEntry& entry = fonts[size_t(fontDepth)];
    // Starting from a copy of the enclosing entry lets a tag change one attribute and inherit the
    // others; a refused face also leaves the inherited one.
    entry = fonts[size_t(fontDepth - 1)];
    str value;
    if (GetAttribute(tag, "size", &value)) entry.size = std::clamp(toInt(value), 0, kMaxSize);
    if (GetAttribute(tag, "color", &value)) entry.colour = fontColour(value);
    if (GetAttribute(tag, "face", &value)) {
        if (IsAllowedFace(value))
            entry.face = value;
        else
            WriteDbg("Font face refused in text: %s", value.c_str());
    }
}

void TTextState::pushAlignment(int alignment) {
    ++alignmentDepth;
    if (alignmentDepth <= kStackSize - 1) alignments[size_t(alignmentDepth)] = alignment;
}

void TTextState::popAlignment() {
    // A stray closing tag at depth 0 is ignored, which keeps the index from going negative.
    if (alignmentDepth > 0) --alignmentDepth;
}

bool TTextState::ParseTag(const char* text, int* consumed, bool* lineBreak, int* pad, bool* cursor,
                          bool* alignmentChanged, int* tab) {
    *tab = 0;
    if (!text || text[0] != '<') return false;

    // Spaces outside quotes are dropped; the rest is lower-cased except
    // after an equals sign, up to the next space, so values keep their case.
    char tag[kMaxTag + 1];
    // The two counts differ by the dropped spaces: stored indexes the buffer, while scanned tells
    // the caller how far to advance in the text.
    int stored = 0, scanned = 0;
    bool keepCase = false, quoted = false;
    for (;;) {
        const char c = text[scanned];
        // An unclosed tag ends here before any style has changed, so the caller can still treat
        // the '<' as text.
        if (c == '\0') return false;
        ++scanned;
        if (c == '=') keepCase = true;
        if (c == ' ') keepCase = false;
        const bool dropped = c == ' ' && !quoted;
        if (c == '"' || c == '\'') quoted = !quoted;
        if (dropped) continue;
        tag[stored++] = keepCase ? c : TStrings::lower(c);
        // Stopping at kMaxTag characters leaves the last element of the buffer for the terminator.
        if (c == '>' || stored == kMaxTag) break;
    }
    tag[stored] = '\0';
    *consumed = scanned;

    const char* t = tag + 1;
    str value;
    // This test must come before the one for 'b', which accepts any name starting with that letter
    // and would turn <br> into bold.
    if (startsWith(t, "br")) {
        *lineBreak = true;
        if (GetAttribute(tag, "pad", &value)) *pad = std::clamp(toInt(value), -kMaxTab, kMaxTab);
    } else if (startsWith(t, "/p")) {
        *lineBreak = true;
    } else if (t[0] == 'a') {
        if (GetAttribute(tag, "id", &value)) linkId = value;
        // Without a colour of its own the link takes the font colour at this moment; a font tag
        // inside the link does not change it.
        linkColour = GetAttribute(tag, "color", &value) ? rgb(toHex(value)) : CurrentFont().colour;
    } else if (startsWith(t, "/a")) {
        linkId.clear();
        linkColour = CurrentFont().colour;
    } else if (t[0] == 'b') {
        bold = true;
    } else if (startsWith(t, "/b")) {
        bold = false;
    } else if (t[0] == 'i') {
        italic = true;
    } else if (startsWith(t, "/i")) {
        italic = false;
    } else if (t[0] == 'u') {
        underline = true;
    } else if (startsWith(t, "/u")) {
        underline = false;
    } else if (startsWith(t, "cursor")) {
        *cursor = true;
    } else if (startsWith(t, "center")) {
        *alignmentChanged = true;
        pushAlignment(1);
    } else if (startsWith(t, "/center")) {
        *alignmentChanged = true;
        popAlignment();
    } else if (startsWith(t, "left")) {
        *alignmentChanged = true;
        pushAlignment(0);
    } else if (startsWith(t, "/left")) {
        *alignmentChanged = true;
        popAlignment();
    } else if (startsWith(t, "right")) {
        *alignmentChanged = true;
        pushAlignment(2);
    } else if (startsWith(t, "/right")) {
        *alignmentChanged = true;
        popAlignment();
    } else if (startsWith(t, "font")) {
        pushFont(tag);
    } else if (startsWith(t, "/font")) {
        if (fontDepth > 0) --fontDepth;
    } else if (startsWith(t, "outline")) {
        if (GetAttribute(tag, "color", &value)) outlineColour = rgb(toHex(value));
        // An outline tag without a size gets 2 pixels, while an explicit size of 0 draws none.
        outlineSize = GetAttribute(tag, "size", &value) ? float(std::clamp(toInt(value), 0, kMaxSize)) : 2.0f;
    } else if (startsWith(t, "/outline")) {
        outlineSize = 0;
        outlineColour = TColor(0, 0, 0, 0);
    } else if (startsWith(t, "tab")) {
        // Pixels become quarter pixels: pos="50" gives 200. Clamping first keeps the product
        // within 400000 either way.
        if (GetAttribute(tag, "pos", &value)) *tab = std::clamp(toInt(value), -kMaxTab, kMaxTab) * 4;
    }
    // An unknown tag also counts as parsed: it is consumed without changing the style.
    return true;
}
