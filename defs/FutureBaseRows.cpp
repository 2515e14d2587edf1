#include "defs/FutureBaseRows.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "defs/ProjectileRow.h"
#include "world/ElementEntity.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepGoo.h"
#include "world/VisualRepImages.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The size conditions and reaction codes by their names.
using enum Condition::Code;
using enum EntityReactions::Code;

namespace {

ZGUI::Colour hex(const char* digits) { return ZGUI::Colour(str(digits)); }

// One part of a look, drawn in the entity's colour or locked to its own.
struct Layer {
    const char* name;
    std::optional<ZGUI::Colour> lock = {};
};

// One look: animations (parts named stem + part) with their speed scaling
// and, when given, the move speeds they are shown at; still pictures
// stacked first to last; or the goo's own look.
struct Look {
    enum Kind { animations, images, goo };
    Kind kind;
    const char* stem = "";
    std::vector<Layer> parts = {};
    bool scaled = false;
    double divisor = 1;
    double multMin = 0.01;
    double multMax = 100;
    std::optional<std::pair<double, double>> speeds = {};
};

// The usual one look of a future creature or machine, shown at every speed.
Look everySpeed(const char* stem, std::vector<Layer> parts) {
    return {.kind = Look::animations, .stem = stem, .parts = std::move(parts), .speeds = std::pair(0.0, 10000000.0)};
}

Look images(std::vector<Layer> parts) { return {.kind = Look::images, .parts = std::move(parts)}; }

// A reaction toward a category, or toward every entity when it names none.
struct Reaction {
    const char* category;
    Condition::Code condition;
    EntityReactions::Code reaction;
    bool deadlyEats = false;
};

// How a row is made:
// - own: only the row's columns;
// - body: a drifting space body: no directed travel, no move-to-turn,
//   angular damping 0, linear damping 0.25 (unless it keeps the default),
//   damage 0.025 (unless it gives its own);
// - person: a future person, createFuturePersonBase with the row's skin and
//   effect colour, then the eatable registration;
// - bolt: a projectile drawn as the row's picture (projectilerow).
enum class Pattern { own, body, person, bolt };

// One row. Its steps, in order: the name as a new category; the display
// text; the eaten, death, attack and loop sounds; growing by eating;
// directed travel (with move-to-turn false); the turn rate (degrees per
// second, the angular acceleration four times it); the feet distance;
// wobbling; a static body; bursting when destroyed; the coverage; the
// angular, then linear damping; the damage fraction; the ignore-if-bigger
// ratio; the draw colour (tint); the effect colour; the colour modifier; the
// picture or the looks; the sprite; the reactions; the eatable kind it
// starts (its own name unless given) or joins; the registration. A missing
// optional leaves the entity's default.
struct Row {
    const char* name;
    Pattern pattern = Pattern::own;
    const char* display = nullptr;
    const char* eatenSound = nullptr;
    const char* deathSound = nullptr;
    const char* attackSound = nullptr;
    const char* loopSound = nullptr;
    bool growEat = false;
    std::optional<bool> directedTravel = {};
    std::optional<double> turn = {};
    std::optional<double> feet = {};
    bool wobble = false;
    bool staticBody = false;
    bool explodes = false;
    std::optional<double> coverage = {};
    std::optional<double> angularDamping = {};
    std::optional<double> linearDamping = {};
    // A body that keeps the default linear damping.
    bool keepsLinearDamping = false;
    std::optional<double> damage = {};
    std::optional<double> ignoreIfBigger = {};
    const char* tint = nullptr;          // six hex digits
    const char* effectColour = nullptr;  // six hex digits
    bool colourModifier = false;
    const char* picture = nullptr;
    std::vector<Look> looks = {};
    std::vector<Reaction> reactions = {};
    // A person's skin.
    std::optional<ZGUI::Colour> skin = {};
    const char* startsKind = nullptr;
    const char* joinsKind = nullptr;
    bool eatable = true;
};

void addLook(ElementEntity& e, const Look& l) {
    switch (l.kind) {
        case Look::animations: {
            auto look = std::make_unique<VisualRepAnimations>();
            look->setScaleToMoveSpeed(l.scaled, l.divisor, l.multMin, l.multMax);
            if (l.speeds) look->setMoveSpeedBounds(l.speeds->first, l.speeds->second);
            for (const Layer& p : l.parts) {
                const str name = str(l.stem) + p.name;
                if (p.lock) look->addAnimationLockColour(name, *p.lock);
                else look->addAnimation(name);
            }
            e.addVisualRep(look.release());
            break;
        }
        case Look::images: {
            auto look = std::make_unique<VisualRepImages>();
            for (const Layer& p : l.parts) {
                if (p.lock) look->addImageLockColour(p.name, *p.lock);
                else look->addImage(p.name);
            }
            e.addVisualRep(look.release());
            break;
        }
        case Look::goo: e.addVisualRep(new VisualRepGoo()); break;
    }
}

void registerKind(const Row& row, const std::shared_ptr<ElementEntity>& e) {
    if (!row.eatable) return;
    if (row.joinsKind) EatenEntityDefs::instance()->setEaten(row.joinsKind, e);
    else EatenEntityDefs::instance()->addAndSetEaten(row.startsKind ? row.startsKind : row.name, e);
}

void add(ElementEntityDefs& table, const Row& row) {
    if (row.pattern == Pattern::bolt) {
        projectilerow::add(table, {.name = row.name, .display = row.display, .deathSound = row.deathSound,
                                   .directedTravel = true, .effectColour = row.effectColour, .cell = row.picture});
        return;
    }
    if (row.pattern == Pattern::person) {
        std::shared_ptr<ElementEntity> e = table.createFuturePersonBase(row.name, *row.skin, hex(row.effectColour));
        registerKind(row, e);
        table.addDef(e);
        return;
    }
    const bool body = row.pattern == Pattern::body;
    auto e = std::make_shared<ElementEntity>();
    e->setName(row.name, true);
    if (row.display) e->setDisplayNameFromTable(row.display);
    if (row.eatenSound) e->setEatenSound(row.eatenSound);
    if (row.deathSound) e->setNormalDeathSound(row.deathSound);
    if (row.attackSound) e->setAttackSound(row.attackSound);
    if (row.loopSound) e->setLoopSound(row.loopSound);
    if (row.growEat) e->setGrowEat(true);
    if (std::optional<bool> travel = body ? std::optional<bool>(false) : row.directedTravel) {
        e->setDirectedTravel(*travel);
        e->setMoveToTurn(false);
    }
    if (row.turn) {
        e->setMaxAngularVel(*row.turn);
        e->setAngularAccel(4 * *row.turn);
    }
    if (row.feet) e->setAnimFeetDistFromCenter(*row.feet);
    if (row.wobble) e->setWobble(true);
    if (row.staticBody) e->setStaticBody(true);
    if (row.explodes) e->setDestroySelfExplosion(true);
    if (row.coverage) e->setCustomAreaCoverage(*row.coverage);
    if (std::optional<double> d = body ? std::optional<double>(0.0) : row.angularDamping) e->setAngularDamping(*d);
    if (std::optional<double> d = body && !row.keepsLinearDamping ? std::optional<double>(0.25) : row.linearDamping)
        e->setLinearDamping(*d);
    if (std::optional<double> d = body && !row.damage ? std::optional<double>(0.025) : row.damage)
        e->setFracDamage(*d);
    if (row.ignoreIfBigger) e->setIgnoreIfBiggerArea(*row.ignoreIfBigger);
    if (row.tint) e->setColour(hex(row.tint));
    if (row.effectColour) e->setEffectColour(hex(row.effectColour));
    if (row.colourModifier) e->createEntityColourModifier();
    // The cell pair; createSpriteFromVars makes no sprite for an unknown cell.
    if (row.picture) e->setImageName(row.picture);
    for (const Look& l : row.looks) addLook(*e, l);
    e->createSpriteFromVars();
    for (const Reaction& r : row.reactions) {
        if (r.category) e->addEntityReaction(r.category, r.condition, r.reaction, r.deadlyEats);
        else e->addEntityReactionAllEntities(r.condition, r.reaction);
    }
    e->computeInitialVars();
    registerKind(row, e);
    table.addDef(e);
}

const std::vector<Row>& rows() {
    const ZGUI::Colour white(1, 1, 1, 1);
    // The four skins, made once: the white person's is also the hover
    // rider's head.
    static const ZGUI::Colour kSkin[] = {{0.914f, 0.734f, 0.575f, 1}, {0.63f, 0.68f, 0.58f, 1},
                                         {0.25f, 0.63f, 0.97f, 1}, {0.19f, 0.82f, 0.25f, 1}};
    // The giant stars: red below, pale red on top.
    const std::vector<Look> giant = {images({{"star_bottom", hex("ff0000")}, {"star_top", hex("ffaaaa")}})};
    const Reaction damagesSmallerGoo = {"goo", otherSmaller, damage, true};
    const std::vector<Layer> bacteria = {{"body_1"}, {"body_2"}, {"body_3"}, {"body_4"}, {"head"}};
    const std::vector<Layer> tank = {{"body"}, {"tread_left"}, {"tread_right"}};

    // name, pattern, display key, sounds, growing, travel, turn, feet, wobble, static body,
    // bursting, coverage, dampings, damage, ignore ratio, tint, effect colour, colour
    // modifier, picture or looks, reactions, skin, eatable kind
    static const std::vector<Row> kRows = {
        {.name = "amoeba1_base", .display = "amoeba_disp", .eatenSound = "smallsquish", .directedTravel = false,
         .angularDamping = 0.0, .damage = 0.025, .effectColour = "95b463", .picture = "amoeba"},
        {.name = "asteroid1_base", .pattern = Pattern::body, .display = "asteroid_disp", .eatenSound = "stonea",
         .deathSound = "stonea", .effectColour = "cccccc", .picture = "asteroid_1"},
        {.name = "asteroid2_base", .pattern = Pattern::body, .display = "asteroid_disp", .eatenSound = "stonea",
         .deathSound = "stonea", .effectColour = "cccccc", .picture = "asteroid_2"},
        {.name = "bacteria1_base", .display = "bacteria_disp", .eatenSound = "smallsquish", .directedTravel = false,
         .wobble = true, .angularDamping = 1.0, .damage = 0.025, .effectColour = "b9be66", .picture = "bacteria_1"},
        {.name = "bacteria2_base", .display = "bacteria_disp", .eatenSound = "smallsquish", .directedTravel = true,
         .turn = 200, .feet = 0.35, .damage = 0.025, .effectColour = "c2cef1", .picture = "bacteria_2"},
        {.name = "bacteria3_base", .display = "bacteria_disp", .eatenSound = "smallsquish", .directedTravel = true,
         .turn = 120, .feet = 0.35, .damage = 0.025, .effectColour = "acae87",
         .looks = {everySpeed("bacteria_walk_", bacteria)}},
        // Fixed in place; eats every smaller entity and damages a smaller goo.
        {.name = "blackhole", .display = "blackhole_disp", .staticBody = true, .effectColour = "613e64",
         .looks = {{.kind = Look::animations, .parts = {{"blackhole_walk"}}}},
         .reactions = {{nullptr, otherSmaller, eat}, damagesSmallerGoo}},
        {.name = "brain_base", .display = "brain_disp", .eatenSound = "brain", .directedTravel = true, .turn = 120,
         .feet = 0.35, .damage = 0.025, .effectColour = "bc96a5", .picture = "brain"},
        {.name = "earth_base", .pattern = Pattern::body, .display = "earth_disp", .eatenSound = "stonea",
         .keepsLinearDamping = true, .effectColour = "37647a", .picture = "earth"},
        {.name = "moon_base", .pattern = Pattern::body, .display = "moon_disp", .eatenSound = "stonea",
         .effectColour = "bbbbbb", .looks = {images({{"planet_rockey"}})}},
        {.name = "mercury_base", .pattern = Pattern::body, .display = "mercury_disp", .eatenSound = "stonea",
         .tint = "e8b36d", .looks = {images({{"planet_rockey"}})}},
        {.name = "venus_base", .pattern = Pattern::body, .display = "venus_disp", .eatenSound = "stonea",
         .tint = "e6a14f", .looks = {images({{"planet_rockey"}})}},
        {.name = "mars_base", .pattern = Pattern::body, .display = "mars_disp", .eatenSound = "stonea",
         .tint = "caaa6f", .looks = {images({{"planet_rockey"}})}},
        {.name = "jupiter_base", .pattern = Pattern::body, .display = "jupiter_disp", .effectColour = "b88345",
         .looks = {images({{"planet_gas", hex("f0a250")}, {"planet_gas_2", hex("bcb579")}})}},
        {.name = "saturn_base", .pattern = Pattern::body, .display = "saturn_disp", .coverage = 0.45,
         .effectColour = "cc9c47",
         .looks = {images({{"planet_gas", hex("dcc361")}, {"planet_gas_2", hex("ebaf4d")},
                           {"planet_rings", hex("9a8477")}})}},
        {.name = "uranus_base", .pattern = Pattern::body, .display = "uranus_disp", .tint = "add9f4",
         .looks = {images({{"planet_gas"}})}},
        {.name = "neptune_base", .pattern = Pattern::body, .display = "neptune_disp", .tint = "668ed6",
         .looks = {images({{"planet_gas"}})}},
        // The four people count as one kind, started by the white one.
        {.name = "future_person_white_base", .pattern = Pattern::person, .effectColour = "8b92ab", .skin = kSkin[0],
         .startsKind = "future_person"},
        {.name = "future_person_greyalien_base", .pattern = Pattern::person, .effectColour = "8faad0",
         .skin = kSkin[1], .joinsKind = "future_person"},
        {.name = "future_person_blue_base", .pattern = Pattern::person, .effectColour = "6d97d3", .skin = kSkin[2],
         .joinsKind = "future_person"},
        {.name = "future_person_green_base", .pattern = Pattern::person, .effectColour = "5cbdcb", .skin = kSkin[3],
         .joinsKind = "future_person"},
        // Only the hair takes the red tint.
        {.name = "hoverguy_base", .display = "hoverguy_disp", .eatenSound = "death", .directedTravel = true,
         .turn = 170, .feet = 0.35, .damage = 0.025, .tint = "cc2222", .effectColour = "62b9d5",
         .looks = {everySpeed("", {{"hoverguy_board", white},
                                   {"hoverguy_body", white},
                                   {"hoverguy_foot_upper_left", white},
                                   {"hoverguy_foot_upper_right", white},
                                   {"hoverguy_head", kSkin[0]},
                                   {"hoverguy_hair"}})}},
        {.name = "galaxycluster_base", .pattern = Pattern::body, .display = "galaxycluster_disp",
         .effectColour = "89b3f2", .picture = "galaxy_cluster"},
        {.name = "galaxygroup_base", .pattern = Pattern::body, .display = "galaxygroup_disp", .effectColour = "dbe4f1",
         .picture = "galaxy_group"},
        {.name = "galaxyspiral_base", .pattern = Pattern::body, .display = "galaxyspiral_disp", .coverage = 0.44,
         .effectColour = "6988a7", .picture = "galaxy_spiral"},
        {.name = "galaxyelliptical_base", .pattern = Pattern::body, .display = "galaxyelliptical_disp",
         .coverage = 0.48, .effectColour = "fdf9e2", .picture = "galaxy_elliptical"},
        // Nothing collides with the board but a writing pad passes over it.
        {.name = "hoverboard", .display = "hoverboard_disp", .eatenSound = "plasticlarge", .directedTravel = false,
         .angularDamping = 0.5, .linearDamping = 0.5, .damage = 0.025, .effectColour = "77a37f",
         .picture = "hoverboard", .reactions = {{"writingpad", always, none}}},
        {.name = "nanobot_base", .display = "nanobot_disp", .eatenSound = "microscope", .directedTravel = false,
         .feet = 0.35, .wobble = true, .damage = 0.025, .effectColour = "afafaf",
         .looks = {everySpeed("nanobot_walk_", {{"arm_left"}, {"arm_right"}, {"body"}})}},
        {.name = "nebula1_base", .pattern = Pattern::body, .display = "nebula_disp", .coverage = 0.46,
         .effectColour = "69832c", .picture = "nebula_1"},
        {.name = "nebula2_base", .pattern = Pattern::body, .display = "nebula_disp", .coverage = 0.3,
         .effectColour = "b459bc", .picture = "nebula_2"},
        {.name = "pollen1_base", .display = "pollen_disp", .directedTravel = false, .angularDamping = 0.0,
         .linearDamping = 0.25, .damage = 0.025, .effectColour = "c4c070", .picture = "pollen_1"},
        {.name = "pollen2_base", .display = "pollen_disp", .directedTravel = false, .angularDamping = 0.0,
         .linearDamping = 0.25, .damage = 0.025, .effectColour = "bfa51f", .picture = "pollen_2"},
        {.name = "laserbolt_base", .pattern = Pattern::bolt, .display = "laserbolt_disp", .effectColour = "ff5555",
         .picture = "laser_bolt"},
        {.name = "spacestation_base", .pattern = Pattern::body, .display = "spacestation_disp",
         .eatenSound = "metalcrunch", .effectColour = "b7b4b6", .picture = "space_station"},
        // The stars are fixed and damage a smaller goo; the yellow star's
        // bottom takes its tint, its top stays white.
        {.name = "star", .pattern = Pattern::body, .display = "star_disp", .eatenSound = "sizzle", .staticBody = true,
         .coverage = 0.25, .keepsLinearDamping = true, .damage = 0.05, .tint = "fff840", .effectColour = "ffffff",
         .looks = {images({{"star_bottom"}, {"star_top", white}})}, .reactions = {damagesSmallerGoo}},
        {.name = "redgiant", .pattern = Pattern::body, .display = "redgiant_disp", .eatenSound = "sizzle",
         .staticBody = true, .coverage = 0.25, .keepsLinearDamping = true, .damage = 0.05, .effectColour = "ff0000",
         .looks = giant, .reactions = {damagesSmallerGoo}},
        {.name = "supergiant", .pattern = Pattern::body, .display = "supergiant_disp", .eatenSound = "sizzle",
         .staticBody = true, .coverage = 0.25, .keepsLinearDamping = true, .damage = 0.05, .effectColour = "ff0000",
         .looks = giant, .reactions = {damagesSmallerGoo}},
        {.name = "hypergiant", .pattern = Pattern::body, .display = "hypergiant_disp", .eatenSound = "sizzle",
         .staticBody = true, .coverage = 0.18, .keepsLinearDamping = true, .damage = 0.05, .effectColour = "ff0000",
         .looks = giant, .reactions = {damagesSmallerGoo}},
        // The one star that drifts; eaten, it counts as a hypergiant.
        {.name = "hypergiant_moving", .pattern = Pattern::body, .display = "hypergiant_disp", .eatenSound = "sizzle",
         .coverage = 0.18, .damage = 0.05, .effectColour = "ff0000", .looks = giant,
         .reactions = {damagesSmallerGoo}, .joinsKind = "hypergiant"},
        {.name = "starcluster_base", .pattern = Pattern::body, .display = "starcluster_disp", .effectColour = "ffffff",
         .picture = "star_cluster"},
        {.name = "supercluster_base", .pattern = Pattern::body, .display = "super_cluster_disp",
         .effectColour = "b4a5e0", .picture = "super_cluster"},
        {.name = "future_tank_base", .display = "future_tank_disp", .eatenSound = "metalcrunch", .attackSound = "laser",
         .loopSound = "tanktreads", .directedTravel = true, .turn = 50, .feet = 0.4, .damage = 0.025,
         .ignoreIfBigger = 16.0, .effectColour = "a1a2a1",
         .looks = {{.kind = Look::animations, .stem = "tank_stand_", .parts = tank, .speeds = std::pair(0.0, 0.03)},
                   {.kind = Look::animations, .stem = "tank_walk_", .parts = tank, .scaled = true, .divisor = 0.1,
                    .multMin = 0.1, .multMax = 5, .speeds = std::pair(0.005, 1000000.0)}}},
        // Fixed in place; nothing collides with it.
        {.name = "fabricspace", .display = "fabricspace_disp", .eatenSound = "rip", .directedTravel = false,
         .turn = 120, .feet = 0.35, .staticBody = true, .damage = 0.025, .effectColour = "aaaaaa",
         .looks = {everySpeed("time_tile_", {{"2", hex("444444")},
                                             {"3", hex("444444")},
                                             {"4", hex("444444")},
                                             {"background"}})},
         .reactions = {{nullptr, always, none}}},
        {.name = "ufo_base", .display = "ufo_disp", .eatenSound = "metalcrunch", .attackSound = "laser",
         .loopSound = "ufo", .directedTravel = false, .turn = 120, .feet = 0.35, .damage = 0.025,
         .effectColour = "b7b4b6", .looks = {everySpeed("ufo_walk_", {{"bottom"}, {"top"}})}},
        {.name = "vacuum_base", .display = "vacuum_disp", .eatenSound = "metalcrunch", .loopSound = "vacuum",
         .directedTravel = true, .damage = 0.025, .effectColour = "97a384", .picture = "vaccum"},
        {.name = "hovercar_base", .display = "hovercar_disp", .eatenSound = "metalcrunch", .deathSound = "explosion",
         .directedTravel = true, .turn = 120, .explodes = true, .damage = 0.025, .effectColour = "b7b4b6",
         .looks = {images({{"hovercar_body"}, {"hovercar_windows", white}})}},
        {.name = "shuttlecraft_base", .display = "shuttlecraft_disp", .eatenSound = "metalcrunch",
         .deathSound = "explosion", .loopSound = "ufo", .directedTravel = true, .turn = 160, .explodes = true,
         .damage = 0.025, .effectColour = "d0d0d2", .picture = "shuttle_craft"},
        // Parked: no travel, turning or damage of its own; counts as a
        // shuttlecraft, but has a category of its own.
        {.name = "shuttlecraft_stationary", .display = "shuttlecraft_disp", .eatenSound = "metalcrunch",
         .staticBody = true, .effectColour = "d0d0d2", .picture = "shuttle_craft", .joinsKind = "shuttlecraft_base"},
        // A goo of the future: grows by eating and takes on what it eats.
        {.name = "goo_enemy_base", .display = "goo_disp", .eatenSound = "goodie1", .deathSound = "explosion",
         .growEat = true, .directedTravel = false, .explodes = true, .angularDamping = 4.0, .ignoreIfBigger = 10000,
         .colourModifier = true, .looks = {{.kind = Look::goo}}},
    };
    return kRows;
}

}  // namespace

void addFutureBaseRows(ElementEntityDefs& table) {
    for (const Row& row : rows()) add(table, row);
}
