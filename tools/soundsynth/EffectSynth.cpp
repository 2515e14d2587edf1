/*
 * Renders a sound effect from a recipe of one sample line and its tone and noise layers. render()
 * reads and checks the lines, has renderTone() or renderNoise() add each repeat to one shared
 * buffer, then folds the loop or fades the ends and scales the result to the wanted level.
 * LayerShape holds the settings both kinds share, and LayerFilters applies its filters. One random
 * generator runs through the layers in turn, so their order is part of the result.
 */
#include "EffectSynth.h"

#include "Biquad.h"
#include "Oscillator.h"
#include "SynthRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRate = EffectSynth::kRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Filters are retuned every few samples while they sweep.
constexpr int kRetuneEvery = 16;

// The settings every layer shares: where it sits, its loudness over time,
// its filters and its repeats.
struct LayerShape {
    double at = 0, len = 0.2, amp = 0.5;
    // In seconds; decay is a time constant, so that long after the attack the decay factor is
    // about 0.37.
    double attack = 0.003, decay = 0, release = 0.01;
    double tremRate = 0, tremDepth = 0;
    double lp = 0, lpTo = 0, hp = 0, bp = 0, bpTo = 0, q = 0.707;
    double drive = 0;
    int repeat = 1;
    double every = 0.1, step = 0, ampStep = 1, jitter = 0;

    void read(const RecipeLine& line) {
        at = line.number("at", at);
        len = line.number("len", len);
        amp = line.number("amp", amp);
        attack = line.number("attack", attack);
        decay = line.number("decay", decay);
        release = line.number("release", release);
        if (const auto t = line.numbers("trem"); t.size() == 2) tremRate = t[0], tremDepth = t[1];
        lp = line.number("lp", lp);
        // Takes the lp just read as its default, so without lpto there is no sweep; lp has to be
        // read first.
        lpTo = line.number("lpto", lp);
        hp = line.number("hp", hp);
        bp = line.number("bp", bp);
        bpTo = line.number("bpto", bp);
        q = line.number("q", q);
        drive = line.number("drive", drive);
        repeat = int(line.number("repeat", repeat));
        every = line.number("every", every);
        step = line.number("step", step);
        ampStep = line.number("ampstep", ampStep);
        jitter = line.number("jitter", jitter);
    }

    // Attack ramp, optional exponential decay, linear release at the end.
    double envelope(double t) const {
        if (t < 0 || t >= len) return 0;
        // The parts multiply, so attack and release may overlap in a short layer. With len 0.2 and
        // release 0.01, t = 0.195 gives a release factor of 0.5.
        double a = attack > 0 && t < attack ? t / attack : 1.0;
        if (decay > 0 && t > attack) a *= std::exp(-(t - attack) / decay);
        if (release > 0 && t > len - release) a *= (len - t) / release;
        // Swings between 1 and 1 - tremDepth: a depth of 0.4 moves the level between 1 and 0.6.
        if (tremDepth > 0) a *= 1 - tremDepth * 0.5 * (1 + std::sin(kTwoPi * tremRate * t));
        return a;
    }
};

// The filters of one layer, swept exponentially over its length.
class LayerFilters {
public:
    explicit LayerFilters(const LayerShape& s) : mShape(s) {}

    double process(double x, double t, int i) {
        if (i % kRetuneEvery == 0) retune(std::clamp(t / mShape.len, 0.0, 1.0));
        if (mShape.hp > 0) x = mHigh.process(x);
        if (mShape.bp > 0) x = mBand.process(x);
        if (mShape.lp > 0) x = mLow.process(x);
        // Dividing by tanh(drive) maps an input of 1 back to 1 while quieter parts come up: with
        // drive 2, 0.5 becomes about 0.79.
        if (mShape.drive > 0) x = std::tanh(mShape.drive * x) / std::tanh(mShape.drive);
        return x;
    }

private:
    // Equal times give equal ratios: from 400 to 1600, half way is 800. Both ends must be above 0,
    // which render() checks.
    static double glide(double from, double to, double f) { return from * std::pow(to / from, f); }
    void retune(double f) {
        if (mShape.hp > 0) mHigh.set(Biquad::Type::kHighPass, mShape.hp, 0.707, kRate);
        if (mShape.bp > 0) mBand.set(Biquad::Type::kBandPass, glide(mShape.bp, mShape.bpTo, f), mShape.q, kRate);
        // With a band-pass present q belongs to it, and the low-pass falls back to 0.707.
        if (mShape.lp > 0)
            mLow.set(Biquad::Type::kLowPass, glide(mShape.lp, mShape.lpTo, f), mShape.bp > 0 ? 0.707 : mShape.q, kRate);
    }

