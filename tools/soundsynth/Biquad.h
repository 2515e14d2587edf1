/*
 * Works out the filter's coefficients in set() and runs one sample at a time through them in
 * process(); until the first set() the signal passes unchanged.
 */
#pragma once
// A second-order filter (the usual cookbook low-pass, high-pass and band-pass
// forms), retunable while it runs for sweeps.
#include <algorithm>
#include <cmath>
#include <numbers>

class Biquad {
public:
    enum class Type { kLowPass, kHighPass, kBandPass };

    void set(Type type, double frequency, double q, double rate) {
        // Staying below half the rate keeps sin(w) above 0, so alpha is positive and a0 above 1
        // for the divisions below.
        frequency = std::clamp(frequency, 10.0, rate * 0.45);
        q = std::max(q, 0.05);
        const double w = 2 * std::numbers::pi * frequency / rate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
        case Type::kLowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            break;
        case Type::kHighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            break;
        case Type::kBandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
        }
        const double a0 = 1 + alpha;
        mB0 = b0 / a0, mB1 = b1 / a0, mB2 = b2 / a0;
        mA1 = -2 * cw / a0, mA2 = (1 - alpha) / a0;
    }

    double process(double x) {
        const double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
        // The older values move first, or they would be overwritten. set() leaves them alone, so a
        // retune carries on from the running signal.
        mX2 = mX1, mX1 = x, mY2 = mY1, mY1 = y;
        return y;
    }

private:
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};
