// ElementEntity: eating, the swallow, damage, death and the particle bursts
// they leave.
#include "world/ElementEntity.h"

#include "world/EntityColourModifier.h"
#include "world/EntityReactions.h"
#include "world/EntityYumYumSound.h"
#include "world/Level.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/WorldHost.h"
#include "world/WorldTick.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Seconds an entity is safe from another bite after one.
constexpr double kDamagePeriod = 1.5;
// Growth never takes an eater past this many times the level's target area.
constexpr double kGrowthCap = 1.25;
// A meal swells the shown size by this share of the eaten area.
constexpr double kThrobShare = 0.5;
// The swallow's particles come once this share of it has passed.
constexpr double kSwallowParticlesRatio = 0.3;
// The volume of a goo's "puff" against the eaten entity's own.
constexpr float kPuffVolume = 0.7f;
// The damage burst starts this many victim widths toward the attacker and
// flies within this many degrees either side of that direction.
constexpr double kDamageStart = 0.4;
constexpr double kDamageSpread = 45.0;

// A value of a burst particle: a fixed value when lo equals hi, else one
// random draw between them. Lengths are multiples of the burst's unit.
struct Range {
    double lo, hi;
    double draw(double unit) const { return lo == hi ? lo * unit : ZGUI::randomDouble(lo * unit, hi * unit); }
};

enum class BurstColour { effect, smoke, fire };

struct Burst {
    int count;
    int type;
    Range speed;  // units
    Range size;   // units
    BurstColour colour;
    Range life;  // seconds
    bool additive;
};

// Units: goo swallow and other swallow the root of the victim's area; damage
// the root of twice the amount; puff and explosion the diameter.
constexpr Burst kGooSwallow{.count = 3, .type = 3, .speed = {1, 2}, .size = {2.5, 2.5},
                            .colour = BurstColour::effect, .life = {1, 1}, .additive = false};
constexpr Burst kOtherSwallow{.count = 10, .type = 5, .speed = {0.4, 2}, .size = {0.1667, 0.1667},
                              .colour = BurstColour::effect, .life = {0.5, 0.5}, .additive = false};
constexpr Burst kDamage{.count = 10, .type = 5, .speed = {1.4, 7}, .size = {1.4, 1.4},
                        .colour = BurstColour::effect, .life = {0.5, 0.5}, .additive = false};
constexpr Burst kPuff{.count = 5, .type = 5, .speed = {0.2, 1}, .size = {0.2, 0.2},
                      .colour = BurstColour::effect, .life = {0.5, 0.5}, .additive = false};
constexpr Burst kSmoke{.count = 5, .type = 3, .speed = {0.1, 0.5}, .size = {1, 1},
                       .colour = BurstColour::smoke, .life = {1, 2}, .additive = false};
constexpr Burst kFire{.count = 40, .type = 1, .speed = {0.2, 2}, .size = {0.08, 0.2},
                      .colour = BurstColour::fire, .life = {0.3, 0.7}, .additive = true};

// The particles of a burst from the origin, each in a random direction or,
// with spread, within spread degrees of the direction. The random values of
// one particle are drawn in the order speed, direction, angle, colour
// channels, size, life. Fewer particles when the pool runs dry.
void emitBurst(WorldHost* host, const Burst& burst, ZGUI::Vector2d origin, double unit, ZGUI::Colour effect,
               bool convert, double direction = 0.0, double spread = -1.0) {
    ParticleEngine* engine = host ? host->getParticleEngine() : nullptr;
    if (!engine) return;
    for (int i = 0; i < burst.count; ++i) {
        Particle* p = engine->popInactive();
        if (!p) return;
        p->setParticleType(burst.type);
        p->pos = origin;
        const double speed = burst.speed.draw(unit);
        const double heading = spread < 0.0 ? ZGUI::randomDouble(0.0, 360.0) : ZGUI::randomAngle(direction, spread);
        p->vel = ZGUI::Vector2d(speed, 0.0);
        p->vel.setTheta(heading);
        p->angle = float(ZGUI::randomDouble(0.0, 360.0));
        switch (burst.colour) {
        case BurstColour::effect:
            p->red = effect.r, p->green = effect.g, p->blue = effect.b, p->alpha = effect.a;
            break;
        case BurstColour::smoke:
            p->red = p->green = p->blue = 0.25f, p->alpha = 1.0f;
            break;
        case BurstColour::fire:
            p->red = float(ZGUI::randomDouble(0.75, 1.0));
            p->green = float(ZGUI::randomDouble(0.0, 0.5));
            p->blue = float(ZGUI::randomDouble(0.0, 0.25));
            p->alpha = 1.0f;
            break;
        }
        p->size = float(burst.size.draw(unit));
        p->life = float(burst.life.draw(1.0));
        p->additive = burst.additive;
        engine->pushActive(p);
        if (convert) p->convertOldToCurrentLevel(host->getMultiLevel());
    }
}

}  // namespace

