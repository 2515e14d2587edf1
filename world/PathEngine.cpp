/*
 * Scans in insertion order, so a path hides later ones of equal name.
 */
#include "world/PathEngine.h"

#include "world/ElementPath.h"

std::shared_ptr<ElementPath> PathEngine::getPath(const str& name) const {
    for (const auto& path : paths)
        if (path->getName() == name) return path;
    return nullptr;
}
