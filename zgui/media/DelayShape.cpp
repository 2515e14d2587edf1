#include "zgui/media/DelayShape.h"

namespace ZGUI {

DelayShape::~DelayShape() = default;

void DelayShape::draw(SpriteToScreen*) {}

}  // namespace ZGUI
