/*
 * Builds the platform window and the root window, pumps events while loading, then loops over
 * platform events until quit. handleEvent stores pointer and button state in Input and passes
 * keys, characters and the other buttons on at once through dispatch; the pointer and left button
 * reach the windows later, when update compares this tick with the last. draw paints back to
 * front. update and draw share updatesSinceDraw, which limits the updates per frame, and
 * predictedUpdates, which draw sets from its own duration and update counts down.
 */
#include "zgui/ui/Manager.h"

#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TWindowManager.h"
#include "text/TFontData.h"
#include "zgui/core/BlendMode.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Input.h"
#include "zgui/core/LoadProgress.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/core/Settings.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/TSoundHelper.h"
#include "zgui/ui/ConsolePrompt.h"
#include "zgui/ui/GameHooks.h"
#include "zgui/ui/InitialLoadingGraphic.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/OverlayEffects.h"
#include "zgui/ui/TUpdateGameTask.h"
#include "zgui/ui/Tooltip.h"
#include "zgui/ui/Transition.h"
#include "zgui/ui/Window.h"
#include "zgui/ui/ZGame.h"
// The one framework file that reaches above the framework: the particles
// over every window are the world's particle engine.

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZGUI {

const double Manager::defaultBackR = 0.0;
const double Manager::defaultBackG = 0.0;
const double Manager::defaultBackB = 0.0;
const double Manager::defaultOverlayR = 0.0;
const double Manager::defaultOverlayG = 0.0;
const double Manager::defaultOverlayB = 0.0;

bool Manager::finishedLoading = false;
int Manager::loadedChunks = 0;
void (*Manager::applicationCallback)(ZEvent&) = nullptr;
GameHooks* Manager::gameHooks = nullptr;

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
// The wide range guards setPredictedUpdates, which anyone may call; the narrow one below applies
// to the estimate draw makes.
constexpr int kMinPredictedUpdates = 1;
constexpr int kMaxPredictedUpdates = 1000;
// One update per this many milliseconds of drawing, 2 to 4 per frame.
constexpr double kUpdatesPerDrawMs = 0.125;
constexpr int kMinPredictedAfterDraw = 2;
constexpr int kMaxPredictedAfterDraw = 4;
// A loading step keeps the window alive this long: longer the first time.
constexpr double kFirstLoadPumpSeconds = 0.2;
constexpr double kLoadPumpSeconds = 0.02;
// Key indices of Tab and the 1 key: Tab held with 1 toggles the frame rate.
constexpr int kTabKey = 23;
constexpr int kOneKey = 52;
}  // namespace

Manager* Manager::sInstance = nullptr;

// The settings are read when the manager is made, so changing them later does not alter an
// existing one.
Manager* Manager::instance() {
    if (!sInstance) {
        const Settings& s = Settings::current();
        sInstance = new Manager(s.width, s.height, s.useDepth, s.windowed,
                                StringTable::instance()->getString("windowtitle"));
    }
    return sInstance;
}

void Manager::deleteInstance() {
    // The manager stays reachable while it is destroyed: transitions deleted
    // with the windows may still queue their successors.
    delete sInstance;
    // From here a call to instance() would build a new manager from the settings then in force.
    sInstance = nullptr;
}

