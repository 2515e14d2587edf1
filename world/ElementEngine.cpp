#include "world/ElementEngine.h"

#include "world/ElementContactFilter.h"
#include "world/ElementContactListener.h"
#include "world/ElementDecoration.h"
#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/EntityGrid.h"
#include "world/EntitySearch.h"
#include "world/Layer.h"
#include "world/Quadtree.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/WorldRect.h"
#include "world/WorldHost.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/DebugDraw.h"
#include "zgui/media/Sprite.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Solver iterations of one physics step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A rectangle that holds every element of a level: the quadtree roots span
// -32768 .. 32768.
constexpr WorldRect kEverywhere{-1000000, -1000000, 1000000, 1000000};
// How many elements ahead of the one updated are fetched.
constexpr size_t kFetchAhead = 4;
// A question about more entities of the categories asked than
// kMostMembersAsked is left to the search, and one nearer than the gap plus
// kMembersMargin too.
constexpr size_t kMostMembersAsked = 24;
constexpr double kMembersMargin = 1.0;

// Asks the processor for the element's memory (as much as an entity takes),
// without waiting for it: one request a line, written out.
void fetchAhead(const Element* element) {
    const char* p = reinterpret_cast<const char*>(element);
#pragma GCC unroll 32
    for (size_t at = 0; at < sizeof(ElementEntity); at += 64) __builtin_prefetch(p + at);
}

// What the update of an entity resting quietly reads besides the entity
// (ElementEntity::fetchRestVisit): its body and its rules, as the entity's
// own fetchAhead(1) asks for them, without the call.
void fetchRestBody(const ElementEntity* entity) {
    if (const b2Body* body = entity->getB2Body()) {
        const char* p = reinterpret_cast<const char*>(body);
        for (size_t at = 0; at < sizeof(b2Body); at += 64) __builtin_prefetch(p + at);
    }
    if (const EntityReactions* rules = entity->getEntityReactions()) __builtin_prefetch(rules);
}

}  // namespace

ElementEngine::ElementEngine(ZGUI::Window* window_, WorldHost* host_)
    : window(window_),
      host(host_),
      entityGrid(std::make_unique<EntityGrid>()),
      world(std::make_shared<b2World>(b2Vec2(0.0f, 0.0f))),
      debugDrawer(std::make_unique<ZGUI::DebugDraw>()),
      contactListener(std::make_unique<ElementContactListener>()),
      contactFilter(std::make_unique<ElementContactFilter>()) {
    world->SetAllowSleeping(true);
    world->SetContactListener(contactListener.get());
    world->SetContactFilter(contactFilter.get());
    debugDrawer->SetFlags(0);
    world->SetDebugDraw(debugDrawer.get());
}

ElementEngine::~ElementEngine() {
    // The elements first: destroying their bodies still reports to the
    // listener, which must be there.
    updateOrder.clear();
    updateList.clear();
    alwaysElements.clear();
    alwaysEntities.clear();
    layers.clear();
    tileAnimations.clear();
    // Bodies of elements held elsewhere may outlive the engine; the world
    // then no longer calls back into it.
    world->SetContactListener(nullptr);
    world->SetContactFilter(nullptr);
    world->SetDebugDraw(nullptr);
}

// ------------------------------------------------------------------ loading

void ElementEngine::readXML(ZGUI::XmlElement& element, Level* level) {
    if (!element.isValid()) return;
    element.resetIterateChildren();
    for (ZGUI::XmlElement child = element.iterateChildren("layer"); child.isValid();
         child = element.iterateChildren("layer")) {
        auto layer = std::make_unique<Layer>(this);
        layer->setEditing(editing);
        layer->readXML(child, level);
        layers.push_back(std::move(layer));
    }
}

int ElementEngine::readBinary(ZGUI::BinaryFile& file, int version, Level* level) {
    file.readInt();
    int records = 0;
    for (auto& layer : layers) records += layer->readBinary(file, version, level);
    return records;
}

