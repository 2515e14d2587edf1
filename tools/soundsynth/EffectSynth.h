#pragma once
// Renders one sound-effect sample from its recipe: a `sample` line (length,
// peak level, looping) and the `tone` and `noise` layers under it, mixed,
// filtered and enveloped at the tool's one sample rate, mono.
#include "RecipeLine.h"

#include <string>
#include <vector>

class EffectSynth {
public:
    static constexpr int kRate = 22050;

    // False with the recipe's problems in error.
    static bool render(const RecipeLine& sample, const std::vector<RecipeLine>& layers, std::vector<float>& out,
                       std::string& error);
};
