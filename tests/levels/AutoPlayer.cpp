#include "AutoPlayer.h"

#include "play/GameWindow.h"
#include "state/Options.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementWall.h"
#include "world/EntityOnGround.h"
#include "world/EntityReactions.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/PhysicsUnits.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr double kTick = 0.016;
// About how fast a goo travels (world units per second): a meal's distance
// in seconds, to weigh it against its size.
constexpr double kTravelSpeed = 400.0;
// Seconds a meal costs beyond the travel (turning, the swallow).
constexpr double kMealOverhead = 0.4;
// A target the goo came no closer to for this long is left for a while.
constexpr double kNoProgress = 2.5;
constexpr double kSkipFor = 8.0;
// What a meal behind a wall is worth beside one in sight.
constexpr double kBehindWall = 0.25;
// Two goos share one screen: a meal further than this from the other goo
// (at least the least, or so many goo widths) is out of reach. Measured from
// where the other goo stands at each choice, so two goos can turn back and
// forth between two meals each, every choice (in the wet meadow, worm1, two
// do for 12 s); keeping a goo's meal in reach a little longer, or holding off
// a turn back to the meal just left, ends that but moves a quarter of the
// catalogue's wins, and the levels are tuned to the player as it is.
constexpr double kTetherLeast = 600.0;
constexpr double kTetherWidths = 12.0;
// Pushing and moving slower than this (units per second) counts as stuck.
constexpr double kStuckSpeed = 40.0;
// Shots that end the goo at a touch: how far ahead (seconds) the goo looks
// for one, the room it leaves beside it (units) and how hard it steps aside.
constexpr double kShotWarning = 1.5;
constexpr double kShotClearance = 50.0;
constexpr double kShotDodge = 8.0;
// Fleeing: how near (units beyond its rim) a wall stops the goo's flight,
// and how far along it the goo looks for room.
constexpr double kWallFeel = 40.0;
constexpr double kWallRoom = 600.0;
// The widest the two goos' screen zooms out, and how much of it (on an
// axis) lies between the goos when one follows the other's flight.
constexpr double kTwoGooWidestZoom = 1.5;
constexpr double kMateFleeSpan = 0.6;
// How near (goo widths) something that ends the goo must come to be chased.
constexpr double kDeadlyChase = 2.0;

ZGUI::Vector2d unit(ZGUI::Vector2d v) {
    const double r = v.getR();
    return r > 1e-9 ? v / r : ZGUI::Vector2d();
}

// The gap between two entities' outlines, as if round.
double gap(const ElementEntity& a, const ElementEntity& b) {
    return (a.getPos() - b.getPos()).getR() - (a.getWidth() + b.getWidth()) / 2;
}

bool movable(const ElementEntity& e) {
    const b2Body* body = e.getB2Body();
    return body && body->GetType() != b2_staticBody;
}

// Whether a wall crosses the segment (world units).
bool wallBetween(b2World& world, ZGUI::Vector2d from, ZGUI::Vector2d to) {
    struct Callback : b2RayCastCallback {
        bool hit = false;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
            const auto* owner =
                reinterpret_cast<const std::weak_ptr<Element>*>(fixture->GetBody()->GetUserData().pointer);
            if (owner && dynamic_cast<ElementWall*>(owner->lock().get())) {
                hit = true;
                return 0.0f;
            }
            return -1.0f;
        }
    } callback;
    const b2Vec2 a = ZGUI::PhysicsUnits::spriteToBox2dVec2(from), b = ZGUI::PhysicsUnits::spriteToBox2dVec2(to);
    if ((b - a).LengthSquared() < 1e-6f) return false;
    world.RayCast(&callback, a, b);
    return callback.hit;
}

}  // namespace

// The scale data/levels/bone2.xml gives: its route's places grow with it.
constexpr double kBone2Scale = 1.5;

// What a level tells the player: a route or kinds to shun. Never a change to the world.
AutoPlayer::Hints AutoPlayer::hintsFor(const std::string& levelName) {
    static const std::map<std::string, Hints> hints = {
        // The terraces open at alternate ends: right from the top, left from
        // the middle. In the built level's units: the source's places times
        // its scale.
        {"bone2",
         {.shun = {},
          .route = {{1750 * kBone2Scale, -1000 * kBone2Scale},
                    {1750 * kBone2Scale, -100 * kBone2Scale},
                    {-1750 * kBone2Scale, -100 * kBone2Scale},
                    {-1750 * kBone2Scale, 900 * kBone2Scale}}}},
    };
    const auto it = hints.find(levelName);
    return it == hints.end() ? Hints{} : it->second;
}