Manager::Manager(int width_, int height_, int /*depth: not used*/, bool windowed_, str title_)
    : width(width_), height(height_), windowed(windowed_), title(std::move(title_)) {
    // Without this, an instance() call made while the constructor still runs would find null and
    // start a second manager.
    sInstance = this;  // the loading steps below reach the manager
    BlendMode::reset();
    // drawLoadBar is static and fits a plain function pointer; the destructor takes the hook away
    // again.
    LoadProgress::setHook(&Manager::drawLoadBar);
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetWindowTitle(title);
    platform->SetDisplay(width, height, !windowed);

    TWindowManager* windows = TWindowManager::GetInstance();
    windows->AddWindowType("GameWindow", ZGame::ClassId());
    // The window goes on the platform's modal stack and the task is handed to the window, so
    // neither is deleted by this class directly. Both must be in place before the first loading
    // step below, which already passes events to the window manager.
    gameWindowOfPlatform = new ZGame;
    windows->PushModal(gameWindowOfPlatform);
    updateTask = new TUpdateGameTask(gameWindowOfPlatform);
    gameWindowOfPlatform->AdoptTask(updateTask);

    Input* input = Input::instance();
    Input::hideSystemPointer();
    // With loadedChunks at 0 this counts as the first step and pumps events for 0.2 seconds; later
    // steps take 0.02.
    drawLoadBar();

    root = new Window();
    root->setParentPixSize(width, height);
    root->setParentPixPos(0, 0);
    root->setVirtAlPos(0.0, 0.0);
    root->setVirtSize(1.0, 1.0);
    // The sprite rectangle matches the screen pixel for pixel, so a position has the same numbers
    // in both systems at the root.
    root->setSpriteLeft(0.0);
    root->setSpriteTop(0.0);
    root->setSpriteRight(width);
    root->setSpriteBottom(height);

    // Current and previous state start out equal, so the first update sees no false movement, and
    // a button already held at start-up is not taken for a new press.
    mouseX = previousMouseX = input->getMouseX();
    mouseY = previousMouseY = input->getMouseY();
    leftDown = previousLeftDown = input->isLeftMouseButtonDown();

    tooltip = new Tooltip();
    // The hooks are given the root, so it has to be built by now. Without hooks overlayEffects
    // stays null, and update and draw test for that.
    if (gameHooks) overlayEffects = gameHooks->makeOverlayEffects(root);
    consolePromptOpen = false;
    consolePrompt = new ConsolePrompt();

    frameRateLabel = new Label();
    frameRateLabel->setUseVirtCoordPos(false, false);
    frameRateLabel->setPixAlPos(10, 10);
    frameRateLabel->setColour(1.0, 0.0, 0.0, 1.0);
    frameRateLabel->setAlign(alignRight, alignBottom);
    frameRateLabel->setAlwaysOnTop(true);
    frameRateLabel->setText("");
    // Hidden until toggleShowFramerate; update leaves the text alone while the label is hidden.
    frameRateLabel->setVisible(false);
    root->addWindow(frameRateLabel);

    mouseCursor = new MouseCursor();
    input->setDrawnPointer(mouseCursor);
}

// The order matters. The windows go first, while the fonts, images, strings and input they may use
// still exist; the transition queue is emptied after them because their destructors can add to it;
// the shared registries follow.
Manager::~Manager() {
    LoadProgress::setHook(nullptr);
    delete root;
    root = nullptr;
    delete tooltip;
    tooltip = nullptr;
    Timer::deleteInstance();
    overlayEffects.reset();
    delete consolePrompt;
    consolePrompt = nullptr;
    delete frameRateLabel;
    frameRateLabel = nullptr;
    // Input holds a bare pointer to the cursor, so it is told to drop it before the cursor is
    // deleted.
    if (Input::exists()) Input::instance()->setDrawnPointer(nullptr);
    delete mouseCursor;
    mouseCursor = nullptr;
    // A transition's destructor may queue its successor: empty the queue
    // until nothing comes back. The windows are only forgotten.
    while (!pendingTransitions.empty()) {
        // The transition is taken out of the queue before it is destroyed, so a successor queued
        // by its destructor goes into a deque that is not in the middle of a pop.
        std::unique_ptr<Transition> t = std::move(pendingTransitions.front());
        pendingTransitions.pop_front();
        t.reset();
    }
    pendingWindows.clear();
    Fonts::deleteInstance();
    ImageMaps::deleteInstance();
    AnimationDefs::deleteInstance();
    EggTimers::deleteInstance();
    StringTable::deleteInstance();
    Shapes::deleteInstance();
    Input::deleteInstance();
    TSoundHelper::deleteInstance();
    Pathnames::deleteInstance();
    // A manager gone before loading finished leaves no caption behind; the
    // text engine's font cache and rasteriser go with the fonts.
    InitialLoadingGraphic::deleteInstance();
    TFontData::deleteInstance();
    // These are static and outlive the manager; resetting them lets a later manager go through its
    // loading steps from the first one again.
    finishedLoading = false;
    loadedChunks = 0;
    // The game window goes with the manager; its task goes with it.
    TWindowManager* windows = TWindowManager::GetInstance();
    // PopModal acts on the top window, so the check keeps it from removing some other window that
    // lies above the game's.
    if (gameWindowOfPlatform && windows->GetTopModalWindow() == gameWindowOfPlatform) windows->PopModal();
}

// ------------------------------------------------------------ loading and the event loop

