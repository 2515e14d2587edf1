#include "world/GravBuoyPoint.h"

GravBuoyPoint::GravBuoyPoint(double gravity_, double buoyancy_)
    : centre(true), gravity(gravity_), buoyancy(buoyancy_) {}

GravBuoyPoint::GravBuoyPoint(ZGUI::Vector2d offset_, double gravity_, double buoyancy_)
    : centre(false), offset(offset_), gravity(gravity_), buoyancy(buoyancy_) {}
