#include "zgui/ui/MouseCursor.h"

namespace ZGUI {

void MouseCursor::hide() { hidden = true; }
void MouseCursor::show() { hidden = false; }
bool MouseCursor::isHidden() const { return hidden; }

}  // namespace ZGUI
