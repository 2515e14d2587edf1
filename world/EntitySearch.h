#pragma once
// One search for the single entity a controller should go for, handed down
// the layers and their quadtrees: what is asked and the best entity found so
// far. Two rules: the nearest entity (the gap between the two circles),
// optionally passing over entities just emitted; or the best-scored one (the
// gap plus 100 times the searcher's area over the candidate's), smaller than
// an upper area, nearer than a largest gap and strictly inside the level's
// edges. Either way only live entities other than the searcher, no emitter,
// and only those the controller accepts; a candidate must beat the best so
// far, so a tie keeps the earlier one.
#include "world/WorldRect.h"

#include <limits>
#include <memory>

class ElementEntity;
class EntityController;
class Level;

struct EntitySearch {
    enum class Rule { nearest, bestScored };

    // Nearest, with the gap a candidate must be below.
    static EntitySearch nearest(ElementEntity* self, EntityController* controller, WorldRect rect,
                                bool skipRecentlyEmitted, double bestDistance) {
        EntitySearch s;
        s.rule = Rule::nearest;
        s.self = self;
        s.controller = controller;
        s.rect = rect;
        s.skipRecentlyEmitted = skipRecentlyEmitted;
        s.bestValue = bestDistance;
        return s;
    }
    // Best-scored, from no score at all.
    static EntitySearch bestScored(ElementEntity* self, EntityController* controller, WorldRect rect, double maxGap,
                                   const Level* level, double upperArea) {
        EntitySearch s;
        s.rule = Rule::bestScored;
        s.self = self;
        s.controller = controller;
        s.rect = rect;
        s.maxGap = maxGap;
        s.level = level;
        s.upperArea = upperArea;
        s.bestValue = std::numeric_limits<double>::max();
        return s;
    }

    Rule rule = Rule::nearest;
    ElementEntity* self = nullptr;
    EntityController* controller = nullptr;
    // Only nodes that may hold an entity meeting it are visited.
    WorldRect rect;
    // Nearest only.
    bool skipRecentlyEmitted = false;
    // Best-scored only.
    double maxGap = 0.0;
    const Level* level = nullptr;
    double upperArea = 0.0;

    // In and out: the best entity so far (unchanged when nothing beats it)
    // and its gap (nearest) or score (best-scored).
    std::shared_ptr<ElementEntity> best;
    double bestValue = 0.0;
};