    // Only a reference, so the shape has to outlive the filters.
    const LayerShape& mShape;
    Biquad mLow, mHigh, mBand;
};

// A list of harmonics takes precedence over fm, and fm over wave; detune applies to the plain wave
// only.
struct ToneSettings {
    Oscillator::Wave wave = Oscillator::Wave::kSine;
    double f = 440, to = 440;
    bool linearGlide = false;
    double vibRate = 0, vibDepth = 0;  // semitones
    std::vector<double> harmonics;
    double fmRatio = 0, fmIndex = 0, fmIndexEnd = 0;
    double detune = 0;  // cents
};

// Adds one repeat to mix. The phases kept here count cycles and advance by frequency / kRate per
// sample, so a changing pitch bends the wave without a jump.
void renderTone(const ToneSettings& tone, const LayerShape& shape, double start, double freqScale, double amp,
                std::vector<double>& mix) {
    LayerFilters filters(shape);
    Oscillator main(tone.wave), second(tone.wave, 0.37);
    double phase = 0, modPhase = 0;
    std::vector<double> partials(tone.harmonics.size(), 0.0);
    const int first = int(std::lround(start * kRate));
    const int count = int(std::lround(shape.len * kRate));
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0) continue;
        if (size_t(at) >= mix.size()) break;
        const double t = i / kRate, u = t / shape.len;
        // Half way from 220 to 880 the exponential glide is at 440, an octave from either end, and
        // the linear one at 550.
        double f = tone.linearGlide ? tone.f + (tone.to - tone.f) * u : tone.f * std::pow(tone.to / tone.f, u);
        f *= freqScale;
        if (tone.vibDepth != 0) f *= std::pow(2.0, tone.vibDepth / 12 * std::sin(kTwoPi * tone.vibRate * t));
        double y = 0;
        if (!tone.harmonics.empty()) {
            for (size_t k = 0; k < partials.size(); ++k) {
                const double fk = f * double(k + 1);
                // A partial near half the rate is left out, as it could alias; its phase still
                // moves on, so it comes back in step when the pitch falls.
                if (fk < kRate * 0.45) y += tone.harmonics[k] * std::sin(kTwoPi * partials[k]);
                partials[k] += fk / kRate;
                partials[k] -= std::floor(partials[k]);
            }
        } else if (tone.fmRatio > 0) {
            const double index = tone.fmIndex + (tone.fmIndexEnd - tone.fmIndex) * u;
            y = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
            phase += f / kRate;
            modPhase += f * tone.fmRatio / kRate;
            phase -= std::floor(phase);
            modPhase -= std::floor(modPhase);
        } else {
            y = main.next(f, kRate);
            if (tone.detune != 0) y = 0.5 * (y + second.next(f * std::pow(2.0, tone.detune / 1200), kRate));
        }
        mix[size_t(at)] += amp * shape.envelope(t) * filters.process(y, t, i);
    }
}

struct NoiseSettings {
    enum class Colour { kWhite, kPink, kBrown } colour = Colour::kWhite;
    double grains = 0;  // crackle: grains per second, 0 for steady noise
    double grainDecay = 0.004;
};