bool AutoPlayer::clearPath(const ElementEntity& goo, ZGUI::Vector2d to) const {
    const Level* level = game.getLevel();
    if (!level || !level->getElementEngine() || !level->getElementEngine()->getB2World()) return true;
    b2World& world = *level->getElementEngine()->getB2World();
    const ZGUI::Vector2d from = goo.getPos();
    const ZGUI::Vector2d side = unit(ZGUI::Vector2d(from.y - to.y, to.x - from.x)) * (goo.getWidth() * 0.4);
    return !wallBetween(world, from, to) && !wallBetween(world, from + side, to + side) &&
           !wallBetween(world, from - side, to - side);
}

std::string AutoPlayer::Result::describe() const {
    char text[256];
    if (won) {
        std::snprintf(text, sizeof text, "won at %.3f s", time);
    } else {
        std::snprintf(text, sizeof text, "%s at %.3f s: level %d of %d, area %.0f of %.0f, %d of %d special",
                      failed ? "lost" : "not won", time, levelIndex + 1, numLevels, area, targetArea, specialEaten,
                      specialNeeded);
    }
    return text;
}

AutoPlayer::AutoPlayer(GameWindow& game, std::function<void(const TEvent&)> send, std::function<void()> step,
                       std::function<void()> continueTip)
    : game(game), send(std::move(send)), step(std::move(step)), continueTip(std::move(continueTip)) {}

std::vector<std::shared_ptr<ElementEntity>> AutoPlayer::entities() const {
    std::vector<std::shared_ptr<ElementEntity>> out;
    const Level* level = game.getLevel();
    if (!level || !level->getElementEngine()) return out;
    std::vector<std::shared_ptr<Element>> all;
    level->getElementEngine()->getAllEntities(all);
    for (const auto& e : all)
        if (auto entity = std::dynamic_pointer_cast<ElementEntity>(e);
            entity && entity->getAlive() && !entity->isPlayer())
            out.push_back(std::move(entity));
    return out;
}

bool AutoPlayer::edible(const ElementEntity& e, const ElementEntity& goo) const {
    if (e.getEatenEntityIndex() == -1 || e.getBeingEaten() || e.getActualArea() >= goo.getActualArea()) return false;
    return std::find(hints.shun.begin(), hints.shun.end(), e.getName()) == hints.shun.end();
}

bool AutoPlayer::threat(ElementEntity& e, const ElementEntity& goo) const {
    if (std::find(hints.shun.begin(), hints.shun.end(), e.getName()) != hints.shun.end()) return true;
    if (e.getActualArea() <= goo.getActualArea()) return false;
    // A fixed body that would swallow the goo (a star in a deadly game) is
    // gone round like a hunter.
    if (!movable(e) && e.getReactionEffect(&goo, game.getDeadly()) == EntityReactions::eat) return true;
    return e.deadlyToGoo(game.getSession()) || (movable(e) && e.getNumControllers() > 0);
}

double AutoPlayer::tether(const ElementEntity& goo) { return std::max(kTetherLeast, kTetherWidths * goo.getWidth()); }

std::shared_ptr<ElementEntity> AutoPlayer::partner(int index) const {
    if (game.getNumGreyGoos() != 2) return nullptr;
    std::shared_ptr<ElementEntity> other = game.getGreyGoo(1 - index);
    return other && other->getAlive() ? other : nullptr;
}

