#include "play/GooEatWarnings.h"

#include "play/GameWindow.h"
#include "world/ElementEntity.h"
#include "world/SpriteCamera.h"

namespace {
// Beyond this distance from the camera's centre a danger is not worth a warning.
constexpr double kWarningDistance = 2000.0;
}  // namespace

void GooEatWarnings::add(ElementEntity* entity) {
    if (!entity || !gameWindow || !gameWindow->getSpriteCamera()) return;
    const ZGUI::Vector2d pos = entity->getPos();
    if ((pos - gameWindow->getSpriteCamera()->getPos()).getR() < kWarningDistance) warnings.push_back(pos);
}
