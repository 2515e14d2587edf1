/*
 * Delays each sample through parallel loops, averages them and smears the result through two
 * further delays in series. Buffers and positions persist between calls, so one object serves one
 * continuous signal, fed in order.
 */
#pragma once
// A small mono room (four damped combs into two all-passes), enough to give
// the synthesised songs some air. Delays are in samples at 22.05 kHz.
#include <array>
#include <vector>

class Reverb {
public:
    Reverb() {
        const std::array<int, 4> combs = {558, 594, 638, 678};
        const std::array<int, 2> allpasses = {278, 221};
        for (size_t i = 0; i < combs.size(); ++i) mCombs[i].buffer.assign(size_t(combs[i]), 0.0);
        for (size_t i = 0; i < allpasses.size(); ++i) mAllpasses[i].buffer.assign(size_t(allpasses[i]), 0.0);
    }

    double process(double x) {
        double out = 0;
        for (Comb& c : mCombs) {
            // `at` holds the oldest sample, read before it is overwritten, so the buffer's length
            // is the delay: 558 samples are about 25 ms.
            const double y = c.buffer[c.at];
            // Smooths the feedback, so high frequencies die away sooner; the feedback of 0.8 makes
            // each pass quieter.
            c.filtered = y * (1 - kDamp) + c.filtered * kDamp;
            c.buffer[c.at] = x + c.filtered * kFeedback;
            c.at = (c.at + 1) % c.buffer.size();
            out += y;
        }
        out *= 0.25;
        for (Allpass& a : mAllpasses) {
            const double b = a.buffer[a.at];
            a.buffer[a.at] = out + b * 0.5;
            a.at = (a.at + 1) % a.buffer.size();
            out = b - out;
        }
        return out;
    }

private:
    static constexpr double kFeedback = 0.8;
    static constexpr double kDamp = 0.3;
    struct Comb {
        std::vector<double> buffer;
        size_t at = 0;
        double filtered = 0;
    };
    struct Allpass {
        std::vector<double> buffer;
        size_t at = 0;
    };
    std::array<Comb, 4> mCombs;
    std::array<Allpass, 2> mAllpasses;
};
