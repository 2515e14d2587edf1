#pragma once
// A small deterministic generator (splitmix64) for noise and composition:
// the same seed gives the same numbers on every machine and library.
#include <cstdint>
#include <string>

class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed) : mState(seed) {}
    // FNV-1a of a name, so each sample's noise depends on its name only.
    static uint64_t seedOf(const std::string& name, uint64_t salt = 0) {
        uint64_t h = 1469598103934665603ull ^ salt;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    }

    uint64_t next() {
        uint64_t z = (mState += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 <= x < 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // -1 <= x < 1.
    double bipolar() { return uniform() * 2.0 - 1.0; }
    // 0 .. n-1 (n > 0).
    int below(int n) { return int(uniform() * n); }

private:
    uint64_t mState;
};