void AutoPlayer::chooseTarget(int index, const std::vector<std::shared_ptr<ElementEntity>>& all,
                              const ElementEntity* other) {
    GooState& s = goos[size_t(index)];
    const std::shared_ptr<ElementEntity> goo = game.getGreyGoo(index);
    const std::shared_ptr<ElementEntity> mate = partner(index);
    std::erase_if(s.skipped, [&](const auto& k) { return k.second <= now; });
    const bool bySpecial = game.getMultiLevel() && game.getMultiLevel()->getVictoryType() == 1;
    const bool levelBySpecial = game.getLevel() && game.getLevel()->targetSpecialCount >= 0;

    std::vector<std::shared_ptr<ElementEntity>> threats;
    for (const auto& e : all)
        if (threat(*e, *goo)) threats.push_back(e);

    std::shared_ptr<ElementEntity> best;
    double bestValue = 0.0;
    // With nothing in reach of both, the first goo leads on to the next
    // meal and the second follows it.
    for (const bool tethered : {true, false}) {
        if (!tethered && (best || !mate || index != 0)) break;
        for (const auto& e : all) {
            if (e.get() == other || !edible(*e, *goo)) continue;
            if (std::any_of(s.skipped.begin(), s.skipped.end(), [&](const auto& k) { return k.first == e; })) continue;
            // A meal beside something that would bite is left alone.
            bool guarded = false;
            for (const auto& t : threats)
                if (gap(*e, *t) < goo->getWidth()) guarded = true;
            if (guarded) continue;
            // Both goos stay on the one screen: a meal far from the other goo cannot be reached.
            if (tethered && mate && (e->getPos() - mate->getPos()).getR() > tether(*goo)) continue;
            const double travel = std::max(0.0, gap(*e, *goo));
            // Something smaller that is deadly to a goo whatever the sizes
            // (without a world to ask, only that counts), whose shots end the
            // goo, is eaten only when it comes close: chased, it fires back.
            if (travel > kDeadlyChase * goo->getWidth() && e->deadlyToGoo(nullptr)) continue;
            double worth = e->getActualArea();
            if ((bySpecial || levelBySpecial) && e->getSpecial() > 0) worth = worth * 20.0 + goo->getActualArea() * 5.0;
            double value = worth / (travel / kTravelSpeed + kMealOverhead);
            if (best && value <= bestValue) continue;
            // A meal behind a wall waits while the route goes on, and is worth
            // less than one in sight (the goo slides round the wall to it).
            if (!clearPath(*goo, e->getPos())) {
                if (s.routeStep < hints.route.size()) continue;
                value *= kBehindWall;
            }
            if (!best || value > bestValue) {
                best = e;
                bestValue = value;
            }
        }
    }
    if (best == s.target) return;
    // The once-a-second lines alone miss a goo turning between two meals at
    // each choice (every 30 updates): one that stands still in them may be
    // going back and forth.
    if (trace)
        std::fprintf(stderr, "%7.2f goo %d takes %s at (%.0f, %.0f) after %s\n", now, index,
                     best ? best->getName().c_str() : "nothing", best ? best->getPos().x : 0.0,
                     best ? best->getPos().y : 0.0, s.target ? s.target->getName().c_str() : "nothing");
    s.target = best;
    s.sinceCloser = 0.0;
    s.bestGap = best ? gap(*best, *goo) : 0.0;
}