void renderNoise(const NoiseSettings& noise, const LayerShape& shape, double start, double amp, SynthRandom& random,
                 std::vector<double>& mix) {
    LayerFilters filters(shape);
    double b0 = 0, b1 = 0, b2 = 0, brown = 0, grain = 0;
    // The factor per sample that brings a grain down to 1/e after grainDecay seconds.
    const double grainFall = std::exp(-1.0 / (noise.grainDecay * kRate));
    const int first = int(std::lround(start * kRate));
    const int count = int(std::lround(shape.len * kRate));
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        // A negative at cast to size_t is huge, so without the second test it would end the loop.
        // Samples before 0 still run the noise and the filters and are only kept out of mix.
        if (size_t(at) >= mix.size() && at >= 0) break;
        const double t = i / kRate;
        const double white = random.bipolar();
        double y = white;
        switch (noise.colour) {
        case NoiseSettings::Colour::kWhite:
            break;
        case NoiseSettings::Colour::kPink:
            b0 = 0.99765 * b0 + white * 0.0990460;
            b1 = 0.96300 * b1 + white * 0.2965164;
            b2 = 0.57000 * b2 + white * 1.0526913;
            y = (b0 + b1 + b2 + white * 0.1848) * 0.25;
            break;
        case NoiseSettings::Colour::kBrown:
            brown = 0.98 * brown + white * 0.2;
            y = brown * 2.5;
            break;
        }
        if (noise.grains > 0) {
            grain *= grainFall;
            // A new grain starts on average noise.grains times a second. The larger value wins, so
            // a weak grain does not cut a louder one short.
            if (random.uniform() < noise.grains / kRate) grain = std::max(grain, 0.3 + 0.7 * random.uniform());
            y *= grain;
        }
        const double v = filters.process(y, t, i);
        if (at >= 0) mix[size_t(at)] += amp * shape.envelope(t) * v;
    }
}

void collect(const RecipeLine& line, std::string& error) {
    for (const auto& problem : line.problems()) error += problem + "\n";
}

}  // namespace

