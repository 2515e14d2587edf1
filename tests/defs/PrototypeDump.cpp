/*
 * Turns entity prototypes into indented text, one block for each, that can be compared line by
 * line. A table's dump is the blocks of its prototypes joined in the table's own order. Each block
 * runs from identity, sounds, motion, damage and colours through looks and reactions to
 * controllers and components, and many optional parts are written only when set or when they
 * differ from a default. Sounds are held as pointers, so their names are found by searching the
 * shared sound system, which must be the one that the prototypes took them from.
 */
#include "PrototypeDump.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "world/AffectEntity.h"
#include "world/ControllerAttack.h"
#include "world/ControllerAvoid.h"
#include "world/ControllerEvade.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/EntityReaction.h"
#include "world/EntityReactions.h"
#include "world/GravBuoyPoint.h"
#include "world/VisualRepAnimations.h"
#include "world/VisualRepImages.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/media/Sprite.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// %g keeps six significant digits and drops trailing zeros: 0.50 becomes 0.5 and 1234567 becomes
// 1.23457e+06. Values that differ only beyond the sixth digit therefore look the same in a dump.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string yes(bool b) { return b ? "yes" : "no"; }

// Six hex digits, as the rows give colours, and the alpha when not 1.
std::string colour(const ZGUI::Colour& c) {
    // Channels are scaled from 0..1 to 0..255 and rounded, so 1, 0.5, 0 gives ff8000, the 127.5
    // rounding up to 128. The two digits are a minimum width, not a limit: a channel of 2 prints
    // as 1fe. Even three negative channels of eight digits each fit the buffer.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return c.a == 1 ? std::string(buf) : std::string(buf) + "@" + num(c.a);
}

// The registered name of a looping sound effect, "-" for none.
std::string loopName(const SoundEffectLoop* s) {
    if (!s) return "-";
    SoundEffectSystem* sounds = SoundEffectSystem::instance();
    // The search goes by pointer, so an object registered under two names is given the first in
    // the list. A "?" means that there is a sound but no registered name leads to it, which is
    // different from "-" for no sound.
    for (const str& name : sounds->getSoundEffectLoopNames())
        if (sounds->getSoundEffectLoop(name) == s) return name;
    return "?";
}

// The registered name of a sound effect, "-" for none.
std::string soundName(const SoundEffect* s) {
    if (!s) return "-";
    SoundEffectSystem* sounds = SoundEffectSystem::instance();
    for (const str& name : sounds->getSoundEffectNames())
        if (sounds->getSoundEffect(name) == s) return name;
    return "?";
}

// A part's colour when it has one of its own: "=lock:" or "=start:" and the
// colour; nothing for a plain white part.
std::string partColour(const ZGUI::Sprite& s) {
    float r, g, b, a;
    s.getBlitColour(r, g, b, a);
    if (!s.getLockColour() && r == 1 && g == 1 && b == 1 && a == 1) return "";
    return std::string(s.getLockColour() ? "=lock:" : "=start:") + colour(ZGUI::Colour(r, g, b, a));
}

std::string target(bool all, const std::string& name, int category) {
    // With all set, the name and category are dropped; otherwise both appear, as in "rock(3)", so
    // that a name resolved to a different category number shows up as a change.
    return all ? std::string("all") : name + "(" + std::to_string(category) + ")";
}

std::string controllerKind(const EntityController& c) {
    // The first cast that succeeds decides, so a class derived from one of these is reported as
    // its base unless it is tested earlier.
    if (dynamic_cast<const ControllerAttack*>(&c)) return "attack";
    if (dynamic_cast<const ControllerEvade*>(&c)) return "evade";
    if (dynamic_cast<const ControllerAvoid*>(&c)) return "avoid";
    if (dynamic_cast<const ControllerGreyGoo*>(&c)) return "greygoo";
    return "other";
}

// A controller of the same kind as made, for its default priorities.
std::shared_ptr<EntityController> defaultOfKind(const EntityController& c) {
    // The casts keep the order of controllerKind, so that a controller is compared with the kind
    // it is printed as. Grey goo and other kinds give null, and the caller then writes no
    // priorities for them.
    if (dynamic_cast<const ControllerAttack*>(&c)) return std::make_shared<ControllerAttack>();
    if (dynamic_cast<const ControllerEvade*>(&c)) return std::make_shared<ControllerEvade>();
    if (dynamic_cast<const ControllerAvoid*>(&c)) return std::make_shared<ControllerAvoid>();
    return nullptr;
}

