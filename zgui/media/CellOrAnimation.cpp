#include "zgui/media/CellOrAnimation.h"

void CellOrAnimation::setCellPairName(const str& name) {
    cellPairName = name;
    type = 1;
}

void CellOrAnimation::setAnimationDefName(const str& name) {
    animationDefName = name;
    type = 2;
}
