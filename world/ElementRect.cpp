/*
 * Works out the larger side and the diagonal through the virtual size getters: 30 by 40 gives 40
 * and 50.
 */
#include "world/ElementRect.h"

#include <algorithm>
#include <cmath>

double ElementRect::getExtentBigDim() const {
    return std::max(getExtentX2() - getExtentX1(), getExtentY2() - getExtentY1());
}

double ElementRect::getDiameter() const { return std::sqrt(getWidth() * getWidth() + getHeight() * getHeight()); }

double ElementRect::getBiggerDim() const { return std::max(getWidth(), getHeight()); }
