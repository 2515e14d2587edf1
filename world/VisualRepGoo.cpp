#include "world/VisualRepGoo.h"

#include "world/ElementEntity.h"
#include "world/SpriteToScreen.h"
#include "world/WorldHost.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The body's animations: the goo's own, and the one-eyed goo's spotted one.
constexpr const char* kBodyAnimation = "goo";
constexpr const char* kOneEyeBodyAnimation = "goo_spotted";

// Eye offsets from the centre in goo widths, along and across the heading.
constexpr double kEyeAhead = 0.17;
constexpr double kEyeAside = 0.095;
constexpr double kOneEyeAhead = 0.11;
// The pupil's distance from its eye's centre, in goo widths.
constexpr double kPupilRadius = 0.06;
// How far a pupil may look off the heading.
constexpr double kPupilReach = 90.0;
constexpr double kPupilAngle = 45.0;
constexpr double kHeadAngle = 60.0;
constexpr double kEyelidAngle = 90.0;
// The head eases in this many sub-steps per update.
constexpr int kTurnSubSteps = 10;
// A mean direction shorter than this leaves the target heading.
constexpr double kMinMeanDirection = 0.01;
constexpr double kMinBlinkInterval = 0.5;
constexpr double kMaxBlinkInterval = 3.0;

std::unique_ptr<ZGUI::Sprite> cellSprite(const str& name) {
    auto sprite = std::make_unique<ZGUI::Sprite>();
    if (ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(name)) {
        sprite->setImageMap(pair->imageMap);
        sprite->setCell(pair->cell);
    }
    return sprite;
}

ZGUI::Vector2d turned(ZGUI::Vector2d v, double degrees) {
    v.rotatePoint(degrees);
    return v;
}

// A turn by one angle, as ZGUI::Vector2d::rotatePoint turns, its cosine and
// sine taken once for every vector it turns. A turn by exactly 0 (a pupil
// with nothing to look at) knows them: the cosine of 0 is 1 and the sine of
// either zero is that zero, as the maths library gives them.
struct Turn {
    explicit Turn(double degrees) {
        if (degrees == 0.0) {
            c = 1.0;
            s = -degrees;
        } else {
            ZGUI::sinCosDeg(-degrees, s, c);
        }
    }
    ZGUI::Vector2d operator()(ZGUI::Vector2d v) const { return ZGUI::Vector2d(c * v.x - s * v.y, s * v.x + c * v.y); }
    double c = 1.0, s = 0.0;
};

// Whether ZGUI::angleDifference(a, b) is below 0. A difference already
// within -180..180 is not folded, and that is asked first: the fold is
// taken only for the few that need it.
bool differenceBelowZero(double a, double b) {
    const double d = a - b;
    if (d >= -180.0 && d <= 180.0) return d < 0.0;
    return ZGUI::angleDifference(a, b) < 0.0;
}

// Moves a toward b by at most step, landing exactly on b.
void approach(double& a, double b, double step) {
    if (std::fabs(b - a) <= step)
        a = b;
    else
        a += b > a ? step : -step;
}

}  // namespace

VisualRepGoo::VisualRepGoo() {
    setGooRep();
    init();
}

VisualRepGoo::VisualRepGoo(const VisualRepGoo& o) : VisualRep(o) { init(); }

VisualRepGoo::~VisualRepGoo() = default;

std::unique_ptr<VisualRep> VisualRepGoo::clone() const { return std::unique_ptr<VisualRep>(new VisualRepGoo(*this)); }

void VisualRepGoo::init() {
    oneEye = false;
    oneEyeScale = kOneEyeScale;
    spinAngle = ZGUI::randomDouble(0.0, 360.0);
    heading = targetHeading = ZGUI::randomDouble(0.0, 360.0);
    headTurnRate = 0.0;
    pupilAngle1 = pupilAngle2 = 0.0;
    blinkTimer = 0.0;
    blinkInterval = ZGUI::randomDouble(kMinBlinkInterval, kMaxBlinkInterval);
    makeSprites();
    historySize = 0;
    position = ZGUI::Vector2d();
}

