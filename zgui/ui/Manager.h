#pragma once
// The framework's central singleton: owns the root window under which every
// screen hangs, advances the windows by one tick in update() (clock, input,
// countdowns, queued transitions, mouse messages, the window tree) and draws
// a frame in draw(); offers the screen lookup by name, the transition queue,
// the screen size, the pointer position of this tick, the global blend mode,
// the software mouse pointer, the tooltip and the game's effects drawn
// above every window (OverlayEffects). Owns the root window, the
// tooltip, the overlay effects, the mouse pointer and the transitions still
// queued; deletes the picture registries with itself.
//
// The platform reaches the game only through the game window and its update
// task, which call update() and draw() here; run() takes the platform's
// events one at a time until the quit event. The manager reaches the game
// only through the hooks the game installs (GameHooks) and the application
// callback.
#include "platform/str.h"

#include <deque>
#include <memory>

struct TEvent;

namespace ZGUI {

class ConsolePrompt;
class GameHooks;
class Label;
class MouseCursor;
class OverlayEffects;
class TUpdateGameTask;
class ZGame;
class Tooltip;
class Transition;
class Window;
class ZEvent;

class Manager {
public:
    // Made on first use from the display settings in force (Settings).
    static Manager* instance();
    static void deleteInstance();

    // Builds the root window: the whole screen, its sprite rectangle equal to
    // the screen pixels. The depth is not used.
    Manager(int width, int height, int depth, bool windowed, str title);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    static bool exists() { return sInstance != nullptr; }

    // Loading has finished: the screens exist.
    void initRun();
    // The event loop, until the platform delivers its quit event.
    void run();
    // Asks the platform to end; from now on no framework event reaches the windows.
    void exit();
    // One platform event; false only for the quit event.
    bool handleEvent(TEvent& event);
    // The application's hook for every framework event the manager dispatches
    // (the developer switches), called after the windows or the console.
    static void setApplicationCallback(void (*callback)(ZEvent&));
    // The game's hooks (not owned); null for none. Installed before the
    // manager is made, as its loading steps already ask them.
    static void setGameHooks(GameHooks* hooks);

    // One loading step: moves the load bar and keeps the window alive.
    static void drawLoadBar();
    static bool finishedLoading;
    static int loadedChunks;

    // One tick: at most four run between two frames.
    void update();
    // One frame.
    void draw();

    int getPredictedUpdates() const;  // 1 or more
    // Sets how many updates the next frame is expected to span, kept in 1..1000.
    void setPredictedUpdates(int updates);
    bool isApplicationActive() const;
    int getMouseX() const;  // the pointer in this update, screen pixels
    int getMouseY() const;

    void addWindow(Window* window);  // to the root
    // A screen by name: the root's child; null when absent.
    Window* getChild(str name);
    // Brings a screen to the top at the end of the root's next update.
    void moveChildToTopMes(Window* window);
    void moveChildToTopMes(str name);
    Window* getRoot() const;
    // The game's gameplay and logo screens, as its hooks found them when
    // loading finished; null before, and without them.
    Window* getGameWindow() const { return gameWindow; }
    Window* getLogoScreens() const { return logoScreens; }
    Tooltip* getTooltip() const;
    // What the game's hooks made to draw above every window; null for none.
    OverlayEffects* getOverlayEffects() const { return overlayEffects.get(); }
    MouseCursor* getMouseCursor() const;
    ConsolePrompt* getConsolePrompt() const { return consolePrompt; }
    bool getConsolePromptOpen() const { return consolePromptOpen; }
    void setConsolePromptOpen(bool open) { consolePromptOpen = open; }
    // Shows the developer frame-rate display at the bottom right, or hides it.
    void toggleShowFramerate();
    bool isFrameRateShown() const;
    // Input is recorded while a script has switched recording on and the
    // logo screens are not shown.
    bool isRecordingInput() const;
    int getWidth() const;   // screen pixels
    int getHeight() const;  // screen pixels

    // Queues a transition for a window; the next update starts it there. The
    // queue owns the transition until then.
    void addTransition(std::unique_ptr<Transition> transition, Window* window);
    // A transition waits in the queue for the next update.
    bool hasQueuedTransitions() const { return !pendingTransitions.empty(); }
    // A framework event for the console when it is open, else the windows.
    void messageCallback(ZEvent& event);
    int screenToSpriteX(int x);
    int screenToSpriteY(int y);

    // Fill the whole screen before the next frame (cleared by every update).
    void setFillBack(double r, double g, double b);
    void setFillBack();  // with the default background colour
    // Whether a screen asked for the back fill in this update.
    bool getFillBack() const { return fillBack; }
    void fill(double r, double g, double b);
    static double getDefaultBackR();
    static double getDefaultBackG();
    static double getDefaultBackB();
    // The colour with which dialogs dim the screens behind them.
    static const double defaultOverlayR;
    static const double defaultOverlayG;
    static const double defaultOverlayB;
    // 0 alpha blending, 1 additive; another mode is only remembered. Calls
    // the renderer only when the mode changes (BlendMode).
    void setGlobalBlendMode(int mode);

    // The widgets' standard text colours (red, green, blue, alpha).
    static const float titleColourR, titleColourG, titleColourB, titleColourA;
    static const float titleShadowColourR, titleShadowColourG, titleShadowColourB, titleShadowColourA;
    static const float buttonTextColourR, buttonTextColourG, buttonTextColourB, buttonTextColourA;
    static const float buttonTextShadowColourR, buttonTextShadowColourG, buttonTextShadowColourB,
        buttonTextShadowColourA;
    static const float textColourR, textColourG, textColourB, textColourA;
    static const float textShadowColourR, textShadowColourG, textShadowColourB, textShadowColourA;

private:
    void sendMouseMessages();
    // A framework event from a platform event: the console or the windows,
    // then the application's hook; nothing once exiting.
    void dispatch(ZEvent& event);

    Window* root = nullptr;
    Window* gameWindow = nullptr;
    Window* logoScreens = nullptr;
    int previousMouseX = 0;
    int previousMouseY = 0;
    int mouseX = 0;
    int mouseY = 0;
    bool previousLeftDown = false;
    bool leftDown = false;
    int width;
    int height;
    bool windowed;
    str title;
    bool fillBack = false;
    double fillBackR = 0.0;
    double fillBackG = 0.0;
    double fillBackB = 0.0;
    bool exiting = false;
    bool applicationActive = true;
    int updatesSinceDraw = 0;
    ZGame* gameWindowOfPlatform = nullptr;  // owned by the platform's window manager
    TUpdateGameTask* updateTask = nullptr;  // owned by the platform window
    bool consolePromptOpen = false;
    ConsolePrompt* consolePrompt = nullptr;
    Label* frameRateLabel = nullptr;
    MouseCursor* mouseCursor = nullptr;
    Tooltip* tooltip = nullptr;
    std::unique_ptr<OverlayEffects> overlayEffects;
    int predictedUpdates = 1;
    // Pairs in the order queued.
    std::deque<std::unique_ptr<Transition>> pendingTransitions;
    std::deque<Window*> pendingWindows;

    static const double defaultBackR;
    static const double defaultBackG;
    static const double defaultBackB;
    static Manager* sInstance;
    static void (*applicationCallback)(ZEvent&);
    static GameHooks* gameHooks;
};

}  // namespace ZGUI
