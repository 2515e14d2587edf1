/*
 * Composes and renders a looping song from its recipe lines. `render` first gathers and checks the
 * global lines, then places the form's sections on a timeline of bars. Each track turns chords
 * into notes in beats, which an instrument plays into one shared mix; drums go into the mix
 * directly. Reverb, the folding of the tail and levelling come last, over the whole mix. Random
 * choices come from generators seeded by names and the song's seed, so the order of draws is part
 * of the result: an added or moved draw changes the tunes.
 */
#include "SongComposer.h"

#include "Biquad.h"
#include "Instrument.h"
#include "Reverb.h"
#include "SynthRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double kRate = SongComposer::kRate;
// Room after the last bar for releases and reverb to ring out; it is later added onto the start of
// the song.
constexpr double kTailSeconds = 4.0;

// Scale steps of the modes, in semitones from the key note.
const std::map<std::string, std::array<int, 7>> kModes = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
};

// Holds no major or minor quality: the thirds and fifths follow from the key's mode. `V7` becomes
// degree 4 with the seventh set.
struct Chord {
    int degree = 0;  // 0..6
    bool seventh = false;
};

// A note in beats from the start of the song.
struct Note {
    // Pitch is a MIDI note number. Velocity is relative to the track and is multiplied by its
    // `amp` when the note is played.
    double start, length, pitch, velocity;
};

struct Key {
    int root = 60;
    std::array<int, 7> mode{};
    // The MIDI note of a scale index (any integer; 7 is the octave).
    int note(int index) const {
        // Rounds down, not towards zero, so the slot stays within 0..6 below the key note too. In
        // C major with root 60, index -1 gives octave -1 and slot 6: 60 - 12 + 11 = 59.
        const int octave = int(std::floor(index / 7.0));
        return root + 12 * octave + mode[size_t(index - 7 * octave)];
    }
};

bool parseChord(const std::string& text, Chord& chord) {
    static const char* const kNumerals[] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    std::string lower;
    // Case is folded, so `V` and `v` are the same chord.
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    chord.seventh = !lower.empty() && lower.back() == '7';
    // The seventh mark has to go before the comparison, as the numerals have no digits.
    if (chord.seventh) lower.pop_back();
    for (int i = 0; i < 7; ++i)
        if (lower == kNumerals[i]) {
            chord.degree = i;
            return true;
        }
    return false;
}

// Scale indices of the chord's tones: root, third, fifth (and seventh).
std::vector<int> chordIndices(const Chord& chord) {
    // Stacks every second scale step. Degree 4 gives 4, 6 and 8, which in C major from 60 are 67,
    // 71 and 74.
    std::vector<int> out = {chord.degree, chord.degree + 2, chord.degree + 4};
    if (chord.seventh) out.push_back(chord.degree + 6);
    return out;
}

bool isChordTone(int index, const Chord& chord) {
    // The second modulo keeps the distance in 0..6 for indices below the chord: index -3 against
    // degree 4 is -7, which becomes 0, the root.
    const int rel = ((index - chord.degree) % 7 + 7) % 7;
    return rel == 0 || rel == 2 || rel == 4 || (chord.seventh && rel == 6);
}

struct Section {
    std::string name;
    std::vector<Chord> chords;
};

// Rhythm cells of one bar, in beats.
std::vector<std::vector<double>> rhythmCells(int beats) {
    // Each of these cells adds up to three beats; those in the list below add up to four.
    if (beats == 3) return {{1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 2}, {0.5, 0.5, 1, 1}, {1, 0.5, 0.5, 1}};
    return {{1, 1, 1, 1},    {2, 1, 1},      {1, 1, 2},    {1.5, 0.5, 2},        {0.5, 0.5, 1, 2},
            {1, 0.5, 0.5, 2}, {1.5, 0.5, 1, 1}, {2, 2},      {1, 1, 0.5, 0.5, 1}};
}

