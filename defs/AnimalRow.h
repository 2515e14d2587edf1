#pragma once
// The shape of the animal and person rows of the Egypt world and the
// laboratory: made from scratch, each registering its name as a category,
// with one or more animated looks whose parts may be drawn plain, locked to
// white or starting in the row's own colour.
#include "zgui/core/Colour.h"

#include <optional>
#include <span>

class ElementEntityDefs;

namespace animalrow {

// How a look part takes colour: the entity's draw colour (plain), locked to
// white, or starting in the row's start colour and free to change.
enum class Tint { plain, lockWhite, start };

struct Part {
    const char* name;
    Tint tint = Tint::plain;
};

// A sound a look plays each time its first part's animation passes a time
// (seconds from the start of its loop).
struct Sound {
    const char* name;
    double time;
};

// One look: its stem, its parts (one sprite per part, named stem + part) in
// drawing order, the speed multiplier (move speed / divisor within min..max
// when scaled), the move speeds it is shown at (widths per second) and the
// sounds it plays, added after the parts.
struct Look {
    const char* stem;
    std::span<const Part> parts;
    bool scaled;
    double divisor;
    double multMin;
    double multMax;
    double low;
    double high;
    std::span<const Sound> sounds = {};
};

// One row. Its steps, in order: the name as a new category; the display
// text; the eaten sound, the death sound, the attack sound; the draw colour
// given early; directed travel without move-to-turn; the turn rate (degrees
// per second; the angular acceleration is four times it unless the row
// gives its own); the feet distance
// (a fraction of the half width); the damage fraction; the effect colour, or
// the draw colour in its place; a random cat name; the looks in order; the
// sprite; the catalogue kind of its own name; the registration. A missing
// optional leaves the entity's default.
struct Row {
    const char* name;
    const char* display = nullptr;
    const char* eatenSound;
    const char* deathSound = nullptr;
    const char* attackSound = nullptr;
    std::optional<ZGUI::Colour> colourAfterSounds = {};
    double turn;
    std::optional<double> angularAccel = {};
    double feet;
    double damage;
    const char* effectColour = nullptr;  // six hex digits
    std::optional<ZGUI::Colour> colourForEffect = {};
    bool randomCatName = false;
    // The colour of the parts marked start.
    ZGUI::Colour startColour{1, 1, 1, 1};
    std::span<const Look> looks;
    bool eatable = true;
};

// The usual stand look (shown below 0.03 widths per second, unscaled) and
// walk look (shown from 0.005, scaled by the divisor within 0.1..5).
constexpr Look stand(const char* stem, std::span<const Part> parts) {
    return {.stem = stem, .parts = parts, .scaled = false, .divisor = 1, .multMin = 0.01, .multMax = 100, .low = 0,
            .high = 0.03};
}
constexpr Look walk(const char* stem, std::span<const Part> parts, double divisor,
                    std::span<const Sound> sounds = {}) {
    return {.stem = stem, .parts = parts, .scaled = true, .divisor = divisor, .multMin = 0.1, .multMax = 5,
            .low = 0.005, .high = 1000000, .sounds = sounds};
}

void add(ElementEntityDefs& table, const Row& row);

}  // namespace animalrow
