#include "ScatterRandom.h"

// The step and mixing constants of the SplitMix64 generator: every seed,
// 0 included, gives a full-period sequence of well-mixed numbers.
std::uint64_t ScatterRandom::next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double ScatterRandom::unit() { return double(next() >> 11) * 0x1.0p-53; }