void dumpLooks(std::ostringstream& out, const ElementEntity& e) {
    if (ZGUI::Sprite* s = e.getSprite()) {
        // A sprite shows either a cell or an animation, and the type says which name to ask for: 1
        // is a cell pair, anything else is taken as an animation.
        const CellOrAnimation c = s->getCellOrAnimation();
        out << "  picture " << (c.getType() == 1 ? c.getCellPairName() : c.getAnimationDefName()) << "\n";
    }
    int i = 0;
    for (const auto& rep : e.getVisualReps()) {
        // The number is the look's position in the prototype's list, so reordering the looks
        // changes the dump even if their contents stay the same.
        out << "  look " << i++ << (rep->isGooRep() ? " goo" : "") << " type " << rep->getType() << " speeds "
            << num(rep->getMoveSpeedMin()) << ".." << num(rep->getMoveSpeedMax()) << " scaled "
            << yes(rep->getScaleToMoveSpeed()) << " by " << num(rep->getMoveSpeedDivisor()) << " within "
            << num(rep->getAnimSpeedMin()) << ".." << num(rep->getAnimSpeedMax()) << "\n";
        // Image looks are handled before the goo test below, so a goo look made of images would
        // still list its cells.
        if (auto* images = dynamic_cast<const VisualRepImages*>(rep.get())) {
            out << "    cells";
            for (int l = 0; l < images->getNumLayers(); ++l)
                out << " " << images->getLayer(l)->getCellOrAnimation().getCellPairName()
                    << partColour(*images->getLayer(l));
            if (const ZGUI::Sprite* mini = images->getMiniImage())
                out << " mini " << mini->getCellOrAnimation().getCellPairName() << " at "
                    << num(images->getMiniThreshold());
            out << "\n";
            continue;
        }
        auto* anims = dynamic_cast<const VisualRepAnimations*>(rep.get());
        // Goo looks and looks that are neither images nor animations end with their heading line.
        if (!anims || rep->isGooRep()) continue;
        out << "   ";
        for (int s = 0; s < anims->getNumSprites(); ++s)
            out << " " << anims->getSprite(s)->getCellOrAnimation().getAnimationDefName()
                << partColour(*anims->getSprite(s));
        out << "\n";
        // Sprites share one line, but each sound gets its own, in stored order, with the time at
        // which it is set.
        for (int s = 0; s < anims->getNumSounds(); ++s)
            out << "    sound " << soundName(anims->getSoundEffect(s)) << " at " << num(anims->getSoundTime(s)) << "\n";
    }
}

}  // namespace

