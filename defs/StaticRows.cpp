/*
 * Registers the plain objects of the game, from raindrops and pebbles to pyramids and the galactic
 * core, out of one table of constants. addStaticRows walks kStatics in order and has the
 * definition table build an object from each row's texts and flag. Straight after each one it
 * looks through kLater for settings meant for that name and applies them to the definition it
 * fetches back from the table. Most objects need only their row; the few that hurt, burn or
 * collide in a special way get that behaviour from the second list.
 */
#include "defs/StaticRows.h"

#include "defs/ElementEntityDefs.h"
#include "world/ElementEntity.h"

#include <iterator>

// The size conditions and reaction codes by their names.
using enum Condition::Code;
using enum EntityReactions::Code;

namespace {

// One static object: the builder's arguments.
struct StaticRow {
    // The key the object is registered under and fetched back with, so each row needs its own.
    // Other tables quote these names as text: Rome's rat eats "raisin" and its lions eat
    // "romanfish", both made here, so renaming a row means changing those places too.
    const char* name;
    // Several objects may share one key: bone1 to bone5 all show "bone_disp". It is written out in
    // every row, not formed from the name, because the two can differ, as with "romanhouses" and
    // "roman_houses_disp".
    const char* display;       // string-table key of its display text
    // Also free to differ from the name, and to repeat. "stick" and "twig" both draw the cell
    // "stick1", and "boulder1" uses the same "rock1" cell as the rock of that name, so a change to
    // one picture shows on more than one object.
    const char* image;         // the cell of its one picture
    // Kept as text so that the table can be constexpr; addStaticRows turns it into a ZGUI::Colour
    // when the row is built. Objects of one family tend to repeat it, as the five bones do with
    // "d6cfb9".
    const char* effectColour;  // six hex digits
    // This can be what tells two otherwise similar rows apart: "rock1" has "stonesmalla" and
    // "boulder1" has "stonea", over the same picture and colour.
    const char* eatenSound;    // "" for none
    // Set for light or flat things such as feathers, leaves, paper and mosaics. It need not be the
    // last word: "leaf" sets it and then gets a collide reaction for aphids from kLater. The rows
    // use designated initialisers, which must follow the order of these fields, so moving a field
    // here means reordering every row.
    bool reactAll;             // shows the reaction none toward every entity
};

// name, display key, cell, effect colour, eaten sound, react all
constexpr StaticRow kStatics[] = {
    {.name = "tree_oak", .display = "tree_oak_disp", .image = "oak", .effectColour = "5b6925", .eatenSound = "tree", .reactAll = false},
    {.name = "tree_maple", .display = "tree_maple_disp", .image = "maple", .effectColour = "72833c", .eatenSound = "tree", .reactAll = false},
    {.name = "tree_birch", .display = "tree_birch_disp", .image = "birch", .effectColour = "a1bf5d", .eatenSound = "tree", .reactAll = false},
    {.name = "tree_redwood", .display = "tree_redwood_disp", .image = "redwood", .effectColour = "5d7b46", .eatenSound = "tree", .reactAll = false},
    {.name = "bone1", .display = "bone_disp", .image = "bone1", .effectColour = "d6cfb9", .eatenSound = "bone", .reactAll = false},
    {.name = "bone2", .display = "bone_disp", .image = "bone2", .effectColour = "d6cfb9", .eatenSound = "bone", .reactAll = false},
    {.name = "bone3", .display = "bone_disp", .image = "bone3", .effectColour = "d6cfb9", .eatenSound = "bone", .reactAll = false},
    {.name = "bone4", .display = "bone_disp", .image = "bone4", .effectColour = "d6cfb9", .eatenSound = "bone", .reactAll = false},
    {.name = "bone5", .display = "bone_disp", .image = "bone5", .effectColour = "d6cfb9", .eatenSound = "bone", .reactAll = false},
    {.name = "egg1", .display = "egg_disp", .image = "egg1", .effectColour = "d1bf9a", .eatenSound = "crunch", .reactAll = false},
    {.name = "feather1", .display = "feather_disp", .image = "feather1", .effectColour = "e5e5e5", .eatenSound = "", .reactAll = true},
    {.name = "feather2", .display = "feather_disp", .image = "feather2", .effectColour = "e5e5e5", .eatenSound = "", .reactAll = true},
    {.name = "fern1", .display = "fern_disp", .image = "fern1", .effectColour = "a1a13f", .eatenSound = "woodsmall", .reactAll = false},
    {.name = "lily1", .display = "lily_disp", .image = "lily1", .effectColour = "e5bbdc", .eatenSound = "", .reactAll = false},
    {.name = "mushroom1", .display = "mushroom_disp", .image = "mushroom1", .effectColour = "beaf84", .eatenSound = "", .reactAll = false},
    {.name = "mushroom3", .display = "mushroom_disp", .image = "mushroom3", .effectColour = "d15e3d", .eatenSound = "", .reactAll = false},
    {.name = "stick", .display = "stick_disp", .image = "stick1", .effectColour = "6a6148", .eatenSound = "woodsmall", .reactAll = false},
    {.name = "twig", .display = "twig_disp", .image = "stick1", .effectColour = "6a6148", .eatenSound = "woodsmall", .reactAll = false},
    {.name = "magnolia", .display = "magnolia_disp", .image = "magnolia1", .effectColour = "e1eca3", .eatenSound = "", .reactAll = false},
    {.name = "sheddedskin1", .display = "sheddedskin_disp", .image = "sheddedskin1", .effectColour = "9e9e9e", .eatenSound = "", .reactAll = true},
    {.name = "rock1", .display = "rock_disp", .image = "rock1", .effectColour = "b2a584", .eatenSound = "stonesmalla", .reactAll = false},
    {.name = "rock2", .display = "rock_disp", .image = "rock2", .effectColour = "b2a584", .eatenSound = "stonesmalla", .reactAll = false},
    {.name = "boulder1", .display = "boulder_disp", .image = "rock1", .effectColour = "b2a584", .eatenSound = "stonea", .reactAll = false},
    {.name = "boulder2", .display = "boulder_disp", .image = "rock2", .effectColour = "b2a584", .eatenSound = "stonea", .reactAll = false},
    {.name = "pebble1", .display = "pebble_disp", .image = "pebble1", .effectColour = "b9a986", .eatenSound = "stonesmalla", .reactAll = false},
    {.name = "pebble2", .display = "pebble_disp", .image = "pebble2", .effectColour = "b9a986", .eatenSound = "stonesmalla", .reactAll = false},
    {.name = "leaf", .display = "leaf_disp", .image = "cucumberleaf", .effectColour = "718046", .eatenSound = "", .reactAll = true},
    {.name = "leaf_maple", .display = "leaf_maple_disp", .image = "mapleleaf", .effectColour = "615d32", .eatenSound = "", .reactAll = true},
    {.name = "mountain1", .display = "mountain_disp", .image = "mountain1", .effectColour = "605854", .eatenSound = "stonea", .reactAll = false},
    {.name = "mountain2", .display = "mountain_disp", .image = "mountain2", .effectColour = "605854", .eatenSound = "stonea", .reactAll = false},
    {.name = "mountain3", .display = "mountain_disp", .image = "mountain3", .effectColour = "605854", .eatenSound = "stonea", .reactAll = false},
    {.name = "ring", .display = "ring_disp", .image = "ring", .effectColour = "819e75", .eatenSound = "", .reactAll = false},
    {.name = "earings", .display = "earings_disp", .image = "earings", .effectColour = "c4a63a", .eatenSound = "", .reactAll = false},
    {.name = "oillamp", .display = "oillamp_disp", .image = "oillamp", .effectColour = "c69862", .eatenSound = "clay", .reactAll = false},
    {.name = "bracelet", .display = "bracelet_disp", .image = "bracelet", .effectColour = "836a21", .eatenSound = "", .reactAll = false},
    {.name = "necklace", .display = "necklace_disp", .image = "necklace", .effectColour = "3d58a3", .eatenSound = "", .reactAll = false},
    {.name = "canopicjar1", .display = "canopicjar_disp", .image = "canopicjar1", .effectColour = "ccc3a8", .eatenSound = "clay", .reactAll = false},
    {.name = "canopicjar2", .display = "canopicjar_disp", .image = "canopicjar2", .effectColour = "ccc3a8", .eatenSound = "clay", .reactAll = false},
    {.name = "natron", .display = "natron_disp", .image = "natron", .effectColour = "ffffff", .eatenSound = "salt", .reactAll = false},
    {.name = "uraeus", .display = "uraeus_disp", .image = "uraeus", .effectColour = "c0a856", .eatenSound = "hotplate", .reactAll = false},
    {.name = "seti", .display = "seti_disp", .image = "seti", .effectColour = "1e77b7", .eatenSound = "stonesmalla", .reactAll = false},
    {.name = "papyrus", .display = "papyrus_disp", .image = "papyrus", .effectColour = "d5cba1", .eatenSound = "paper", .reactAll = true},
    {.name = "linen", .display = "linen_disp", .image = "linen", .effectColour = "d3ccb3", .eatenSound = "rip", .reactAll = false},
    {.name = "collar", .display = "collar_disp", .image = "collar", .effectColour = "c9b15b", .eatenSound = "", .reactAll = true},
    {.name = "deathmask", .display = "deathmask_disp", .image = "deathmask", .effectColour = "d6bd59", .eatenSound = "", .reactAll = false},
    {.name = "staff", .display = "staff_disp", .image = "staff", .effectColour = "988454", .eatenSound = "woodsmall", .reactAll = false},
    {.name = "spear", .display = "spear_disp", .image = "spear", .effectColour = "594b3d", .eatenSound = "woodsmall", .reactAll = false},
    {.name = "mummy", .display = "mummy_disp", .image = "mummy", .effectColour = "d7cdae", .eatenSound = "rip", .reactAll = false},
    {.name = "table", .display = "table_disp", .image = "table", .effectColour = "382c14", .eatenSound = "woodlarge", .reactAll = false},
    {.name = "stoneblock1", .display = "stoneblock_disp", .image = "stone1", .effectColour = "e6e3ce", .eatenSound = "stonea", .reactAll = false},
    {.name = "coffin", .display = "coffin_disp", .image = "coffin", .effectColour = "e6e3ce", .eatenSound = "woodlarge", .reactAll = false},
    {.name = "palmtree", .display = "palmtree_disp", .image = "palmtree", .effectColour = "4b5d28", .eatenSound = "tree", .reactAll = false},
    {.name = "sarcophagus", .display = "sarcophagus_disp", .image = "sarcophagus", .effectColour = "5d5d5d", .eatenSound = "stonea", .reactAll = false},
    {.name = "statue1", .display = "statue1_disp", .image = "statue1", .effectColour = "7c7357", .eatenSound = "stonea", .reactAll = false},
    {.name = "statue2", .display = "statue2_disp", .image = "statue2", .effectColour = "7c7357", .eatenSound = "stonea", .reactAll = false},
    {.name = "sphinx", .display = "sphinx_disp", .image = "sphinx", .effectColour = "dedac1", .eatenSound = "stonea", .reactAll = false},
    {.name = "pyramid", .display = "pyramid_disp", .image = "pyramid", .effectColour = "e9e6d6", .eatenSound = "stonea", .reactAll = false},
    {.name = "crook", .display = "crook_disp", .image = "crook", .effectColour = "bba967", .eatenSound = "", .reactAll = false},
    {.name = "flail", .display = "flail_disp", .image = "flail", .effectColour = "bba967", .eatenSound = "", .reactAll = false},
    {.name = "battery", .display = "battery_disp", .image = "battery", .effectColour = "3f579a", .eatenSound = "electric", .reactAll = false},
    {.name = "bunsen", .display = "bunsen_disp", .image = "bunsen", .effectColour = "b1a68c", .eatenSound = "hotplate", .reactAll = false},
    {.name = "calliper", .display = "calliper_disp", .image = "calliper", .effectColour = "767776", .eatenSound = "caliper", .reactAll = false},
    {.name = "chalk", .display = "chalk_disp", .image = "chalk", .effectColour = "ffffff", .eatenSound = "chalk", .reactAll = false},
    {.name = "eyedropper", .display = "eyedropper_disp", .image = "eyedropper", .effectColour = "96999f", .eatenSound = "glass", .reactAll = false},
    {.name = "flask", .display = "flask_disp", .image = "flask", .effectColour = "ffffff", .eatenSound = "glass", .reactAll = false},
    {.name = "hotplate", .display = "hotplate_disp", .image = "hotplate", .effectColour = "6c8455", .eatenSound = "hotplate", .reactAll = false},
    {.name = "microscope", .display = "microscope_disp", .image = "microscope", .effectColour = "585858", .eatenSound = "microscope", .reactAll = false},
    {.name = "paper", .display = "paper_disp", .image = "paper", .effectColour = "e8f3f9", .eatenSound = "paper", .reactAll = true},
    {.name = "testtube1", .display = "testtube_disp", .image = "testtube1", .effectColour = "ffffff", .eatenSound = "glass", .reactAll = false},
    {.name = "creditchip", .display = "creditchip_disp", .image = "credit_chip", .effectColour = "7587dd", .eatenSound = "plastic", .reactAll = true},
    {.name = "fusioncell", .display = "fusioncell_disp", .image = "fushion_cell", .effectColour = "b7d8ad", .eatenSound = "electric", .reactAll = false},
    {.name = "futurebuilding1", .display = "futurebuilding1_disp", .image = "future_building_1", .effectColour = "92a7d5", .eatenSound = "", .reactAll = false},
    {.name = "futurebuilding2", .display = "futurebuilding2_disp", .image = "future_building_2", .effectColour = "c6d0e7", .eatenSound = "", .reactAll = false},
    {.name = "raygun", .display = "raygun_disp", .image = "raygun", .effectColour = "bd9c9c", .eatenSound = "electric", .reactAll = false},
    {.name = "solarpanel", .display = "solarpanel_disp", .image = "solar_panel", .effectColour = "8e9ad4", .eatenSound = "glass", .reactAll = true},
    {.name = "galacticturtle", .display = "galacticturtle_disp", .image = "turtles_all_the_way_down", .effectColour = "9c8e56", .eatenSound = "crunch", .reactAll = false},
    {.name = "writingpad", .display = "writingpad_disp", .image = "writing_pad", .effectColour = "e2ebec", .eatenSound = "microscope", .reactAll = false},
    {.name = "raindrop", .display = "raindrop_disp", .image = "raindrop", .effectColour = "e8f9fd", .eatenSound = "drip", .reactAll = false},
    {.name = "sun", .display = "sun_disp", .image = "sun", .effectColour = "f4a24d", .eatenSound = "sizzle", .reactAll = false},
    {.name = "galacticcore", .display = "galacticcore_disp", .image = "galactic_core", .effectColour = "ffffff", .eatenSound = "", .reactAll = false},
    {.name = "galacticdust", .display = "galacticdust_disp", .image = "galactic_dust", .effectColour = "93a7d5", .eatenSound = "", .reactAll = true},
    {.name = "amphorae", .display = "amphorae_disp", .image = "amphorae", .effectColour = "ccc09f", .eatenSound = "clay", .reactAll = false},
    {.name = "bread", .display = "bread_disp", .image = "bread", .effectColour = "aa937c", .eatenSound = "bread", .reactAll = false},
    {.name = "colosseum", .display = "colosseum_disp", .image = "colosseum", .effectColour = "b5a380", .eatenSound = "stonea", .reactAll = false},
    {.name = "romanfish", .display = "romanfish_disp", .image = "romanfish", .effectColour = "c74c43", .eatenSound = "smallsquish", .reactAll = false},
    {.name = "goblet", .display = "goblet_disp", .image = "goblet", .effectColour = "c6c6c6", .eatenSound = "goblet", .reactAll = false},
    {.name = "house_1", .display = "house_1_disp", .image = "house_1", .effectColour = "833d2a", .eatenSound = "stonea", .reactAll = false},
    {.name = "house_2", .display = "house_2_disp", .image = "house_2", .effectColour = "833d2a", .eatenSound = "stonea", .reactAll = false},
    {.name = "temple", .display = "temple_disp", .image = "temple", .effectColour = "833d2a", .eatenSound = "stonea", .reactAll = false},
    {.name = "romanhouses", .display = "roman_houses_disp", .image = "romanhouses", .effectColour = "833d2a", .eatenSound = "stonea", .reactAll = false},
    {.name = "mosaic_1", .display = "mosaic_disp", .image = "mosaic_1", .effectColour = "cccccc", .eatenSound = "", .reactAll = true},
    {.name = "mosaic_2", .display = "mosaic_disp", .image = "mosaic_2", .effectColour = "cccccc", .eatenSound = "", .reactAll = true},
    {.name = "oyster", .display = "oyster_disp", .image = "oysters", .effectColour = "ebe5d0", .eatenSound = "oyster", .reactAll = false},
    {.name = "raisin", .display = "raisin_disp", .image = "raisin", .effectColour = "6e4059", .eatenSound = "tinysquish", .reactAll = false},
    {.name = "romanstatue1", .display = "romanstatue1_disp", .image = "romanstatue1", .effectColour = "d1c8a8", .eatenSound = "stonea", .reactAll = false},
    {.name = "romanstatue2", .display = "romanstatue2_disp", .image = "romanstatue2", .effectColour = "b0a88d", .eatenSound = "stonea", .reactAll = false},
    {.name = "japan_big_house", .display = "japan_big_house_disp", .image = "japan_big_house", .effectColour = "413d38", .eatenSound = "woodlarge", .reactAll = false},
    {.name = "japan_small_house", .display = "japan_small_house_disp", .image = "japan_small_house", .effectColour = "7c7468", .eatenSound = "woodlarge", .reactAll = false},
    {.name = "buddha_statue_1", .display = "buddha_statue_disp", .image = "buddha_statue_1", .effectColour = "bfbbb4", .eatenSound = "stonesmalla", .reactAll = false},
    {.name = "buddha_statue_2", .display = "buddha_statue_disp", .image = "buddha_statue_2", .effectColour = "bfbbb4", .eatenSound = "stonea", .reactAll = false},
    {.name = "cherry_blossom", .display = "cherry_blossom_disp", .image = "cherry_blossom", .effectColour = "f0e2ed", .eatenSound = "", .reactAll = false},
    {.name = "cherry_blossom_petal", .display = "cherry_blossom_petal_disp", .image = "cherry_blossom_petal", .effectColour = "f0e2ed", .eatenSound = "", .reactAll = true},
    {.name = "cherry_tree", .display = "cherry_tree_disp", .image = "cherry_tree", .effectColour = "f0e2ed", .eatenSound = "tree", .reactAll = false},
    {.name = "japanfish", .display = "japanfish_disp", .image = "japanfish", .effectColour = "cbc068", .eatenSound = "smallsquish", .reactAll = false},
    {.name = "katana", .display = "katana_disp", .image = "katana", .effectColour = "cccccc", .eatenSound = "sword", .reactAll = false},
    {.name = "wakizashi", .display = "wakizashi_disp", .image = "wakizashi", .effectColour = "cccccc", .eatenSound = "sword", .reactAll = false},
    {.name = "tanto", .display = "tanto_disp", .image = "tanto", .effectColour = "cccccc", .eatenSound = "sword", .reactAll = false},
    {.name = "rice", .display = "rice_disp", .image = "rice", .effectColour = "d1c6a9", .eatenSound = "", .reactAll = false},
    {.name = "teapot", .display = "teapot_disp", .image = "teapot", .effectColour = "625546", .eatenSound = "hotplate", .reactAll = false},
    {.name = "shuriken", .display = "shuriken_disp", .image = "shuriken", .effectColour = "b4b3b3", .eatenSound = "", .reactAll = false},
};
// Stops the build when a row is lost or added without this number being changed along with it. It
// checks the count alone, so a misspelt name or a row swapped for another still passes.
static_assert(std::size(kStatics) == 110);

// Settings a few objects get on their registered prototype right after
// their own row.
struct LaterSettings {
    // The whole name of a row in kStatics. It is compared in full, so the entry for "leaf" does
    // not touch "leaf_maple", and the one for "mushroom1" leaves "mushroom3" as its row made it. A
    // name that no row carries matches nothing, and its settings are passed over without any
    // message.
    const char* after;
    // A plain function pointer, which a lambda converts to only if it captures nothing. Everything
    // an entry needs must therefore come from its own constants or from the entity handed in. The
    // entity comes by reference, so the function changes the object it is given and has nothing to
    // return.
    void (*apply)(ElementEntity&);
};

// The order of these entries does not decide when they run; that follows the order of the rows in
// kStatics. Only two entries with the same name would run in the order listed here, since the
// search does not stop at the first match. Reactions name the other side by its text, such as
// "turtle_base", and take a size condition, a reaction code and a flag.
const LaterSettings kLater[] = {
    // Toward turtles the mushroom destroys itself on touch.
    {.after = "mushroom1", .apply = [](ElementEntity& e) { e.addEntityReaction("turtle_base", always, destroySelf, false); }},
    // Aphids collide with the leaf, snails with the maple leaf.
    {.after = "leaf", .apply = [](ElementEntity& e) { e.addEntityReaction("aphid_base", always, collide, false); }},
    {.after = "leaf_maple", .apply = [](ElementEntity& e) { e.addEntityReaction("snail_base", always, collide, false); }},
    // The sun burns a smaller goo and eats asteroids.
    {.after = "sun",
     .apply =
         [](ElementEntity& e) {
             // With no angular damping, a sun that has been set turning loses none of its spin to
             // damping. The sun is the one object in this list given this setting.
             e.setAngularDamping(0);
             // The size condition limits this to a goo smaller than the sun. Nothing is set here
             // for a bigger one, so toward it the sun keeps what its row gave it.
             e.addEntityReaction("goo", otherSmaller, damage, true);
             // Asteroids are eaten whatever their size, unlike the goo above, which is subject to
             // a size test. Each call names one kind, so the two asteroid bases need a line each,
             // and a third kind would need its own.
             e.addEntityReaction("asteroid1_base", always, eat, false);
             e.addEntityReaction("asteroid2_base", always, eat, false);
             // Four times the 0.025 given to the shuriken below. The value belongs to the entity,
             // not to one reaction, so it stands apart from the line that makes the goo take
             // damage.
             e.setFracDamage(0.1);
         }},
    {.after = "galacticcore",
     .apply =
         [](ElementEntity& e) {
             // The same rule as the sun's, but no damage fraction follows it. The core keeps the
             // fraction it had when it was created.
             e.addEntityReaction("goo", otherSmaller, damage, true);
             // The core is the one object in this list whose area coverage is set by hand; the
             // others stay with what createStaticEntity gave them.
             e.setCustomAreaCoverage(0.75);
         }},
    {.after = "shuriken",
     .apply =
         [](ElementEntity& e) {
             // The last argument is false here and true for the sun and the galactic core, so this
             // line cannot be swapped with theirs, though the rest of it is the same.
             e.addEntityReaction("goo", otherSmaller, damage, false);
             // The same fraction as Rome's men, lion and ballista have in their base rows, so a
             // change of balance there does not carry over to this value by itself.
             e.setFracDamage(0.025);
         }},
};

}  // namespace

