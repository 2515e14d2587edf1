/*
 * Implements the out-of-line helpers as free functions whose only lasting state is one cached C
 * locale. Integer and floating-point texts come from to_chars, which ignores the user's locale,
 * and the time, grouped and franc texts are built on intToString. The grouped and franc texts also
 * take wording from the StringTable singleton. Both hash functions run djb2 and then
 * hashRemainder, and the Lua wrappers read the stack and push one result.
 */
#include "zgui/core/Functions.h"

#include "platform/TFile.h"
#include "zgui/core/StringTable.h"

#include <lua.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <math.h>

namespace ZGUI {

namespace {

// Two digits for the seconds and hundredths of the time texts.
str twoDigits(int r) {
    if (r > 9) return intToString(r);
    if (r >= 1) return "0" + intToString(r);
    return "00";
}

str formatDouble(double d, std::chars_format format) {
    // The longest "%f" text of a double has 309 integer digits.
    char buffer[400];
    // Six digits follow the point, so the longest text is 309 digits plus sign, point and
    // decimals, 317 characters. to_chars writes no terminator; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, format, 6);
    return str(buffer, result.ptr);
}

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The C locale, for reading numbers the same way whatever the user's locale.
locale_t cLocale() {
    // Built on the first call and kept for the life of the process, so callers must not free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

int32_t djb2(const str& s) {
    // Unsigned arithmetic gives the 32-bit wrap-around of the signed original.
    uint32_t h = 5381u;
    // Bytes from 0x80 up are sign-extended and so subtract: 0xE9 adds -23. For "a" the result is
    // 5381 * 33 + 97 = 177670.
    for (char c : s) h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return static_cast<int32_t>(h);
}

// |h| mod m as signed 32-bit arithmetic gives it, computed in 64 bits so that
// no step overflows: -2^31 keeps its sign, the remainder truncates toward
// zero. For m = 2^31 (max + 1 wrapping to -2^31 in 32 bits) the results agree.
int64_t hashRemainder(int32_t h, int64_t m) {
    // With h = -2^31 and m = 1000 the result is -648; other hashes give 0 to m - 1 for a positive
    // m.
    const int64_t a = h == INT32_MIN ? int64_t(INT32_MIN) : (h < 0 ? -int64_t(h) : int64_t(h));
    if (m == 0) return 0;  // an empty range: nothing to reduce into
    return a % m;
}

}  // namespace

// ---------------------------------------------------------------- angles

double sinDeg(double a) { return std::sin(a * DEG_RAD_CONVERT); }
double cosDeg(double a) { return std::cos(a * DEG_RAD_CONVERT); }
void sinCosDeg(double a, double& sine, double& cosine) { ::sincos(a * DEG_RAD_CONVERT, &sine, &cosine); }
double aTan2Deg(double y, double x) { return std::atan2(y, x) * RAD_DEG_CONVERT; }

// ---------------------------------------------------------------- geometry

bool lineSegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    double x = 0.0, y = 0.0;
    return lineSegmentIntersectPoint(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}

bool lineSegmentIntersectPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double& x, double& y) {
    // Cross product of the two directions, so it grows with the segments' lengths as well as the
    // angle between them. The negated tests here and below also reject NaN.
    const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    if (!(std::fabs(d) > 0.001)) return false;
    // ua and ub are the fractions along the first and second segment where the lines cross. For
    // (0,0)-(2,2) against (0,2)-(2,0), d is -8 and both are 0.5, giving the point (1, 1).
    const double ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
    const double ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
    if (!(ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0)) return false;
    x = x1 + ua * (x2 - x1);
    y = y1 + ua * (y2 - y1);
    return true;
}

// ---------------------------------------------------------------- texts

str intToString(int i) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, i);
    return str(buffer, result.ptr);
}

str doubleToString(double d) { return formatDouble(d, std::chars_format::fixed); }
str floatToString(double d) { return formatDouble(d, std::chars_format::fixed); }
str doubleToStringSci(double d) { return formatDouble(d, std::chars_format::scientific); }