void VisualRepGoo::makeSprites() {
    body = std::make_unique<ZGUI::Sprite>();
    playBody();
    head = cellSprite("goohead");
    eye1 = cellSprite("gooeyes");
    eye2 = cellSprite("gooeyes");
    pupil1 = cellSprite("goopupils");
    pupil2 = cellSprite("goopupils");
    eyelidDef = ZGUI::AnimationDefs::instance()->get("eyelid");
    eyelid1 = std::make_unique<ZGUI::Sprite>();
    eyelid2 = std::make_unique<ZGUI::Sprite>();
}

void VisualRepGoo::playBody() {
    ZGUI::AnimationDefs* defs = ZGUI::AnimationDefs::instance();
    ZGUI::AnimationDef* def = oneEye ? defs->get(kOneEyeBodyAnimation) : nullptr;
    if (!def) def = defs->get(kBodyAnimation);
    if (def) body->playAnimation(def, 1.0, nullptr);
}

void VisualRepGoo::setOneEye() {
    oneEye = true;
    playBody();
}

void VisualRepGoo::copyInto(const VisualRepGoo& o) {
    if (o.oneEye != oneEye) {
        oneEye = o.oneEye;
        playBody();
    }
    spinAngle = o.spinAngle;
    targetHeading = o.targetHeading;
    heading = o.heading;
    headTurnRate = o.headTurnRate;
    pupilAngle1 = o.pupilAngle1;
    pupilAngle2 = o.pupilAngle2;
}

// ------------------------------------------------------------------ settings

void VisualRepGoo::setScaleMultiplier(double m) {
    for (ZGUI::Sprite* s : {body.get(), head.get()})
        if (s->getAnimation()) s->getAnimation()->setSpeedMult(m);
}

void VisualRepGoo::setClipSource(bool on, int left, int top, int right, int bottom) {
    body->setClipSource(on, left, top, right, bottom);
    head->setClipSource(on, left, top, right, bottom);
}

void VisualRepGoo::setFlip(bool x, bool y) {
    body->setFlip(x, y);
    head->setFlip(x, y);
}

void VisualRepGoo::setNaturalSize(bool on) {
    body->setNaturalSize(on);
    head->setNaturalSize(on);
}

void VisualRepGoo::setWidth(double w) {
    for (ZGUI::Sprite* s : {body.get(), head.get(), eye1.get(), eye2.get(), pupil1.get(), pupil2.get(), eyelid1.get(),
                            eyelid2.get()})
        s->setWidth(w);
}

void VisualRepGoo::setScaleDraw(double scale) {
    body->setScaleDraw(scale);
    head->setScaleDraw(scale);
    const double eyeScale = oneEye ? scale * oneEyeScale : scale;
    for (ZGUI::Sprite* s : {eye1.get(), eye2.get(), pupil1.get(), pupil2.get(), eyelid1.get(), eyelid2.get()})
        s->setScaleDraw(eyeScale);
}

void VisualRepGoo::setBlitColour(float r, float g, float b, float a) {
    for (ZGUI::Sprite* s : {body.get(), head.get(), eyelid1.get(), eyelid2.get()}) s->setBlitColour(r, g, b, a);
}

double VisualRepGoo::getLargestSourceWidth() const { return body->getLargestSourceWidth(); }

double VisualRepGoo::getLargestSourceHeight() const { return body->getLargestSourceHeight(); }

NaturalExtent VisualRepGoo::getNaturalExtent() const {
    const ZGUI::Animation* a = body->getAnimation();
    return a && a->getAnimationDef() ? NaturalExtent::of(*a->getAnimationDef()) : NaturalExtent();
}

str VisualRepGoo::getOneNeededImage() const {
    for (const ZGUI::Sprite* s : {body.get(), head.get(), eye1.get(), eye2.get(), pupil1.get(), pupil2.get(),
                                  eyelid1.get(), eyelid2.get()}) {
        str name = s->getOneNeededImage();
        if (!name.empty()) return name;
    }
    return eyelidDef ? eyelidDef->getOneNeededImage() : str();
}

