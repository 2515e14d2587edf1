// The hand-over between two levels of a multi-level. With r the ratio of the
// previous level's metres per pixel to the new level's and P the previous
// level's position on next, a point p of the previous level becomes
// p * r + P and a length d becomes d * r: the goos, the travelling entities,
// the paths, the particles and the camera all move by that mapping, so the
// picture goes on without a jump while the new level fades in over the old.
#include "play/PlaySession.h"

#include "platform/TDebug.h"
#include "play/HelperArrow.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/EntityColourModifier.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/ParticleEngine.h"
#include "world/PathEngine.h"
#include "world/PrototypeSource.h"
#include "world/SpriteCamera.h"
#include "world/VisualRepGoo.h"
#include "world/WorldTick.h"
#include "zgui/media/Path.h"

#include <algorithm>
#include <cstdint>

namespace {

// Held until the camera zooms in again: the play update keeps the desired
// zoom at its least meanwhile, so the new, larger view settles first.
constexpr double kHandOverZoomOutAccel = 3.0;
// A carried entity's special count stays within these.
constexpr int64_t kMostSpecial = 1000000;

}  // namespace

void PlaySession::nextInMultiLevel(double dt) {
    // Called by the level triggers only when a next level exists, but the
    // script function calls it on any level: on the last one there is
    // nothing to hand over to.
    if (!multiLevel || !level || !multiLevel->hasNextLevel()) return;
    Level* next = multiLevel->getLevel(multiLevel->getCurrentLevelIndex() + 1);
    ElementEngine* nextEngine = next ? next->getElementEngine() : nullptr;
    // A next level whose file did not load has no layer for the goos, and
    // without the goo prototype there are no goos to make: play stays here.
    const char* refusal = nullptr;
    if (!nextEngine || nextEngine->getNumLayers() == 0)
        refusal = "it has no layer to play in";
    else if (!PrototypeSource::find("goo"))
        refusal = "there is no \"goo\" prototype";
    if (refusal) {
        if (!handOverRefused)
            WriteDbg("multi-level \"%s\": no hand-over to level \"%s\": %s", multiLevel->getFilename().c_str(),
                     next ? next->getFilename().c_str() : "", refusal);
        handOverRefused = true;
        return;
    }

    // A hand-over between updates (a script's) reads the goos where the
    // moves asked since the last update put them.
    if (ElementEngine* engine = level->getElementEngine()) engine->applyMoves();
    multiLevel->next();
    level = multiLevel->getCurrentLevel();
    Level* previous = multiLevel->getLastLevel();
    oldGooUpdaters.clear();
    const double r = multiLevel->oldToCurrentLevelDistance(1.0);

    const bool atStarts = level->sideScroll != previous->sideScroll || level->gooToStart;
    if (atStarts) placePreviousLevelForStarts(previous, r);

    bool saidNoStart = false;
    for (int i = 0; i < int(greyGoos.size()); ++i) handOverGoo(i, previous, r, atStarts, saidNoStart, dt);
    setGooInputDevices();
    setGooSoundEffects();
    spriteCamera->setZoomOutAccel(kHandOverZoomOutAccel);

    carryPaths(previous, r);
    carryEntities(previous, r, dt);
    particleEngine->convertOldToCurrentLevel(multiLevel.get());
    spriteCamera->setPos(multiLevel->oldToCurrentLevelPoint(spriteCamera->getPos()));
    spriteCamera->setZoom(multiLevel->oldToCurrentLevelDistance(spriteCamera->getZoom()));

    numSpecialEatenInLevel = 0;
    if (listener) listener->levelHandedOver();
}

