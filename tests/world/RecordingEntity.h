/*
 * Stands in for real entities where a test wants to know who did what to whom, and in which order.
 * Each override only adds a line to the log, so no area, body or host is touched.
 */
#pragma once
// An entity that records, in one list shared with others, the meals,
// bites and self-destructions asked of it.
#include "world/ElementEntity.h"
#include "world/WorldHost.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class RecordingEntity : public ElementEntity {
public:
    RecordingEntity(std::string tag, std::shared_ptr<std::vector<std::string>> log) : tag(std::move(tag)), log(log) {}

    void eatEntity(std::shared_ptr<ElementEntity> eaten, std::shared_ptr<ElementEntity> self, WorldHost*) override {
        // The cast requires the other party to be a RecordingEntity too.
        log->push_back(tag + " eats " + static_cast<RecordingEntity&>(*eaten).tag +
                       (self.get() == this ? "" : " (wrong self)"));
    }
    void damageEntity(ElementEntity* victim, WorldHost*) override {
        log->push_back(tag + " damages " + static_cast<RecordingEntity*>(victim)->tag);
    }
    void destroySelf(WorldHost*) override { log->push_back(tag + " destroys itself"); }

    std::string tag;
    std::shared_ptr<std::vector<std::string>> log;
};
