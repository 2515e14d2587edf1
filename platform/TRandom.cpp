/*
 * Produces a repeatable stream of numbers from one array of state words: Seed fills it, Rand32
 * hands the words out scrambled and renews them all once they are used up, and RandDouble takes
 * two steps of the same stream.
 */
#include "platform/TRandom.h"

void TRandom::Seed(uint32_t seed) {
    mState[0] = seed;
    for (int i = 1; i < kN; ++i) mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + uint32_t(i);
    // Marks every word as used, so the first Rand32 twists before it hands one out.
    mIndex = kN;
}

uint32_t TRandom::Rand32() {
    constexpr int kM = 397;
    constexpr uint32_t kUpper = 0x80000000u, kLower = 0x7fffffffu, kMatrix = 0x9908b0dfu;
    if (mIndex >= kN) {
        // The twist in three runs, so that no index wraps: word i takes
        // words i + 1 and i + kM, counted round the state.
        const auto twist = [this](int i, int next, int far) {
            const uint32_t y = (mState[i] & kUpper) | (mState[next] & kLower);
            mState[i] = mState[far] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
        };
        int i = 0;
        for (; i < kN - kM; ++i) twist(i, i + 1, i + kM);
        // From i = 227 on, i + 397 would pass the end: word 227 takes word 0, already renewed in
        // this round.
        for (; i < kN - 1; ++i) twist(i, i + 1, i + kM - kN);
        twist(kN - 1, 0, kM - 1);
        mIndex = 0;
    }
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

double TRandom::RandDouble() {
    // Keeps 27 and 26 bits, together the 53 a double holds exactly; a is drawn before b.
    const uint32_t a = Rand32() >> 5, b = Rand32() >> 6;
    return (double(a) * 67108864.0 + double(b)) * (1.0 / 9007199254740992.0);
}