void ElementEngine::initPostLoadVars(bool editing_) {
    for (auto& layer : layers) layer->initPostLoadVars(editing_);
    if (!editing_) initTileAnimations();
}

void ElementEngine::initPostAddElement(bool editing_) {
    for (auto& layer : layers) layer->initPostAddElement(editing_);
}

void ElementEngine::setNeededImages() {
    for (auto& layer : layers) layer->setNeededImages();
}

void ElementEngine::initEntityVisualReps(const WorldTick& tick) {
    for (auto& layer : layers) layer->initEntityVisualReps(tick);
}

void ElementEngine::getAllEntities(std::vector<std::shared_ptr<Element>>& out) {
    for (auto& layer : layers) layer->getAllEntities(out);
}

// ----------------------------------------------------------------- elements

void ElementEngine::addElement(const std::shared_ptr<Element>& element, int index) {
    Layer* layer = getLayer(index);
    // Shots and emitters pass the layer findElementLayer gave, -1 when their
    // entity is in none.
    if (!layer || !element) return;
    layer->addElement(element);
    element->postAddElement();
}

Layer* ElementEngine::getLayer(int index) const {
    if (index < 0 || index >= getNumLayers()) return nullptr;
    return layers[size_t(index)].get();
}

bool ElementEngine::findElement(Element* element, int& layerIndex, Quadtree*& node) const {
    for (int i = 0; i < getNumLayers(); ++i) {
        if (layers[size_t(i)]->findElement(element, node)) {
            layerIndex = i;
            return true;
        }
    }
    layerIndex = -1;
    return false;
}

int ElementEngine::findElementLayer(Element* element) const {
    int index = -1;
    Quadtree* node = nullptr;
    findElement(element, index, node);
    return index;
}

// ------------------------------------------------------------------- update

void ElementEngine::update(const WorldTick& tick, SpriteCamera* camera) {
    host = tick.host;
    // The contacts of a deadly level: damage marked to eat then eats.
    const bool deadly = host && host->getDeadly();
    contactFilter->setDeadly(deadly);
    contactListener->setDeadly(deadly);
    applyMoves();
    stepWorld(tick.dt);
    contactListener->runContacts(tick.host);
    sweepIfDue(tick.dt);
    followDebugSwitch();
    gatherUpdates(camera);
    // The elements lie scattered in memory, and the frame drawn between two
    // updates has pushed them out of the processor's caches: the next ones
    // are fetched while one is updated.
    // An entity whose last update left it resting quietly (orderQuiet) is
    // read little by its next: that little is fetched.
    // While the view's list is kept its elements are entities of the grid
    // (gatherVisible): whether one rests quietly is read from it once its
    // memory has been asked for.
    const size_t n = updateOrder.size();
    orderQuiet.resize(n, 0);
    const uint8_t* const quiet = orderQuiet.data();
    const bool viewEntities = visibleKept;
    const auto quietInView = [&](size_t j) {
        return j >= alwaysInOrder && viewEntities && static_cast<const ElementEntity*>(updateOrder[j])->restsQuietly();
    };
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n) {
            if (quiet[i + kFetchAhead])
                alwaysEntities[i + kFetchAhead]->fetchRestVisit();
            else
                fetchAhead(updateOrder[i + kFetchAhead]);
        }
        if (i + 2 < n) {
            if (quiet[i + 2])
                fetchRestBody(alwaysEntities[i + 2]);
            else if (quietInView(i + 2))
                fetchRestBody(static_cast<const ElementEntity*>(updateOrder[i + 2]));
            else
                updateOrder[i + 2]->fetchAhead(1);
        }
        if (i + 1 < n && !quiet[i + 1] && !quietInView(i + 1)) updateOrder[i + 1]->fetchAhead(2);
        Element* element = updateOrder[i];
        if (i < alwaysInOrder) {
            const ElementEntity* entity = alwaysEntities[i];
            if (entity ? !entity->boxOverlaps(kEverywhere) : !Quadtree::overlaps(*element, kEverywhere)) continue;
            if (!element->getRemoveFromEngine()) element->update(tick);
            orderQuiet[i] = entity && entity->restsQuietly();
            continue;
        }
        if (!element->getRemoveFromEngine()) element->update(tick);
    }
    // The list must not keep removed elements alive until the next update,
    // nor the order point at them.
    updateOrder.resize(alwaysInOrder);
    orderQuiet.resize(alwaysInOrder);
    updateList.clear();
    updateTileAnimations(tick.dt);
}