// The melody of one section: a two-bar motif stated, varied, stated and
// closed on a long chord tone, following the chords as a sequence.
std::vector<Note> composeMelody(const Section& section, const Key& key, int beats, double density, int baseIndex,
                                SynthRandom& random) {
    const auto cells = rhythmCells(beats);
    struct MotifBar {
        std::vector<double> rhythm;
        std::vector<int> steps;  // scale steps from the bar's chord root
        std::vector<bool> rest;
    };
    // Draws a rhythm and then walks from `startStep`, one random move per further note. The random
    // numbers are used in this fixed order.
    const auto makeBar = [&](int startStep) {
        MotifBar bar;
        bar.rhythm = cells[size_t(random.below(int(cells.size())))];
        int step = startStep;
        for (size_t i = 0; i < bar.rhythm.size(); ++i) {
            if (i > 0) {
                // Repeated entries are weights: six of the eleven moves are to a neighbouring
                // step, so the line mostly walks and seldom leaps.
                static const int kMoves[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3};
                step += kMoves[random.below(int(std::size(kMoves)))];
                step = std::clamp(step, -2, 7);
            }
            bar.steps.push_back(step);
            // The first note is never a rest and uses up no random number. A higher density leaves
            // fewer rests.
            bar.rest.push_back(i > 0 && random.uniform() > density);
        }
        return bar;
    };
    // Root, third, fifth and octave of the chord, so both bars of the motif open on a chord tone.
    static const int kStarts[] = {0, 2, 4, 7};
    // Elements of a braced list are evaluated left to right, which keeps the draws in a fixed
    // order.
    std::array<MotifBar, 2> motif = {makeBar(kStarts[random.below(4)]), makeBar(kStarts[random.below(4)])};

    std::vector<Note> notes;
    const int bars = int(section.chords.size());
    for (int b = 0; b < bars; ++b) {
        const Chord& chord = section.chords[size_t(b)];
        // Chords high in the scale are taken from below, keeping the tune
        // around the key note.
        const int chordRoot = chord.degree >= 4 ? chord.degree - 7 : chord.degree;
        if (b == bars - 1 && bars > 1) {
            // The close: the chord tone nearest the last note, held.
            int index = baseIndex + chordRoot;
            if (!notes.empty()) {
                const double last = notes.back().pitch;
                // The strict comparison lets an earlier candidate win a tie, and the starting
                // value, the chord's root, is itself a chord tone. Subtracting `baseIndex`, a
                // multiple of 7, leaves the scale degree unchanged.
                int best = index;
                for (int i = index - 7; i <= index + 9; ++i)
                    if (isChordTone(i - baseIndex, chord) &&
                        std::fabs(key.note(i) - last) < std::fabs(key.note(best) - last))
                        best = i;
                index = best;
            }
            // Held for one beat less than the bar, which leaves a breath before whatever follows.
            notes.push_back({double(b * beats), beats - 1.0, double(key.note(index)), 0.9});
            continue;
        }
        // A copy, so that the variation below does not alter the motif for later bars.
        MotifBar bar = motif[size_t(b % 2)];
        // The second phrase of four bars varies the motif's tail.
        if ((b / 2) % 2 == 1 && bar.steps.size() > 1) {
            // Builds a whole bar from the last step but keeps only where it ends; the rhythm stays
            // the motif's. This happens in bars 2 and 3 of every four, counted from 0, apart from
            // the closing bar.
            const MotifBar other = makeBar(bar.steps.back());
            bar.steps.back() = other.steps.back();
        }
        double at = 0;
        for (size_t i = 0; i < bar.rhythm.size(); ++i) {
            // One step is enough to correct a note off the chord. In a triad those lie 1, 3, 5 or
            // 6 steps above the root: 1, 3 and 6 move up to the third, fifth and octave, while 5
            // has no chord tone above it and moves down to the fifth.
            int index = chordRoot + bar.steps[i];
            // Strong beats and long notes rest on the chord.
            if ((i == 0 || bar.rhythm[i] >= 1.5) && !isChordTone(index, chord))
                index += isChordTone(index + 1, chord) ? 1 : -1;
            if (!bar.rest[i])
                notes.push_back({b * beats + at, bar.rhythm[i], double(key.note(baseIndex + index)),
                                 i == 0 ? 0.9 : 0.75});
            // Advances over rests too, so later notes keep their place in the bar.
            at += bar.rhythm[i];
        }
    }
    return notes;
}

// A pattern string: one character per step of a bar; 'x' loud, 'o' soft.
double stepVelocity(char c) { return c == 'x' ? 1.0 : c == 'o' ? 0.45 : 0.0; }