ZGUI::Vector2d AutoPlayer::steer(int index, const std::vector<std::shared_ptr<ElementEntity>>& all) {
    GooState& s = goos[size_t(index)];
    const std::shared_ptr<ElementEntity> goo = game.getGreyGoo(index);
    const ZGUI::Vector2d pos = goo->getPos();

    ZGUI::Vector2d want;
    if (s.target) {
        want = unit(s.target->getPos() - pos);
    } else if (const auto mate = partner(index); mate && (mate->getPos() - pos).getR() > 3.0 * goo->getWidth()) {
        want = unit(mate->getPos() - pos);
    } else if (s.routeStep < hints.route.size()) {
        const ZGUI::Vector2d to = hints.route[s.routeStep] - pos;
        if (to.getR() < goo->getWidth()) ++s.routeStep;
        want = unit(to);
    }

    // Away from what could bite, the harder the closer.
    ZGUI::Vector2d flee;
    for (const auto& e : all) {
        if (!threat(*e, *goo)) continue;
        const double reach = goo->getWidth() + e->getWidth() * (e->deadlyToGoo(game.getSession()) ? 1.0 : 0.6) + 60.0;
        const double g = gap(*e, *goo);
        if (g > reach) continue;
        const ZGUI::Vector2d away = unit(pos - e->getPos()) * (3.0 * (reach - g) / reach);
        want += away;
        flee += away;
    }
    // Fleeing into a wall: the goo runs along it instead, toward the side
    // with more room when the flight is square to the wall.
    if (flee.x != 0.0 || flee.y != 0.0) {
        const Level* level = game.getLevel();
        b2World* world = level && level->getElementEngine() ? level->getElementEngine()->getB2World().get() : nullptr;
        const double feel = goo->getWidth() * 0.5 + kWallFeel;
        if (world) {
            const ZGUI::Vector2d ex(1.0, 0.0), ey(0.0, 1.0);
            for (const bool alongX : {false, true}) {
                // The axis the flight runs into and the one along the wall.
                const ZGUI::Vector2d into = alongX ? ey : ex, along = alongX ? ex : ey;
                const double in = want.x * into.x + want.y * into.y;
                if (std::abs(in) < 0.05 || !wallBetween(*world, pos, pos + into * (in > 0 ? feel : -feel))) continue;
                double side = want.x * along.x + want.y * along.y;
                const double r = want.getR();
                if (std::abs(side) < 0.5 * r) {
                    const bool plus = !wallBetween(*world, pos, pos + along * kWallRoom);
                    const bool minus = !wallBetween(*world, pos, pos - along * kWallRoom);
                    if (plus != minus) side = plus ? r : -r;
                    else side = side < 0 ? -r : r;
                }
                want = along * side;
                break;
            }
        }
    }
    // Two goos share one screen, at most its size times the widest zoom:
    // while the other flees toward the screen's edge away from this one,
    // this one, when nothing is after it too, goes that way as well, so the
    // edge does not hold the other back.
    if (const auto mate = partner(index); mate && flee.x == 0.0 && flee.y == 0.0) {
        const ZGUI::Vector2d theirs = goos[size_t(1 - index)].flee;
        const ZGUI::Vector2d apart = mate->getPos() - pos;
        const double viewW = Options::instance()->getWidth() * kTwoGooWidestZoom;
        const double viewH = Options::instance()->getHeight() * kTwoGooWidestZoom;
        if (std::abs(apart.x) > kMateFleeSpan * viewW && theirs.x * apart.x > 0.0) want.x = want.x * 0.3 + theirs.x;
        if (std::abs(apart.y) > kMateFleeSpan * viewH && theirs.y * apart.y > 0.0) want.y = want.y * 0.3 + theirs.y;
    }
    s.flee = flee;

    // A shot that would end the goo at a touch: step out of its line while
    // it is on its way, toward the side it would pass anyway.
    for (const auto& e : all) {
        if (goo->getReactionEffect(e.get(), game.getDeadly()) != EntityReactions::destroySelf) continue;
        const ZGUI::Vector2d d = e->getPos() - pos;
        const ZGUI::Vector2d w = e->getVel() - goo->getVel();
        const double w2 = w.x * w.x + w.y * w.y;
        if (w2 < 1.0) continue;
        const double t = -(d.x * w.x + d.y * w.y) / w2;
        if (t < 0.0 || t > kShotWarning) continue;
        const ZGUI::Vector2d closest = d + w * t;
        const double clear = goo->getWidth() * 0.5 + e->getWidth() + kShotClearance;
        const double miss = closest.getR();
        if (miss > clear) continue;
        const ZGUI::Vector2d aside = miss > 1.0 ? closest * (-1.0 / miss) : unit(ZGUI::Vector2d(-w.y, w.x));
        want += aside * (kShotDodge * (1.5 - miss / clear) * (1.0 - 0.5 * t / kShotWarning));
    }

    // Stuck against something: slide along it for a moment.
    const ZGUI::Vector2d v = goo->getVel();
    if (want.getR() > 0.1 && v.getR() < kStuckSpeed)
        s.stuck += kTick;
    else
        s.stuck = std::max(0.0, s.stuck - kTick);
    if (s.stuck > 0.4) {
        ZGUI::Vector2d side(-want.y, want.x);
        if (int(now / 1.5) % 2) side = side * -1.0;
        want = want * 0.3 + side;
        if (s.stuck > 1.2) s.stuck = 0.0;
    }
    return want;
}

