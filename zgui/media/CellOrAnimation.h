#pragma once
// What a thing shows: nothing (type 0), a named cell (type 1) or a named
// animation (type 2). A plain value.
#include "platform/str.h"

class CellOrAnimation {
public:
    // Type 1; the animation name stays stored.
    void setCellPairName(const str& name);
    // Type 2; the cell name stays stored.
    void setAnimationDefName(const str& name);
    const str& getCellPairName() const { return cellPairName; }
    const str& getAnimationDefName() const { return animationDefName; }
    int getType() const { return type; }

private:
    int type = 0;
    str cellPairName;
    str animationDefName;
};
