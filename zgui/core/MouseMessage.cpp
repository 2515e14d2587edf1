/*
 * Stores the kind and place of one button change for Input's queue.
 */
#include "zgui/core/MouseMessage.h"

namespace ZGUI {

MouseMessage::MouseMessage(int type_, int x_, int y_) : type(type_), x(x_), y(y_) {}

}  // namespace ZGUI