// ------------------------------------------------------------------- meals

void ElementEntity::eatEntity(std::shared_ptr<ElementEntity> eaten, std::shared_ptr<ElementEntity> selfPointer,
                              WorldHost* host) {
    if (!eaten || eaten->getDead()) return;
    eaten->setBeingEaten(selfPointer, host);
    eaten->setRemoveFromEngine(true);
    eaten->deleteB2Body();
    eaten->setDead();
    eatenEntities.push_back(eaten);
    if (entityColourModifier) entityColourModifier->eatEntity(this, eaten.get());
    if (player) {
        float volume = 1.0f, pan = 0.0f;
        eaten->getVolumePan(volume, pan, host);
        if (SoundEffect* puff = SoundEffectSystem::instance()->getSoundEffect("puff")) puff->play(kPuffVolume * volume, pan);
    }
    if (entityYumYumSound) entityYumYumSound->notifyEntityEaten(this, eaten.get());
    const double eatenArea = eaten->getActualArea();
    const double areaBefore = actualArea;
    if (growEat) {
        const double rate = !host ? 0.0 : player ? host->getPlayerGrowthRate(actualArea) : host->getGrowthRate();
        const double grown = areaAfterMeal(actualArea, eatenArea, rate, level);
        if (player && host) host->addSinglePlayerGrowth(eatenArea * host->getGrowthRate());
        setActualArea(grown);
        // The swell is measured from the area before the meal: 1000 eating 200
        // at rate 0.1 throbs toward 1100 and settles at 1020.
        throbArea = std::max(throbArea, areaBefore + kThrobShare * eatenArea);
    } else {
        // An eater that does not grow keeps its size through the throb. Its
        // throb area may still be the small one it was made with (a meal
        // before its first update), which would shrink it to nearly nothing
        // for the length of the throb.
        throbArea = std::max(throbArea, actualArea);
    }
    throbTime = 0.0;
    if (player && host) host->gooAteEntity(host->getGooIndex(this), eaten);
}

double ElementEntity::areaAfterMeal(double area, double eatenArea, double rate, const Level* level) {
    double grown = area + rate * eatenArea;
    if (level) grown = std::min(kGrowthCap * level->targetArea, grown);
    // The cap stops growth; it never takes area away.
    return std::max(area, grown);
}

void ElementEntity::setBeingEaten(std::shared_ptr<ElementEntity> e, WorldHost* host) {
    settleRest();
    beingEaten = true;
    eater = e;
    swallowTime = 0.0;
    swallowOffset = e ? pos - e->getPos() : ZGUI::Vector2d();
    swallowStartArea = displayArea;
    swallowParticlesDone = false;
    dead = true;
    playEatenSound(host);
    stopLoopSounds();
}

void ElementEntity::swallowStep(const WorldTick& tick) {
    swallowTime += tick.dt;
    double ratio = swallowTime / swallowLength;
    ZGUI::clampDouble(ratio, 0.0001, 0.9999);
    const double remaining = 1.0 - ratio;
    setActualArea(remaining * swallowStartArea);
    setDisplayArea(remaining * swallowStartArea);
    const std::shared_ptr<ElementEntity> e = eater.lock();
    if (e) setPos(e->getPos() + swallowOffset * remaining);
    if (ratio > kSwallowParticlesRatio && !swallowParticlesDone) {
        swallowParticlesDone = true;
        if (e && e->isPlayer())
            emitBurst(tick.host, kGooSwallow, pos, std::sqrt(actualArea), getFinalEffectColour(),
                      convertOldToNewParticles);
        else
            emitNonGooEatenParticles(tick.host);
    }
}

