#pragma once
// The Mersenne Twister MT19937 with the standard seeding.
#include <cstdint>

class TRandom {
public:
    TRandom() { Seed(5489u); }
    explicit TRandom(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t Rand32();
    // [0, 1) from two outputs a, b: ((a >> 5) * 67108864 + (b >> 6)) / 2^53.
    double RandDouble();

private:
    static constexpr int kN = 624;
    uint32_t mState[kN];
    int mIndex = kN;
};