// The drum sounds, rendered straight into the mix.
void drum(const std::string& kind, double startSeconds, double velocity, SynthRandom& random,
          std::vector<double>& mix) {
    const long first = std::lround(startSeconds * kRate);
    // Filter and phase start afresh on each hit, while `random` runs on from hit to hit, so no two
    // noise bursts need be alike.
    Biquad filter;
    double length = 0.3;
    if (kind == "kick") length = 0.35;
    else if (kind == "snare") length = 0.25;
    else if (kind == "hat") length = 0.06;
    else if (kind == "rim") length = 0.04;
    else if (kind == "shaker") length = 0.09;
    if (kind == "snare") filter.set(Biquad::Type::kBandPass, 1800, 0.8, kRate);
    if (kind == "hat") filter.set(Biquad::Type::kHighPass, 7000, 0.707, kRate);
    if (kind == "shaker") filter.set(Biquad::Type::kHighPass, 5000, 0.707, kRate);
    double phase = 0;
    const long count = std::lround(length * kRate);
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0 || size_t(at) >= mix.size()) continue;
        const double t = double(i) / kRate;
        double y = 0;
        if (kind == "kick") {
            // The pitch drops from 130 Hz towards 45 Hz and is near 76 Hz after 30 ms. As it
            // changes, the phase is summed sample by sample rather than computed from t.
            const double f = 45 + 85 * std::exp(-t / 0.03);
            phase += f / kRate;
            y = std::sin(2 * std::numbers::pi * phase) * std::exp(-t / 0.12);
        } else if (kind == "snare") {
            phase += 190 / kRate;
            y = 0.5 * std::sin(2 * std::numbers::pi * phase) * std::exp(-t / 0.04) +
                filter.process(random.bipolar()) * 1.6 * std::exp(-t / 0.07);
        } else if (kind == "hat") {
            y = filter.process(random.bipolar()) * 0.5 * std::exp(-t / 0.018);
        } else if (kind == "rim") {
            phase += 1700 / kRate;
            y = 0.5 * std::sin(2 * std::numbers::pi * phase) * std::exp(-t / 0.01);
        } else if (kind == "shaker") {
            // Swells over 15 ms before it decays, which gives a softer start than the hat's.
            const double env = std::min(1.0, t / 0.015) * std::exp(-t / 0.035);
            y = filter.process(random.bipolar()) * 0.45 * env;
        }
        mix[size_t(at)] += velocity * y;
    }
}

}  // namespace