void ElementEngine::requestMove(EntityMove move) { moves.push_back(std::move(move)); }

void ElementEngine::applyMoves() {
    for (const EntityMove& move : moves) {
        const std::shared_ptr<ElementEntity> entity = move.entity.lock();
        if (!entity) continue;
        if (b2Body* body = entity->getB2Body()) {
            if (move.pos) body->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(*move.pos), body->GetAngle());
            if (move.vel) body->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(*move.vel));
        }
        if (move.actualArea) entity->setActualArea(*move.actualArea);
    }
    moves.clear();
}

void ElementEngine::stepWorld(double dt) {
    // The library has no per-body switch for continuous collision: a step in
    // which any entity's switch is off runs without it.
    // Only an entity that applied a force (which the step consumes) or
    // switched off continuous collision since the last step matters here,
    // and each such one told the engine: the others' bodies are not walked.
    // An entity gone since, or whose body is not a dynamic one of this
    // world, is passed over.
    steppedEntities.clear();
    bool continuous = true;
    for (const std::weak_ptr<ElementEntity>& mark : *stepMarks) {
        std::shared_ptr<ElementEntity> entity = mark.lock();
        if (!entity) continue;
        entity->stepTookMark();
        const b2Body* body = entity->getB2Body();
        if (!body || body->GetWorld() != world.get() || body->GetType() != b2_dynamicBody) continue;
        if (!entity->getContinuousCollision()) continuous = false;
        steppedEntities.push_back(std::move(entity));
    }
    stepMarks->clear();
    world->SetContinuousPhysics(continuous);
    world->Step(float(dt), kVelocityIterations, kPositionIterations);
    world->SetContinuousPhysics(true);
    for (const std::shared_ptr<ElementEntity>& entity : steppedEntities) {
        entity->clearAppliedForce();
        // Off until the entity's next update switches it on again.
        if (!entity->getContinuousCollision()) entity->markForStep();
    }
    steppedEntities.clear();
}

void ElementEngine::sweepIfDue(double dt) {
    sweepAccumulator += dt;
    if (sweepAccumulator < sweepPeriod) return;
    sweepAccumulator = 0.0;
    std::list<Quadtree*> touched;
    for (auto& layer : layers) layer->removeRemoveFromEngines(kEverywhere, touched);
    removeEmptyQuadtrees(touched);
}

void ElementEngine::followDebugSwitch() {
    const bool wanted = host && host->getShowCollisionInfo();
    if (wanted == debugDraw) return;
    debugDraw = wanted;
    debugDrawer->SetFlags(debugDraw ? b2Draw::e_shapeBit : 0);
    world->SetDebugDraw(debugDrawer.get());
}

