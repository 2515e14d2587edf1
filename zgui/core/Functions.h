#pragma once
// The framework's stateless helpers: rounding and clamping, angles in degrees,
// small geometry, number and time texts, colour conversions, file checks and
// the string hash that names the profile files. Numbers are written and read
// with the C locale's rules whatever locale the user runs. The random-number
// helpers of the namespace sit with their source in zgui/core/Random.h.
#include "platform/str.h"

#include <climits>
#include <cmath>

struct lua_State;

namespace ZGUI {

// Pi to eleven decimals, not the exact value: every degree/radian conversion
// of the game goes through the two factors below, and results depend on them.
inline constexpr double D_PI = 3.14159265359;
inline constexpr double RAD_DEG_CONVERT = 180.0 / D_PI;
inline constexpr double DEG_RAD_CONVERT = D_PI / 180.0;

// The small helpers are defined here, inline: the world calls them for every
// entity at every update.

// Rounding, clamping and comparison. Results too large for an int saturate
// at its limits; NaN gives 0.
namespace detail {
// Double to int without undefined behaviour: out-of-range values saturate,
// NaN gives 0. Callers pass values already rounded to whole numbers.
inline int toIntSaturated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return INT_MAX;
    if (v <= -2147483649.0) return INT_MIN;
    return static_cast<int>(v);
}
// The fold of angleDifference: one step each way.
inline double foldAngle(double d) {
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}
}  // namespace detail

inline int roundToInt(double x) { return detail::toIntSaturated(std::floor(x + 0.5)); }  // halves round up
inline int roundUpToInt(double x) { return detail::toIntSaturated(std::ceil(x)); }
inline int roundDownToInt(double x) { return detail::toIntSaturated(std::floor(x)); }
inline double absoluteValue(double v) { return std::fabs(v); }
inline float absoluteValue(float v) { return std::fabs(v); }
// The most negative int stays itself, as in two's complement: negating in
// unsigned arithmetic leaves it as it is, without overflow.
inline int absoluteValue(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
inline void flipBool(bool& b) { b = !b; }
// v = lo when lo > v, then v = hi when hi < v (so hi wins when lo > hi).
inline void clampDouble(double& v, double lo, double hi) {
    if (lo > v) v = lo;
    if (hi < v) v = hi;
}
inline void clampInt(int& v, int lo, int hi) {
    if (lo > v) v = lo;
    if (hi < v) v = hi;
}
inline void clampFloat(float& v, float lo, float hi) {
    if (lo > v) v = lo;
    if (hi < v) v = hi;
}
inline double minimum(double a, double b) { return a < b ? a : b; }
inline double minimum(double a, double b, double c) { return minimum(minimum(a, b), c); }
inline int maximum(int a, int b) { return a > b ? a : b; }
inline double maximum(double a, double b) { return a > b ? a : b; }
inline double maximum(double a, double b, double c) { return maximum(maximum(a, b), c); }
inline bool intToBool(int i) { return i != 0; }
inline int boolToInt(bool b) { return b ? 1 : 0; }
inline bool implies(bool a, bool b) { return !a || b; }
// Zero has no sign.
inline bool differentSign(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }
// |a| when b > 0, else -|a|.
inline double changeToSignOf(double a, double b) { return b > 0.0 ? std::fabs(a) : -std::fabs(a); }
// Clamped to 0..1.
inline double normalizeVolume(double v) {
    clampDouble(v, 0.0, 1.0);
    return v;
}
inline float normalizeVolume(float v) {
    clampFloat(v, 0.0f, 1.0f);
    return v;
}

// Angles in degrees, counter-clockwise on a y-down screen. The sine, cosine
// and arc tangent stay out of line, so that no compiler works one out for a
// constant argument otherwise than the maths library does.
inline double degToRad(double a) { return a * DEG_RAD_CONVERT; }
inline double radToDeg(double a) { return a * RAD_DEG_CONVERT; }
double sinDeg(double a);
double cosDeg(double a);
// Both at once, each exactly as sinDeg and cosDeg give it (the maths
// library works them out by the same steps), for less than the two calls.
void sinCosDeg(double a, double& sine, double& cosine);
double aTan2Deg(double y, double x);  // -180..180
// 0 <= result < 360.
inline double change0To360(double a) {
    // Most angles are in range already: a / 360 is then below 1 (even for
    // the largest double below 360), so the fold below would give a back.
    if (a > 0.0 && a < 360.0) return a;
    double r = a - std::floor(a / 360.0) * 360.0;
    // A tiny negative angle rounds up to exactly 360 above; it is 0.
    if (r >= 360.0) r -= 360.0;
    return r;
}
inline void set0To360(double& a) { a = change0To360(a); }
// -180 < result <= 180.
inline void setNeg180To180(double& a) {
    a = change0To360(a);
    if (a > 180.0) a -= 360.0;
}
// a - b folded once each way into -180..180 (inputs should lie in 0..360).
inline double angleDifference(double a, double b) { return detail::foldAngle(a - b); }
inline bool angleIsBetweenAngles(double a, double b, double tolerance) {
    return std::fabs(detail::foldAngle(b - a)) < tolerance;
}
// Half-way along the shorter arc from a to b.
inline double getAverageAngle(double a, double b) { return change0To360(a + detail::foldAngle(b - a) / 2.0); }
// a moved further away from b by half their difference; a itself when they
// are 90 degrees or more apart.
inline double getCorrectionAngle(double a, double b) {
    const double c = detail::foldAngle(a - b);
    if (std::fabs(c) >= 90.0) return a;
    return getAverageAngle(change0To360(c + a), a);
}

// Geometry.
inline double distanceBetweenPoints(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}
// Segment (x1, y1)-(x2, y2) against (x3, y3)-(x4, y4); nearly parallel
// segments (collinear ones too) never meet, touching end points do.
bool lineSegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// The same; sets the crossing point only when they meet.
bool lineSegmentIntersectPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double& x, double& y);

