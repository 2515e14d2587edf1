// The bodies of the world's test fixtures that reach into the entity, apart
// from the header so that its tests compile the entity's class only where
// they use it.
#include "WorldFixture.h"

#include "world/ElementEntity.h"

ZGUI::Vector2d RecordingHost::getClosestGooPos(ZGUI::Vector2d p) { return goos.empty() ? p : goos[0]->getPos(); }