void Manager::drawLoadBar() {
    // After initRun a loading step costs nothing: it neither counts nor pumps events.
    if (finishedLoading) return;
    ++loadedChunks;
    const double pump = loadedChunks == 1 ? kFirstLoadPumpSeconds : kLoadPumpSeconds;
    TPlatform* platform = TPlatform::GetInstance();
    TWindowManager* windows = TWindowManager::GetInstance();
    double elapsed = 0.0;
    uint32_t t = platform->Timer();
    // The platform waits for events no longer than the pump lasts, rather
    // than to its next tick.
    const uint32_t pumpEnd = t + uint32_t(std::lround(pump * 1000.0));
    TEvent event;
    // Runs at least once, so each step handles an event even when loading is quick. Every pass
    // counts for at least 0.00001 seconds, so the loop ends even if the timer stands still: a
    // 0.02-second pump then takes about 2000 passes. One long stall counts for no more than a
    // second.
    while (elapsed <= pump) {
        platform->GetEvent(&event, pumpEnd);
        // Events pumped here do not go through handleEvent, so the hooks are told of the change
        // directly.
        if (event.mType == TEvent::kFullscreenChanged && gameHooks)
            gameHooks->fullScreenChanged(platform->IsFullscreen());
        windows->HandleEvent(event);
        const uint32_t now = platform->Timer();
        elapsed += std::clamp((now - t) / 1000.0, 0.00001, 1.0);
        t = now;
    }
}

// Call it once the screens exist: the hooks look their windows up here, and the pointers are kept
// without another search.
void Manager::initRun() {
    finishedLoading = true;
    InitialLoadingGraphic::deleteInstance();
    gameWindow = gameHooks ? gameHooks->findGameWindow() : nullptr;
    logoScreens = gameHooks ? gameHooks->findLogoScreens() : nullptr;
}

// The hooks can veto recording but not start it; with no hooks, the SaveReplay switch alone
// decides.
bool Manager::isRecordingInput() const {
    return SaveReplay::isRecordingOn() && !(gameHooks && !gameHooks->mayRecordInput());
}

void Manager::run() {
    TPlatform* platform = TPlatform::GetInstance();
    TWindowManager* windows = TWindowManager::GetInstance();
    TEvent event;
    for (;;) {
        platform->GetEvent(&event);
        // Recorded before it is handled, so the recording keeps an event even if handling it ends
        // the loop or changes the recording state.
        if (isRecordingInput()) SaveReplay::instance()->addTEvent(event);
        // The quit event leaves the loop here and is not passed to the window manager.
        if (!handleEvent(event)) break;
        windows->HandleEvent(event);
    }
    // Tests the switch itself, not isRecordingInput, so what was recorded earlier is written even
    // if the hooks forbid recording at this moment.
    if (SaveReplay::isRecordingOn()) SaveReplay::instance()->writeBinary();
}

// The loop in run goes on until the quit event arrives. Meanwhile exiting stops dispatch, while
// update and its mouse messages still work.
void Manager::exit() {
    exiting = true;
    TPlatform::GetInstance()->Exit(0);
}

void Manager::setApplicationCallback(void (*callback)(ZEvent&)) { applicationCallback = callback; }

void Manager::setGameHooks(GameHooks* hooks) { gameHooks = hooks; }

bool Manager::handleEvent(TEvent& event) {
    Input* input = Input::instance();
    switch (event.mType) {
        case TEvent::kQuit:
            return false;
        case TEvent::kCloseRequest:
            // This asks the platform to end and still returns true; the loop stops at the kQuit
            // event.
            TPlatform::GetInstance()->Exit(0);
            break;
        case TEvent::kFullscreenChanged:
            if (gameHooks) gameHooks->fullScreenChanged(TPlatform::GetInstance()->IsFullscreen());
            break;
        case TEvent::kActivate:
            if (event.mValue == 1) {
                applicationActive = true;
            } else if (event.mValue == 0) {
                applicationActive = false;
                // Releases made while another application is active may not arrive here, so
                // everything held is let go now; otherwise a key or button could stay down.
                input->messageAllUp();
            }
            break;
        case TEvent::kMouseMove:
            input->messageMouseMove(event.mX, event.mY);
            break;
        case TEvent::kMouseLeave:
            input->messageMouseLeave();
            break;
        case TEvent::kMouseDown:
            // Left presses and moves go no further than Input here; sendMouseMessages turns them
            // into window messages at the next update.
            input->messageLeftMouseDown(event.mX, event.mY);
            break;
        case TEvent::kMouseUp:
            input->messageLeftMouseUp(event.mX, event.mY);
            if (gameHooks) gameHooks->leftButtonReleased();
            break;
        case TEvent::kKeyDown: {
            // Input learns of the key before dispatch, so a handler that asks isDown sees the
            // state including this key.
            input->messageKeyDown(event.mValue);
            ZEvent e(event);
            dispatch(e);
            break;
        }
        case TEvent::kKeyUp: {
            input->messageKeyUp(event.mValue);
            ZEvent e(event);
            dispatch(e);
            break;
        }
        case TEvent::kOtherButton: {
            // The right and middle buttons change Input's state and are also sent on at once as
            // framework events, unlike the left button.
            switch (event.mValue) {
                case TEvent::kRightDown: input->messageRightMouseDown(); break;
                case TEvent::kRightUp: input->messageRightMouseUp(); break;
                case TEvent::kMiddleDown: input->messageMiddleMouseDown(); break;
                case TEvent::kMiddleUp: input->messageMiddleMouseUp(); break;
                default: break;
            }
            ZEvent e(event);
            dispatch(e);
            break;
        }
        case TEvent::kChar: {
            ZEvent e(event);
            dispatch(e);
            break;
        }
        default:
            break;
    }
    return true;
}

