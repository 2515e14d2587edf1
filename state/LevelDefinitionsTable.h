/*
 * Holds the level catalogue as compile-time data: one array of rows per list, and one arc per
 * chapter. The builder in LevelDefinitions.cpp walks an array, uses a row's chapter to pick the
 * arc, spaces the buttons by the number of rows that chapter has in the list, and copies the times
 * and opening count into a LevelDefinition. Adding or removing a row therefore shifts the other
 * buttons of its chapter in that list. The player count and the bonus flag are not in the rows;
 * the builder passes them per array. Static assertions guard the array sizes and the chapter
 * order.
 */
#pragma once
// The rows of the built-in level catalogue, list by list, and the arcs of the
// level map their buttons lie on. LevelDefinitions builds its entries from
// them; nothing else should need them.
#include <cstddef>
#include <iterator>

namespace LevelTable {

// The six chapters of the level map. Within a list the rows of a chapter are
// consecutive and the chapters come in this order.
enum class Chapter { Lab, Dino, Egypt, Rome, Japan, Future };

// The medal whose count of timed results opens a bonus level (None for a
// main level).
enum class Medal { None, Bronze, Silver, Gold };

// A chapter's arc on the level map: its buttons lie evenly spaced from the
// start angle to the end angle (degrees, counter-clockwise on screen, 0
// pointing right) on a circle of arcRadius pixels around the centre.
struct Arc {
    // A button's x is this plus arcRadius times the cosine of its angle, rounded to a whole pixel.
    // The first lab button lies at 76 degrees, where 102 times the cosine is about 24.7, so its x
    // is 124 + 24.7, rounded to 149.
    double centreX;
    // The sine part is subtracted from this, because y grows downwards on the screen. For the
    // first lab button 102 times the sine of 76 degrees is about 99.0, so its y is 128 - 99.0,
    // rounded to 29. An angle of 90 is thus the top of the circle and 270 its bottom.
    double centreY;
    // The chapter's first row in a list lands exactly here, whatever the number of rows. The value
    // goes straight into the step calculation, so it must be written on the same unwrapped scale
    // as the end angle.
    double startAngle;
    // The chapter's last row lands here when the list has at least two rows for it. The sign of
    // end minus start sets the direction, so the value must not be wrapped into 0 to 360. Egypt
    // runs from 175 to 362, which is 187 degrees counter-clockwise along the bottom; writing 2 in
    // place of 362 would send it 173 degrees clockwise over the top. Future runs from 268 down to
    // -44, which is 312 degrees clockwise.
    double endAngle;
};

// Shared by the six arcs, so a change moves the buttons of every chapter. With 102 the full
// circles reach from x 14 to 790 and from y 26 to 588. It also sets how close neighbours come: the
// tightest case is Egypt in the two-player main list, where 11 buttons share 187 degrees, a step
// of 18.7 degrees or about 33 pixels between centres.
inline constexpr double arcRadius = 102;

// centre x, centre y (screen pixels), start angle, end angle (degrees); one per chapter, in chapter order
inline constexpr Arc arcs[] = {
    {.centreX = 124, .centreY = 128, .startAngle = 76, .endAngle = 283},   // lab
    {.centreX = 116, .centreY = 378, .startAngle = 76, .endAngle = 319},   // dino
    {.centreX = 302, .centreY = 486, .startAngle = 175, .endAngle = 362},  // egypt
    {.centreX = 540, .centreY = 453, .startAngle = 172, .endAngle = 372},  // rome
    {.centreX = 681, .centreY = 314, .startAngle = 269, .endAngle = 422},  // japan
    {.centreX = 688, .centreY = 128, .startAngle = 268, .endAngle = -44},  // future
};
// The builder uses the chapter's value as an index into arcs and sizes its counters by it, so each
// chapter needs its own arc. Future has the value 5, which makes 6 arcs. The check counts up to
// Future: a chapter added behind it has to be named here instead. It compares the number alone, so
// the order of the arcs has to be kept by hand.
static_assert(std::size(arcs) == std::size_t(Chapter::Future) + 1);

// An aggregate with constant members, so that the tables can be constexpr and be checked while
// compiling. The rows name their fields, and C++ wants those names in the order declared here;
// moving a field means reordering it in the rows too. A field left out takes its default, which is
// how main rows omit the deadly flag and the opening medal.
struct Row {
    // Points to a string literal, which lives as long as the program, and is turned into a str
    // when the entry is made. The name alone does not identify a row: "dinoegg2" and
    // "japanmonster1" each stand twice in a bonus list, once plain and once deadly. The lookup
    // goes by name, player count and deadly flag together and returns the first match, so a second
    // row with the same three values would not be found by it.
    const char* name;
    // Does double duty: converted to a number it indexes the arcs and the builder's per-chapter
    // counters, and compared as an enum it proves the row order below. A row moved to another
    // chapter changes the spacing on both arcs, as one loses a button and the other gains one.
    Chapter chapter;
    // Set in the bonus lists alone; the main rows rely on the default. A deadly row carries its
    // own times, independent of the plain level of the same name. For one player the plain "lab4"
    // has 65, 70 and 85 seconds with a limit of 120, and the deadly one 65, 68 and 75 with a limit
    // of 85.
    bool deadly = false;
    // The slowest time that still earns gold, multiplied by 1000 before rating. This and the next
    // three fields have no default: a row leaving one out would get 0, and the builder would copy
    // that 0 over the default in LevelDefinition. For "lab2" with one player 35 becomes 35000 ms,
    // so 35.00 seconds is gold and 35.01 is not.
    int gold;
    // Tested after gold has failed, so it must be greater than the gold time or silver could not
    // be earned. With 38 for the one-player "lab2", silver covers 35.01 to 38.00 seconds. No
    // assertion checks the order of the times, so it has to be watched when a row is edited.
    int silver;
    // The last limit tested; a slower time rates as type 3, no medal. With 45 for the one-player
    // "lab2", bronze covers 38.01 to 45.00 seconds. It must be greater than the silver time for
    // the same reason that silver must exceed gold.
    int bronze;
    // Takes no part in the medal rating and is copied to the entry's timeLimitSeconds as whole
    // seconds. The gap above the bronze time is the span that earns no medal: 45 to 70 seconds for
    // the one-player "lab2", but a single second, 14 to 15, for the two-player "labcatcompete1".
    int limit;
    // Picks which of the entry's three medal requirements receives the count below. The builder
    // reads it for the bonus lists alone, so setting it on a main row would have no effect. A
    // bonus row left at None would get no requirement, with its counts staying at 0.
    Medal opensWith = Medal::None;
    // Copied unchanged into the requirement chosen above. The one-player "labcalliper1" has Bronze
    // and 10, so its entry asks for 10 bronze and for 0 silver and 0 gold. Within a bonus list the
    // counts rise for one medal and then start again lower with the next: bronze from 10, silver
    // from 10, then gold from 2 to 76 in steps of 2.
    int opensCount = 0;
};

using enum Chapter;
using enum Medal;

// Main levels for one player, in the order of play.
// name, chapter, gold / silver / bronze medal time and time limit (whole seconds)
inline constexpr Row mainSingleRows[] = {
    {.name = "lab2", .chapter = Lab, .gold = 35, .silver = 38, .bronze = 45, .limit = 70},
    {.name = "lab3", .chapter = Lab, .gold = 65, .silver = 70, .bronze = 85, .limit = 120},
    {.name = "lab4", .chapter = Lab, .gold = 65, .silver = 70, .bronze = 85, .limit = 120},
    {.name = "lab1", .chapter = Lab, .gold = 105, .silver = 115, .bronze = 140, .limit = 194},
    {.name = "dinopart1", .chapter = Dino, .gold = 160, .silver = 176, .bronze = 210, .limit = 295},
    {.name = "bone1", .chapter = Dino, .gold = 90, .silver = 100, .bronze = 125, .limit = 170},
    {.name = "dinopart2", .chapter = Dino, .gold = 190, .silver = 210, .bronze = 250, .limit = 325},
    {.name = "dinowater1", .chapter = Dino, .gold = 154, .silver = 170, .bronze = 205, .limit = 265},
    {.name = "dinoegg1", .chapter = Dino, .gold = 70, .silver = 77, .bronze = 92, .limit = 120},
    {.name = "dinopart3", .chapter = Dino, .gold = 165, .silver = 180, .bronze = 220, .limit = 285},
    {.name = "dinotrex1", .chapter = Dino, .gold = 80, .silver = 90, .bronze = 105, .limit = 135},
    {.name = "bone2", .chapter = Dino, .gold = 155, .silver = 170, .bronze = 195, .limit = 250},
    {.name = "dinofull", .chapter = Dino, .gold = 430, .silver = 470, .bronze = 545, .limit = 700},
    {.name = "egyptpart1", .chapter = Egypt, .gold = 162, .silver = 180, .bronze = 205, .limit = 245},
    {.name = "egyptsnake1", .chapter = Egypt, .gold = 100, .silver = 110, .bronze = 125, .limit = 160},
    {.name = "egyptmummy1", .chapter = Egypt, .gold = 85, .silver = 95, .bronze = 110, .limit = 135},
    {.name = "egyptpart2", .chapter = Egypt, .gold = 150, .silver = 165, .bronze = 190, .limit = 240},
    {.name = "egyptcat1", .chapter = Egypt, .gold = 180, .silver = 200, .bronze = 230, .limit = 280},
    {.name = "egyptcow1", .chapter = Egypt, .gold = 85, .silver = 95, .bronze = 110, .limit = 150},
    {.name = "egypthorse1", .chapter = Egypt, .gold = 105, .silver = 115, .bronze = 130, .limit = 165},
    {.name = "egypthippo1", .chapter = Egypt, .gold = 98, .silver = 108, .bronze = 124, .limit = 155},
    {.name = "egyptratcat1", .chapter = Egypt, .gold = 200, .silver = 220, .bronze = 250, .limit = 315},
    {.name = "egyptfull", .chapter = Egypt, .gold = 328, .silver = 360, .bronze = 415, .limit = 520},
    {.name = "romepart1", .chapter = Rome, .gold = 50, .silver = 55, .bronze = 60, .limit = 75},
    {.name = "romerat1", .chapter = Rome, .gold = 43, .silver = 47, .bronze = 55, .limit = 80},
    {.name = "rometoga1", .chapter = Rome, .gold = 63, .silver = 70, .bronze = 80, .limit = 95},
    {.name = "romepart2", .chapter = Rome, .gold = 119, .silver = 130, .bronze = 150, .limit = 180},
    {.name = "romeglad1", .chapter = Rome, .gold = 173, .silver = 190, .bronze = 220, .limit = 260},
    {.name = "romelionfish1", .chapter = Rome, .gold = 54, .silver = 60, .bronze = 70, .limit = 80},
    {.name = "romebal1", .chapter = Rome, .gold = 145, .silver = 160, .bronze = 180, .limit = 220},
    {.name = "romefull", .chapter = Rome, .gold = 215, .silver = 235, .bronze = 265, .limit = 325},
    {.name = "japanpart1", .chapter = Japan, .gold = 110, .silver = 120, .bronze = 140, .limit = 165},
    {.name = "japanmouse1", .chapter = Japan, .gold = 37, .silver = 40, .bronze = 47, .limit = 56},
    {.name = "japanninja1", .chapter = Japan, .gold = 67, .silver = 74, .bronze = 85, .limit = 100},
    {.name = "japanpart2", .chapter = Japan, .gold = 170, .silver = 187, .bronze = 215, .limit = 260},
    {.name = "japanstatue1", .chapter = Japan, .gold = 80, .silver = 88, .bronze = 100, .limit = 120},
    {.name = "japanblossom1", .chapter = Japan, .gold = 60, .silver = 66, .bronze = 76, .limit = 90},
    {.name = "japanfull", .chapter = Japan, .gold = 240, .silver = 264, .bronze = 300, .limit = 360},
    {.name = "futurepart1", .chapter = Future, .gold = 255, .silver = 280, .bronze = 320, .limit = 380},
    {.name = "futurepart2", .chapter = Future, .gold = 350, .silver = 385, .bronze = 440, .limit = 530},
    {.name = "futurecatrat1", .chapter = Future, .gold = 100, .silver = 110, .bronze = 125, .limit = 150},
    {.name = "futuretank1", .chapter = Future, .gold = 43, .silver = 47, .bronze = 54, .limit = 85},
    {.name = "futurecatrapid1", .chapter = Future, .gold = 60, .silver = 66, .bronze = 75, .limit = 90},
    {.name = "futuretank2", .chapter = Future, .gold = 90, .silver = 100, .bronze = 115, .limit = 135},
    {.name = "futurepart3", .chapter = Future, .gold = 245, .silver = 270, .bronze = 310, .limit = 370},
    {.name = "futureshuttlelaser1", .chapter = Future, .gold = 108, .silver = 120, .bronze = 135, .limit = 160},
    {.name = "futurepart4", .chapter = Future, .gold = 320, .silver = 350, .bronze = 405, .limit = 485},
    {.name = "futurefull", .chapter = Future, .gold = 1280, .silver = 1400, .bronze = 1620, .limit = 1950},
};
// Change the number together with the rows; it catches a row lost or doubled by an edit. The 48
// are 4 lab, 9 dino, 10 egypt, 8 rome, 7 japan and 10 future. With four lab rows the lab buttons
// lie 69 degrees apart, and a fifth would bring that down to 51.75.
static_assert(std::size(mainSingleRows) == 48);

// Bonus levels for one player.
// name, chapter, deadly variant, gold / silver / bronze medal time and time limit (whole seconds),
// the medal whose count of timed results opens the level and that count
inline constexpr Row bonusSingleRows[] = {
    {.name = "labcalliper1", .chapter = Lab, .gold = 55, .silver = 58, .bronze = 64, .limit = 75, .opensWith = Bronze, .opensCount = 10},
    {.name = "labcandy1", .chapter = Lab, .gold = 48, .silver = 50, .bronze = 55, .limit = 65, .opensWith = Bronze, .opensCount = 20},
    {.name = "labcatcompete1", .chapter = Lab, .gold = 13, .silver = 14, .bronze = 15, .limit = 16, .opensWith = Bronze, .opensCount = 30},
    {.name = "labcats1", .chapter = Lab, .gold = 45, .silver = 47, .bronze = 52, .limit = 60, .opensWith = Bronze, .opensCount = 40},
    {.name = "labchalk1", .chapter = Lab, .gold = 43, .silver = 45, .bronze = 50, .limit = 58, .opensWith = Bronze, .opensCount = 48},
    {.name = "labpaper1", .chapter = Lab, .gold = 42, .silver = 44, .bronze = 48, .limit = 55, .opensWith = Silver, .opensCount = 10},
    {.name = "labreplicant1", .chapter = Lab, .gold = 53, .silver = 56, .bronze = 61, .limit = 70, .opensWith = Silver, .opensCount = 20},
    {.name = "lab4", .chapter = Lab, .deadly = true, .gold = 65, .silver = 68, .bronze = 75, .limit = 85, .opensWith = Silver, .opensCount = 30},
    {.name = "lab1", .chapter = Lab, .deadly = true, .gold = 94, .silver = 98, .bronze = 108, .limit = 125, .opensWith = Silver, .opensCount = 40},
    {.name = "ant_explode1", .chapter = Dino, .gold = 52, .silver = 55, .bronze = 60, .limit = 69, .opensWith = Silver, .opensCount = 48},
    {.name = "dinoegg1", .chapter = Dino, .deadly = true, .gold = 65, .silver = 68, .bronze = 75, .limit = 85, .opensWith = Gold, .opensCount = 2},
    {.name = "dinoegg2", .chapter = Dino, .gold = 75, .silver = 79, .bronze = 87, .limit = 100, .opensWith = Gold, .opensCount = 4},
    {.name = "dinopart2", .chapter = Dino, .deadly = true, .gold = 190, .silver = 200, .bronze = 220, .limit = 250, .opensWith = Gold, .opensCount = 6},
    {.name = "dinopart3", .chapter = Dino, .deadly = true, .gold = 165, .silver = 173, .bronze = 190, .limit = 220, .opensWith = Gold, .opensCount = 8},
    {.name = "dinoegg2", .chapter = Dino, .deadly = true, .gold = 80, .silver = 84, .bronze = 93, .limit = 106, .opensWith = Gold, .opensCount = 10},
    {.name = "dinotrex1", .chapter = Dino, .deadly = true, .gold = 80, .silver = 90, .bronze = 105, .limit = 135, .opensWith = Gold, .opensCount = 12},
    {.name = "worm1", .chapter = Dino, .gold = 110, .silver = 115, .bronze = 130, .limit = 145, .opensWith = Gold, .opensCount = 14},
    {.name = "dinogoo1", .chapter = Dino, .gold = 30, .silver = 40, .bronze = 50, .limit = 70, .opensWith = Gold, .opensCount = 16},
    {.name = "dinofull", .chapter = Dino, .deadly = true, .gold = 430, .silver = 450, .bronze = 500, .limit = 570, .opensWith = Gold, .opensCount = 18},
    {.name = "egyptgoo1", .chapter = Egypt, .gold = 45, .silver = 50, .bronze = 60, .limit = 80, .opensWith = Gold, .opensCount = 20},
    {.name = "egyptpush1", .chapter = Egypt, .gold = 40, .silver = 42, .bronze = 46, .limit = 55, .opensWith = Gold, .opensCount = 22},
    {.name = "egyptpush2", .chapter = Egypt, .gold = 28, .silver = 30, .bronze = 33, .limit = 40, .opensWith = Gold, .opensCount = 24},
    {.name = "egypttable1", .chapter = Egypt, .gold = 65, .silver = 68, .bronze = 75, .limit = 90, .opensWith = Gold, .opensCount = 26},
    {.name = "egyptsnake1", .chapter = Egypt, .deadly = true, .gold = 100, .silver = 105, .bronze = 115, .limit = 130, .opensWith = Gold, .opensCount = 28},
    {.name = "egypthippo1", .chapter = Egypt, .deadly = true, .gold = 98, .silver = 102, .bronze = 115, .limit = 130, .opensWith = Gold, .opensCount = 30},
    {.name = "egyptratcat1", .chapter = Egypt, .deadly = true, .gold = 220, .silver = 230, .bronze = 250, .limit = 290, .opensWith = Gold, .opensCount = 32},
    {.name = "egyptcow1", .chapter = Egypt, .deadly = true, .gold = 100, .silver = 105, .bronze = 115, .limit = 130, .opensWith = Gold, .opensCount = 34},
    {.name = "romemosaik1", .chapter = Rome, .gold = 40, .silver = 42, .bronze = 46, .limit = 53, .opensWith = Gold, .opensCount = 36},
    {.name = "romeglad1", .chapter = Rome, .deadly = true, .gold = 220, .silver = 230, .bronze = 250, .limit = 290, .opensWith = Gold, .opensCount = 38},
    {.name = "romelionfish1", .chapter = Rome, .deadly = true, .gold = 54, .silver = 57, .bronze = 62, .limit = 72, .opensWith = Gold, .opensCount = 40},
    {.name = "japanmonster1", .chapter = Japan, .gold = 50, .silver = 53, .bronze = 58, .limit = 66, .opensWith = Gold, .opensCount = 42},
    {.name = "japansword1", .chapter = Japan, .gold = 62, .silver = 65, .bronze = 72, .limit = 80, .opensWith = Gold, .opensCount = 44},
    {.name = "japantea1", .chapter = Japan, .gold = 20, .silver = 22, .bronze = 26, .limit = 40, .opensWith = Gold, .opensCount = 46},
    {.name = "japanmonster1", .chapter = Japan, .deadly = true, .gold = 50, .silver = 53, .bronze = 58, .limit = 66, .opensWith = Gold, .opensCount = 48},
    {.name = "japanfull", .chapter = Japan, .deadly = true, .gold = 240, .silver = 252, .bronze = 280, .limit = 320, .opensWith = Gold, .opensCount = 50},
    {.name = "futurepart1", .chapter = Future, .deadly = true, .gold = 255, .silver = 270, .bronze = 290, .limit = 340, .opensWith = Gold, .opensCount = 52},
    {.name = "futurebrain1", .chapter = Future, .gold = 32, .silver = 34, .bronze = 37, .limit = 42, .opensWith = Gold, .opensCount = 54},
    {.name = "futurepart2", .chapter = Future, .deadly = true, .gold = 350, .silver = 370, .bronze = 404, .limit = 460, .opensWith = Gold, .opensCount = 56},
    {.name = "futurehoverboard1", .chapter = Future, .gold = 27, .silver = 29, .bronze = 35, .limit = 45, .opensWith = Gold, .opensCount = 58},
    {.name = "futuregoo1", .chapter = Future, .gold = 30, .silver = 35, .bronze = 45, .limit = 70, .opensWith = Gold, .opensCount = 60},
    {.name = "futurelaser1", .chapter = Future, .gold = 80, .silver = 90, .bronze = 100, .limit = 120, .opensWith = Gold, .opensCount = 62},
    {.name = "futurepart3", .chapter = Future, .deadly = true, .gold = 280, .silver = 300, .bronze = 330, .limit = 350, .opensWith = Gold, .opensCount = 64},
    {.name = "futurevacuum1", .chapter = Future, .gold = 52, .silver = 60, .bronze = 70, .limit = 85, .opensWith = Gold, .opensCount = 66},
    {.name = "futuretank2", .chapter = Future, .deadly = true, .gold = 110, .silver = 115, .bronze = 130, .limit = 150, .opensWith = Gold, .opensCount = 68},
    {.name = "futurepart4", .chapter = Future, .deadly = true, .gold = 350, .silver = 360, .bronze = 380, .limit = 450, .opensWith = Gold, .opensCount = 70},
    {.name = "futurecatrat1", .chapter = Future, .deadly = true, .gold = 120, .silver = 125, .bronze = 140, .limit = 160, .opensWith = Gold, .opensCount = 72},
    {.name = "futurecatrapiddead1", .chapter = Future, .gold = 65, .silver = 68, .bronze = 75, .limit = 90, .opensWith = Gold, .opensCount = 74},
    {.name = "futurefull", .chapter = Future, .deadly = true, .gold = 1350, .silver = 1400, .bronze = 1550, .limit = 1800, .opensWith = Gold, .opensCount = 76},
};
// The 48 are 9 lab, 10 dino, 8 egypt, 3 rome, 5 japan and 13 future. Rome's three buttons lie at
// 172, 272 and 372 degrees. The highest bronze and silver counts in the list are also 48, the size
// of the one-player main list, so look at them when that list changes its length.
static_assert(std::size(bonusSingleRows) == 48);

// Main levels for two players, in the order of play.
// name, chapter, gold / silver / bronze medal time and time limit (whole seconds)
inline constexpr Row mainTwoRows[] = {
    {.name = "lab2", .chapter = Lab, .gold = 25, .silver = 28, .bronze = 33, .limit = 46},
    {.name = "lab3", .chapter = Lab, .gold = 53, .silver = 58, .bronze = 70, .limit = 98},
    {.name = "lab4", .chapter = Lab, .gold = 60, .silver = 66, .bronze = 79, .limit = 111},
    {.name = "lab1", .chapter = Lab, .gold = 79, .silver = 86, .bronze = 103, .limit = 144},
    {.name = "dinopart1", .chapter = Dino, .gold = 123, .silver = 135, .bronze = 162, .limit = 211},
    {.name = "bone1", .chapter = Dino, .gold = 50, .silver = 55, .bronze = 66, .limit = 86},
    {.name = "dinopart2", .chapter = Dino, .gold = 135, .silver = 149, .bronze = 178, .limit = 232},
    {.name = "dinoegg1", .chapter = Dino, .gold = 60, .silver = 66, .bronze = 79, .limit = 103},
    {.name = "dinopart3", .chapter = Dino, .gold = 125, .silver = 138, .bronze = 165, .limit = 215},
    {.name = "dinotrex1", .chapter = Dino, .gold = 68, .silver = 75, .bronze = 90, .limit = 117},
    {.name = "dinofull", .chapter = Dino, .gold = 290, .silver = 319, .bronze = 367, .limit = 459},
    {.name = "egyptpart1", .chapter = Egypt, .gold = 106, .silver = 117, .bronze = 134, .limit = 168},
    {.name = "egyptsnake1", .chapter = Egypt, .gold = 95, .silver = 105, .bronze = 120, .limit = 150},
    {.name = "egyptmummy1", .chapter = Egypt, .gold = 70, .silver = 77, .bronze = 89, .limit = 111},
    {.name = "egypttwopath1", .chapter = Egypt, .gold = 53, .silver = 58, .bronze = 67, .limit = 84},
    {.name = "egyptpart2", .chapter = Egypt, .gold = 127, .silver = 140, .bronze = 160, .limit = 200},
    {.name = "egyptcat1", .chapter = Egypt, .gold = 138, .silver = 152, .bronze = 175, .limit = 218},
    {.name = "egyptcow1", .chapter = Egypt, .gold = 55, .silver = 61, .bronze = 70, .limit = 105},
    {.name = "egypthorse1", .chapter = Egypt, .gold = 82, .silver = 90, .bronze = 104, .limit = 130},
    {.name = "egypthippo1", .chapter = Egypt, .gold = 72, .silver = 79, .bronze = 91, .limit = 114},
    {.name = "egyptratcat1", .chapter = Egypt, .gold = 147, .silver = 162, .bronze = 186, .limit = 232},
    {.name = "egyptfull", .chapter = Egypt, .gold = 253, .silver = 278, .bronze = 320, .limit = 400},
    {.name = "romepart1", .chapter = Rome, .gold = 39, .silver = 43, .bronze = 49, .limit = 59},
    {.name = "romerat1", .chapter = Rome, .gold = 30, .silver = 33, .bronze = 38, .limit = 60},
    {.name = "rometoga1", .chapter = Rome, .gold = 50, .silver = 55, .bronze = 63, .limit = 76},
    {.name = "romepart2", .chapter = Rome, .gold = 96, .silver = 106, .bronze = 121, .limit = 152},
    {.name = "romeglad1", .chapter = Rome, .gold = 134, .silver = 147, .bronze = 170, .limit = 203},
    {.name = "romelionfish1", .chapter = Rome, .gold = 38, .silver = 42, .bronze = 48, .limit = 58},
    {.name = "romebal1", .chapter = Rome, .gold = 130, .silver = 143, .bronze = 165, .limit = 197},
    {.name = "romefull", .chapter = Rome, .gold = 148, .silver = 163, .bronze = 187, .limit = 225},
    {.name = "japanpart1", .chapter = Japan, .gold = 73, .silver = 80, .bronze = 92, .limit = 110},
    {.name = "japanmouse1", .chapter = Japan, .gold = 27, .silver = 30, .bronze = 34, .limit = 41},
    {.name = "japanninja1", .chapter = Japan, .gold = 58, .silver = 64, .bronze = 73, .limit = 88},
    {.name = "japanpart2", .chapter = Japan, .gold = 127, .silver = 140, .bronze = 160, .limit = 192},
    {.name = "japanstatue1", .chapter = Japan, .gold = 53, .silver = 58, .bronze = 67, .limit = 80},
    {.name = "japanblossom1", .chapter = Japan, .gold = 29, .silver = 33, .bronze = 38, .limit = 46},
    {.name = "japanfull", .chapter = Japan, .gold = 182, .silver = 200, .bronze = 230, .limit = 276},
    {.name = "futurepart1", .chapter = Future, .gold = 185, .silver = 204, .bronze = 234, .limit = 280},
    {.name = "futurepart2", .chapter = Future, .gold = 250, .silver = 275, .bronze = 316, .limit = 380},
    {.name = "futurecatrat1", .chapter = Future, .gold = 84, .silver = 92, .bronze = 106, .limit = 128},
    {.name = "futuretank1", .chapter = Future, .gold = 43, .silver = 47, .bronze = 54, .limit = 85},
    {.name = "futurecatrapid1", .chapter = Future, .gold = 48, .silver = 53, .bronze = 61, .limit = 73},
    {.name = "futuretank2", .chapter = Future, .gold = 90, .silver = 100, .bronze = 115, .limit = 135},
    {.name = "futurepart3", .chapter = Future, .gold = 217, .silver = 238, .bronze = 275, .limit = 330},
    {.name = "futureshuttlelaser1", .chapter = Future, .gold = 90, .silver = 99, .bronze = 114, .limit = 137},
    {.name = "futurepart4", .chapter = Future, .gold = 276, .silver = 304, .bronze = 350, .limit = 420},
    {.name = "futurefull", .chapter = Future, .gold = 1020, .silver = 1122, .bronze = 1290, .limit = 1550},
};
// One fewer than for one player: "dinowater1" and "bone2" are absent here and "egypttwopath1" is
// added, so 48 - 2 + 1 = 47. That leaves 7 dino rows and 11 egypt rows, and the same chapter's
// buttons therefore lie at other places than in the one-player list.
static_assert(std::size(mainTwoRows) == 47);

// Bonus levels for two players.
// name, chapter, deadly variant, gold / silver / bronze medal time and time limit (whole seconds),
// the medal whose count of timed results opens the level and that count
inline constexpr Row bonusTwoRows[] = {
    {.name = "labcalliper1", .chapter = Lab, .gold = 45, .silver = 47, .bronze = 52, .limit = 60, .opensWith = Bronze, .opensCount = 10},
    {.name = "labcandy1", .chapter = Lab, .gold = 27, .silver = 28, .bronze = 31, .limit = 36, .opensWith = Bronze, .opensCount = 20},
    {.name = "labcatcompete1", .chapter = Lab, .gold = 12, .silver = 13, .bronze = 14, .limit = 15, .opensWith = Bronze, .opensCount = 30},
    {.name = "labcats1", .chapter = Lab, .gold = 45, .silver = 47, .bronze = 52, .limit = 60, .opensWith = Bronze, .opensCount = 40},
    {.name = "labchalk1", .chapter = Lab, .gold = 25, .silver = 26, .bronze = 29, .limit = 33, .opensWith = Bronze, .opensCount = 47},
    {.name = "labpaper1", .chapter = Lab, .gold = 33, .silver = 35, .bronze = 38, .limit = 44, .opensWith = Silver, .opensCount = 10},
    {.name = "labreplicant1", .chapter = Lab, .gold = 53, .silver = 56, .bronze = 61, .limit = 70, .opensWith = Silver, .opensCount = 20},
    {.name = "lab4", .chapter = Lab, .deadly = true, .gold = 65, .silver = 68, .bronze = 75, .limit = 85, .opensWith = Silver, .opensCount = 30},
    {.name = "lab1", .chapter = Lab, .deadly = true, .gold = 94, .silver = 98, .bronze = 108, .limit = 125, .opensWith = Silver, .opensCount = 40},
    {.name = "dinotwoflush1", .chapter = Dino, .gold = 28, .silver = 29, .bronze = 32, .limit = 37, .opensWith = Silver, .opensCount = 44},
    {.name = "ant_explode1", .chapter = Dino, .gold = 45, .silver = 47, .bronze = 52, .limit = 60, .opensWith = Silver, .opensCount = 47},
    {.name = "dinoegg1", .chapter = Dino, .deadly = true, .gold = 62, .silver = 65, .bronze = 72, .limit = 82, .opensWith = Gold, .opensCount = 2},
    {.name = "dinoegg2", .chapter = Dino, .gold = 65, .silver = 68, .bronze = 75, .limit = 86, .opensWith = Gold, .opensCount = 4},
    {.name = "dinopart2", .chapter = Dino, .deadly = true, .gold = 155, .silver = 169, .bronze = 198, .limit = 252, .opensWith = Gold, .opensCount = 6},
    {.name = "dinopart3", .chapter = Dino, .deadly = true, .gold = 132, .silver = 145, .bronze = 172, .limit = 222, .opensWith = Gold, .opensCount = 8},
    {.name = "dinoegg2", .chapter = Dino, .deadly = true, .gold = 85, .silver = 88, .bronze = 95, .limit = 106, .opensWith = Gold, .opensCount = 10},
    {.name = "dinotrex1", .chapter = Dino, .deadly = true, .gold = 73, .silver = 80, .bronze = 95, .limit = 122, .opensWith = Gold, .opensCount = 12},
    {.name = "worm1", .chapter = Dino, .gold = 90, .silver = 95, .bronze = 104, .limit = 120, .opensWith = Gold, .opensCount = 14},
    {.name = "dinogoo1", .chapter = Dino, .gold = 30, .silver = 40, .bronze = 50, .limit = 70, .opensWith = Gold, .opensCount = 16},
    {.name = "dinofull", .chapter = Dino, .deadly = true, .gold = 320, .silver = 339, .bronze = 387, .limit = 479, .opensWith = Gold, .opensCount = 18},
    {.name = "egyptgoo1", .chapter = Egypt, .gold = 34, .silver = 36, .bronze = 40, .limit = 45, .opensWith = Gold, .opensCount = 20},
    {.name = "egyptpush1", .chapter = Egypt, .gold = 30, .silver = 32, .bronze = 35, .limit = 40, .opensWith = Gold, .opensCount = 22},
    {.name = "egyptpush2", .chapter = Egypt, .gold = 24, .silver = 25, .bronze = 28, .limit = 32, .opensWith = Gold, .opensCount = 24},
    {.name = "egypttable1", .chapter = Egypt, .gold = 50, .silver = 53, .bronze = 58, .limit = 66, .opensWith = Gold, .opensCount = 26},
    {.name = "egyptsnake1", .chapter = Egypt, .deadly = true, .gold = 120, .silver = 130, .bronze = 145, .limit = 175, .opensWith = Gold, .opensCount = 28},
    {.name = "egypthippo1", .chapter = Egypt, .deadly = true, .gold = 82, .silver = 89, .bronze = 101, .limit = 124, .opensWith = Gold, .opensCount = 30},
    {.name = "egyptratcat1", .chapter = Egypt, .deadly = true, .gold = 167, .silver = 182, .bronze = 206, .limit = 252, .opensWith = Gold, .opensCount = 32},
    {.name = "egyptcow1", .chapter = Egypt, .deadly = true, .gold = 95, .silver = 101, .bronze = 110, .limit = 127, .opensWith = Gold, .opensCount = 34},
    {.name = "romemosaik1", .chapter = Rome, .gold = 24, .silver = 25, .bronze = 28, .limit = 32, .opensWith = Gold, .opensCount = 36},
    {.name = "romeglad1", .chapter = Rome, .deadly = true, .gold = 164, .silver = 177, .bronze = 200, .limit = 233, .opensWith = Gold, .opensCount = 38},
    {.name = "romelionfish1", .chapter = Rome, .deadly = true, .gold = 43, .silver = 47, .bronze = 53, .limit = 63, .opensWith = Gold, .opensCount = 40},
    {.name = "japanmonster1", .chapter = Japan, .gold = 25, .silver = 26, .bronze = 29, .limit = 33, .opensWith = Gold, .opensCount = 42},
    {.name = "japansword1", .chapter = Japan, .gold = 55, .silver = 58, .bronze = 64, .limit = 73, .opensWith = Gold, .opensCount = 44},
    {.name = "japantea1", .chapter = Japan, .gold = 19, .silver = 21, .bronze = 25, .limit = 39, .opensWith = Gold, .opensCount = 46},
    {.name = "japanmonster1", .chapter = Japan, .deadly = true, .gold = 25, .silver = 26, .bronze = 29, .limit = 33, .opensWith = Gold, .opensCount = 48},
    {.name = "japanfull", .chapter = Japan, .deadly = true, .gold = 192, .silver = 210, .bronze = 240, .limit = 286, .opensWith = Gold, .opensCount = 50},
    {.name = "futurepart1", .chapter = Future, .deadly = true, .gold = 200, .silver = 220, .bronze = 250, .limit = 295, .opensWith = Gold, .opensCount = 52},
    {.name = "futurebrain1", .chapter = Future, .gold = 27, .silver = 28, .bronze = 31, .limit = 36, .opensWith = Gold, .opensCount = 54},
    {.name = "futurepart2", .chapter = Future, .deadly = true, .gold = 280, .silver = 305, .bronze = 346, .limit = 410, .opensWith = Gold, .opensCount = 56},
    {.name = "futurehoverboard1", .chapter = Future, .gold = 21, .silver = 22, .bronze = 24, .limit = 28, .opensWith = Gold, .opensCount = 58},
    {.name = "futuregoo1", .chapter = Future, .gold = 30, .silver = 35, .bronze = 45, .limit = 70, .opensWith = Gold, .opensCount = 60},
    {.name = "futurelaser1", .chapter = Future, .gold = 110, .silver = 120, .bronze = 130, .limit = 150, .opensWith = Gold, .opensCount = 62},
    {.name = "futurepart3", .chapter = Future, .deadly = true, .gold = 290, .silver = 310, .bronze = 340, .limit = 360, .opensWith = Gold, .opensCount = 64},
    {.name = "futurevacuum1", .chapter = Future, .gold = 32, .silver = 34, .bronze = 37, .limit = 43, .opensWith = Gold, .opensCount = 66},
    {.name = "futuretank2", .chapter = Future, .deadly = true, .gold = 120, .silver = 130, .bronze = 145, .limit = 165, .opensWith = Gold, .opensCount = 68},
    {.name = "futurepart4", .chapter = Future, .deadly = true, .gold = 336, .silver = 364, .bronze = 410, .limit = 480, .opensWith = Gold, .opensCount = 70},
    {.name = "futurecatrat1", .chapter = Future, .deadly = true, .gold = 114, .silver = 122, .bronze = 136, .limit = 158, .opensWith = Gold, .opensCount = 72},
    {.name = "futurecatrapiddead1", .chapter = Future, .gold = 130, .silver = 136, .bronze = 150, .limit = 180, .opensWith = Gold, .opensCount = 74},
    {.name = "futurefull", .chapter = Future, .deadly = true, .gold = 1320, .silver = 1422, .bronze = 1590, .limit = 1850, .opensWith = Gold, .opensCount = 76},
};
// One more than for one player, because "dinotwoflush1" has been added to the dino rows, making 11
// of them. It opens with 44 silver, between the 40 and the closing 47, which matches the 47 rows
// of the two-player main list. The four lists together give 48 + 48 + 47 + 49 = 192 levels.
static_assert(std::size(bonusTwoRows) == 49);

// The chapters of a list are consecutive and in map order.
template <std::size_t N>
constexpr bool chaptersInOrder(const Row (&rows)[N]) {
    // Compares each row with the one before, starting at 1 so that the first has a predecessor.
    // Equal neighbours pass and a step back fails: Lab, Lab, Dino is 0, 0, 1 and passes, while
    // Lab, Dino, Lab fails at the third row. Since a chapter cannot return once a later one has
    // begun, this single test also proves that its rows are consecutive.
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i].chapter < rows[i - 1].chapter) return false;
    // Reached when no row steps back. A skipped chapter passes too, for example Lab followed
    // directly by Egypt; the builder would then count 0 rows for the missing one and place no
    // button on its arc. A list of one row passes without a comparison.
    return true;
}
// Evaluated while compiling, so a row put under the wrong chapter's block stops the build. Button
// placement itself would survive a mixed order, because the builder counts by chapter; what the
// check protects is that walking a list by index goes through the map chapter by chapter.
static_assert(chaptersInOrder(mainSingleRows) && chaptersInOrder(bonusSingleRows));
// The lists are tested one by one, so it does not matter that a main list ends with Future and the
// bonus list begins again with Lab. The array length is deduced from the argument, which is why
// lists of 47 and 49 rows need no size passed in. A further list would need its own call here.
static_assert(chaptersInOrder(mainTwoRows) && chaptersInOrder(bonusTwoRows));

}  // namespace LevelTable
