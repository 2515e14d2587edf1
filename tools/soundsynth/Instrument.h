#pragma once
// A synthesised instrument of a song track: an oscillator (a wave, additive
// partials or two-operator FM) through a low-pass filter, shaped by an
// attack-decay-sustain-release envelope, with delayed vibrato. Times are in
// seconds, pitches MIDI note numbers.
#include "Oscillator.h"
#include "RecipeLine.h"

#include <string>
#include <vector>

class Instrument {
public:
    // Reads wave, attack, decay, sustain, release, lp, lpenv, vib, detune,
    // harm and fm from a track line; problems go to the line.
    void read(const RecipeLine& line, std::string& error);

    // Adds one note to the mix at the given sample rate.
    void play(double start, double duration, double pitch, double velocity, int rate, std::vector<double>& mix) const;

private:
    Oscillator::Wave wave = Oscillator::Wave::kTriangle;
    double attack = 0.01, decay = 0.2, sustain = 0.6, release = 0.15;
    double lowPass = 4000, lowPassEnv = 0;  // extra brightness at the attack, as a multiple
    double vibRate = 5, vibDepth = 0;       // semitones
    double detune = 0;                      // cents
    std::vector<double> harmonics;
    double fmRatio = 0, fmIndex = 0;
};