void ElementEngine::gatherUpdates(SpriteCamera* camera) {
    updateList.clear();
    updateOrder.resize(alwaysInOrder);
    // The always-update elements in the trees' walk order: the list of them
    // made again only when a tree has changed (an element put in or taken
    // out) other than by moving elements between its nodes, each taken when
    // its box meets the whole level's rectangle; one whose update does
    // nothing is left out of the order.
    const uint64_t alwaysChanges = treeChanges(updateAlways);
    if (alwaysElementsMadeAt != alwaysChanges) {
        if (!followAlwaysMoves(alwaysChanges)) {
            ++alwaysListsWalked;
            alwaysElements.clear();
            // They begin the order of the updates, and stay there while the
            // list stands (it holds them).
            updateOrder.clear();
            alwaysEntities.clear();
            orderWalk.clear();
            alwaysKeyed = layers.size() <= (size_t(1) << 16);
            for (size_t l = 0; l < layers.size(); ++l) {
                const size_t first = alwaysElements.size();
                alwaysWalkKeys.clear();
                layers[l]->getAllAlwaysUpdateElements(alwaysElements, alwaysWalkKeys);
                for (size_t k = first; k < alwaysElements.size(); ++k) {
                    Element* element = alwaysElements[k].get();
                    if (element->updatesNothing()) continue;
                    const uint64_t walkKey = alwaysWalkKeys[k - first];
                    if (walkKey == Quadtree::kNoWalkKey) alwaysKeyed = false;
                    updateOrder.push_back(element);
                    alwaysEntities.push_back(element->getElementType() == elementEntity
                                                 ? static_cast<const ElementEntity*>(element)
                                                 : nullptr);
                    orderWalk.push_back(orderKey(l, walkKey));
                }
            }
            alwaysInOrder = updateOrder.size();
            orderQuiet.assign(alwaysInOrder, 0);
        }
        alwaysElementsMadeAt = alwaysChanges;
        for (auto& layer : layers) layer->clearAlwaysMoves();
    }
    // Whether each lies inside the level's bounds is asked as it comes to be
    // updated (update), where its memory is fetched ahead anyway.
    if (!camera) return;
    // The view at parallax 1, whatever the layers' own, rounded outward.
    SpriteToScreen view;
    view.setToCamera(camera, 1.0, 1.0, 0, 0, camera->getViewWidth(), camera->getViewHeight());
    WorldRect shown;
    shown.left = ZGUI::roundDownToInt(view.getSpriteLeft());
    shown.top = ZGUI::roundDownToInt(view.getSpriteTop());
    shown.right = ZGUI::roundUpToInt(view.getSpriteRight());
    shown.bottom = ZGUI::roundUpToInt(view.getSpriteBottom());
    gatherVisible(shown);
    for (const auto& element : updateList) updateOrder.push_back(element.get());
}

bool ElementEngine::followAlwaysMoves(uint64_t changes) {
    if (!alwaysKeyed || orderWalk.size() != alwaysInOrder || orderQuiet.size() != alwaysInOrder) return false;
    // Every change since the list was made must be one of the two of a
    // noted move.
    uint64_t moved = 0;
    for (const auto& layer : layers) {
        const Quadtree& root = layer->getAlwaysRoot();
        if (root.movesOverrun()) return false;
        moved += root.getMoves().size();
    }
    if (changes - alwaysElementsMadeAt != 2 * moved) return false;
    for (size_t l = 0; l < layers.size(); ++l)
        for (const Quadtree::Move& move : layers[l]->getAlwaysRoot().getMoves())
            if (!moveInOrder(move.element, orderKey(l, move.from), orderKey(l, move.to))) return false;
    return true;
}

bool ElementEngine::moveInOrder(const Element* element, uint64_t from, uint64_t to) {
    const auto begin = orderWalk.begin();
    const auto end = orderWalk.end();
    // Among the elements of the node it left, in their order.
    const auto [first, last] = std::equal_range(begin, end, from);
    size_t i = size_t(first - begin);
    const size_t past = size_t(last - begin);
    while (i < past && updateOrder[i] != element) ++i;
    // Only entities move, and every entity is in the order.
    if (i == past) return false;
    // Behind every element of the node it joined, as the node's list puts it.
    const size_t j = size_t(std::upper_bound(begin, end, to) - begin);
    const auto shift = [i, j](auto& v) {
        if (j > i)
            std::rotate(v.begin() + ptrdiff_t(i), v.begin() + ptrdiff_t(i) + 1, v.begin() + ptrdiff_t(j));
        else
            std::rotate(v.begin() + ptrdiff_t(j), v.begin() + ptrdiff_t(i), v.begin() + ptrdiff_t(i) + 1);
    };
    shift(updateOrder);
    shift(alwaysEntities);
    shift(orderQuiet);
    shift(orderWalk);
    orderWalk[j > i ? j - 1 : j] = to;
    return true;
}