// The goos enter at the new level's starts: the previous level is moved so
// that the centre of its goos maps onto the mean of those starts, and the
// rest of it keeps its place relative to them. Without any start for the
// players the file's position on next stays.
void PlaySession::placePreviousLevelForStarts(Level* previous, double r) {
    bool serving = false;
    ZGUI::Vector2d usedSum;
    int used = 0;
    for (const auto& start : level->gooStarts)
        if (numPlayers == 1 ? start->getSinglePlayer() : (start->getMultiPlayer1() || start->getMultiPlayer2()))
            serving = true;
    for (int i = 0; i < int(greyGoos.size()); ++i) {
        const std::shared_ptr<ElementGooStart> start =
            numPlayers == 1 ? getSinglePlayerStart(level) : i == 0 ? getMultiPlayer1Start(level) : getMultiPlayer2Start(level);
        if (!start) continue;
        usedSum += start->getPos();
        ++used;
    }
    if (used == 0) return;
    // Two players on a level whose starts are only for one player share the
    // start they fall back to.
    const ZGUI::Vector2d starts = serving ? getAverageGooStart(level) : usedSum / used;
    previous->setPosOnNextMulti(starts - getAverageGooPos() * r);
}

void PlaySession::handOverGoo(int player, Level* previous, double r, bool atStarts, bool& saidNoStart, double dt) {
    const size_t i = size_t(player);
    const std::shared_ptr<ElementEntity> old = greyGoos[i];
    if (oldGreyGoos.size() <= i) oldGreyGoos.resize(i + 1);
    oldGreyGoos[i] = old;
    if (!old) return;
    ElementEngine* oldEngine = previous->getElementEngine();
    int layer = oldEngine ? oldEngine->findElementLayer(old.get()) : -1;
    const std::shared_ptr<ElementEntity> goo = PrototypeSource::find("goo")->cloneEntity();

    // What the old goo is swallowing finishes in the previous level, its
    // particles shown in the new one.
    for (const auto& eaten : old->getEatenEntities()) {
        if (!eaten) continue;
        eaten->setConvertOldToNewParticles(true);
        oldGooUpdaters.push_back(eaten);
    }

    std::shared_ptr<ElementGooStart> start;
    if (atStarts) {
        start = numPlayers == 1 ? getSinglePlayerStart(level)
                : player == 0   ? getMultiPlayer1Start(level)
                                : getMultiPlayer2Start(level);
        if (!start && !saidNoStart) {
            WriteDbg("level \"%s\": no goo start for player %d; the goo enters where it was", level->getFilename().c_str(),
                     player + 1);
            saidNoStart = true;
        }
    }
    goo->setPos(start ? start->getPos() : multiLevel->oldToCurrentLevelPoint(old->getPos()));
    goo->setWidth(old->getWidth() * r);
    goo->setAreaFromWidth();
    // A hand-over by special entities may come before the goo reaches the
    // trigger area: it enters at least as large as that area.
    const double a = std::max(old->getActualArea(), previous->targetArea);
    const double area = old->widthToArea(old->areaToWidth(a) * r);
    goo->setActualArea(area);
    goo->setInitialArea(area);

    ElementEngine* engine = level->getElementEngine();
    int priority = old->getDrawPriority();
    if (!level->gooStarts.empty()) {
        priority = level->gooStarts[0]->getDrawPriority();
        layer = engine->findElementLayer(level->gooStarts[0].get());
    }
    // A layer the new level lacks would drop the goo: it goes on top.
    if (layer < 0 || layer >= engine->getNumLayers()) layer = engine->getNumLayers() - 1;
    goo->setDrawPriority(priority);
    setGreyGoo(player, goo);
    goo->setLevel(level);
    engine->addElement(goo, layer);
    if (listener) listener->gooHandedOver(goo->getActualArea());
    if (HelperArrow* arrow = getHelperArrow(player)) arrow->initGreyGoo(goo);

    if (old->getEntityColourModifier() && goo->getEntityColourModifier())
        goo->getEntityColourModifier()->copyInto(*old->getEntityColourModifier());
    if (old->getVisualRepGoo() && goo->getVisualRepGoo()) {
        goo->getVisualRepGoo()->copyInto(*old->getVisualRepGoo());
        goo->initActiveVisualRep(WorldTick{dt, this});
    }
}

