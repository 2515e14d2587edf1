#pragma once
// A level's named paths, in the order they were loaded (layer after layer,
// file order within a layer). Shares each path with its layer's quadtree;
// owned by its level.
#include "platform/str.h"

#include <memory>
#include <vector>

class ElementPath;

class PathEngine {
public:
    // Appends, without looking for an equal name.
    void addPath(std::shared_ptr<ElementPath> path) { paths.push_back(std::move(path)); }
    int getNumPaths() const { return int(paths.size()); }
    // index must lie in 0 .. getNumPaths() - 1.
    std::shared_ptr<ElementPath> getPath(int index) const { return paths[size_t(index)]; }
    // The first path of exactly that name (letter case counts); empty when none.
    std::shared_ptr<ElementPath> getPath(const str& name) const;

private:
    std::vector<std::shared_ptr<ElementPath>> paths;
};
