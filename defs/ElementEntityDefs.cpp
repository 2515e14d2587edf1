/*
 * Fills a map from name to shared prototype and answers lookups from it. The constructor runs the
 * phases one after the other, and each leans on the one before: variant rows look up and copy base
 * rows, so they carry whatever the geometry file had set on those by then. The row functions call
 * back into addDef and the create helpers here, which configure an entity completely before
 * storing it. The same object is also handed to the eatable catalogue, so a later change through
 * either holder shows in both.
 */
#include "defs/ElementEntityDefs.h"

#include "defs/DinosaurBaseRows.h"
#include "defs/DinosaurVariantRows.h"
#include "defs/EatenEntityDefs.h"
#include "defs/EgyptBaseRows.h"
#include "defs/EgyptVariantRows.h"
#include "defs/EntityIntersections.h"
#include "defs/FutureBaseRows.h"
#include "defs/FutureVariantRows.h"
#include "defs/GooRow.h"
#include "defs/JapanBaseRows.h"
#include "defs/JapanVariantRows.h"
#include "defs/LabBaseRows.h"
#include "defs/LabVariantRows.h"
#include "defs/RomeBaseRows.h"
#include "defs/RomeVariantRows.h"
#include "defs/StaticRows.h"
#include "world/ControllerAvoid.h"
#include "world/ControllerEvade.h"
#include "world/ElementEntity.h"
#include "world/VisualRepAnimations.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/ImageMaps.h"

// The size conditions and reaction codes by their names.
using enum Condition::Code;
using enum EntityReactions::Code;

// Null before the first instance() call and again after deleteInstance.
ElementEntityDefs* ElementEntityDefs::sInstance = nullptr;

ElementEntityDefs* ElementEntityDefs::instance() {
    if (!sInstance) {
        // The rows look prototypes up through the table itself, so it is the
        // singleton before its constructor builds them.
        sInstance = new ElementEntityDefs;
        PrototypeSource::setCurrent(sInstance);
    }
    return sInstance;
}

void ElementEntityDefs::deleteInstance() {
    delete sInstance;
    // Cleared so that a later instance() builds a new table instead of returning the freed one.
    sInstance = nullptr;
}

ElementEntityDefs::ElementEntityDefs()
    : intersectionsPath(ZGUI::Pathnames::instance()->getEditableAssets() + "entityintersections.xml") {
    addDinosaurBaseRows(*this);
    addEgyptBaseRows(*this);
    addLabBaseRows(*this);
    addFutureBaseRows(*this);
    addRomeBaseRows(*this);
    addJapanBaseRows(*this);
    addStaticRows(*this);
    addGooRow(*this);
    // Has to stay between the two groups of rows. Further down, the variants would already have
    // been copied from bases without their measured geometry; further up, getDef would not find
    // the prototypes the file names.
    readIntersectionsXML();
    addDinosaurVariantRows(*this);
    addEgyptVariantRows(*this);
    addLabVariantRows(*this);
    addFutureVariantRows(*this);
    addRomeVariantRows(*this);
    addJapanVariantRows(*this);
    EatenEntityDefs::instance()->initDefs();
    // Walks the prototypes stored at this moment, so a def added afterwards is not covered by this
    // pass.
    setAICategoriesFromStrings();
}

ElementEntityDefs::~ElementEntityDefs() = default;

std::shared_ptr<ElementEntity> ElementEntityDefs::getDef(const str& name) const {
    auto it = defs.find(name);
    // An unknown name gives an empty pointer and, unlike operator[], leaves no empty entry in the
    // map.
    return it == defs.end() ? nullptr : it->second;
}

void ElementEntityDefs::addDef(std::shared_ptr<ElementEntity> def) {
    // An empty pointer is dropped here, since the next line reads the name through it.
    if (!def) return;
    const str name = def->getName();
    // operator[] makes the entry or reuses it. A prototype replaced this way lives on for as long
    // as another shared pointer, such as the catalogue's, holds it.
    defs[name] = std::move(def);
}

void ElementEntityDefs::setAICategoriesFromStrings() {
    for (const auto& [name, def] : defs) def->setAICategoriesFromStrings();
}