uint64_t ElementEngine::treeChanges(int updateType) const {
    // Each tree's count only grows, so their sum changes with any of them.
    uint64_t sum = 0;
    for (const auto& layer : layers) sum += layer->treeChanges(updateType);
    return sum;
}

void ElementEngine::gatherVisible(const WorldRect& shown) {
    const uint64_t changes = treeChanges(updateVisible);
    if (visibleMadeAt != changes || entityGrid->movedStaticsOverflowed()) {
        visiblePlaced.clear();
        visibleBoxes.clear();
        visibleIndex.clear();
        for (auto& layer : layers) layer->getAllVisUpdatePlaced(visiblePlaced);
        visibleKept = true;
        for (const QuadtreePlaced& placed : visiblePlaced) {
            const Element& e = **placed.element;
            if (e.getElementType() != elementEntity || !entityGrid->holds(static_cast<const ElementEntity*>(&e))) {
                visibleKept = false;
                break;
            }
            visibleIndex.emplace_back(&e, uint32_t(visibleBoxes.size()));
            visibleBoxes.push_back(boxOf(e));
        }
        std::sort(visibleIndex.begin(), visibleIndex.end());
        visibleMadeAt = changes;
        visibleSorted = false;
    } else if (visibleKept) {
        // The static entities moved or resized since: their boxes anew (one
        // that is in no visible-update tree is none of these).
        for (const ElementEntity* e : entityGrid->movedStatics()) {
            const auto it = std::lower_bound(visibleIndex.begin(), visibleIndex.end(),
                                             std::pair<const Element*, uint32_t>(e, 0));
            if (it == visibleIndex.end() || it->first != e) continue;
            const Shown was = visibleBoxes[it->second];
            visibleBoxes[it->second] = boxOf(*e);
            if (visibleSorted) moveSorted(uint32_t(it->second), was);
        }
    }
    entityGrid->clearMovedStatics();
    if (!visibleKept) {
        for (auto& layer : layers) layer->getUnsortedVisUpdateElements(shown, updateList);
        return;
    }
    if (!visibleSorted) sortVisible();
    if (!visibleSorted) {
        // As the trees' walk takes them: a node meeting the view, then the
        // box (Quadtree::overlaps).
        for (size_t i = 0; i < visiblePlaced.size(); ++i) {
            const Shown& b = visibleBoxes[i];
            if (Quadtree::meets(visiblePlaced[i], shown) && b.y2 > shown.top && b.y1 < shown.bottom &&
                b.x2 > shown.left && b.x1 < shown.right)
                updateList.push_back(*visiblePlaced[i].element);
        }
        return;
    }
    // A reach meeting the view starts less than the widest reach's width
    // (and a margin for rounding) to the left of the view's left edge.
    const double left = shown.left, top = shown.top, right = shown.right, bottom = shown.bottom;
    const double from = left - visibleWidest - 1.0;
    visibleMarks.assign((visiblePlaced.size() + 63) / 64, 0);
    uint64_t* const marks = visibleMarks.data();
    const Reach* const begin = visibleByLeft.data();
    const Reach* const end = begin + visibleByLeft.size();
    for (const Reach* r = std::lower_bound(begin, end, Reach{from, 0, 0, 0, 0});
         r != end && r->x1 < right; ++r)
        if (r->x2 > left && r->y2 > top && r->y1 < bottom) marks[r->index >> 6] |= uint64_t(1) << (r->index & 63);
    for (size_t w = 0; w < visibleMarks.size(); ++w)
        for (uint64_t bits = marks[w]; bits; bits &= bits - 1)
            updateList.push_back(*visiblePlaced[w * 64 + size_t(std::countr_zero(bits))].element);
}