std::string dumpPrototype(const ElementEntity& e) {
    std::ostringstream out;
    const int kind = e.getEatenEntityIndex();
    // The index may have no definition, in which case a "-" stands for the name while the number
    // is still printed.
    std::shared_ptr<EatenEntityDef> kindDef = EatenEntityDefs::instance()->getDef(kind);
    out << "== " << e.getName() << "\n";
    out << "  category " << e.getAICategory() << " kind " << kind << " " << (kindDef ? kindDef->getName() : "-")
        << " display \"" << e.getDisplayName() << "\" copy " << yes(e.getUseOthersInterVars()) << " player "
        << yes(e.isPlayer()) << "\n";
    out << "  sounds eaten " << soundName(e.getSettings().eatenSound) << " death " << soundName(e.getSettings().normalDeathSound)
        << " attack " << soundName(e.getAttackSound());
    // A looping sound only where a row gives one.
    if (e.getSettings().loopSound) out << " loop " << loopName(e.getSettings().loopSound);
    out << "\n";
    out << "  motion directed " << yes(e.getDirectedTravel()) << " movetoturn " << yes(e.getMoveToTurn())
        << " turn " << num(e.getSettings().maxAngularVel) << " accel " << num(e.getSettings().angularAccel) << " smooth "
        << yes(e.getSettings().smoothTurn) << " feet " << num(e.getSettings().animFeetDistFromCenter) << " static "
        << yes(e.getStaticBody()) << " damping " << num(e.getSettings().linearDamping) << "," << num(e.getSettings().angularDamping)
        << " edge " << (e.getGoThroughEdge() ? "through" : "stops") << " ignorebigger "
        << num(e.getIgnoreIfBiggerArea());
    if (e.getWobble()) out << " wobble";
    out << "\n";
    out << "  damage " << num(e.getSettings().fracDamageMin) << "@" << num(e.getSettings().fracDamageMinRatio) << " to "
        << num(e.getSettings().fracDamageMax) << "@" << num(e.getSettings().fracDamageMaxRatio) << " explosion "
        << yes(e.getSettings().destroySelfExplosion) << " groweat " << yes(e.getSettings().growEat) << " transfer "
        << e.getTransferLevels();
    // A life and a starting spin only where a row gives them.
    if (e.getSettings().hasLifeLength) out << " life " << num(e.getSettings().lifeLength);
    if (e.getInitialAngularVel() != 0) out << " spin " << num(e.getInitialAngularVel());
    if (e.getSettings().alwaysDeadlyToGoo) out << " deadlytogoo";
    out << "\n";
    out << "  colour " << colour(e.getColour()) << " effect " << colour(e.getEffectColour());
    // Coverage is shown only when it is custom, so prototypes that differ in an ordinary coverage
    // alone give the same text.
    if (e.getCustomAreaCoverage()) out << " coverage " << num(e.getAreaCoverage());
    out << "\n";
    dumpLooks(out, e);
    for (const auto& r : e.getEntityReactions()->getReactions())
        out << "  react " << target(r->allEntities, r->categoryName, r->category) << " if " << r->condition << " -> "
            << r->reaction << (r->deadlyEats ? " deadly-eats" : "") << "\n";
    for (int i = 0; i < e.getNumControllers(); ++i) {
        // The controller is const here, but the distance query below takes a non-const pointer to
        // the controller in charge. The const_casts there pass this same controller, which asks
        // for its distance as if it were the one in charge.
        const EntityController& c = *e.getController(i);
        out << "  controller " << controllerKind(c) << " speed " << num(c.getMaxSpeed()) << " accel "
            << num(c.getAccel()) << " dist " << num(c.getAffectDist()) << " firstdist "
            << num(c.getFirstAffectDist());
        // Priorities only where the row changed them from its kind's own.
        std::shared_ptr<EntityController> plain = defaultOfKind(c);
        // Both priorities are written as soon as either differs, so the pair can be read together.
        // A null plain skips the test for kinds that have no default to compare with.
        if (plain && (plain->getEffectivePriority() != c.getEffectivePriority() ||
                      plain->getFirstPriority() != c.getFirstPriority()))
            out << " priority " << num(c.getEffectivePriority()) << " firstpriority " << num(c.getFirstPriority());
        // The distance while in charge, where it differs from the plain one.
        if (c.getEffectiveAffectDistance(const_cast<EntityController*>(&c)) != c.getAffectDist())
            out << " current " << num(c.getEffectiveAffectDistance(const_cast<EntityController*>(&c)));
        out << "\n";
        // The cast gives null for other kinds, and an attack controller without a shot gets no
        // line. The reach is compared with that of a freshly made controller, so the default is
        // not repeated here as a number and follows any change to the class.
        if (auto* attack = dynamic_cast<const ControllerAttack*>(&c); attack && !attack->getShot().empty())
            out << "    shot " << attack->getShot() << " width " << num(attack->getShotWidth()) << " speed "
                << num(attack->getShotSpeed()) << " at " << num(attack->getShotPos().x) << ","
                << num(attack->getShotPos().y) << " every " << num(attack->getShotPeriod())
                // The farthest shot only where a row limits it.
                << (attack->getMaxShootDist() != ControllerAttack().getMaxShootDist()
                        ? " reach " + num(attack->getMaxShootDist())
                        : std::string())
                << "\n";
        // Tested apart from the shot, so an attack controller that has none can still get this
        // line.
        if (auto* attack = dynamic_cast<const ControllerAttack*>(&c); attack && attack->getAffectBiggestEdible())
            out << "    biggest-edible\n";
        // Rules are written in their stored order, with the flag as the first word: "affect all if
        // 2" or "not rock(3) if 1", the last number being the condition.
        for (const auto& a : c.getAffectRules())
            out << "    " << (a->affectFlag ? "affect " : "not ") << target(a->all, a->categoryName, a->category)
                << " if " << a->condition << "\n";
    }
    // Gathered in a string first, so that the whole line is left out when the prototype has none
    // of these.
    std::string components;
    if (e.getEntityTracker()) components += " tracker";
    if (e.getEntityOnGround()) components += " onground";
    if (e.getEntityForceHardTurn()) components += " hardturn";
    if (e.getEntityPinnedDown()) components += " pinned";
    if (e.getEntityYumYumSound()) components += " yumyum";
    if (e.getEntityColourModifier()) components += " tint";
    if (e.getEntityGooSounds()) components += " goosounds";
    // A prototype can have several points, and each adds its own entry: offset 0,0.5 with gravity
    // 1 and buoyancy 2 gives "gravbuoy(0,0.5 1,2)".
    for (const auto& p : e.getGravBuoyPoints())
        components += " gravbuoy(" + num(p->getOffset().x) + "," + num(p->getOffset().y) + " " +
                      num(p->getGravity()) + "," + num(p->getBuoyancy()) + ")";
    if (!components.empty()) out << "  components" << components << "\n";
    return out.str();
}

std::string dumpTable(const ElementEntityDefs& table) {
    std::string out;
    // Each entry is dereferenced without a test, so the table must hold no null definitions. Every
    // block ends with a line break, so no separator is needed, and an empty table gives an empty
    // string.
    for (const auto& [name, def] : table.getDefs()) out += dumpPrototype(*def);
    return out;
}
