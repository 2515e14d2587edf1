#pragma once
// The names the entity-definition rows ask the data set for, from
// entity-row-names.txt beside this file: each with its kind ("cell",
// "animation", "key", "sound") and the first row that names it.
#include <string>
#include <vector>

struct EntityRowName {
    std::string kind, name, row;
};

// Every name of that kind, in the file's order; none when the file cannot be read.
std::vector<EntityRowName> entityRowNames(const std::string& kind);