// error has to be empty on entry, since any text in it counts as a failure. A line's problems are
// gathered before giving up, and out is written only on success.
bool EffectSynth::render(const RecipeLine& sample, const std::vector<RecipeLine>& layers, std::vector<float>& out,
                         std::string& error) {
    const double length = sample.number("length", 0);
    const double level = sample.number("level", 0.8);
    const bool loop = std::find(sample.words().begin(), sample.words().end(), "loop") != sample.words().end();
    const double crossfade = sample.number("xfade", 0.1);
    sample.text("volume");  // belongs to the effect table, not to the sound
    if (length <= 0 || length > 30) error += sample.where() + "a sample needs a length of 0..30 s\n";
    if (level <= 0 || level > 1) error += sample.where() + "level must lie in 0..1\n";
    if (loop && (crossfade <= 0 || crossfade >= length / 2)) error += sample.where() + "xfade must be below length/2\n";
    if (layers.empty()) error += sample.where() + "a sample needs at least one layer\n";
    collect(sample, error);
    if (!error.empty()) return false;

    const size_t frames = size_t(std::lround(length * kRate));
    // A looping sample is rendered past its end and the overhang is folded
    // back over its start, so the loop point does not click.
    const size_t overhang = loop ? size_t(std::lround(crossfade * kRate)) : 0;
    std::vector<double> mix(frames + overhang, 0.0);
    // Seeded from the sample's first word, so its noise does not depend on which samples were
    // rendered before it.
    SynthRandom random(SynthRandom::seedOf(sample.word(0)));

    for (const RecipeLine& layer : layers) {
        LayerShape shape;
        shape.read(layer);
        if (shape.len <= 0 || shape.repeat < 1 || shape.repeat > 64)
            error += layer.where() + "len must be above 0 and repeat within 1..64\n";
        if (shape.lp < 0 || shape.hp < 0 || shape.bp < 0 || (shape.lpTo <= 0 && shape.lp > 0) ||
            (shape.bpTo <= 0 && shape.bp > 0))
            error += layer.where() + "filter frequencies must be positive\n";
        if (layer.keyword() == "tone") {
            ToneSettings tone;
            if (const std::string wave = layer.text("wave", "sine"); !Oscillator::waveFromName(wave, tone.wave))
                error += layer.where() + "unknown wave '" + wave + "'\n";
            tone.f = layer.number("f", tone.f);
            tone.to = layer.number("to", tone.f);
            tone.linearGlide = layer.text("glide", "exp") == "lin";
            if (const auto v = layer.numbers("vib"); v.size() == 2) tone.vibRate = v[0], tone.vibDepth = v[1];
            tone.harmonics = layer.numbers("harm");
            if (const auto fm = layer.numbers("fm"); fm.size() >= 2) {
                tone.fmRatio = fm[0], tone.fmIndex = fm[1];
                tone.fmIndexEnd = fm.size() > 2 ? fm[2] : fm[1];
            }
            tone.detune = layer.number("detune", 0);
            if (tone.f <= 0 || tone.to <= 0) error += layer.where() + "frequencies must be positive\n";
            collect(layer, error);
            if (!error.empty()) return false;
            for (int r = 0; r < shape.repeat; ++r) {
                // With every 0.1, step 2, ampstep 0.5 and no jitter, the third repeat (r = 2)
                // starts 0.2 s after the first, four semitones up at a quarter of the amplitude.
                // The random draw is made even when jitter is 0, so setting jitter on a tone does
                // not shift later draws.
                const double start = shape.at + r * shape.every + shape.jitter * random.bipolar();
                renderTone(tone, shape, start, std::pow(2.0, r * shape.step / 12), shape.amp * std::pow(shape.ampStep, r),
                           mix);
            }
        } else if (layer.keyword() == "noise") {
            NoiseSettings noise;
            const std::string colour = layer.text("colour", "white");
            if (colour == "pink") noise.colour = NoiseSettings::Colour::kPink;
            else if (colour == "brown") noise.colour = NoiseSettings::Colour::kBrown;
            else if (colour != "white") error += layer.where() + "unknown colour '" + colour + "'\n";
            noise.grains = layer.number("grains", 0);
            noise.grainDecay = layer.number("graindecay", noise.grainDecay);
            if (noise.grainDecay <= 0) error += layer.where() + "graindecay must be positive\n";
            collect(layer, error);
            if (!error.empty()) return false;
            for (int r = 0; r < shape.repeat; ++r) {
                const double start = shape.at + r * shape.every + shape.jitter * random.bipolar();
                // step plays no part here, as noise has no pitch to move.
                renderNoise(noise, shape, start, shape.amp * std::pow(shape.ampStep, r), random, mix);
            }
        } else {
            error += layer.where() + "unknown layer '" + layer.keyword() + "'\n";
            return false;
        }
    }

    if (loop) {
        for (size_t i = 0; i < overhang; ++i) {
            // a and b are sine and cosine of one angle, so their squares add up to 1 and the power
            // holds through the crossfade. At i = 0, mix[0] becomes mix[frames], the sample that
            // follows mix[frames - 1], so the loop closes without a step.
            const double w = double(i) / double(overhang);
            const double a = std::sin(w * std::numbers::pi / 2), b = std::cos(w * std::numbers::pi / 2);
            mix[i] = mix[i] * a + mix[frames + i] * b;
        }
        mix.resize(frames);
    } else {
        // Short fades keep the ends free of clicks.
        const size_t fadeIn = std::min(frames, size_t(kRate * 0.001)), fadeOut = std::min(frames, size_t(kRate * 0.005));
        for (size_t i = 0; i < fadeIn; ++i) mix[i] *= double(i) / double(fadeIn);
        for (size_t i = 0; i < fadeOut; ++i) mix[frames - 1 - i] *= double(i) / double(fadeOut);
    }

    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    if (peak < 1e-6) {
        error += sample.where() + "the sample is silent\n";
        return false;
    }
    out.resize(frames);
    // The loudest point lands on level, so the layers' amp values set only their balance: a peak
    // of 2.5 with level 0.8 scales everything by 0.32. The check above keeps the divisor away from
    // 0.
    for (size_t i = 0; i < frames; ++i) out[i] = float(mix[i] * level / peak);
    return true;
}