void Manager::dispatch(ZEvent& event) {
    if (exiting) return;
    // The key press is not used up by the toggle: it still goes to the console or the windows and
    // to the application callback.
    if (event.type == eventKeyDown && event.keyIndex == kOneKey && Input::instance()->isDown(kTabKey))
        toggleShowFramerate();
    messageCallback(event);
    if (applicationCallback) applicationCallback(event);
}

void Manager::toggleShowFramerate() { frameRateLabel->setVisible(!frameRateLabel->isVisible()); }

bool Manager::isFrameRateShown() const { return frameRateLabel->isVisible(); }

// ------------------------------------------------------------ tick and frame

void Manager::update() {
    // draw sets the count back to 0. If no frame is drawn, the fourth update is the last one to do
    // anything, and the clock below stands still too.
    if (updatesSinceDraw >= kMaxUpdatesPerDraw) return;
    // Marks the tick among the recorded platform events, so the recording keeps which events came
    // before which update.
    if (isRecordingInput()) SaveReplay::instance()->addUpdateEvent();
    // The clock comes first because the effects, intro loop and music below take their time step
    // from it.
    Timer::instance()->update(isRecordingInput());
    Input* input = Input::instance();
    input->update(predictedUpdates);

    // A screen that wants the fill has to ask again in every update. With several updates between
    // two frames, the last one decides.
    fillBack = false;
    // The arrow at full opacity, unless a widget under the pointer changes
    // it in this update.
    mouseCursor->setCursorType(cursorArrow);
    mouseCursor->setOpacity(1.0f);
    EggTimers::instance()->update();

    // Transitions handed over since the last update start now, before the
    // windows update; setTransition may queue more, which start too.
    while (!pendingTransitions.empty()) {
        std::unique_ptr<Transition> t = std::move(pendingTransitions.front());
        Window* w = pendingWindows.front();
        // Both queues are popped before setTransition runs, so the pairs stay matched when it
        // queues another. A transition queued for a null window is destroyed at the end of the
        // pass.
        pendingTransitions.pop_front();
        pendingWindows.pop_front();
        if (w) w->setTransition(std::move(t));
    }

    if (gameHooks) gameHooks->update();
    tooltip->update();
    if (overlayEffects) overlayEffects->update(Timer::instance()->getDeltaT());

    // The position is fixed here for the rest of the tick. The hooks and the tooltip have already
    // updated, so had they asked getMouseX, they got the previous tick's value.
    mouseX = input->getMouseX();
    mouseY = input->getMouseY();
    mouseCursor->setPos(mouseX, mouseY);
    mouseCursor->update();
    leftDown = input->isLeftMouseButtonDown();
    sendMouseMessages();

    if (frameRateLabel->isVisible())
        frameRateLabel->setText(doubleToString(Timer::instance()->getFrameRate()) + " normal");
    root->update();
    if (consolePromptOpen) consolePrompt->update();
    const double dt = Timer::instance()->getDeltaT();
    IntroLoop::instance()->update(dt);
    MusicSystem::instance()->update(dt);

    // Saved after sendMouseMessages has compared them; saving earlier would hide every press,
    // release and move.
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    previousLeftDown = leftDown;
    input->resetUpdatedThisFrame();

    ++updatesSinceDraw;
    // The forecast falls by one per update and stops at 1. If draw set it to 3, the next four
    // updates give Input 3, 2, 1 and 1.
    setPredictedUpdates(predictedUpdates - 1);
}

