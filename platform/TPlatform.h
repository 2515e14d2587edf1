#pragma once
// The platform: configuration keys, the window and display, the pointer, the
// event stream, the clocks and the sound manager. One instance per process,
// reached through GetInstance(); PlatformExec starts it, calls the game's Main
// once and tears it down when Main returns.
#include "platform/TEvent.h"
#include "platform/TPlatformOptions.h"
#include "platform/TTypes.h"
#include "platform/str.h"

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TSoundManager;
class TStringTable;
struct SDL_Window;
union SDL_Event;

class TPlatform {
public:
    // Configuration keys the game sets.
    static constexpr const char* kGameName = "gamename";
    static constexpr const char* kPublisherName = "publisher";
    static constexpr const char* kVerboseDebug = "verbosedebug";
    static constexpr const char* kEncryptionKey = "encryptionkey";
    static constexpr const char* kVsyncWindowedMode = "vsync";

    // The one platform; it exists (for its configuration) before it is started.
    static TPlatform* GetInstance();
    static void DeleteInstance();

    void SetConfig(const str& key, const str& value);
    str GetConfig(const str& key, const str& defaultValue = "") const;

    // Settings shipped with the data in "settings.cfg" (lines "key = value",
    // '#' comments), read at Start: values kept out of the code.
    str GetSetting(const str& key, const str& defaultValue = "") const;

    // Opens the display (a window, or the off-screen software renderer with
    // options.headless), the sound device and the folders. False with a
    // message in error when it cannot, e.g. without a display.
    bool Start(const TPlatformOptions& options, str& error);
    // Closes everything Start opened; safe to call twice.
    void Shutdown();
    bool IsStarted() const { return mStarted; }
    const TPlatformOptions& GetOptions() const { return mOptions; }

    // Window and display. The game draws a width x height picture; a window
    // shows it at that size (larger on a large screen), full screen shows it
    // scaled and letterboxed on the desktop's own mode. Pointer positions
    // reach the game in the picture's pixels.
    void SetWindowTitle(const str& title);
    void SetDisplay(int width, int height, bool fullscreen);
    // Headless: the size of the screen the run pretends to have (0 x 0: the
    // picture's size), as TPlatformOptions::screenWidth and screenHeight.
    void SetHeadlessScreen(int width, int height);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return mFullscreen; }
    int GetDisplayWidth() const { return mWidth; }
    int GetDisplayHeight() const { return mHeight; }

    void ShowCursor(bool show);
    // 0: the normal pointer. 1: the pointer is held in the window and mouse
    // moves report relative motion in their x and y words.
    void SetCursorMode(int mode);
    int GetCursorMode() const { return mCursorMode; }
    void StringToClipboard(const str& text);

    // Ends the program through the event stream: from now on GetEvent gives
    // the quit event (code 4).
    void Exit(int code);
    int GetExitCode() const { return mExitCode; }

    // Milliseconds since the platform started. Under --virtual-clock it
    // advances exactly 16 ms per update tick.
    uint32_t Timer() const;
    // The calendar time in seconds (fixed under --virtual-clock).
    std::time_t CalendarTime() const;

    // The next event; the idle event (code 1) when nothing else is pending.
    // Events of an --events file are given before the tick they name. With
    // nothing pending it first waits for an event until the next task is
    // due, and no later than the Timer() value waitLimit: a caller pumping
    // events for a while passes its end, so that the pump is not drawn out to
    // the next tick. Pointer positions (and relative motions) come clamped to
    // -kPointerLimit .. kPointerLimit, whatever their source.
    bool GetEvent(TEvent* event, uint32_t waitLimit = UINT32_MAX);
    // Puts an event at the end of the queue (tests, and the kit itself).
    void PostEvent(const TEvent& event);

    // Far beyond any screen, yet far from overflowing the arithmetic that
    // pictures, cells and windows do with a position.
    static constexpr int32_t kPointerLimit = 100000;
    // Clamps the x and y words of a pointer event (a button, a move, a wheel
    // step); other events keep them.
    static void ClampPointer(TEvent& event);

    // One line of an --events file: the event and the tick it precedes.
    struct ScriptedEvent {
        uint64_t tick;
        TEvent event;
    };
    // Reads an --events file's text: one event a line, "TICK CODE VALUE X Y
    // MODIFIERS" (a tick of 0 or more, five 32-bit words), "#" starting a
    // comment, blank lines skipped. Sorted by tick, lines of one tick in
    // file order. False, with the line in error ("name:line: ..."), at the
    // first line that is not so.
    static bool ParseEventScript(const str& text, const str& name, std::vector<ScriptedEvent>& events,
                                 str& error);

    TSoundManager* GetSoundManager();

    // The string table belongs to the text engine; the kit only hands it out.
    TStringTable* GetStringTable() const { return mStringTable; }
    void SetStringTable(TStringTable* table) { mStringTable = table; }
    // Called by Start once the assets are known (after the scan, which runs
    // TFile's pack scanner first), to fill the string table. The text engine
    // hands it over before the platform starts; it stays for every later Start.
    static void SetStringTableLoader(std::function<void(TPlatform& platform)> loader);
    // Assets (names as TFile opens them) without which the game cannot start.
    // Start fails when the data root lacks any, naming the folder, what it
    // lacks and the --data option. Set before the start; kept for every later one.
    static void SetRequiredAssets(std::vector<str> names);

    // Update ticks run so far (the window manager counts them).
    uint64_t GetTickCount() const { return mTicks; }

    // Used by the window manager: one update tick has run.
    void OnTick();
    // Whether --ticks has been used up: no further update tick may run.
    bool TickLimitReached() const;
    // Under --virtual-clock: advance the clock by ms.
    void AdvanceVirtualClock(uint32_t ms) { mVirtualMs += ms; }
    // Waits until the given Timer() value or an event arrives (real clock only).
    void WaitUntil(uint32_t timerMs);

    SDL_Window* GetWindow() const { return mWindow; }

private:
    TPlatform() = default;
    ~TPlatform();

    void pumpSystemEvents();
    void translateSystemEvent(const SDL_Event& e);
    bool loadEventScript(str& error);
    bool checkScreenshots(str& error) const;
    void applyDisplay();
    void applyHeadlessScreen();
    TPoint pointerInPicture(int x, int y) const;
    void queueScriptedEvents();

    void loadSettings();

    std::map<str, str> mConfig;
    std::map<str, str> mSettings;
    TPlatformOptions mOptions;
    bool mStarted = false;
    bool mVideoInit = false;
    SDL_Window* mWindow = nullptr;
    int mWidth = 800, mHeight = 600;
    bool mFullscreen = false;
    int mCursorMode = 0;
    float mMotionRestX = 0, mMotionRestY = 0;  // relative motion not yet reported, in picture pixels
    bool mExiting = false;
    int mExitCode = 0;
    uint64_t mStartCounter = 0;
    uint32_t mVirtualMs = 0;
    uint64_t mTicks = 0;
    std::deque<TEvent> mQueue;
    std::deque<ScriptedEvent> mScripted;
    TStringTable* mStringTable = nullptr;
    std::unique_ptr<TSoundManager> mSoundManager;
};

// Starts the platform from the command line, calls main once and returns when
// it returns: 0, or 1 when the platform could not start (the reason is
// printed). --help prints the options and returns 0 without calling main.
int PlatformExec(int argc, char** argv, void (*main)(TPlatform*, const char*), bool unused);

// Display scaling the kit applies itself: the renderer scales the whole
// picture once, so the game never sees an extra viewport scale.
class TPlatformData {
public:
    static bool GetViewPortScale(float* scale);
};
