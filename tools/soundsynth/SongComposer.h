#pragma once
// Composes and renders one looping song from its recipe: tempo, metre, key,
// sections of chords (one per bar), the form that strings the sections
// together, and tracks (melody, bass, pad, stabs, arpeggio, drums). The
// melody of each section is generated from its chords with a seeded
// generator, so the same recipe always gives the same tune. The song's end
// runs seamlessly into its start.
#include "RecipeLine.h"

#include <string>
#include <vector>

class SongComposer {
public:
    static constexpr int kRate = 22050;

    // lines: the song's lines after its `song` line. False with the problems
    // in error; minimumSeconds guards the length the game expects.
    static bool render(const RecipeLine& song, const std::vector<RecipeLine>& lines, double minimumSeconds,
                       std::vector<float>& out, std::string& error);
};