// Goes through the rows once, finishing each object, later settings included, before starting the
// next. A later setting can thus count on its own object being registered, but not on one from a
// row further down. Adding a plain object takes a row in kStatics and a new count in the
// assertion; one with special behaviour also takes an entry in kLater.
void addStaticRows(ElementEntityDefs& table) {
    for (const StaticRow& row : kStatics) {
        // The object has to be created before the inner loop, which finds it again by name in the
        // same table. The row's texts are passed on as they stand, and only the colour is
        // converted, from its hex digits. The react-all flag also goes in here, so a reaction from
        // kLater toward one kind is added after the general one.
        table.createStaticEntity(row.name, row.display, row.image, ZGUI::Colour(str(row.effectColour)), row.eatenSound,
                                 row.reactAll);
        // Six entries are tried for each of the 110 rows, 660 short comparisons in all, and most
        // rows match none. Wrapping the entry's name in str makes this a comparison of text; two
        // bare const char pointers would be compared by address. The fetched pointer is tested
        // before use, so a name the table does not return is skipped instead of being
        // dereferenced, and the shared_ptr holds the entity while apply runs. For "sun", the row
        // is created first, then its entry sets damping, three reactions and the damage fraction.
        for (const LaterSettings& later : kLater)
            if (str(later.after) == row.name)
                if (std::shared_ptr<ElementEntity> e = table.getDef(row.name)) later.apply(*e);
    }
}