void VisualRepGoo::setNeededImages() {
    for (const ZGUI::Sprite* s : {body.get(), head.get(), eye1.get(), eye2.get(), pupil1.get(), pupil2.get(),
                                  eyelid1.get(), eyelid2.get()})
        s->setNeededImages();
    if (eyelidDef) eyelidDef->setNeededImages();
}

void VisualRepGoo::randomizeAnimPos() {
    ZGUI::Animation* a = body->getAnimation();
    const double length = a && a->getAnimationDef() ? a->getAnimationDef()->getTime() : 0.0;
    const double r = ZGUI::randomDouble(0.0, length);
    if (a) a->setTimePosition(r);
}

// ------------------------------------------------------------------- drawing

void VisualRepGoo::draw(SpriteToScreen* screen) {
    body->draw(screen);
    head->draw(screen);
    eye1->draw(screen);
    if (!oneEye) eye2->draw(screen);
    pupil1->draw(screen);
    if (!oneEye) pupil2->draw(screen);
    eyelid1->draw(screen);
    if (!oneEye) eyelid2->draw(screen);
}

void VisualRepGoo::drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) {
    for (ZGUI::Sprite* s : {body.get(), head.get(), eyelid1.get(), eyelid2.get()}) {
        const ZGUI::Vector2d at = s->getPos();
        s->setPos(at + offset);
        s->drawForceColour(screen, colour);
        s->setPos(at);
    }
}

// -------------------------------------------------------------------- update

ZGUI::Vector2d VisualRepGoo::eyeOffset(int i, double w) const {
    if (oneEye) return ZGUI::Vector2d(kOneEyeAhead, 0.0) * w;
    return ZGUI::Vector2d(kEyeAhead, i == 0 ? kEyeAside : -kEyeAside) * w;
}

void VisualRepGoo::updateAnimPos(ElementEntity* entity, bool animate, const WorldTick& tick) {
    const double dt = tick.dt;
    const double w = entity ? entity->getWidth() : 0.0;

    body->setPos(position);
    head->setPos(position);

    if (animate) {
        spinAngle += kSpinRate * dt;
        ZGUI::set0To360(spinAngle);
    }
    body->setAngle(spinAngle);
    if (animate) body->update(dt);

    turnHead(entity, animate, dt);

    const ZGUI::Vector2d o1 = eyeOffset(0, w), o2 = eyeOffset(1, w);
    const Turn byHeading(heading);
    const ZGUI::Vector2d e1 = byHeading(o1) + position, e2 = byHeading(o2) + position;
    eye1->setPos(e1);
    eye2->setPos(e2);

    aimPupils(entity, e1, e2, tick);
    const double q = kPupilRadius * (oneEye ? oneEyeScale : 1.0) * w;
    // Pupils turned the same way (both at the edge of their reach) share
    // their turn.
    const Turn byPupil1(pupilAngle1);
    const Turn byPupil2 = std::bit_cast<uint64_t>(pupilAngle2) == std::bit_cast<uint64_t>(pupilAngle1)
                              ? byPupil1
                              : Turn(pupilAngle2);
    pupil1->setPos(byHeading(byPupil1(ZGUI::Vector2d(q, 0.0)) + o1) + position);
    pupil2->setPos(byHeading(byPupil2(ZGUI::Vector2d(q, 0.0)) + o2) + position);
    pupil1->setAngle(kPupilAngle);
    pupil2->setAngle(kPupilAngle);

    blink(animate, dt);
    eyelid1->setPos(e1);
    eyelid2->setPos(e2);
    eyelid1->setAngle(heading + kEyelidAngle);
    eyelid2->setAngle(heading + kEyelidAngle);
    if (animate) {
        eyelid1->update(dt);
        eyelid2->update(dt);
    }
}