// The windows learn of the pointer and the left button only here, once per
// update: a press and a release, then a drag while held or a move while up,
// then the pointer entering or leaving the screen.
void Manager::sendMouseMessages() {
    // The right and bottom edges lie outside: on a screen 800 wide, x 799 is inside and 800 is
    // not.
    const bool inside = 0 <= mouseX && mouseX < width && 0 <= mouseY && mouseY < height;
    const bool wasInside = 0 <= previousMouseX && previousMouseX < width && 0 <= previousMouseY && previousMouseY < height;
    const bool moved = mouseX != previousMouseX || mouseY != previousMouseY;

    // A press made outside the screen is not sent, and moving in with the button held does not
    // send it late, as previousLeftDown is true by then.
    if (leftDown && !previousLeftDown && inside) root->messageMousePressed(mouseX, mouseY, 1);
    // A release goes out if the press was taken by the root's windows. Outside the screen it
    // becomes messageMouseReleasedOut, so a widget can end its press without counting a click.
    if (previousLeftDown && !leftDown && root->isMouseDownIn()) {
        if (inside)
            root->messageMouseReleased(mouseX, mouseY, 1);
        else
            root->messageMouseReleasedOut(mouseX, mouseY, 1);
    }
    // Sent on every update while the button is held, the first one included; moved tells a real
    // drag from holding still.
    if (leftDown && root->isMouseDownIn()) root->messageMouseDrag(mouseX, mouseY, 1, moved);
    if (!leftDown && inside) root->messageMouseMove(mouseX, mouseY, 0, moved);
    if (inside && !wasInside) root->messageMouseEnter(mouseX, mouseY, leftDown ? 1 : 0);
    if (!inside && wasInside) root->messageMouseExit(mouseX, mouseY, leftDown ? 1 : 0);
}

// Later calls cover earlier ones: windows, effects, tooltip, pointer, the hooks' overlay and last
// the console, which therefore hides even the pointer.
void Manager::draw() {
    const uint32_t start = TPlatform::GetInstance()->Timer();
    updatesSinceDraw = 0;
    if (fillBack) fill(fillBackR, fillBackG, fillBackB);

    root->draw();
    if (overlayEffects) overlayEffects->draw();
    tooltip->draw();
    mouseCursor->draw();
    const int overlay = gameHooks ? gameHooks->getScreenOverlay() : 0;
    if (overlay == 1 || overlay == 2) {
        // Centres an 800 by 600 opening: at 1024 by 768, ox is 112 and oy is 84, so it spans 112
        // to 912 and 84 to 684. Overlay 2 blackens the border around it, and overlay 1 leaves it a
        // quarter transparent.
        const int ox = (width - 800) / 2, oy = (height - 600) / 2;
        Shapes::instance()->drawRectCutOut(nullptr, 0, 0, width, height, ox, oy, width - ox, height - oy, 0, 0, 0,
                                           overlay == 2 ? 1.0 : 0.75);
    }
    if (consolePromptOpen) consolePrompt->draw();

    const uint32_t elapsed = TPlatform::GetInstance()->Timer() - start;
    // The longer the frame took, the more updates are expected before the next: 16 ms gives 2, 24
    // ms gives 3, and 40 ms gives 5, cut to 4. Anything quicker is raised to 2.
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
MouseCursor* Manager::getMouseCursor() const { return mouseCursor; }
int Manager::getWidth() const { return width; }
int Manager::getHeight() const { return height; }

void Manager::addWindow(Window* window) { root->addWindow(window); }
// root is null early in the constructor and late in the destructor, so a lookup at those times
// finds nothing instead of failing.
Window* Manager::getChild(str name) { return root ? root->getChild(std::move(name)) : nullptr; }
void Manager::moveChildToTopMes(Window* window) { root->moveChildToTopMes(window); }
void Manager::moveChildToTopMes(str name) { root->moveChildToTopMes(std::move(name)); }

// The two queues are parallel, so both must grow and shrink together. The window is kept as a bare
// pointer and has to live until the next update.
void Manager::addTransition(std::unique_ptr<Transition> transition, Window* window) {
    pendingTransitions.push_back(std::move(transition));
    pendingWindows.push_back(window);
}

// An open console takes these events away from the windows, but the mouse messages from update
// still go to the root.
void Manager::messageCallback(ZEvent& event) {
    if (consolePromptOpen)
        consolePrompt->messageCallback(event);
    else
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

void Manager::setGlobalBlendMode(int mode) { BlendMode::set(mode); }

}  // namespace ZGUI