int stringToInt(str s) {
    size_t i = 0;
    while (i < s.size() && isCSpace(s[i])) ++i;
    bool negative = false;
    // Takes a single sign; "+-5" stops at the second one and gives 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // The cap is one above INT_MAX so that -2147483648 can still be reached after negation,
        // while the 64-bit value never overflows on long inputs.
        if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;  // saturated; keeps reading the digits
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

double stringToDouble(str s) { return strtod_l(s.c_str(), nullptr, cLocale()); }

float stringToFloat(str s) { return static_cast<float>(stringToDouble(s)); }

// A sign makes this false although stringToInt accepts one, and the range is not checked, so a
// long digit text passes and then saturates.
bool isStringInt(str s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

str timeSecondsToSecondDisplay(int s) { return intToString(s / 60) + ":" + twoDigits(s % 60); }

str doubleTimeSecondsToSecondDisplay(double s, bool roundUp) {
    // 59.2 shows as "1:00" when rounded up and "0:59" when truncated.
    return timeSecondsToSecondDisplay(detail::toIntSaturated(roundUp ? std::ceil(s) : std::trunc(s)));
}

str timeHundredthsToHundredthsDisplay(int h) {
    // A minute has 6000 hundredths: 7543 gives 1, then 1543 / 100 = 15, then 43, shown as
    // "1:15.43".
    return intToString(h / 6000) + ":" + twoDigits((h % 6000) / 100) + "." + twoDigits(h % 100);
}

int timeMStoHundredths(int ms) { return detail::toIntSaturated(std::floor(ms / 10.0 + 0.5)); }

str intToCommaString(int n) {
    const str digits = intToString(n);
    if (n < 1000) return digits;
    const str separator = StringTable::instance()->getString("digitgroupseparator");
    str out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so the groups align from the right: 1234567 gets
        // separators before i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

str markupLiteral(const str& text) {
    str out;
    out.reserve(text.size());
    for (char c : text) {
        // The backslash is escaped too, or one already in the text would act on the character
        // after it.
        if (c == '<' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

str cutText(const str& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's lead byte: a two-byte character cut at 1 leaves an empty text.
    size_t end = maxBytes;
    // Back over the continuation bytes of a character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

str intToFrancs(int n) {
    return StringTable::instance()->getString(n == 1 ? "numfrancssingular" : "numfrancsplural", intToCommaString(n));
}

// ---------------------------------------------------------------- colours

int hexToDecimal(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

void hexColourToFloat(const str& hex, float& r, float& g, float& b) {
    auto digit = [&hex](size_t i) { return i < hex.size() ? hexToDecimal(hex[i]) : 0; };
    // "ff8000" gives 1, 128 / 255 (about 0.502) and 0. The text must start with the digits, as a
    // leading '#' would count as a 0 digit and shift the pairs.
    auto pair = [&digit](size_t i) { return float(16 * digit(i) + digit(i + 1)) / 255.0f; };
    r = pair(0);
    g = pair(2);
    b = pair(4);
}

void HSVToRGB(double h, double s, double v, double& r, double& g, double& b) {
    if (std::fabs(s) < 0.001) {
        r = v;
        g = v;
        b = v;
        return;
    }
    const double h6 = h * 6.0;
    double i = 0.0, f = 0.0;
    // A hue of 1 is the same red as 0; leaving i and f at 0 puts it in the first sector instead of
    // the last.
    if (!(std::fabs(h6 - 6.0) < 0.001)) {
        i = std::trunc(h6);
        f = h6 - i;
    }
    // i is the sixth of the circle and f the position within it; p is the lowest channel, q falls
    // and t rises across the sector. For h = 0.25, s = v = 1: i = 1, f = 0.5, q = 0.5, giving
    // (0.5, 1, 0).
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    auto is = [i](double k) { return std::fabs(i - k) < 0.001; };
    auto out = [&r, &g, &b](double red, double green, double blue) {
        r = red;
        g = green;
        b = blue;
    };
    if (is(0))
        out(v, t, p);
    else if (is(1))
        out(q, v, p);
    else if (is(2))
        out(p, v, t);
    else if (is(3))
        out(p, q, v);
    else if (is(4))
        out(t, p, v);
    else
        out(v, p, q);
}

void RGBToHSV(double r, double g, double b, double& h, double& s, double& v) {
    v = maximum(r, g, b);
    const double delta = v - minimum(r, g, b);
    h = 0.0;
    // Nearly grey colours get hue 0 and saturation 0. Returning here also keeps delta out of the
    // divisions below, and for channels in 0..1 it keeps v above zero there.
    if (std::fabs(delta) < 0.001) {
        s = 0.0;
        return;
    }
    s = delta / v;
    const double wR = ((v - r) / 6.0 + delta / 2.0) / delta;
    const double wG = ((v - g) / 6.0 + delta / 2.0) / delta;
    const double wB = ((v - b) / 6.0 + delta / 2.0) / delta;
    // The largest channel picks the base hue (red 0, green 1/3, blue 2/3) and the other two shift
    // it; red wins ties. For (1, 0.5, 0), wB - wG = 0.6667 - 0.5833, about 1/12 of the circle.
    if (std::fabs(r - v) < 0.001)
        h = wB - wG;
    else if (std::fabs(g - v) < 0.001)
        h = 1.0 / 3.0 + wR - wB;
    else if (std::fabs(b - v) < 0.001)
        h = 2.0 / 3.0 + wG - wR;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -1/12, wrapped to 11/12.
    if (h < 0.0) h += 1.0;
    if (h > 1.0) h -= 1.0;
}

// ---------------------------------------------------------------- files and names

bool fileExists(const str& name) {
    TFile file;
    // A file that is present but cannot be opened for reading counts as missing.
    const bool exists = file.Open(name, TFile::kReadBinary) && file.IsValid();
    file.Close();
    return exists;
}

bool deleteFile(str name) { return TFile::DeleteFile(name); }

str stripFolder(const str& path) {
    // A path ending in a separator gives an empty text.
    const size_t slash = path.find_last_of("/:\\");
    return slash == str::npos ? path : path.substr(slash + 1);
}

// Widened before adding 1, so INT_MAX does not overflow; a max of -1 makes the modulus 0 and the
// result 0.
int stringHashMaxSize(str s, int max) { return static_cast<int>(hashRemainder(djb2(s), int64_t(max) + 1)); }

str stringHashDigits(str s, int n) {
    if (n < 0) n = 0;
    // 10^n; past 10 digits every hash is already smaller than the modulus.
    int64_t modulus = 1;
    // The loop stops at 10^10, the first power above the 32-bit range, so a large n cannot
    // overflow the modulus and only adds padding.
    for (int i = 0; i < n && modulus <= INT32_MAX; ++i) modulus *= 10;
    str text = std::to_string(hashRemainder(djb2(s), modulus));
    // For "a" (hash 177670), n = 3 gives "670" and n = 8 gives "00177670".
    if (text.size() < size_t(n)) text.insert(0, size_t(n) - text.size(), '0');
    return text;
}

// ---------------------------------------------------------------- script functions

int luaDistanceBetweenPoints(lua_State* L) {
    // lua_tonumber gives 0 for a missing or non-numeric argument, so a short call measures to 0
    // coordinates instead of raising an error.
    lua_pushnumber(L, distanceBetweenPoints(lua_tonumber(L, 1), lua_tonumber(L, 2), lua_tonumber(L, 3),
                                            lua_tonumber(L, 4)));
    return 1;
}

int luaIntToFrancs(lua_State* L) {
    const str text = intToFrancs(roundToInt(lua_tonumber(L, 1)));
    // Lua copies the bytes, so the local text may go out of scope on return.
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int luaIntToCommaString(lua_State* L) {
    const str text = intToCommaString(roundToInt(lua_tonumber(L, 1)));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

}  // namespace ZGUI