// Number and time texts.
str intToString(int i);            // "%d"
str doubleToString(double d);      // "%f"
str floatToString(double d);       // "%f"
str doubleToStringSci(double d);   // "%e"
// The leading number of the text after white space, as C's atoi/atof read it;
// 0 when there is none. Ints saturate at the int limits.
int stringToInt(str s);
double stringToDouble(str s);
float stringToFloat(str s);
bool isStringInt(str s);  // only digits 0-9; the empty text counts
str timeSecondsToSecondDisplay(int s);                          // "m:ss"
str doubleTimeSecondsToSecondDisplay(double s, bool roundUp);   // of ceil(s), or s truncated
str timeHundredthsToHundredthsDisplay(int h);                   // "m:ss.hh"
int timeMStoHundredths(int ms);                                 // floor(ms / 10 + 0.5)
// Decimal text with the string table's "digitgroupseparator" between groups
// of three digits from 1000 up; smaller and negative numbers have none.
str intToCommaString(int n);
// The string table's "numfrancssingular" (n = 1) or "numfrancsplural" text
// with intToCommaString(n) as its argument.
str intToFrancs(int n);
// The text as the text engine shows it letter for letter: its markup
// characters ('<' and '\\') escaped.
str markupLiteral(const str& text);
// The longest start of text of at most maxBytes bytes that ends between two
// UTF-8 characters.
str cutText(const str& text, size_t maxBytes);

// Colours. Only lower-case hex digits are understood: '1'..'9' and 'a'..'f'
// give 1..15, any other character 0.
int hexToDecimal(char c);
// The first six characters as three pairs, each pair / 255; characters
// missing from a shorter text count as 0.
void hexColourToFloat(const str& hex, float& r, float& g, float& b);
// h, s, v, r, g and b in 0..1 (h a fraction of the full circle).
void HSVToRGB(double h, double s, double v, double& r, double& g, double& b);
void RGBToHSV(double r, double g, double b, double& h, double& s, double& v);

// Files and names.
bool fileExists(const str& name);  // the platform file opens for binary reading
bool deleteFile(str name);
str stripFolder(const str& path);  // the text after the last '/', ':' or '\\'
// djb2 over the text's bytes taken as signed chars, in signed 32-bit
// arithmetic: |hash| mod (max + 1). The one hash whose absolute value does
// not exist (-2^31) stays negative and gives a negative remainder. The profile
// file names on disk depend on this exact arithmetic.
int stringHashMaxSize(str s, int max);
// stringHashMaxSize(s, 10^n - 1) as decimal text left-padded with '0' to n
// characters. A negative n counts as 0.
str stringHashDigits(str s, int n);

// Script functions, ready for the script host to register.
int luaDistanceBetweenPoints(lua_State* L);  // (x1, y1, x2, y2) -> distance
int luaIntToFrancs(lua_State* L);            // (n) -> text, n rounded to the nearest integer
int luaIntToCommaString(lua_State* L);       // (n) -> text, n rounded to the nearest integer

}  // namespace ZGUI
