#pragma once
// One set of eaten totals: a count for every kind of the eatable-kind
// catalogue, by kind name in byte order of the names. Every kind is present
// from construction on and the map never gains or loses keys. Owns its
// EntityNums; their addresses stay valid for the set's lifetime (the gallery
// keeps pointers to them).
#include "platform/str.h"
#include "state/EntityNum.h"

#include <map>

class TotalEntitiesEatenProfile {
public:
    // One entry per catalogue kind, each count at 0.
    TotalEntitiesEatenProfile();
    ~TotalEntitiesEatenProfile();
    TotalEntitiesEatenProfile(const TotalEntitiesEatenProfile&) = delete;
    TotalEntitiesEatenProfile& operator=(const TotalEntitiesEatenProfile&) = delete;

    // Deletes every entry.
    void clear();

    std::map<str, EntityNum*> entityNums;
};
