/*
 * Supplies random numbers from one generator made on first use, and builds doubles, integers,
 * booleans and angles on its 32-bit output. The drawing helpers all go through Random::instance(),
 * so adding or removing one draw shifts every later result.
 */
#include "zgui/core/Random.h"

#include "zgui/core/SaveReplay.h"

#include "platform/TPlatform.h"
#include "zgui/core/Functions.h"

#include <lua.h>

namespace ZGUI {

Random* Random::sInstance = nullptr;

Random* Random::instance() {
    if (!sInstance) {
        // The calendar time in seconds (fixed under the kit's virtual clock).
        const auto seed = static_cast<uint32_t>(TPlatform::GetInstance()->CalendarTime());
        // This runs once per generator, so recording must be on before the first draw for the seed
        // to be recorded here.
        if (SaveReplay::isRecordingOn()) SaveReplay::instance()->addRandomSeed(seed);
        sInstance = new Random(seed);
    }
    return sInstance;
}

void Random::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

Random::Random(uint32_t seed) : random(seed) {}

unsigned Random::getRand32() { return random.Rand32(); }

double randomDouble0to1() { return Random::instance()->getRand32() / 4294967295.0; }

double randomDouble(double a, double b) { return a + (b - a) * randomDouble0to1(); }

int randomInt(int a, int b) {
    // Unsigned subtraction gives the span without signed overflow. For a = -5 and b = 5 it is 10;
    // a draw of 23 leaves remainder 3, so the result is -2.
    const uint32_t range = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    // A zero span must leave here, as the remainder below would divide by zero.
    if (range == 0) return a;
    return static_cast<int>(static_cast<uint32_t>(a) + Random::instance()->getRand32() % range);
}

bool randomBool() { return randomInt(0, 2) != 0; }

double randomAngle(double centre, double spread) {
    // A centre of 10 with a spread of 30 gives -20..40 before the folding.
    return change0To360(centre - spread + 2.0 * spread * randomDouble0to1());
}

int randomIntFromPreRandomValue(int v, int lo, int hi) {
    // 64 bits so that neither the range nor the sum overflows; the result
    // wraps into an int as 32-bit arithmetic would.
    const int64_t range = int64_t(hi) - int64_t(lo);
    if (range == 0) return lo;
    // For v = -7, lo = 10 and hi = 15 the remainder is -2, so the result is 8.
    return static_cast<int>(static_cast<uint32_t>(int64_t(lo) + int64_t(v) % range));
}

int luaRandomInt(lua_State* L) {
    // The upper bound is left out, so randomInt(1, 6) in a script gives 1..5.
    lua_pushinteger(L, randomInt(roundToInt(lua_tonumber(L, 1)), roundToInt(lua_tonumber(L, 2))));
    return 1;
}

int luaRandomDouble(lua_State* L) {
    const double a = lua_tonumber(L, 1), b = lua_tonumber(L, 2);
    lua_pushnumber(L, randomDouble0to1() * (b - a) + a);
    return 1;
}

}  // namespace ZGUI
