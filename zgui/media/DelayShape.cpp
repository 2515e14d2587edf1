/*
 * The virtual destructor lets derived shapes be deleted through a base pointer.
 */
#include "zgui/media/DelayShape.h"

namespace ZGUI {

DelayShape::~DelayShape() = default;

void DelayShape::draw(const ScreenMapping*) {}

}  // namespace ZGUI
