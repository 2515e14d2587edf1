#include "zgui/ui/Manager.h"

#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "state/Options.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "world/ParticleEngine.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/Tooltip.h"
#include "zgui/ui/Transition.h"
#include "zgui/ui/Window.h"

#include <utility>

namespace ZGUI {

const double Manager::spriteToBox2dMult = 0.03;
const double Manager::box2dToSpriteMult = 1.0 / Manager::spriteToBox2dMult;
const double Manager::defaultBackR = 0.0;
const double Manager::defaultBackG = 0.0;
const double Manager::defaultBackB = 0.0;

const float Manager::titleColourR = 0.7f, Manager::titleColourG = 0.7f, Manager::titleColourB = 0.7f,
            Manager::titleColourA = 0.7f;
const float Manager::titleShadowColourR = 0.0f, Manager::titleShadowColourG = 0.0f,
            Manager::titleShadowColourB = 0.0f, Manager::titleShadowColourA = 0.6f;
const float Manager::buttonTextColourR = 0.5f, Manager::buttonTextColourG = 0.5f,
            Manager::buttonTextColourB = 0.6f, Manager::buttonTextColourA = 0.8f;
const float Manager::buttonTextShadowColourR = 0.0f, Manager::buttonTextShadowColourG = 0.0f,
            Manager::buttonTextShadowColourB = 0.0f, Manager::buttonTextShadowColourA = 0.8f;
const float Manager::textColourR = 0.0f, Manager::textColourG = 0.0f, Manager::textColourB = 0.0f,
            Manager::textColourA = 0.7f;
const float Manager::textShadowColourR = 0.7f, Manager::textShadowColourG = 0.7f,
            Manager::textShadowColourB = 0.7f, Manager::textShadowColourA = 0.5f;

namespace {
// A backlog of updates beyond this many per frame is dropped.
constexpr int kMaxUpdatesPerDraw = 4;
constexpr int kMinPredictedUpdates = 1;
constexpr int kMaxPredictedUpdates = 1000;
// One update per this many milliseconds of drawing, 2 to 4 per frame.
constexpr double kUpdatesPerDrawMs = 0.125;
constexpr int kMinPredictedAfterDraw = 2;
constexpr int kMaxPredictedAfterDraw = 4;
// The particles drawn above every window, in screen pixels.
constexpr int kOverlayParticles = 300;
}  // namespace

Manager* Manager::sInstance = nullptr;

Manager* Manager::instance() {
    if (!sInstance) {
        const Options* o = Options::instance();
        sInstance = new Manager(o->getWidth(), o->getHeight(), o->getUseDepth(), o->getWindowed(),
                                o->getWindowTitle());
    }
    return sInstance;
}

void Manager::deleteInstance() {
    // The manager stays reachable while it is destroyed: transitions deleted
    // with the windows may still queue their successors.
    delete sInstance;
    sInstance = nullptr;
}

Manager::Manager(int width_, int height_, int /*depth: not used*/, bool windowed_, str title_)
    : width(width_), height(height_), windowed(windowed_), title(std::move(title_)) {
    // The platform's window title and display, the game window with its
    // update task, hiding the system pointer and the first loading step go
    // here with the event loop.
    Input* input = Input::instance();

    root = new Window();
    root->setParentPixSize(width, height);
    root->setParentPixPos(0, 0);
    root->setVirtAlPos(0.0, 0.0);
    root->setVirtSize(1.0, 1.0);
    root->setSpriteLeft(0.0);
    root->setSpriteTop(0.0);
    root->setSpriteRight(width);
    root->setSpriteBottom(height);

    mouseX = previousMouseX = input->getMouseX();
    mouseY = previousMouseY = input->getMouseY();
    leftDown = previousLeftDown = input->isLeftMouseButtonDown();

    tooltip = new Tooltip();
    particleEngine = new ParticleEngine(root, kOverlayParticles);
    // The developer console joins here.

    frameRateLabel = new Label();
    frameRateLabel->setUseVirtCoordPos(false, false);
    frameRateLabel->setPixAlPos(10, 10);
    frameRateLabel->setColour(1.0, 0.0, 0.0, 1.0);
    frameRateLabel->setAlign(alignRight, alignBottom);
    frameRateLabel->setAlwaysOnTop(true);
    frameRateLabel->setText("");
    frameRateLabel->setVisible(false);
    root->addWindow(frameRateLabel);

    mouseCursor = new MouseCursor();
}

Manager::~Manager() {
    delete root;
    root = nullptr;
    delete tooltip;
    tooltip = nullptr;
    Timer::deleteInstance();
    delete particleEngine;
    particleEngine = nullptr;
    delete frameRateLabel;
    frameRateLabel = nullptr;
    delete mouseCursor;
    mouseCursor = nullptr;
    // A transition's destructor may queue its successor: empty the queue
    // until nothing comes back. The windows are only forgotten.
    while (!pendingTransitions.empty()) {
        Transition* t = pendingTransitions.front();
        pendingTransitions.pop_front();
        delete t;
    }
    pendingWindows.clear();
    // The sound helper goes here too.
    Fonts::deleteInstance();
    ImageMaps::deleteInstance();
    AnimationDefs::deleteInstance();
    EggTimers::deleteInstance();
    StringTable::deleteInstance();
    Shapes::deleteInstance();
    Input::deleteInstance();
    Pathnames::deleteInstance();
}

// ------------------------------------------------------------ tick and frame

void Manager::update() {
    if (updatesSinceDraw >= kMaxUpdatesPerDraw) return;
    // While input is recorded: ZGUI::SaveReplay::addUpdateEvent.
    Timer::instance()->update();
    Input* input = Input::instance();
    input->update();

    fillBack = false;
    // The arrow at full opacity, unless a widget under the pointer changes
    // it in this update.
    mouseCursor->setCursorType(cursorArrow);
    mouseCursor->setOpacity(1.0f);
    EggTimers::instance()->update();

    // Transitions handed over since the last update start now, before the
    // windows update; setTransition may queue more, which start too.
    while (!pendingTransitions.empty()) {
        Transition* t = pendingTransitions.front();
        Window* w = pendingWindows.front();
        pendingTransitions.pop_front();
        pendingWindows.pop_front();
        if (w)
            w->setTransition(t);
        else
            delete t;
    }

    // The profile's play clock (LevelProgress::update) advances here.
    tooltip->update();
    particleEngine->update();

    mouseX = input->getMouseX();
    mouseY = input->getMouseY();
    mouseCursor->setPos(mouseX, mouseY);
    mouseCursor->update();
    leftDown = input->isLeftMouseButtonDown();
    sendMouseMessages();

    if (frameRateLabel->isVisible())
        frameRateLabel->setText(doubleToString(Timer::instance()->getFrameRate()) + " normal");
    root->update();
    // The console prompt, the front-end loop and the music update here.

    previousMouseX = mouseX;
    previousMouseY = mouseY;
    previousLeftDown = leftDown;
    input->resetUpdatedThisFrame();

    ++updatesSinceDraw;
    setPredictedUpdates(predictedUpdates - 1);
}

// The windows learn of the pointer and the left button only here, once per
// update: a press and a release, then a drag while held or a move while up,
// then the pointer entering or leaving the screen.
void Manager::sendMouseMessages() {
    const bool inside = 0 <= mouseX && mouseX < width && 0 <= mouseY && mouseY < height;
    const bool wasInside = 0 <= previousMouseX && previousMouseX < width && 0 <= previousMouseY && previousMouseY < height;
    const bool moved = mouseX != previousMouseX || mouseY != previousMouseY;

    if (leftDown && !previousLeftDown && inside) root->messageMousePressed(mouseX, mouseY, 1);
    if (previousLeftDown && !leftDown && root->isMouseDownIn()) {
        if (inside)
            root->messageMouseReleased(mouseX, mouseY, 1);
        else
            root->messageMouseReleasedOut(mouseX, mouseY, 1);
    }
    if (leftDown && root->isMouseDownIn()) root->messageMouseDrag(mouseX, mouseY, 1, moved);
    if (!leftDown && inside) root->messageMouseMove(mouseX, mouseY, 0, moved);
    if (inside && !wasInside) root->messageMouseEnter(mouseX, mouseY, leftDown ? 1 : 0);
    if (!inside && wasInside) root->messageMouseExit(mouseX, mouseY, leftDown ? 1 : 0);
}

void Manager::draw() {
    const uint32_t start = TPlatform::GetInstance()->Timer();
    updatesSinceDraw = 0;
    if (fillBack) fill(fillBackR, fillBackG, fillBackB);

    root->draw();
    particleEngine->draw(nullptr);  // screen pixels
    tooltip->draw();
    mouseCursor->draw();
    // The developer frame overlay and the console draw here.

    const uint32_t elapsed = TPlatform::GetInstance()->Timer() - start;
    int predicted = roundUpToInt(elapsed * kUpdatesPerDrawMs);
    clampInt(predicted, kMinPredictedAfterDraw, kMaxPredictedAfterDraw);
    predictedUpdates = predicted;
}

// ------------------------------------------------------------ state

int Manager::getPredictedUpdates() const { return predictedUpdates; }

void Manager::setPredictedUpdates(int updates) {
    clampInt(updates, kMinPredictedUpdates, kMaxPredictedUpdates);
    predictedUpdates = updates;
}

bool Manager::isApplicationActive() const { return applicationActive; }
int Manager::getMouseX() const { return mouseX; }
int Manager::getMouseY() const { return mouseY; }
Window* Manager::getRoot() const { return root; }
Tooltip* Manager::getTooltip() const { return tooltip; }
ParticleEngine* Manager::getParticleEngine() const { return particleEngine; }
MouseCursor* Manager::getMouseCursor() const { return mouseCursor; }
int Manager::getWidth() const { return width; }
int Manager::getHeight() const { return height; }

void Manager::drawLoadBar() {}

void Manager::toggleShowFramerate() { frameRateLabel->setVisible(!frameRateLabel->isVisible()); }

void Manager::addWindow(Window* window) { root->addWindow(window); }
Window* Manager::getChild(str name) { return root->getChild(std::move(name)); }
void Manager::moveChildToTopMes(Window* window) { root->moveChildToTopMes(window); }
void Manager::moveChildToTopMes(str name) { root->moveChildToTopMes(std::move(name)); }

void Manager::addTransition(Transition* transition, Window* window) {
    pendingTransitions.push_back(transition);
    pendingWindows.push_back(window);
}

void Manager::messageCallback(ZEvent& event) {
    // The developer console takes the events instead while it is open.
    root->messageCallback(event);
}

int Manager::screenToSpriteX(int x) { return root->screenToSpriteX(x); }
int Manager::screenToSpriteY(int y) { return root->screenToSpriteY(y); }

// ------------------------------------------------------------ colours and blending

void Manager::setFillBack(double r, double g, double b) {
    fillBack = true;
    fillBackR = r;
    fillBackG = g;
    fillBackB = b;
}

void Manager::setFillBack() { setFillBack(defaultBackR, defaultBackG, defaultBackB); }

void Manager::fill(double r, double g, double b) {
    Shapes::instance()->drawFillRect(nullptr, 0, 0, width, height, r, g, b, 1.0);
}

double Manager::getDefaultBackR() { return defaultBackR; }
double Manager::getDefaultBackG() { return defaultBackG; }
double Manager::getDefaultBackB() { return defaultBackB; }

void Manager::setGlobalBlendMode(int mode) {
    if (mode == blendMode) return;
    blendMode = mode;
    if (mode == 0) TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    if (mode == 1) TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendAdditive);
}

// ------------------------------------------------------------ world and physics units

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