void AutoPlayer::press(int index, int device, const ZGUI::Vector2d& d, bool jump) {
    GooState& s = goos[size_t(index)];
    std::set<int> keys;
    const double r = d.getR();
    if (device == kDeviceMouse) {
        if (r > 0.05) {
            const ZGUI::Vector2d m = unit(d) * 40.0;
            send({TEvent::kMouseMove, 0, int32_t(std::lround(m.x)), int32_t(std::lround(m.y)), 0});
        }
    } else if (r > 0.05) {
        const bool asdf = device == kDeviceAsdf;
        const double slack = 0.38 * r;
        if (d.x < -slack) keys.insert(asdf ? int('A') : int(TEvent::kLeft));
        if (d.x > slack) keys.insert(asdf ? int('D') : int(TEvent::kRight));
        if (d.y < -slack) keys.insert(asdf ? int('W') : int(TEvent::kUp));
        if (d.y > slack) keys.insert(asdf ? int('S') : int(TEvent::kDown));
    }
    for (int k : s.held)
        if (!keys.count(k)) send({TEvent::kKeyUp, k, 0, 0, 0});
    for (int k : keys)
        if (!s.held.count(k)) send({TEvent::kKeyDown, k, 0, 0, 0});
    s.held = std::move(keys);

    // A jump is a press and, the next update, the release.
    if (s.buttonDown) {
        send({TEvent::kMouseUp, 0, 400, 300, 0});
        s.buttonDown = false;
    } else if (jump) {
        send({TEvent::kMouseDown, 0, 400, 300, 0});
        s.buttonDown = true;
    }
}

void AutoPlayer::releaseAll() {
    for (GooState& s : goos) {
        for (int k : s.held) send({TEvent::kKeyUp, k, 0, 0, 0});
        s.held.clear();
        if (s.buttonDown) send({TEvent::kMouseUp, 0, 400, 300, 0});
        s.buttonDown = false;
    }
}

AutoPlayer::Result AutoPlayer::result(int updates) const {
    Result r;
    r.won = game.getVictoryAchieved();
    r.failed = game.getLevelFailed();
    r.time = game.getLevelTime();
    for (int i = 0; i < game.getNumGreyGoos(); ++i)
        if (const auto goo = game.getGreyGoo(i)) r.area = std::max(r.area, goo->getActualArea());
    if (const Level* level = game.getLevel()) r.targetArea = level->targetArea;
    if (const MultiLevel* multi = game.getMultiLevel()) {
        r.levelIndex = multi->getCurrentLevelIndex();
        r.numLevels = multi->getNumLevels();
        r.specialNeeded = multi->getVictoryType() == 1 ? multi->getNumSpecialEntities() : 0;
    }
    r.specialEaten = game.getNumSpecialEaten();
    r.updates = updates;
    return r;
}

std::vector<int> AutoPlayer::devices() const {
    std::vector<int> out(size_t(game.getNumGreyGoos()), kDeviceArrows);
    if (out.size() == 2) {
        out[0] = Options::instance()->getTwoPlayerGoo1Control();
        out[1] = Options::instance()->getTwoPlayerGoo2Control();
    }
    return out;
}

AutoPlayer::Result AutoPlayer::spiral(double untilSeconds) {
    const int numGoos = game.getNumGreyGoos();
    goos.assign(size_t(numGoos), GooState{});
    const std::vector<int> controls = devices();
    const ZGUI::Vector2d legs[] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    const int most = int(untilSeconds / kTick) + 2000;
    double grown = 0.0, grownAt = 0.0;
    int levelIndex = -1;
    int updates = 0;
    for (; updates < most; ++updates) {
        if (game.getVictoryAchieved() || game.getLevelFailed() || game.getLevelTime() > untilSeconds) break;
        const Result now = result(updates);
        if (now.area > grown * 1.01 || now.levelIndex != levelIndex) {
            grown = now.area;
            grownAt = now.time;
            levelIndex = now.levelIndex;
        }
        if (now.time - grownAt > kSpiralStall) break;
        if (game.isTipVisible()) {
            releaseAll();
            continueTip();
            continue;
        }
        const ZGUI::Vector2d leg = legs[int(game.getLevelTime() / kSpiralLeg) % 4];
        for (int i = 0; i < numGoos; ++i) {
            const std::shared_ptr<ElementEntity> goo = game.getGreyGoo(i);
            press(i, controls[size_t(i)], goo && goo->getAlive() ? leg : ZGUI::Vector2d(), false);
        }
        step();
    }
    releaseAll();
    return result(updates);
}

