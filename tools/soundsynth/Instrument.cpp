/*
 * Turns the settings of a track line into a voice and adds its notes, one call at a time, to a mix
 * shared with the other notes. `read` overwrites the defaults for the keys present and appends
 * problems to `error`; `play` changes no field. Oscillators, filter and phases are local to each
 * `play` call, so notes overlap without disturbing one another and simply sum.
 */
#include "Instrument.h"

#include "Biquad.h"

#include <cmath>
#include <numbers>

void Instrument::read(const RecipeLine& line, std::string& error) {
    if (const std::string name = line.text("wave", "triangle"); !Oscillator::waveFromName(name, wave))
        error += line.where() + "unknown wave '" + name + "'\n";
    attack = line.number("attack", attack);
    decay = line.number("decay", decay);
    sustain = line.number("sustain", sustain);
    release = line.number("release", release);
    lowPass = line.number("lp", lowPass);
    lowPassEnv = line.number("lpenv", lowPassEnv);
    if (const auto v = line.numbers("vib"); v.size() == 2) vibRate = v[0], vibDepth = v[1];
    detune = line.number("detune", detune);
    harmonics = line.numbers("harm");
    if (const auto fm = line.numbers("fm"); fm.size() == 2) fmRatio = fm[0], fmIndex = fm[1];
    if (attack < 0 || decay <= 0 || release <= 0 || sustain < 0 || sustain > 1 || lowPass <= 0)
        error += line.where() + "envelope times and lp must be positive, sustain 0..1\n";
}

void Instrument::play(double start, double duration, double pitch, double velocity, int rate,
                      std::vector<double>& mix) const {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // Pitch 69 gives 440 Hz and every 12 steps double it, so 57 gives 220 Hz.
    const double frequency = 440.0 * std::pow(2.0, (pitch - 69) / 12);
    const double total = duration + release;
    const long first = std::lround(start * rate);
    const long count = std::lround(total * rate);
    Oscillator a(wave), b(wave, 0.41);
    Biquad filter;
    double phase = 0, modPhase = 0;
    std::vector<double> partials(harmonics.size(), 0.0);
    double level = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0) continue;
        if (size_t(at) >= mix.size()) break;
        const double t = double(i) / rate;
        // Envelope: attack, decay towards the sustain level while held, then
        // release from wherever it stands.
        if (t < duration) {
            // With an attack of 0 this branch is not reached, so there is no division by zero.
            if (t < attack) level = t / attack;
            else level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
        } else {
            // Falls by e^-5, to about 0.7 %, over the release time, so cutting the note at `total`
            // leaves hardly a step. It scales the last held level, which also suits a note let go
            // during its attack.
            level *= std::exp(-1.0 / (release * rate / 5));
        }
        double f = frequency;
        if (vibDepth > 0 && t > 0.2) f *= std::pow(2.0, vibDepth / 12 * std::sin(kTwoPi * vibRate * (t - 0.2)));
        // The brightness moves slowly, so the coefficients are refreshed every 32 samples rather
        // than on each one.
        if (i % 32 == 0) {
            const double bright = 1 + lowPassEnv * std::exp(-t / decay);
            filter.set(Biquad::Type::kLowPass, lowPass * bright, 0.707, rate);
        }
        double y = 0;
        if (!harmonics.empty()) {
            for (size_t k = 0; k < partials.size(); ++k) {
                const double fk = f * double(k + 1);
                // A partial near half the sample rate is left out to avoid aliasing, but its phase
                // still advances, so it returns in step when vibrato lowers it.
                if (fk < rate * 0.45) y += harmonics[k] * std::sin(kTwoPi * partials[k]);
                partials[k] += fk / rate;
                partials[k] -= std::floor(partials[k]);
            }
        } else if (fmRatio > 0) {
            const double index = fmIndex * (0.3 + 0.7 * std::exp(-t / decay));
            y = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
            phase += f / rate;
            modPhase += f * fmRatio / rate;
            phase -= std::floor(phase);
            modPhase -= std::floor(modPhase);
        } else {
            y = a.next(f, rate);
            // 1200 cents make an octave; halving the sum keeps the pair as loud as one oscillator.
            if (detune != 0) y = 0.5 * (y + b.next(f * std::pow(2.0, detune / 1200), rate));
        }
        mix[size_t(at)] += velocity * level * filter.process(y);
    }
}
