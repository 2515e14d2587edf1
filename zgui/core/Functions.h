#pragma once
// The framework's stateless helpers: rounding and clamping, angles in degrees,
// small geometry, number and time texts, colour conversions, file checks and
// the string hash that names the profile files. Numbers are written and read
// with the C locale's rules whatever locale the user runs. The random-number
// helpers of the namespace sit with their source in zgui/core/Random.h.
#include "platform/str.h"

struct lua_State;

namespace ZGUI {

// Pi to eleven decimals, not the exact value: every degree/radian conversion
// of the game goes through the two factors below, and results depend on them.
inline constexpr double D_PI = 3.14159265359;
inline constexpr double RAD_DEG_CONVERT = 180.0 / D_PI;
inline constexpr double DEG_RAD_CONVERT = D_PI / 180.0;

// Rounding, clamping and comparison. Results too large for an int saturate
// at its limits; NaN gives 0.
int roundToInt(double x);      // floor(x + 0.5): halves round up
int roundUpToInt(double x);    // ceil(x)
int roundDownToInt(double x);  // floor(x)
double absoluteValue(double v);
float absoluteValue(float v);
int absoluteValue(int v);  // the most negative int stays itself, as in two's complement
void flipBool(bool& b);
// v = lo when lo > v, then v = hi when hi < v (so hi wins when lo > hi).
void clampDouble(double& v, double lo, double hi);
void clampInt(int& v, int lo, int hi);
void clampFloat(float& v, float lo, float hi);
double minimum(double a, double b);
double minimum(double a, double b, double c);
int maximum(int a, int b);
double maximum(double a, double b);
double maximum(double a, double b, double c);
bool intToBool(int i);
int boolToInt(bool b);
bool implies(bool a, bool b);
bool differentSign(double a, double b);  // zero has no sign
double changeToSignOf(double a, double b);  // |a| when b > 0, else -|a|
double normalizeVolume(double v);  // clamped to 0..1
float normalizeVolume(float v);

// Angles in degrees, counter-clockwise on a y-down screen.
double degToRad(double a);
double radToDeg(double a);
double sinDeg(double a);
double cosDeg(double a);
double aTan2Deg(double y, double x);  // -180..180
double change0To360(double a);        // 0 <= result < 360
void set0To360(double& a);
void setNeg180To180(double& a);       // -180 < result <= 180
// a - b folded once each way into -180..180 (inputs should lie in 0..360).
double angleDifference(double a, double b);
bool angleIsBetweenAngles(double a, double b, double tolerance);
// Half-way along the shorter arc from a to b.
double getAverageAngle(double a, double b);
// a moved further away from b by half their difference; a itself when they
// are 90 degrees or more apart.
double getCorrectionAngle(double a, double b);

// Geometry.
double distanceBetweenPoints(double x1, double y1, double x2, double y2);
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