void VisualRepGoo::turnHead(ElementEntity* entity, bool animate, double dt) {
    const ZGUI::Vector2d v = entity ? entity->getVel() : ZGUI::Vector2d();
    if (v.getR() > kHistorySpeed) {
        // Kept turned: each direction is turned once, not at every update.
        if (historySize == kHistoryLength) {
            std::copy(directionHistory.begin() + 1, directionHistory.end(), directionHistory.begin());
            --historySize;
        }
        directionHistory[size_t(historySize++)] = turned(ZGUI::Vector2d(1.0, 0.0), v.getTheta());
        ZGUI::Vector2d mean;
        for (int i = 0; i < historySize; ++i) mean += directionHistory[size_t(i)];
        mean /= double(historySize);
        if (mean.getR() > kMinMeanDirection) targetHeading = mean.getTheta();
    }

    // Each sub-step aims where the head would come to rest if it braked now,
    // and accelerates toward the target from there: harder while turning the
    // rate round than while speeding up, so the head settles without
    // overshooting far. A head still and on its target (a goo that has not
    // travelled yet) stays so: a picture of the goo, posed afresh each time
    // it is drawn, looks the same however often it is drawn.
    // The sub-steps work on locals and store the heading and rate once.
    const double h = dt / kTurnSubSteps;
    const double step = h * kTurnAccel;
    const double turningRound = step * 1.25, speedingUp = step * 0.8;
    const double target = targetHeading;
    double at = heading, rate = headTurnRate;
    for (int i = 0; i < kTurnSubSteps && !(rate == 0.0 && at == target); ++i) {
        const double t = std::fabs(rate) / kTurnAccel;
        const double b = ZGUI::changeToSignOf(kTurnAccel, -rate);
        double rest = at + rate * t + b * t * t / 2.0;
        ZGUI::set0To360(rest);
        if (differenceBelowZero(target, rest)) {
            rate -= rate < 0.0 ? speedingUp : turningRound;
            if (rate < -kMaxTurnRate) rate = -kMaxTurnRate;
        } else {
            rate += rate > 0.0 ? speedingUp : turningRound;
            if (rate > kMaxTurnRate) rate = kMaxTurnRate;
        }
        at += h * rate;
        ZGUI::set0To360(at);
    }
    heading = at;
    headTurnRate = rate;
    head->setAngle(heading + kHeadAngle);
    if (animate) head->update(dt);
}

void VisualRepGoo::aimPupils(ElementEntity* entity, ZGUI::Vector2d e1, ZGUI::Vector2d e2, const WorldTick& tick) {
    WorldHost* host = tick.host;
    ZGUI::Vector2d target;
    if (!host || !entity || !host->getEyeBallTarget(entity, target)) return;
    double r1 = (target - e1).getTheta() - heading;
    double r2 = (target - e2).getTheta() - heading;
    ZGUI::setNeg180To180(r1);
    ZGUI::setNeg180To180(r2);
    // A target behind the goo sends both pupils to the first pupil's side.
    const bool r2Outside = r2 < -kPupilReach || r2 > kPupilReach;
    if (r1 < -kPupilReach) {
        r1 = -kPupilReach;
        if (r2Outside) r2 = -kPupilReach;
    } else if (r1 > kPupilReach) {
        r1 = kPupilReach;
        if (r2Outside) r2 = kPupilReach;
    } else {
        ZGUI::clampDouble(r2, -kPupilReach, kPupilReach);
    }
    const double step = kPupilRate * tick.dt;
    approach(pupilAngle1, r1, step);
    approach(pupilAngle2, r2, step);
}

void VisualRepGoo::blink(bool animate, double dt) {
    if (animate) {
        blinkTimer += dt;
        if (blinkTimer > blinkInterval) {
            if (eyelidDef) {
                eyelid1->playAnimation(eyelidDef, 1.0, nullptr);
                eyelid2->playAnimation(eyelidDef, 1.0, nullptr);
            }
            blinkTimer = 0.0;
            blinkInterval = ZGUI::randomDouble(kMinBlinkInterval, kMaxBlinkInterval);
        }
    }
    for (ZGUI::Sprite* lid : {eyelid1.get(), eyelid2.get()})
        if (lid->getAnimation() && lid->getAnimation()->isDone()) lid->removeCurrentAnimation();
}