void ElementEntityDefs::readIntersectionsXML() {
    ZGUI::XmlDocument doc;
    doc.loadFile(intersectionsPath);
    // A file that does not load is no error: the prototypes keep the geometry their rows gave them
    // and the build goes on.
    if (!doc.isLoadOkay()) return;
    ZGUI::XmlElement root = doc.getRoot();
    EntityIntersections::read(root, [this](const str& name) { return getDef(name); });
}

void ElementEntityDefs::createStaticEntity(const str& name, const str& displayKey, const str& image,
                                           ZGUI::Colour effectColour, const str& eatenSound, bool reactAll) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(name, true);
    e->setDisplayNameFromTable(displayKey);
    if (!eatenSound.empty()) e->setEatenSound(eatenSound);
    // The cell pair; createSpriteFromVars makes no sprite for an unknown cell.
    e->setImageName(image);
    // Comes after setImageName because the sprite is made from the values set so far.
    e->createSpriteFromVars();
    e->setStaticBody(true);
    if (reactAll) e->addEntityReactionAllEntities(always, none);
    e->setEffectColour(effectColour);
    e->computeInitialVars();
    // The kind is started under the entity's own name, with the same object that addDef stores
    // next.
    EatenEntityDefs::instance()->addAndSetEaten(name, e);
    addDef(e);
}

namespace {

// The parts of a future person's walk look, in drawing order; the kind says
// how each takes colour: locked to white, plain (the draw colour) or locked
// to the skin.
enum class PartColour { white, plain, skin };

// The part is only the end of an animation name: "head" after the stem "future_person_walk_" gives
// "future_person_walk_head".
struct PersonPart {
    const char* part;
    PartColour colour;
};

// Each part listed here also occurs in kPersonWalk, but the stand look reads it under its own
// stem.
constexpr PersonPart kPersonStand[] = {
    {.part = "body", .colour = PartColour::white},
    {.part = "foot_upper_left", .colour = PartColour::white},
    {.part = "foot_upper_right", .colour = PartColour::white},
    {.part = "hair", .colour = PartColour::plain},
    {.part = "head", .colour = PartColour::skin},
};

constexpr PersonPart kPersonWalk[] = {
    {.part = "arm_lower_left", .colour = PartColour::white},
    {.part = "arm_lower_left_2", .colour = PartColour::white},
    {.part = "arm_lower_right", .colour = PartColour::white},
    {.part = "arm_lower_right_2", .colour = PartColour::white},
    {.part = "arm_upper_left", .colour = PartColour::white},
    {.part = "arm_upper_right", .colour = PartColour::white},
    {.part = "body", .colour = PartColour::white},
    {.part = "foot_lower_left", .colour = PartColour::white},
    {.part = "foot_lower_right", .colour = PartColour::white},
    {.part = "foot_upper_left", .colour = PartColour::white},
    {.part = "foot_upper_right", .colour = PartColour::white},
    {.part = "hair", .colour = PartColour::plain},
    {.part = "hand_left_1", .colour = PartColour::white},
    {.part = "hand_left_2", .colour = PartColour::white},
    {.part = "hand_right_1", .colour = PartColour::white},
    {.part = "hand_right_2", .colour = PartColour::white},
    {.part = "head", .colour = PartColour::skin},
    {.part = "leg_lower_left", .colour = PartColour::white},
    {.part = "leg_lower_left_2", .colour = PartColour::white},
    {.part = "leg_lower_right", .colour = PartColour::white},
    {.part = "leg_lower_right_2", .colour = PartColour::white},
    {.part = "leg_upper_left", .colour = PartColour::white},
    {.part = "leg_upper_right", .colour = PartColour::white},
};

// N is deduced from the array, so the short stand list and the longer walk list both pass without
// a separate count. The caller owns the result until it hands it to an entity.
template <size_t N>
std::unique_ptr<VisualRepAnimations> personLook(const str& stem, const PersonPart (&parts)[N], ZGUI::Colour skin) {
    auto look = std::make_unique<VisualRepAnimations>();
    const ZGUI::Colour white(1, 1, 1, 1);
    for (const PersonPart& p : parts) {
        const str name = stem + p.part;
        switch (p.colour) {
            case PartColour::white: look->addAnimationLockColour(name, white); break;
            case PartColour::plain: look->addAnimation(name); break;
            case PartColour::skin: look->addAnimationLockColour(name, skin); break;
        }
    }
    return look;
}

}  // namespace