ElementEngine::Reach ElementEngine::reachOf(const Shown& b, const QuadtreePlaced& p, uint32_t index) {
    // Each edge the nearer of the box's and the square's: a view's edge
    // beyond it is beyond both. A box's edge that is not a number stays one,
    // and meets nothing, as in the box's own test.
    const double x1 = p.left, y1 = p.top, x2 = p.right, y2 = p.bottom;
    return {b.x1 < x1 ? x1 : b.x1, b.y1 < y1 ? y1 : b.y1, b.x2 > x2 ? x2 : b.x2, b.y2 > y2 ? y2 : b.y2, index};
}

void ElementEngine::sortVisible() {
    visibleByLeft.clear();
    visibleWidest = 0.0;
    for (size_t i = 0; i < visibleBoxes.size(); ++i) {
        const Shown& b = visibleBoxes[i];
        // A box without finite edges: every box is looked at one by one.
        if (!std::isfinite(b.x1) || !std::isfinite(b.x2)) return;
        const Reach r = reachOf(b, visiblePlaced[i], uint32_t(i));
        visibleWidest = std::max(visibleWidest, r.x2 - r.x1);
        visibleByLeft.push_back(r);
    }
    std::sort(visibleByLeft.begin(), visibleByLeft.end());
    visibleSorted = true;
}

void ElementEngine::moveSorted(uint32_t index, const Shown& was) {
    const Shown& b = visibleBoxes[index];
    if (!std::isfinite(b.x1) || !std::isfinite(b.x2)) {
        visibleSorted = false;
        return;
    }
    const Reach now = reachOf(b, visiblePlaced[index], index);
    // The widest width stays a bound on every reach's when one shrinks.
    visibleWidest = std::max(visibleWidest, now.x2 - now.x1);
    const auto old = std::lower_bound(visibleByLeft.begin(), visibleByLeft.end(),
                                      reachOf(was, visiblePlaced[index], index));
    if (old == visibleByLeft.end() || old->index != index) {
        visibleSorted = false;
        return;
    }
    // Moved by the few places its left edge passes, the others shifting one
    // place towards where it was.
    *old = now;
    auto at = old;
    while (at + 1 != visibleByLeft.end() && at[1] < *at) {
        std::swap(at[0], at[1]);
        ++at;
    }
    while (at != visibleByLeft.begin() && *at < at[-1]) {
        std::swap(at[0], at[-1]);
        --at;
    }
}

ElementEngine::Shown ElementEngine::boxOf(const Element& e) {
    return {e.getExtentX1(), e.getExtentY1(), e.getExtentX2(), e.getExtentY2()};
}

// ------------------------------------------------------------------ drawing

void ElementEngine::draw(SpriteCamera* camera, int left, int top, int width, int height,
                         std::vector<bool>& layerFlags) {
    const size_t n = std::min(layers.size(), layerFlags.size());
    for (size_t i = 0; i < n; ++i)
        if (layerFlags[i]) layers[i]->draw(camera, left, top, width, height, host);
    if (host && host->getShowGrid())
        for (size_t i = 0; i < n; ++i)
            if (layerFlags[i]) layers[i]->drawGrid(camera, left, top, width, height);
    if (!camera) return;
    SpriteToScreen mapping;
    mapping.setToCamera(camera, 1.0, 1.0, left, top, width, height);
    debugDrawer->setSpriteToScreen(&mapping);
    world->DebugDraw();
    debugDrawer->setSpriteToScreen(nullptr);
}

void ElementEngine::drawFlagged(SpriteCamera* camera, int left, int top, int width, int height, bool drawAbove) {
    std::vector<bool> flags(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) flags[i] = layers[i]->getDrawAbove() == drawAbove;
    draw(camera, left, top, width, height, flags);
}

void ElementEngine::drawDontDrawAboveLayers(SpriteCamera* camera, int left, int top, int width, int height) {
    drawFlagged(camera, left, top, width, height, false);
}

void ElementEngine::drawDrawAboveLayers(SpriteCamera* camera, int left, int top, int width, int height) {
    drawFlagged(camera, left, top, width, height, true);
}