// Returns false with messages in `error` and leaves `out` untouched. `error` must be empty on
// entry, because any text in it counts as a failure. Global lines may come in any order, since
// tracks are only rendered after all lines have been read.
bool SongComposer::render(const RecipeLine& song, const std::vector<RecipeLine>& lines, double minimumSeconds,
                          std::vector<float>& out, std::string& error) {
    double tempo = 100, swing = 0, reverbWet = 0.2;
    int beats = 4;
    uint64_t seed = 1;
    Key key;
    std::vector<Section> sections;
    std::vector<std::string> form;
    std::vector<const RecipeLine*> tracks;
    bool keyGiven = false;

    for (const RecipeLine& line : lines) {
        const std::string& k = line.keyword();
        // The fallbacks lie outside the allowed ranges, so a missing number also fails the range
        // check below. Swing and reverb use -1 because 0 is a valid value for them.
        if (k == "tempo") tempo = line.wordNumber(0, 0);
        else if (k == "meter") beats = int(line.wordNumber(0, 0));
        else if (k == "seed") seed = uint64_t(line.wordNumber(0, 0));
        else if (k == "swing") swing = line.wordNumber(0, -1);
        else if (k == "reverb") reverbWet = line.wordNumber(0, -1);
        else if (k == "key") {
            key.root = int(line.wordNumber(0, 0));
            const auto mode = kModes.find(line.word(1));
            if (mode == kModes.end()) error += line.where() + "unknown mode '" + line.word(1) + "'\n";
            else key.mode = mode->second, keyGiven = true;
        } else if (k == "section") {
            Section section{line.word(0), {}};
            for (size_t i = 1; i < line.words().size(); ++i) {
                Chord chord;
                if (!parseChord(line.word(i), chord)) error += line.where() + "unknown chord '" + line.word(i) + "'\n";
                // An unknown chord is still added, so the section is not reported as empty as
                // well; the error stops the render before it is used.
                section.chords.push_back(chord);
            }
            if (section.chords.empty()) error += line.where() + "a section needs chords\n";
            sections.push_back(section);
        } else if (k == "form") {
            form = line.words();
        } else if (k == "track") {
            // Points into `lines`, which must stay unchanged during the call.
            tracks.push_back(&line);
        } else {
            error += line.where() + "unknown song line '" + k + "'\n";
        }
        // A track's settings are looked up later, so checking it here would report all of them as
        // unknown.
        if (k != "track")
            for (const auto& problem : line.problems()) error += problem + "\n";
    }
    if (!keyGiven) error += song.where() + "a song needs a key\n";
    if (tempo < 40 || tempo > 240 || beats < 2 || beats > 6 || swing < 0 || swing > 0.5 || reverbWet < 0 ||
        reverbWet > 1)
        error += song.where() + "tempo 40..240, meter 2..6, swing 0..0.5 and reverb 0..1\n";
    const auto findSection = [&](const std::string& name) -> const Section* {
        for (const Section& s : sections)
            if (s.name == name) return &s;
        return nullptr;
    };
    for (const std::string& name : form)
        if (!findSection(name)) error += song.where() + "the form names an unknown section '" + name + "'\n";
    if (form.empty()) error += song.where() + "a song needs a form\n";
    // From here on every name in the form finds a section, every section has a chord and the tempo
    // is not zero, so the code below does not test for these again.
    if (!error.empty()) return false;

    // The timeline: each form entry's section and its first bar.
    struct Placed {
        const Section* section;
        int firstBar;
    };
    std::vector<Placed> placed;
    int totalBars = 0;
    for (const std::string& name : form) {
        const Section* s = findSection(name);
        placed.push_back({s, totalBars});
        // One chord is one bar. A form of A B A with 4 bars in A and 8 in B starts at bars 0, 4
        // and 12 and has 16 in total.
        totalBars += int(s->chords.size());
    }
    const double beatSeconds = 60.0 / tempo;
    // Those 16 bars of 4 beats at tempo 100 last 64 * 0.6 = 38.4 s.
    const double songSeconds = totalBars * beats * beatSeconds;
    if (songSeconds < minimumSeconds) {
        error += song.where() + "the song lasts " + std::to_string(songSeconds) + " s, less than " +
                 std::to_string(minimumSeconds) + " s\n";
        return false;
    }
    const size_t songFrames = size_t(std::lround(songSeconds * kRate));
    std::vector<double> mix(songFrames + size_t(kTailSeconds * kRate), 0.0);

    // Off-beat eighths are played late by the swing fraction of an eighth.
    const auto toSeconds = [&](double beat) {
        const double within = beat - std::floor(beat);
        // With swing 0.2, beat 2.5 moves to 2.6. Only half beats move: 2.25 and 2.75 stay. The
        // tolerance absorbs rounding from summed steps.
        if (swing > 0 && std::fabs(within - 0.5) < 1e-6) beat += swing * 0.5;
        return beat * beatSeconds;
    };

    for (const RecipeLine* trackLine : tracks) {
        const RecipeLine& line = *trackLine;
        const std::string role = line.word(1);
        const double amp = line.number("amp", 0.3);
        const int octave = int(line.number("octave", 4));
        const std::string only = line.text("in");
        const auto playsIn = [&](const Section* s) {
            if (only.empty()) return true;
            // The added commas make whole names match, so a section `A` is not found in `in=AB`.
            return ("," + only + ",").find("," + s->name + ",") != std::string::npos;
        };
        // Scale index of the key note in the track's octave.
        const int baseIndex = 7 * (octave - (key.root / 12 - 1));
        // Seeded by the track's own name, so adding or moving another track leaves this one's
        // random numbers alone.
        SynthRandom random(SynthRandom::seedOf(song.word(0) + "/" + line.word(0), seed));
        Instrument instrument;
        std::vector<Note> notes;

        if (role == "melody") {
            instrument.read(line, error);
            const double density = line.number("density", 0.85);
            std::map<std::string, std::vector<Note>> melodies;
            for (const Section& s : sections) {
                // Seeded by the section and not by the track, so two melody tracks with equal
                // density play the same tune, octaves aside.
                SynthRandom sectionRandom(SynthRandom::seedOf(song.word(0) + "/melody/" + s.name, seed));
                melodies[s.name] = composeMelody(s, key, beats, density, baseIndex, sectionRandom);
            }
            for (const Placed& p : placed) {
                if (!playsIn(p.section)) continue;
                // Taken by value: the stored melody counts from the section's start and is reused
                // each time the section returns.
                for (Note n : melodies[p.section->name]) {
                    n.start += p.firstBar * beats;
                    notes.push_back(n);
                }
            }
        } else if (role == "bass") {
            instrument.read(line, error);
            const std::string style = line.text("style", "root");
            for (const Placed& p : placed) {
                if (!playsIn(p.section)) continue;
                const auto& chords = p.section->chords;
                for (size_t b = 0; b < chords.size(); ++b) {
                    const Chord& c = chords[b];
                    const double bar = double((p.firstBar + int(b)) * beats);
                    // Chords from degree 4 up drop an octave to keep the line low. In C major at
                    // octave 2, the chord on degree 4 gets root 31 instead of 43, near the 36 of
                    // the key note.
                    const double root = key.note(baseIndex + c.degree - (c.degree >= 4 ? 7 : 0));
                    const double fifth = key.note(baseIndex + c.degree + 4 - (c.degree >= 4 ? 7 : 0));
                    const double third = key.note(baseIndex + c.degree + 2 - (c.degree >= 4 ? 7 : 0));
                    if (style == "root") {
                        notes.push_back({bar, beats - 0.1, root, 1});
                    } else if (style == "rootfifth") {
                        for (int i = 0; i < beats; ++i) notes.push_back({bar + i, 0.9, i % 2 ? fifth : root, 1});
                    } else if (style == "walk") {
                        // The last chord leads back to the section's own first chord, whichever
                        // section follows.
                        const Chord& next = chords[(b + 1) % chords.size()];
                        const double nextRoot = key.note(baseIndex + next.degree - (next.degree >= 4 ? 7 : 0));
                        // The fourth beat sits a semitone from the next root, on the side the line
                        // comes from. From root 48 to 53 in C major the bar goes 48, 52, 55, 52.
                        const double line4[] = {root, third, fifth, nextRoot + (nextRoot > root ? -1 : 1)};
                        for (int i = 0; i < beats; ++i) notes.push_back({bar + i, 0.9, line4[i % 4], 1});
                    } else if (style == "pulse") {
                        for (int i = 0; i < beats * 2; ++i) notes.push_back({bar + i * 0.5, 0.4, root, i % 2 ? 0.7 : 1});
                    } else if (style == "waltz") {
                        notes.push_back({bar, 0.9, root, 1});
                        notes.push_back({bar + beats - 1, 0.9, b % 2 ? root : fifth, 0.8});
                    } else if (style == "bossa") {
                        notes.push_back({bar, 1.4, root, 1});
                        notes.push_back({bar + 1.5, 0.4, fifth, 0.8});
                        notes.push_back({bar + 2, 1.4, fifth, 0.9});
                        notes.push_back({bar + 3.5, 0.4, root, 0.8});
                    } else {
                        error += line.where() + "unknown bass style '" + style + "'\n";
                        break;
                    }
                }
            }
        } else if (role == "pad" || role == "stabs" || role == "arp") {
            instrument.read(line, error);
            const std::string pattern = line.text("pattern", role == "arp" ? "xxxxxxxx" : "x");
            const double gate = line.number("gate", role == "pad" ? 1.0 : 0.5);
            const std::string order = line.text("order", "up");
            // Half an octave above the key note, so the voicing window runs from the key note up
            // to, but not including, its octave.
            const double centre = key.note(baseIndex) + 6;
            int arpStep = 0;
            for (const Placed& p : placed) {
                if (!playsIn(p.section)) continue;
                const auto& chords = p.section->chords;
                for (size_t b = 0; b < chords.size(); ++b) {
                    // Voice each chord tone in the octave nearest the track's
                    // centre, so chords move smoothly.
                    std::vector<double> voicing;
                    // The window is exactly 12 semitones wide, so each tone has one place in it.
                    // In C major at octave 4, the chord 67, 71, 74 becomes 67, 71, 62.
                    for (int index : chordIndices(chords[b])) {
                        double pitch = key.note(index);
                        while (pitch < centre - 6) pitch += 12;
                        while (pitch >= centre + 6) pitch -= 12;
                        voicing.push_back(pitch);
                    }
                    // The arpeggio climbs by position in this list, so it has to be in rising
                    // order.
                    std::sort(voicing.begin(), voicing.end());
                    const double bar = double((p.firstBar + int(b)) * beats);
                    // The pattern is stretched over one bar whatever its length: 8 characters in 4
                    // beats are half a beat each.
                    const double step = double(beats) / double(pattern.size());
                    for (size_t s = 0; s < pattern.size(); ++s) {
                        const double v = stepVelocity(pattern[s]);
                        if (v <= 0) continue;
                        const double at = bar + double(s) * step;
                        // A pad chord lasts by the bar and the other roles by the step, so `gate`
                        // is a fraction of a different length.
                        const double length = role == "pad" ? double(beats) * gate : step * gate;
                        if (role == "arp") {
                            // Up (or up and down) through two octaves of the chord.
                            const int n = int(voicing.size()) * 2;
                            int i = arpStep % n;
                            if (order == "updown") {
                                // Turns round without repeating the ends. A triad has n = 6 and
                                // span 10: positions 0 to 5 climb, then 6 to 9 become 4, 3, 2 and
                                // 1.
                                const int span = 2 * n - 2;
                                i = arpStep % span;
                                if (i >= n) i = span - i;
                            }
                            // Position 4 of a triad is its second tone an octave up.
                            const double pitch = voicing[size_t(i) % voicing.size()] + 12.0 * (i / int(voicing.size()));
                            notes.push_back({at, length, pitch, v});
                            // Carries on across bars and sections, so a chord change does not
                            // restart the figure. Silent steps do not advance it.
                            ++arpStep;
                        } else {
                            // Divided by the root of the number of tones, so that a four-note
                            // chord is about as loud as a triad.
                            for (double pitch : voicing) notes.push_back({at, length, pitch, v / std::sqrt(double(voicing.size()))});
                        }
                    }
                }
            }
        } else if (role == "drums") {
            // The kinds share one generator, so their order here decides the noise each hit gets.
            // `amp` is applied here because drum hits do not pass through `notes`.
            for (const char* kind : {"kick", "snare", "hat", "rim", "shaker"}) {
                const std::string pattern = line.text(kind);
                if (pattern.empty()) continue;
                const double step = double(beats) / double(pattern.size());
                for (const Placed& p : placed) {
                    if (!playsIn(p.section)) continue;
                    for (size_t b = 0; b < p.section->chords.size(); ++b) {
                        const double bar = double((p.firstBar + int(b)) * beats);
                        for (size_t s = 0; s < pattern.size(); ++s) {
                            const double v = stepVelocity(pattern[s]);
                            if (v > 0) drum(kind, toSeconds(bar + double(s) * step), v * amp, random, mix);
                        }
                    }
                }
            }
        } else {
            error += line.where() + "unknown track role '" + role + "'\n";
        }
        // Has to follow the role's branch, which looks up its own keys. A setting the role does
        // not read, such as `pattern` on a bass, is reported as unknown.
        for (const auto& problem : line.problems()) error += problem + "\n";
        if (!error.empty()) return false;

        for (const Note& n : notes) {
            // Both ends are swung, so neighbouring notes still meet. With swing 0.2, a note from 2
            // to 2.5 lasts 0.6 beats and the next, up to 3, lasts 0.4.
            const double start = toSeconds(n.start);
            const double end = toSeconds(n.start + n.length);
            instrument.play(start, std::max(0.02, end - start), n.pitch, n.velocity * amp, kRate, mix);
        }
    }

    // Room, then the tail folded over the start so the loop is seamless.
    Reverb reverb;
    // Runs on through the tail, so the room's decay is there to be folded back.
    for (double& v : mix) v += reverbWet * reverb.process(v);
    // Done before the levelling below, so that the peak includes the overlap at the start.
    for (size_t i = songFrames; i < mix.size(); ++i) mix[i - songFrames] += mix[i];
    mix.resize(songFrames);

    double peak = 0;
    for (double& v : mix) {
        // Bends loud passages smoothly below 1 instead of clipping them.
        v = std::tanh(v * 1.2);
        peak = std::max(peak, std::fabs(v));
    }
    // Also keeps the division by `peak` below away from zero, for instance when the song has no
    // tracks.
    if (peak < 1e-6) {
        error += song.where() + "the song is silent\n";
        return false;
    }
    out.resize(mix.size());
    // Brings the loudest sample to 0.8: a peak of 0.5 means a gain of 1.6.
    for (size_t i = 0; i < mix.size(); ++i) out[i] = float(mix[i] * 0.8 / peak);
    return true;
}