std::shared_ptr<ElementEntity> ElementEntityDefs::createFuturePersonBase(const str& name, ZGUI::Colour skin,
                                                                         ZGUI::Colour effectColour) {
    auto e = std::make_shared<ElementEntity>();
    e->setName(name, true);
    e->setDisplayNameFromTable("futureperson_disp");
    e->setEatenSound("death");
    e->setDirectedTravel(true);
    e->setMoveToTurn(false);
    e->setMaxAngularVel(220);
    // Four times the maximum rate, so a turn from rest reaches 220 in about 220 / 880 = 0.25
    // seconds, damping aside.
    e->setAngularAccel(880);
    e->setAnimFeetDistFromCenter(0.25);
    e->setFracDamage(0.025);
    e->setEffectColour(effectColour);
    // Among the parts only the hair takes this red, being the one marked plain; the rest are
    // locked to white or to the skin.
    e->setColour(ZGUI::Colour(1, 0.281f, 0.281f, 1));

    auto stand = personLook("future_person_stand_", kPersonStand, skin);
    stand->setScaleToMoveSpeed(false, 1, 0.01, 100);
    stand->setMoveSpeedBounds(0, 0.03);
    // release gives the look up to the entity. If the unique_ptr kept it, the look would be
    // deleted at the end of this method while the entity still pointed to it.
    e->addVisualRep(stand.release());

    auto walk = personLook("future_person_walk_", kPersonWalk, skin);
    walk->setScaleToMoveSpeed(true, 1.8, 0.1, 5);
    // Starts at 0.005, below the stand look's upper bound of 0.03, so the two ranges overlap and
    // no speed from 0 up to the limit falls between them.
    walk->setMoveSpeedBounds(0.005, 1000000);
    e->addVisualRep(walk.release());

    e->createSpriteFromVars();
    e->computeInitialVars();
    return e;
}

void ElementEntityDefs::createFuturePerson1(const str& base, const str& name) {
    std::shared_ptr<ElementEntity> source = getDef(base);
    // The base must be stored before this runs; otherwise no copy is made and a later getDef(name)
    // comes back empty.
    if (!source) return;
    auto e = std::make_shared<ElementEntity>(*source);
    // With false the name starts no new category, unlike the bases, which pass true.
    e->setName(name, false);
    e->setUseOthersInterVars(true);
    e->createEntityForceHardTurn();
    // Sizes are seen from the person: a goo smaller than the person is damaged, while a bigger one
    // sets off the evade controller below.
    e->addEntityReaction("goo", otherSmaller, damage, false);
    e->addEntityReaction("raygun", otherSmaller, none, false);
    e->addEntityReaction("writingpad", otherSmaller, none, false);
    e->addEntityReaction("solarpanel", otherSmaller, none, false);
    e->addEntityReaction("laserbolt_tank1", always, destroySelf, false);

    auto evade = std::make_shared<ControllerEvade>();
    evade->addAffectEntity("goo", otherBigger);
    evade->setMaxSpeed(1.6);
    evade->setAccel(6.4);
    e->addController(evade);

    auto avoid = std::make_shared<ControllerAvoid>();
    // Starts from everything and then takes out five names. The goo is left to the evade
    // controller, and the four objects can be approached instead of being steered around.
    avoid->addAffectEntityAll(always);
    for (const char* other : {"goo", "hoverboard", "raygun", "writingpad", "solarpanel"})
        avoid->addDontAffectEntity(other);
    // Slower than the 1.6 used for fleeing; in both controllers the acceleration is four times the
    // speed.
    avoid->setMaxSpeed(1.2);
    avoid->setAccel(4.8);
    avoid->setAffectDist(0.8);
    e->addController(avoid);

    // Joins a kind that the future base rows start with the white person, so it adds none of its
    // own.
    EatenEntityDefs::instance()->setEaten("future_person", e);
    // Run again because the copy was changed after its base had computed these values.
    e->computeInitialVars();
    addDef(e);
}
