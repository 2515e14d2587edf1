#pragma once
// The shape of the rows of things creatures fire: made from scratch, each
// registering its name as a category, drawn as one cell with no look, kept
// behind when a multi-level moves on, living 6 s without damping, and taking
// a share of a victim's area that grows with the size of the projectile
// against it. They start no eatable kind.
class ElementEntityDefs;

namespace projectilerow {

// One row. Its steps, in order: the name as a new category; the display
// text; the death sound when given; directed travel or not, without
// move-to-turn; no carrying on; the ignore-if-bigger ratio 2; the life;
// no damping; the damage bounds; the effect colour; the cell as its picture;
// the sprite; the registration.
struct Row {
    const char* name;
    const char* display;
    const char* deathSound;  // nullptr for none
    bool directedTravel;
    const char* effectColour;  // six hex digits
    const char* cell;
};

void add(ElementEntityDefs& table, const Row& row);

}  // namespace projectilerow
