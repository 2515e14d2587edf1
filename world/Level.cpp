#include "world/Level.h"

#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/PathEngine.h"

Level::Level() { init(); }

Level::~Level() {
    pathEngine.reset();
    elementEngine.reset();
    gooStarts.clear();
}

void Level::init() {
    name.clear();
    pathEngine = std::make_unique<PathEngine>();
    edgeLeft = -2000.0;
    edgeRight = 2000.0;
    edgeTop = -2000.0;
    edgeBottom = 2000.0;
    growthRate = 0.1;
    gooStarts.clear();
    meterPerPix = 1.0;
    posOnNext = ZGUI::Vector2d();
    targetArea = 100000.0;
    targetSpecialCount = -1;
    gooToStart = false;
    sideScroll = false;
    waterLevel = 0.0;
}

void Level::setElementEngine(ElementEngine* engine) { elementEngine.reset(engine); }

void Level::setMeterPerPix(double metresPerPixel) {
    if (metresPerPixel > 1e-19) meterPerPix = metresPerPixel;
}