AutoPlayer::Result AutoPlayer::play(double limitSeconds, double marginSeconds) {
    const int numGoos = game.getNumGreyGoos();
    goos.assign(size_t(numGoos), GooState{});
    const std::vector<int> controls = devices();
    // Updates beyond the game's time: tips, the pauses of a hand-over.
    const int most = int((limitSeconds + marginSeconds) / kTick) + 2000;
    // NOMLIX_AUTOPLAYER_TRACE=1 says once a second where each goo is, what it
    // chases and what could bite it within six of its widths, and when each
    // level of a multi-level begins; and each time a goo takes another meal.
    trace = std::getenv("NOMLIX_AUTOPLAYER_TRACE") != nullptr;
    const Level* traced = nullptr;
    int updates = 0;
    for (; updates < most; ++updates) {
        if (game.getVictoryAchieved() || game.getLevelFailed()) break;
        if (game.getLevelTime() > limitSeconds + marginSeconds) break;
        if (game.isTipVisible()) {
            releaseAll();
            continueTip();
            continue;
        }
        now = game.getLevelTime();
        const std::vector<std::shared_ptr<ElementEntity>> all = entities();
        const Level* level = game.getLevel();
        if (trace && level && level != traced) {
            traced = level;
            std::fprintf(stderr, "%7.2f level %s begins\n", now, level->getFilename().c_str());
        }
        for (int i = 0; i < numGoos; ++i) {
            const std::shared_ptr<ElementEntity> goo = game.getGreyGoo(i);
            if (!goo || !goo->getAlive()) {
                // The trace says once what was by a goo that died.
                if (trace && goo && !goos[size_t(i)].deathTraced) {
                    goos[size_t(i)].deathTraced = true;
                    for (const auto& e : all)
                        if (gap(*e, *goo) < goo->getWidth())
                            std::fprintf(stderr, "%7.2f goo %d died by %s area %.0f\n", now, i, e->getName().c_str(),
                                         e->getActualArea());
                }
                press(i, controls[size_t(i)], {}, false);
                continue;
            }
            GooState& s = goos[size_t(i)];
            // Drop a target eaten, grown past the goo, or not come closer to.
            if (s.target) {
                const double g = gap(*s.target, *goo);
                if (g < s.bestGap - 2.0) {
                    s.bestGap = g;
                    s.sinceCloser = 0.0;
                }
                s.sinceCloser += kTick;
                if (s.sinceCloser > kNoProgress) s.skipped.emplace_back(s.target, now + kSkipFor);
                if (!s.target->getAlive() || !edible(*s.target, *goo) || s.sinceCloser > kNoProgress)
                    s.target = nullptr;
            }
            const ElementEntity* other = numGoos == 2 ? goos[size_t(1 - i)].target.get() : nullptr;
            if (!s.target || int(now / kTick) % 30 == i) chooseTarget(i, all, other);
            ZGUI::Vector2d d = steer(i, all);
            bool jump = false;
            if (level && level->sideScroll && !goo->isUnderwater()) {
                EntityOnGround* ground = goo->getEntityOnGround();
                const bool onGround = ground && ground->getVirtualOnGround();
                const bool above = s.target && s.target->getPos().y < goo->getPos().y - goo->getWidth();
                jump = onGround && (above || s.stuck > 0.3);
                d.y = 0.0;
            }
            press(i, controls[size_t(i)], d, jump);
            if (trace && updates % 60 == 0) {
                std::fprintf(stderr, "%7.2f goo %d at (%.0f, %.0f) area %.0f, target %s at (%.0f, %.0f) area %.0f\n",
                             now, i, goo->getPos().x, goo->getPos().y, goo->getActualArea(),
                             s.target ? s.target->getName().c_str() : "-", s.target ? s.target->getPos().x : 0.0,
                             s.target ? s.target->getPos().y : 0.0, s.target ? s.target->getActualArea() : 0.0);
                for (const auto& e : all)
                    if (e.get() != goo.get() && threat(*e, *goo) && gap(*e, *goo) < 6 * goo->getWidth())
                        std::fprintf(stderr, "        threat %s at (%.0f, %.0f) area %.0f\n", e->getName().c_str(),
                                     e->getPos().x, e->getPos().y, e->getActualArea());
            }
        }
        step();
    }
    releaseAll();
    return result(updates);
}