void ElementEntity::emitNonGooEatenParticles(WorldHost* host) {
    emitBurst(host, kOtherSwallow, pos, std::sqrt(actualArea), getFinalEffectColour(), convertOldToNewParticles);
}

// ------------------------------------------------------------------ damage

void ElementEntity::takeDamage(ElementEntity* attacker, WorldHost* host) {
    if (!attacker || !(timeSinceDamage > kDamagePeriod)) return;
    playDamageSound(host);
    timeSinceDamage = 0.0;
    const double amount = actualArea * attacker->getFracDamage(actualArea, host && host->getDeadly());
    double area = actualArea - amount;
    ZGUI::clampDouble(area, initialArea, std::numeric_limits<double>::max());
    setActualArea(area);
    if (player && host) host->removeSinglePlayerGrowth(attacker);
    emitDamageParticles(attacker, amount, host);
}

void ElementEntity::emitDamageParticles(ElementEntity* attacker, double amount, WorldHost* host) {
    const ZGUI::Vector2d toward = attacker->getPos() - pos;
    ZGUI::Vector2d start = toward;
    start.normalize();
    float r, g, b, a;
    getDamageParticleColour(r, g, b, a);
    emitBurst(host, kDamage, pos + start * (kDamageStart * width), std::sqrt(2.0 * std::max(amount, 0.0)),
              ZGUI::Colour(r, g, b, a), convertOldToNewParticles, ZGUI::change0To360(toward.getTheta()),
              kDamageSpread);
}

void ElementEntity::getDamageParticleColour(float& r, float& g, float& b, float& a) const {
    const ZGUI::Colour c = getFinalEffectColour();
    r = c.r, g = c.g, b = c.b, a = c.a;
}

// ------------------------------------------------------------------- death

void ElementEntity::destroySelf(WorldHost* host) {
    if (beingEaten || dead) return;
    playOneShot(normalDeathSound, host);
    stopLoopSounds();
    if (destroySelfExplosion) {
        emitBurst(host, kSmoke, pos, getDiameter(), getFinalEffectColour(), convertOldToNewParticles);
        emitBurst(host, kFire, pos, getDiameter(), getFinalEffectColour(), convertOldToNewParticles);
    } else {
        emitBurst(host, kPuff, pos, getDiameter(), getFinalEffectColour(), convertOldToNewParticles);
    }
    setRemoveFromEngine(true);
    deleteB2Body();
    setDead();
}

bool ElementEntity::deadlyToGoo(WorldHost* host) {
    if (alwaysDeadlyToGoo) return true;
    if (staticBody) return false;
    if (!host) return false;
    // Most creatures have no rule that eats: no goo need be looked at.
    if (entityReactions && !entityReactions->mayEatAsked([host] { return host->getDeadly(); })) return false;
    const int count = host->getNumGreyGoos();
    for (int i = 0; i < count; ++i) {
        const ElementEntity* goo = host->peekGreyGoo(i);
        if (goo && eatsGoo(goo, i, host->getDeadly())) return true;
    }
    return false;
}

bool ElementEntity::eatsGoo(const ElementEntity* goo, int index, bool deadly) {
    if (index >= 2 || !entityReactions) return getReactionEffect(goo, deadly) == EntityReactions::eat;
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    KeptDanger& kept = keptDanger[index];
    if (kept.known && kept.deadly == deadly && kept.rules == entityReactions->getMark() &&
        kept.gooArea == bits(goo->actualArea) && kept.selfArea == bits(actualArea) &&
        kept.gooCategory == goo->aiCategory && kept.selfPlayer == player && kept.selfStatic == staticBody &&
        kept.gooPlayer == goo->player && kept.gooStatic == goo->staticBody &&
        kept.ignoreIfBigger == bits(ignoreIfBiggerArea))
        return kept.eats;
    kept = KeptDanger{true,
                      getReactionEffect(goo, deadly) == EntityReactions::eat,
                      deadly,
                      player,
                      staticBody,
                      goo->player,
                      goo->staticBody,
                      goo->aiCategory,
                      entityReactions->getMark(),
                      bits(actualArea),
                      bits(ignoreIfBiggerArea),
                      bits(goo->actualArea)};
    return kept.eats;
}
