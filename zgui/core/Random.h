#pragma once
// The game's one source of random numbers, the platform's MT19937 seeded from
// the calendar clock in seconds when first used. Every random number of the
// game comes from it in the order drawn, so seeding it makes a run
// repeatable. The free helpers below draw from the singleton.
#include "platform/TRandom.h"

#include <cstdint>

struct lua_State;

namespace ZGUI {

class Random {
public:
    static Random* instance();  // created and seeded on first use
    static void deleteInstance();

    explicit Random(uint32_t seed);

    unsigned getRand32();  // the generator's next 32-bit output

private:
    TRandom random;

    static Random* sInstance;
};

// getRand32() / 4294967295: 0 and 1 are both possible.
double randomDouble0to1();
// a + (b - a) x randomDouble0to1().
double randomDouble(double a, double b);
// a + getRand32() mod (b - a), the difference and remainder unsigned 32-bit:
// a..b-1 for b > a; a itself, drawing nothing, when b equals a.
int randomInt(int a, int b);
bool randomBool();  // randomInt(0, 2) != 0
// An angle in degrees within spread of centre, folded into 0..360.
double randomAngle(double centre, double spread);
// lo + v mod (hi - lo) with a signed, truncating remainder (negative v gives
// a value below lo); lo when hi equals lo. Draws nothing.
int randomIntFromPreRandomValue(int v, int lo, int hi);

// Script functions "randomInt"(a, b), both rounded to the nearest integer,
// and "randomDouble"(a, b).
int luaRandomInt(lua_State* L);
int luaRandomDouble(lua_State* L);

}  // namespace ZGUI
