#pragma once
// A band-limited oscillator (polyBLEP edges for saw, square and pulse) so
// bright waves stay clean at 22 kHz. The phase runs 0..1; frequency in Hz.
#include <cmath>
#include <numbers>
#include <string>

class Oscillator {
public:
    enum class Wave { kSine, kTriangle, kSquare, kSaw, kPulse };

    // False when the name is none of sine, triangle, square, saw, pulse.
    static bool waveFromName(const std::string& name, Wave& wave) {
        if (name == "sine") wave = Wave::kSine;
        else if (name == "triangle") wave = Wave::kTriangle;
        else if (name == "square") wave = Wave::kSquare;
        else if (name == "saw") wave = Wave::kSaw;
        else if (name == "pulse") wave = Wave::kPulse;
        else return false;
        return true;
    }

    explicit Oscillator(Wave wave = Wave::kSine, double phase = 0) : mWave(wave), mPhase(phase) {}

    double next(double frequency, double rate) {
        const double dt = std::fabs(frequency) / rate;
        const double p = mPhase;
        double y = 0;
        switch (mWave) {
        case Wave::kSine:
            y = std::sin(2 * std::numbers::pi * p);
            break;
        case Wave::kTriangle:
            y = 1 - 4 * std::fabs(p - 0.5);
            break;
        case Wave::kSaw:
            y = 2 * p - 1 - blep(p, dt);
            break;
        case Wave::kSquare:
            y = (p < 0.5 ? 1.0 : -1.0) + blep(p, dt) - blep(wrap(p + 0.5), dt);
            break;
        case Wave::kPulse:
            y = (p < 0.25 ? 1.0 : -1.0) + blep(p, dt) - blep(wrap(p + 0.75), dt);
            y += 0.5;  // centre the quarter-width pulse
            break;
        }
        mPhase = wrap(mPhase + dt);
        return y;
    }

private:
    static double wrap(double p) { return p - std::floor(p); }
    // The correction that rounds a step at phase 0 over one sample each side.
    static double blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }

    Wave mWave;
    double mPhase;
};
