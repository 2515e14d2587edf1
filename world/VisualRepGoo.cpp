#include "world/VisualRepGoo.h"

VisualRepGoo::VisualRepGoo() { addAnimation("goo"); }

std::unique_ptr<VisualRep> VisualRepGoo::clone() const { return std::unique_ptr<VisualRep>(new VisualRepGoo(*this)); }
