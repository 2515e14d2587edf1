#pragma once
// The level tool's own random numbers for scattered entities: a fixed
// 64-bit mixing generator and plain arithmetic, so one seed gives the same
// placements on every machine and with every standard library.
#include <cstdint>

class ScatterRandom {
public:
    explicit ScatterRandom(std::uint64_t seed) : state(seed) {}
    // The next 64 bits of the sequence.
    std::uint64_t next();
    // A double in [0, 1) from the top 53 bits of the next number.
    double unit();
    // A double in [lo, hi) (lo when the two are equal).
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state;
};