// -------------------------------------------------------- tile animations

void ElementEngine::initTileAnimations() {
    std::vector<std::shared_ptr<Element>> decorations;
    for (auto& layer : layers)
        layer->getUnsortedNeverUpdateRoot(kEverywhere, decorations);
    for (const auto& element : decorations) {
        if (element->getElementType() != elementDecoration) continue;
        auto* decoration = static_cast<ElementDecoration*>(element.get());
        // A sprite already shared is advanced by another engine.
        if (decoration->getCentralAnimUpdate()) continue;
        const std::shared_ptr<ZGUI::Sprite>& sprite = decoration->getSpriteShared();
        if (!sprite || !sprite->getAnimation()) continue;
        const str key = ZGUI::AnimationDefs::instance()->getName(sprite->getAnimation()->getAnimationDef());
        // The map points at the first decoration's sprite; the later ones
        // show it instead of their own.
        std::weak_ptr<ZGUI::Sprite>& central = tileAnimations[key];
        if (std::shared_ptr<ZGUI::Sprite> shown = central.lock())
            decoration->setSprite(std::move(shown));
        else
            central = sprite;
        decoration->setCentralAnimUpdate(true);
    }
}

void ElementEngine::updateTileAnimations(double dt) {
    for (auto& [name, shown] : tileAnimations)
        if (const std::shared_ptr<ZGUI::Sprite> sprite = shown.lock()) sprite->update(dt);
}

// ----------------------------------------------------------------- searches

std::shared_ptr<ElementEntity> ElementEngine::getClosestEntity(EntityController* controller, double distance,
                                                               bool skipRecentlyEmitted) {
    ElementEntity* self = controller ? controller->getEntity() : nullptr;
    if (!self) return nullptr;
    const ZGUI::Vector2d p = self->getPos();
    EntitySearch search = EntitySearch::nearest(
        self, controller, WorldRect::around(p.x, p.y, self->getRadius() + distance), skipRecentlyEmitted, distance);
    if (entityGrid->search(search)) return search.best;
    for (auto& layer : layers) layer->getClosestEntity(search);
    return search.best;
}

std::shared_ptr<ElementEntity> ElementEngine::getClosestEntityWithArea(EntityController* controller, double maxGap,
                                                                       Level* level, double upperArea) {
    ElementEntity* self = controller ? controller->getEntity() : nullptr;
    if (!self) return nullptr;
    const ZGUI::Vector2d p = self->getPos();
    EntitySearch search = EntitySearch::bestScored(
        self, controller, WorldRect::around(p.x, p.y, self->getRadius() + maxGap), maxGap, level, upperArea);
    if (entityGrid->search(search)) return search.best;
    for (auto& layer : layers) layer->getClosestEntity(search);
    return search.best;
}

bool ElementEngine::noneOfCategoriesWithin(const int* categories, size_t count, const ElementEntity* self,
                                           double gap) const {
    // The grid lists every entity of the layers by kind, as it stands.
    return self && entityGrid->noneOfKindsWithin(categories, count, self, gap, kMostMembersAsked, kMembersMargin);
}

// ------------------------------------------------------------------ pruning

void ElementEngine::removeEmptyQuadtree(Quadtree* node) {
    while (node && node->isEmpty() && node->getParent()) {
        Quadtree* parent = node->getParent();
        parent->deleteChild(node);
        node = parent;
    }
}

void ElementEngine::removeEmptyQuadtrees(std::list<Quadtree*>& touched) {
    while (!touched.empty()) {
        Quadtree* const last = touched.back();
        Quadtree* c = last;
        bool lastDeleted = false;
        while (c->isEmpty() && c->getParent()) {
            touched.remove(c);
            if (c == last) lastDeleted = true;
            Quadtree* parent = c->getParent();
            parent->deleteChild(c);
            c = parent;
        }
        if (!lastDeleted && !touched.empty() && touched.back() == last) touched.pop_back();
    }
}