// The previous level's paths move into the new level's coordinates, so the
// entities carried over keep following the paths they share.
void PlaySession::carryPaths(Level* previous, double r) {
    PathEngine* paths = previous->getPathEngine();
    if (!paths) return;
    for (int i = 0; i < paths->getNumPaths(); ++i) {
        const std::shared_ptr<ElementPath> element = paths->getPath(i);
        ZGUI::Path* path = element ? element->getPath() : nullptr;
        if (!path) continue;
        for (int j = 0; j < path->getNumSplinePoints(); ++j) {
            ZGUI::SplinePoint point = path->getSplinePoint(j);
            point.pos = multiLevel->oldToCurrentLevelPoint(point.pos);
            point.inHandle = point.inHandle * r;
            point.outHandle = point.outHandle * r;
            path->setSplinePoint(j, point);
        }
        path->segmentPath();
    }
}

// Everything left behind falls silent; each living entity with transfer
// levels left (never an emitter, never a goo) is copied into the same layer
// of the new level, one transfer level and one special count less, drawn in
// its old order.
void PlaySession::carryEntities(Level* previous, double r, double dt) {
    ElementEngine* from = previous->getElementEngine();
    ElementEngine* to = level->getElementEngine();
    if (!from || !to) return;
    bool saidNoLayer = false;
    for (int l = 0; l < from->getNumLayers(); ++l) {
        std::vector<std::shared_ptr<Element>> all;
        from->getLayer(l)->getAllEntities(all);
        std::vector<std::shared_ptr<ElementEntity>> carried;
        for (const auto& element : all) {
            if (!element || element->getElementType() != elementEntity) continue;
            const auto entity = std::dynamic_pointer_cast<ElementEntity>(element);
            if (!entity) continue;
            entity->stopLoopSounds();
            if (!entity->isEntityEmitter() && entity->getAlive() && entity->getTransferLevels() > 0 &&
                entity->getName() != "goo")
                carried.push_back(entity);
        }
        if (carried.empty()) continue;
        // The level tool refuses such multi-levels; a level that lacks the
        // layer keeps what would go there.
        if (l >= to->getNumLayers()) {
            if (!saidNoLayer)
                WriteDbg("level \"%s\": no layer %d; entities there stay behind", level->getFilename().c_str(), l);
            saidNoLayer = true;
            continue;
        }
        std::sort(carried.begin(), carried.end(),
                  [](const auto& a, const auto& b) { return a->getDrawPriority() < b->getDrawPriority(); });
        for (size_t m = 0; m < carried.size(); ++m) {
            const ElementEntity& entity = *carried[m];
            const std::shared_ptr<ElementEntity> clone = entity.cloneEntity();
            clone->setTransferLevels(entity.getTransferLevels() - 1);
            clone->setSpecial(int(std::clamp(int64_t(entity.getSpecial()) - 1, int64_t(0), kMostSpecial)));
            clone->setPos(multiLevel->oldToCurrentLevelPoint(entity.getPos()));
            clone->setWidth(entity.getWidth() * r);
            clone->setAreaFromWidth();
            clone->resetThrobArea();
            clone->setLevel(level);
            clone->setDrawPriority(int(m));
            clone->initActiveVisualRep(WorldTick{dt, this});
            to->addElement(clone, l);
        }
    }
}

void PlaySession::updateOldGooUpdaters(double dt) {
    if (!multiLevel || !multiLevel->getTransitioningLevel()) {
        oldGooUpdaters.clear();
        return;
    }
    if (greyGoos.size() == oldGreyGoos.size()) {
        for (size_t i = 0; i < greyGoos.size(); ++i) {
            if (!greyGoos[i] || !oldGreyGoos[i]) continue;
            oldGreyGoos[i]->setPos(multiLevel->currentToOldLevelPoint(greyGoos[i]->getPos()));
            oldGreyGoos[i]->updateActiveVisualRep(WorldTick{dt, this}, 0.0);
        }
    }
    // Over a copy: an entity's update reaches back into the screen.
    const std::vector<std::shared_ptr<ElementEntity>> updaters = oldGooUpdaters;
    const WorldTick tick{dt, this};
    for (const auto& entity : updaters)
        if (entity) entity->update(tick);
}
