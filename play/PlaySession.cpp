// A play session's life and level start, and the goos' growth, meals and
// shots the world asks of its host.
#include "play/PlaySession.h"

#include "platform/TDebug.h"
#include "play/Cheats.h"
#include "play/EatenEntities.h"
#include "play/GooEatWarnings.h"
#include "play/HelperArrow.h"
#include "state/LevelDefinition.h"
#include "state/LevelDefinitions.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/EntityGooSounds.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/ParticleEngine.h"
#include "world/PrototypeSource.h"
#include "world/SpriteCamera.h"
#include "world/VisualRepGoo.h"
#include "world/WorldTick.h"
#include "zgui/core/Pathnames.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The session's own particle pool.
constexpr int kNumParticles = 300;
// The camera's zoom at a level start, world units per pixel.
constexpr double kStartZoomOnePlayer = 0.8;
// Any player count other than one starts here. A larger value shows more world: 100 pixels cover
// 120 units at this zoom and 80 at the other.
constexpr double kStartZoomTwoPlayers = 1.2;
// A player's growth rate reaches its bounds when one goo is this many times
// the area of the other (the ratio is compared on both sides).
constexpr double kCatchUpRatioSpan = 3.0;

// The game's level names: lower-case letters, digits and underscores. Any
// other name could reach a file outside the level folder.
bool isLevelName(const str& name) {
    // all_of answers true for an empty range, so the empty name has to be turned down here.
    if (name.empty()) return false;
    // The ranges are spelled out, so the answer does not depend on the locale. A dot, a slash or
    // an upper-case letter fails the whole name.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

// The warnings receive this while members declared after them, such as the eaten list and the
// level pointer, are not yet initialised, so their constructor must not read those. The session
// holds no level until one is loaded.
PlaySession::PlaySession(PlaySessionListener* listener_)
    : listener(listener_),
      particleEngine(std::make_unique<ParticleEngine>(nullptr, kNumParticles)),
      gooEatWarnings(std::make_unique<GooEatWarnings>(this)),
      eatenEntities(std::make_unique<EatenEntities>()) {
    WorldHost::setCurrent(this);
    init();
}

PlaySession::~PlaySession() {
    finish();
    // A session built later may have become the host meanwhile; it must not be unseated by the end
    // of this one.
    if (WorldHost::current() == this) WorldHost::setCurrent(nullptr);
    // The level's entities may call their host while they go.
    level = nullptr;
    // unique_ptr::reset empties the pointer before it deletes, so an entity that asks for the
    // level or the multi-level during its destruction gets null from both.
    multiLevel.reset();
}

void PlaySession::init() { spriteCamera = std::make_unique<SpriteCamera>(); }

// The camera stays null until init runs, and loadMultiLevel uses it without a check, so every
// finish that precedes a level start needs an init after it. The level, the multi-level and the
// old goo updaters are left alone here.
void PlaySession::finish() {
    spriteCamera.reset();
    oldGreyGoos.clear();
    greyGoos.clear();
    helperArrows.clear();
}

// Unlike finish this keeps the camera, so loadMultiLevel can be called again directly. The level
// pointer goes before the multi-level that owns what it points to.
void PlaySession::dropLevel() {
    helperArrows.clear();
    greyGoos.clear();
    oldGreyGoos.clear();
    oldGooUpdaters.clear();
    level = nullptr;
    multiLevel.reset();
}

// A successful loadMultiLevel only overwrites the goo slots of its own players. Without finish,
// going from two players to one would leave the second goo of the old level in the list.
bool PlaySession::loadLevel(str name, int mode, int players, bool isDeadly, double dt) {
    finish();
    init();
    return loadMultiLevel(std::move(name), mode, players, isDeadly, dt);
}

// Works in three stages: the old level is let go, the request is checked with an early return for
// each refusal, and only then are the counters reset and the goos, looks and camera set up. A
// camera must already exist.
bool PlaySession::loadMultiLevel(str name, int mode, int players, bool isDeadly, double dt) {
    // The warnings object outlives levels, so it is emptied by hand, before the old level's
    // entities go.
    gooEatWarnings->clear();
    level = nullptr;
    oldGooUpdaters.clear();
    helperArrows.clear();
    handOverRefused = false;
    multiLevel.reset();
    // The request is kept also when it cannot be played.
    deadly = isDeadly;
    timeMode = mode;
    // Zero or a negative count is played as one player.
    numPlayers = std::max(players, 1);

    // A level that cannot be played leaves the session without one.
    std::shared_ptr<ElementEntity> gooPrototype = PrototypeSource::find("goo");
    // No name is no request: the session is only emptied.
    if (name.empty()) {
        // This way out is silent, whereas refuseLevel writes to the error output.
        dropLevel();
        return false;
    }
    if (!isLevelName(name)) return refuseLevel(name, "not a level name");
    if (!gooPrototype) return refuseLevel(name, "there is no \"goo\" prototype to play with");
    // No window shows the levels: the session plays them wherever it is shown.
    multiLevel = std::make_unique<MultiLevel>(nullptr);
    multiLevel->loadCustomForCasual(name, mode);
    // A sequence that cannot be played as read says why (MultiLevel).
    Level* first = multiLevel->getCurrentLevel();
    // A recorded problem refuses the start even when a first level is there.
    if (!first || !multiLevel->getLoadProblem().empty()) return refuseLevel(name, multiLevel->getLoadProblem());
    // The placing loop below relies on both checks: it uses the engine unchecked and falls back on
    // goo start 0.
    if (!first->getElementEngine() || first->gooStarts.empty())
        return refuseLevel(name, ZGUI::Pathnames::instance()->getLevels() + first->getFilename() +
                                     ".xml: no usable goo start");

    // A level the catalogue lacks has no limit (not the previous start's).
    hasTimeLimit = false;
    // The win and loss checks look at hasTimeLimit before they read this value.
    timeLimit = 10.0;
    if (timeMode == 1) {
        if (LevelDefinition* definition = LevelDefinitions::instance()->getLevelDefinition(name, numPlayers, deadly)) {
            hasTimeLimit = true;
            timeLimit = definition->timeLimitSeconds;
        }
    }

    // The first count is weighed against the special entities of the whole multi-level, the second
    // against the target of the current level.
    numSpecialEaten = 0;
    numSpecialEatenInLevel = 0;
    levelTime = 0.0;
    timeLeft = 0.0;
    gooDeadTime = 0.0;
    timeSinceVictory = 0.0;
    timeSinceFailure = 0.0;
    gameTime = 0.0;
    // The first check for anything left to eat therefore comes after 10 seconds of play without a
    // meal.
    timeSinceSmallerCheck = 0.0;
    victoryAchieved = false;
    levelFailed = false;
    cheated = false;
    singlePlayerGrowthTracker = 1.0;

    eatenEntities->clear();
    particleEngine->clearActive();

    // Set only after the last refusal, so the level pointer never names a level that was turned
    // down.
    level = first;

    spriteCamera->setZoomType(numPlayers == 1 ? 0 : 1);
    const double zoom = numPlayers == 1 ? kStartZoomOnePlayer : kStartZoomTwoPlayers;
    // Zoom and desired zoom start equal and the velocity at zero, so no zoom change is carried
    // over from before.
    spriteCamera->setZoom(zoom);
    spriteCamera->setDesiredZoom(zoom);
    spriteCamera->setZoomVel(0.0);

    ElementEngine* engine = level->getElementEngine();
    for (int i = 0; i < numPlayers; ++i) {
        // Starts are taken by their place in the list, not by their player flags. Players beyond
        // the list share the first one: three players on two starts get 0, 1 and 0.
        const size_t startIndex = size_t(i) < level->gooStarts.size() ? size_t(i) : 0;
        const std::shared_ptr<ElementGooStart>& start = level->gooStarts[startIndex];
        const int layer = engine->findElementLayer(start.get());
        std::shared_ptr<ElementEntity> goo = gooPrototype->cloneEntity();
        if (i == 1)
            if (VisualRepGoo* look = goo->getVisualRepGoo()) look->setOneEye();
        goo->setPos(start->getPos());
        goo->setActualArea(start->getArea());
        goo->setDisplayArea(start->getArea());
        goo->setAreaFromWidth();
        goo->setDrawPriority(start->getDrawPriority());
        setGreyGoo(i, goo);
        goo->setLevel(level);
        engine->addElement(goo, layer);
        // One arrow is added per goo in the same order, because an arrow is looked up by the index
        // of its goo.
        helperArrows.push_back(std::make_unique<HelperArrow>(this));
        helperArrows.back()->initGreyGoo(goo);
    }
    // Has to wait until all goos are stored, since the choice of device depends on how many there
    // are.
    setGooInputDevices();
    setGooSoundEffects();

    if (listener) listener->levelStarting();
    initEntityVisualReps(dt);

    spriteCamera->setPos(getAverageGooPos());
    std::optional<WorldRect> keep;
    // Only a lone goo gives the camera a box to keep; with more goos it stays empty.
    if (greyGoos.size() == 1) keep = getGooIntersectionExtents(greyGoos[0]);
    spriteCamera->update(dt, level->getEdges(), keep);
    return true;
}

// Said on the error output whatever the debug setting: the player clicked a
// level and nothing else shows why it did not start.
bool PlaySession::refuseLevel(const str& name, const str& why) {
    // Written before the drop, because the reason may be text held by the multi-level that
    // dropLevel destroys.
    WriteErr("level \"%s\" cannot start: %s", name.c_str(), why.c_str());
    dropLevel();
    return false;
}

void PlaySession::setGreyGoo(int index, std::shared_ptr<ElementEntity> goo) {
    if (index < 0) return;
    // Slots skipped by the growth are null: storing index 2 in an empty list leaves 0 and 1 empty.
    // Loops over the goos must therefore test each pointer.
    if (greyGoos.size() <= size_t(index)) greyGoos.resize(size_t(index) + 1);
    greyGoos[size_t(index)] = std::move(goo);
}

void PlaySession::setGooInputDevices() {
    const size_t count = greyGoos.size();
    for (size_t i = 0; i < count; ++i) {
        if (!greyGoos[i] || greyGoos[i]->getNumControllers() == 0) continue;
        auto controller = std::dynamic_pointer_cast<ControllerGreyGoo>(greyGoos[i]->getController(0));
        // Only the first controller is looked at; a goo led by another kind keeps its input as it
        // is.
        if (!controller) continue;
        int device = 0;
        // The count includes empty slots. A single goo keeps device 0, and from the third goo on
        // all share device 3.
        if (count == 2)
            device = i == 0 ? Options::instance()->getTwoPlayerGoo1Control()
                            : Options::instance()->getTwoPlayerGoo2Control();
        else if (count > 2)
            device = i == 0 ? 1 : i == 1 ? 2 : 3;
        controller->setInputDevice(device);
    }
}

void PlaySession::setGooSoundEffects() {
    for (size_t i = 0; i < greyGoos.size(); ++i) {
        ElementEntity* goo = greyGoos[i].get();
        if (!goo || !goo->getEntityGooSounds()) continue;
        // Every goo after the first uses the second set of sounds.
        if (i == 0)
            goo->getEntityGooSounds()->setGoo1Sounds(goo);
        else
            goo->getEntityGooSounds()->setGoo2Sounds(goo);
    }
}

void PlaySession::initEntityVisualReps(double dt) {
    if (!multiLevel) return;
    const WorldTick tick{dt, this};
    // All levels of the multi-level are posed, not just the current one.
    for (int i = 0; i < multiLevel->getNumLevels(); ++i) multiLevel->getLevel(i)->initEntityVisualReps(tick);
}

std::shared_ptr<ElementGooStart> PlaySession::getSinglePlayerStart(Level* l) {
    if (!l) return nullptr;
    for (const auto& start : l->gooStarts)
        if (start->getSinglePlayer()) return start;
    return nullptr;
}

std::shared_ptr<ElementGooStart> PlaySession::getMultiPlayer1Start(Level* l) {
    if (!l) return nullptr;
    for (const auto& start : l->gooStarts)
        if (start->getMultiPlayer1()) return start;
    return getSinglePlayerStart(l);
}

std::shared_ptr<ElementGooStart> PlaySession::getMultiPlayer2Start(Level* l) {
    if (!l) return nullptr;
    for (const auto& start : l->gooStarts)
        if (start->getMultiPlayer2()) return start;
    return getSinglePlayerStart(l);
}

ZGUI::Vector2d PlaySession::getAverageGooStart(Level* l) {
    ZGUI::Vector2d sum;
    int count = 0;
    if (!l) return sum;
    for (const auto& start : l->gooStarts) {
        // A start with both multiplayer flags counts once. There is no fallback to the
        // single-player start here, unlike in the two multiplayer getters.
        const bool serves =
            numPlayers == 1 ? start->getSinglePlayer() : (start->getMultiPlayer1() || start->getMultiPlayer2());
        if (!serves) continue;
        sum += start->getPos();
        ++count;
    }
    // Starts at (0, 0) and (100, 40) give (50, 20); with none serving, the zero sum is returned
    // undivided.
    return count > 0 ? sum / count : sum;
}

str PlaySession::getMultiLevelFilename() const { return multiLevel ? multiLevel->getFilename() : str(); }

std::shared_ptr<ElementEntity> PlaySession::getGreyGoo(int index) {
    if (index < 0 || index >= int(greyGoos.size())) return nullptr;
    return greyGoos[size_t(index)];
}

double PlaySession::getLargestGooArea() const {
    // The floor of 10 also covers an empty list: areas 4 and 7 give 10, areas 4 and 12 give 12.
    // Dead goos are counted too.
    double largest = 10.0;
    for (const auto& goo : greyGoos)
        if (goo) largest = std::max(largest, goo->getActualArea());
    return largest;
}

bool PlaySession::getShowCollisionInfo() { return Cheats::instance()->getShowCollisionInfo(); }
bool PlaySession::getShowGrid() { return Cheats::instance()->getShowGrid(); }
bool PlaySession::getShowPaths() { return Cheats::instance()->getShowPaths(); }

// ---------------------------------------------------------------- growth, eating and shots

void PlaySession::gooAteEntity(int, std::shared_ptr<ElementEntity> eaten) {
    if (!eaten) return;
    if (listener) listener->gooAte(eaten);
    eatenEntities->addEntity(eaten);
    // Each special entity counts as one, however large its special value is.
    if (eaten->getSpecial() > 0) addSpecialEntitiesEaten(1);
    // A meal restarts the wait before checkSmallerEntityFailed looks for anything left to eat.
    timeSinceSmallerCheck = 0.0;
}

void PlaySession::addSpecialEntitiesEaten(int count) {
    if (count <= 0) return;
    // The sums are made in 64 bits so they cannot wrap before the cap: 2147483640 plus 100 becomes
    // 2147483647.
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    numSpecialEaten = int(std::min(int64_t(numSpecialEaten) + count, kMost));
    numSpecialEatenInLevel = int(std::min(int64_t(numSpecialEatenInLevel) + count, kMost));
}

int PlaySession::getGooIndex(ElementEntity* entity) {
    // An empty slot is skipped before the comparison, so a null entity gives -1 instead of
    // matching it.
    for (size_t i = 0; i < greyGoos.size(); ++i)
        if (greyGoos[i] && greyGoos[i].get() == entity) return int(i);
    return -1;
}

double PlaySession::getGrowthRate() { return level ? level->growthRate : 0.0; }

// With several players the level's rate is multiplied by a factor around the player count, lower
// for a goo ahead of the others and higher for one behind, which pulls their sizes together.
double PlaySession::getPlayerGrowthRate(double area) {
    const double rate = getGrowthRate();
    const double n = numPlayers;
    // A lone player has nobody to catch up with and grows at the plain rate.
    if (numPlayers == 1) return rate;
    double lo = std::numeric_limits<double>::max();
    double hi = 0.0;
    bool anyAlive = false;
    for (const auto& goo : greyGoos) {
        if (!goo || !goo->getAlive()) continue;
        anyAlive = true;
        lo = std::min(lo, goo->getActualArea());
        hi = std::max(hi, goo->getActualArea());
    }
    // Keeps the divisions below away from zero and gives the factor that goos of equal size get.
    if (!anyAlive || lo <= 0.0 || hi <= 0.0 || area <= 0.0) return n * rate;
    // Above 1 for a goo larger than the others, below 1 for a smaller one.
    const double q = (area / lo) / (hi / area);
    double factor;
    // The factor falls from n to 1 for a larger goo and rises from n to 2n for a smaller one. The
    // bounds come at a q of 4 or 1/4, as 1 is subtracted before dividing by 3. For two players
    // with areas 100 and 200, the larger gets 2 - 1/3, about 1.67, and the smaller 2 + 2/3, about
    // 2.67.
    if (q > 1.0)
        factor = n - (n - 1.0) * std::clamp((q - 1.0) / kCatchUpRatioSpan, 0.0, 1.0);
    else
        factor = n + n * std::clamp((1.0 / q - 1.0) / kCatchUpRatioSpan, 0.0, 1.0);
    return factor * rate;
}

void PlaySession::removeSinglePlayerGrowth(ElementEntity* attacker) {
    if (!attacker) return;
    // The damage is worked out from the tracked area, not from a real goo's, so the tracker
    // shrinks as a goo of that size would.
    singlePlayerGrowthTracker -= ElementEntity::getDamageAmount(attacker, singlePlayerGrowthTracker, getDeadly());
}

void PlaySession::shoot(str name, Level* inLevel, int layer, int priority, ZGUI::Vector2d pos, double angle,
                        double width, double speed) {
    std::shared_ptr<ElementEntity> prototype = PrototypeSource::find(name);
    if (!prototype || !inLevel || !inLevel->getElementEngine()) return;
    std::shared_ptr<ElementEntity> shot = prototype->cloneEntity();
    shot->setEntityEmitter(nullptr);
    shot->setWasEmitted(true);
    shot->setLevel(inLevel);
    shot->setWidth(width);
    shot->setPos(pos);
    shot->setAngle(angle);
    // A vector of length speed is turned to the shot's angle, then handed over as its x and y
    // parts.
    ZGUI::Vector2d velocity(speed, 0.0);
    velocity.setTheta(angle);
    shot->setInitialVelX(velocity.x);
    shot->setInitialVelY(velocity.y);
    shot->setDrawPriority(priority);
    shot->setAreaFromWidth();
    // Added last, when the shot is fully set up; from here on the engine keeps it alive.
    inLevel->getElementEngine()->addElement(shot, layer);
}

HelperArrow* PlaySession::getEntityHelperArrow(ElementEntity* entity) {
    // An entity that is no player's goo has index -1, which getHelperArrow turns into null.
    return entity ? getHelperArrow(getGooIndex(entity)) : nullptr;
}

HelperArrow* PlaySession::getHelperArrow(int index) const {
    if (index < 0 || index >= int(helperArrows.size())) return nullptr;
    // The session keeps ownership; the pointer is good only until the arrows are cleared at the
    // next level start or drop.
    return helperArrows[size_t(index)].get();
}

bool PlaySession::getEyeBallTarget(ElementEntity* goo, ZGUI::Vector2d& target) {
    HelperArrow* arrow = getEntityHelperArrow(goo);
    // On false the target is left as the caller set it.
    if (!arrow) return false;
    target = arrow->getEyeBallTarget();
    return true;
}

void PlaySession::addGooEatWarning(ElementEntity* entity) { gooEatWarnings->add(entity); }
