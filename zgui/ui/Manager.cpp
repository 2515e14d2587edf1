#include "zgui/ui/Manager.h"

#include "zgui/core/Functions.h"
#include "zgui/ui/MouseCursor.h"

#include <utility>

namespace ZGUI {

const double Manager::spriteToBox2dMult = 0.03;
const double Manager::box2dToSpriteMult = 1.0 / Manager::spriteToBox2dMult;

Manager* Manager::sInstance = nullptr;

Manager* Manager::instance() {
    // The display settings come from the options once they exist.
    if (!sInstance) sInstance = new Manager(800, 600, 16, true, "");
    return sInstance;
}

void Manager::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

Manager::Manager(int width_, int height_, int /*depth: not used*/, bool windowed_, str title_)
    : width(width_), height(height_), windowed(windowed_), title(std::move(title_)) {
    mouseCursor = new MouseCursor();
}

Manager::~Manager() {
    delete mouseCursor;
    mouseCursor = nullptr;
}

int Manager::getPredictedUpdates() const { return predictedUpdates; }

void Manager::setPredictedUpdates(int updates) {
    clampInt(updates, 1, 1000);
    predictedUpdates = updates;
}

bool Manager::isApplicationActive() const { return applicationActive; }
MouseCursor* Manager::getMouseCursor() const { return mouseCursor; }
int Manager::getWidth() const { return width; }
int Manager::getHeight() const { return height; }

void Manager::drawLoadBar() {}

double Manager::spriteToBox2d(double length) { return length * spriteToBox2dMult; }

Vector2d Manager::spriteToBox2d(Vector2d v) { return Vector2d(v.x * spriteToBox2dMult, v.y * spriteToBox2dMult); }

b2Vec2 Manager::spriteToBox2dVec2(Vector2d v) {
    return b2Vec2(static_cast<float>(v.x * spriteToBox2dMult), static_cast<float>(v.y * spriteToBox2dMult));
}

double Manager::box2dToSprite(double length) { return length * box2dToSpriteMult; }

Vector2d Manager::box2dToSprite(Vector2d v) { return Vector2d(v.x * box2dToSpriteMult, v.y * box2dToSpriteMult); }

Vector2d Manager::box2dToSprite(b2Vec2 v) { return box2dToSprite(Vector2d(v)); }

double Manager::spriteToBox2dAngle(double degrees) { return -degToRad(degrees); }

double Manager::box2dToSpriteAngle(double radians) { return -radToDeg(radians); }

}  // namespace ZGUI
