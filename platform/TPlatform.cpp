/*
 * Hosts the game on SDL: it sets up folders, settings, window, renderer and sound, and turns
 * system input into TEvents. PlatformExec parses the options, calls Start, hands control to the
 * given main function and tears down afterwards. Input from SDL, from the event script and from
 * PostEvent meets in one queue, mQueue, from which GetEvent takes one event per call. Exit only
 * records a code and a flag, which GetEvent then reports as kQuit. Time comes from SDL's counter
 * or, under the virtual clock, from mVirtualMs and a fixed calendar second.
 */
#include "platform/TPlatform.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TRenderer.h"
#include "platform/TScriptBudget.h"
#include "platform/TSignals.h"
#include "platform/TSoundManager.h"
#include "platform/TStrings.h"
#include "platform/TTexture.h"
#include "platform/TWindow.h"
#include "platform/TWindowManager.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TPlatform* gPlatform = nullptr;
// The loader and the asset list live outside the instance, so they outlast DeleteInstance. Start
// reads both, so they must be set before it runs; with no loader that step is skipped, and with an
// empty list the asset check passes.
std::function<void(TPlatform&)> gStringTableLoader;
std::vector<str> gRequiredAssets;

// The calendar time under --virtual-clock: any fixed second will do.
constexpr std::time_t kVirtualCalendarTime = 1000000000;

str homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? str(home) : str("/tmp");
}

// The XDG rules accept only absolute paths, so a relative XDG_DATA_HOME is ignored and the default
// under the home folder is used.
str xdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return xdg;
    return homeDir() + "/.local/share";
}

// The XDG desktop folder from user-dirs.dirs, else ~/Desktop.
str desktopDir() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const str configHome = config && *config == '/' ? str(config) : homeDir() + "/.config";
    std::ifstream in(configHome + "/user-dirs.dirs");
    str line;
    while (std::getline(in, line)) {
        line = TStrings::trim(line);
        const str key = "XDG_DESKTOP_DIR=";
        if (line.compare(0, key.size(), key) != 0) continue;
        str value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The file writes paths relative to the home folder as "$HOME/...": "$HOME/Desk" loses its
        // first five characters and becomes the home folder plus "/Desk".
        if (value.compare(0, 5, "$HOME") == 0) value = homeDir() + value.substr(5);
        // A value that is still not absolute is passed over and the search goes on, so the
        // fallback below also covers a bad entry.
        if (!value.empty() && value.front() == '/') return value;
    }
    return homeDir() + "/Desktop";
}

// Tries in order the folder given by option, "data" beside the executable, the shared data folder
// of an installed copy, and last "data" in the working directory. A folder given by option is
// returned untested; requiredAssetsPresent reports it later if it lacks something.
str dataRoot(const str& option) {
    if (!option.empty()) return option;
    str base;
    // SDL hands over ownership of this string, so it is copied and freed. It ends with a path
    // separator, which is why "data" is appended directly.
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    }
    if (!base.empty()) {
        std::error_code ec;
        if (fs::is_directory(base + "data", ec)) return base + "data";
        if (fs::is_directory(base + "../share/nomlix/data", ec)) return base + "../share/nomlix/data";
    }
    return "data";
}

// False, with the reason in error, when the data root lacks an asset the
// game cannot start without: the folder is named as the player can find it,
// with what it lacks and how to point at another.
bool requiredAssetsPresent(const str& folder, str& error) {
    // Gathers every missing name before failing, so that the player sees the full list in one
    // message. The resource map must have been filled by the scan already, or each name would
    // count as missing.
    str missing;
    for (const str& name : gRequiredAssets) {
        if (TFile::GetResourceMap().Contains(name)) continue;
        missing += (missing.empty() ? "" : ", ") + name;
    }
    if (missing.empty()) return true;
    std::error_code ec;
    str shown = fs::absolute(folder, ec).lexically_normal().string();
    // The folder arrives with a closing slash, which is dropped for display; the length test keeps
    // a bare "/" whole.
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    const str problem = fs::is_directory(folder, ec) ? "lacks " + missing : "does not exist";
    error = "the data folder '" + shown + "' " + problem + "; give the game's data folder with --data DIR";
    return false;
}

// A window shows the picture at a whole multiple of its size, the largest
// that leaves a tenth of the usable screen free.
int windowScale(int width, int height, int usableWidth, int usableHeight) {
    // For an 800x600 picture on a usable 3840x2160, the limits are 3456 and 1944: scale 3 gives
    // 2400x1800 and fits, scale 4 would need 2400 lines, so the result is 3. The scale never falls
    // below 1, even when the picture is larger than the screen. The picture size must be positive
    // for the loop to end, which SetDisplay ensures by its lower bound of 1.
    int scale = 1;
    while (width * (scale + 1) <= usableWidth * 9 / 10 && height * (scale + 1) <= usableHeight * 9 / 10) ++scale;
    return scale;
}

int32_t modifiers(uint16_t mod) {
    int32_t m = 0;
    if (mod & KMOD_SHIFT) m |= TEvent::kShiftBit;
    if (mod & KMOD_CTRL) m |= TEvent::kControlBit;
    if (mod & KMOD_ALT) m |= TEvent::kOptionBit;
    return m;
}

// The key value of a key event: upper-case letters and digits as themselves,
// the special keys as the kit's codes. With control held a letter gives its
// control code 1..26.
int32_t keyValue(SDL_Keycode key, int32_t mods) {
    if (key >= SDLK_a && key <= SDLK_z) {
        const int32_t upper = int32_t('A' + (key - SDLK_a));
        // 'C' is 67, so control with C gives 3.
        return (mods & TEvent::kControlBit) ? upper - 64 : upper;
    }
    if (key >= SDLK_0 && key <= SDLK_9) return int32_t(key);
    if (key >= SDLK_F1 && key <= SDLK_F12) return TEvent::kF1 + int32_t(key - SDLK_F1);
    switch (key) {
        case SDLK_LEFT: return TEvent::kLeft;
        case SDLK_RIGHT: return TEvent::kRight;
        case SDLK_UP: return TEvent::kUp;
        case SDLK_DOWN: return TEvent::kDown;
        case SDLK_SPACE: return TEvent::kSpace;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return TEvent::kShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return TEvent::kControl;
        case SDLK_RETURN: case SDLK_KP_ENTER: return TEvent::kEnter;
        case SDLK_BACKSPACE: return TEvent::kBackspace;
        case SDLK_TAB: return TEvent::kTab;
        case SDLK_ESCAPE: return TEvent::kEscape;
        case SDLK_BACKQUOTE: return TEvent::kBackQuote;
        default: break;
    }
    // Other printable keys give their upper-case character.
    if (key > 32 && key < 127) return int32_t(std::toupper(int(key)));
    return TEvent::kUnknownKey;
}

// Control keys that also type a character (backspace deletes through it).
int32_t typedControlChar(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
        case SDLK_ESCAPE: return 27;
        default: return 0;
    }
}

// Decodes one UTF-8 sequence; advances i.
int32_t decodeUtf8(const char* s, size_t& i) {
    // The lead byte tells how many bytes follow, and the mask drops its length bits. For the bytes
    // C3 A9, extra is 1 and C3 & 1F is 3; then 3 << 6 | 29 (hex) gives 233. A sequence cut short
    // ends at the first byte that is not a continuation byte, which includes the closing zero, so
    // the loop does not run past the end of the string.
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    int32_t cp = c & (0x3f >> extra);
    while (extra-- > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    return cp;
}

}  // namespace

// Makes the instance on first use, without a lock. After DeleteInstance another call makes a fresh
// one, with empty configuration.
TPlatform* TPlatform::GetInstance() {
    if (!gPlatform) gPlatform = new TPlatform;
    return gPlatform;
}

void TPlatform::DeleteInstance() {
    // The pointer is cleared only after the destructor has run Shutdown, so a GetInstance call
    // made during the teardown still finds this object and does not create a second one.
    delete gPlatform;
    gPlatform = nullptr;
}

TPlatform::~TPlatform() { Shutdown(); }

void TPlatform::SetStringTableLoader(std::function<void(TPlatform&)> loader) {
    gStringTableLoader = std::move(loader);
}

void TPlatform::SetRequiredAssets(std::vector<str> names) { gRequiredAssets = std::move(names); }

void TPlatform::SetConfig(const str& key, const str& value) {
    mConfig[key] = value;
    // The game asks for vertical sync once the renderer exists; before the
    // start the key is read when the renderer is made.
    if (key == kVsyncWindowedMode && mStarted) TRenderer::GetInstance()->SetVSync(value == "1");
}

str TPlatform::GetConfig(const str& key, const str& defaultValue) const {
    auto it = mConfig.find(key);
    return it == mConfig.end() ? defaultValue : it->second;
}

str TPlatform::GetSetting(const str& key, const str& defaultValue) const {
    auto it = mSettings.find(key);
    return it == mSettings.end() ? defaultValue : it->second;
}

// Fills mSettings from lines of the form key=value, skipping blank lines, lines starting with '#'
// and lines without '='. Only the first '=' splits, so "a=b=c" gives the key "a" the value "b=c";
// a repeated key keeps its last value. A missing file leaves the settings empty, and GetSetting
// then returns the caller's defaults.
void TPlatform::loadSettings() {
    mSettings.clear();
    std::string bytes;
    if (!TFile::ReadWholeFile("settings.cfg", bytes)) return;
    std::istringstream in(bytes);
    str line;
    while (std::getline(in, line)) {
        line = TStrings::trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == str::npos) continue;
        mSettings[TStrings::trim(line.substr(0, eq))] = TStrings::trim(line.substr(eq + 1));
    }
}

// Brings the parts up in the order they depend on each other, and returns false with the reason in
// error when one fails. A second call while started returns true and ignores the new options. The
// counters, the queue and the exit state are reset first, so that a run after Shutdown begins
// afresh, while values given to SetConfig are kept.
bool TPlatform::Start(const TPlatformOptions& options, str& error) {
    if (mStarted) return true;
    mOptions = options;
    mExiting = false;
    mExitCode = 0;
    mTicks = 0;
    mVirtualMs = 0;
    mQueue.clear();
    // Set before the string table loader runs, so that the loader can read it from the
    // configuration.
    if (options.stringTest) SetConfig("stringtest", "1");

    // The hint counts only if it is set before the video subsystem starts. Start itself opens
    // video just for a run with a window.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = str("SDL could not start: ") + SDL_GetError();
        return false;
    }
    // Timer counts from here, so the milliseconds include the rest of the start, such as the asset
    // scan.
    mStartCounter = SDL_GetPerformanceCounter();

    // Folders first: the settings and the event script are read through them.
    const str publisher = GetConfig(kPublisherName, "nomlix");
    const str game = GetConfig(kGameName, "nomlix");
    TFolders folders;
    folders.data = TStrings::withSlash(dataRoot(options.dataDir));
    folders.user =
        TStrings::withSlash(options.userDir.empty() ? xdgDataHome() + "/" + publisher + "/" + game : options.userDir);
    folders.common = TStrings::withSlash(options.commonDir.empty() ? xdgDataHome() + "/" + publisher + "/common"
                                                                   : options.commonDir);
    folders.desktop = TStrings::withSlash(options.desktopDir.empty() ? desktopDir() : options.desktopDir);
    TFile::SetFolders(folders);
    // The scan must come before the asset check and loadSettings, since both look names up in the
    // map it fills.
    TFile::ScanFolderForResources(folders.data);
    if (!requiredAssetsPresent(folders.data, error)) {
        SDL_Quit();
        return false;
    }
    loadSettings();
    if (gStringTableLoader) gStringTableLoader(*this);

    // Checked before a window opens, so that a mistake in the script or the screenshot options
    // ends the run without a window flashing up.
    if (!loadEventScript(error) || !checkScreenshots(error)) {
        SDL_Quit();
        return false;
    }

    if (!options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = str("no display to open a window on (") + SDL_GetError() +
                    "); set DISPLAY, or run with --headless";
            SDL_Quit();
            return false;
        }
        // Set at once, because Shutdown quits SDL on this flag when a later step fails and
        // mStarted is still false.
        mVideoInit = true;
        // The fallback drivers show nothing: without --headless the player
        // must see a window, so they count as no display at all.
        const str driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "dummy" || driver == "offscreen" || driver.empty()) {
            error = "no display to open a window on (video driver '" + driver +
                    "'); set DISPLAY, or run with --headless";
            Shutdown();
            return false;
        }
        mWindow = SDL_CreateWindow("Nomlix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mWidth, mHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!mWindow) {
            error = str("the window could not open: ") + SDL_GetError();
            Shutdown();
            return false;
        }
    }
    const bool vsync = GetConfig(kVsyncWindowedMode, "0") == "1";
    // mWindow is null in a headless run; the renderer's output size is then set by
    // applyHeadlessScreen instead of the window.
    if (!TRenderer::GetInstance()->Init(mWindow, mWidth, mHeight, vsync, error)) {
        Shutdown();
        return false;
    }
    if (mWindow)
        applyDisplay();
    else
        applyHeadlessScreen();

    mSoundManager = std::make_unique<TSoundManager>();
    mSoundManager->Init(options.silent);
    // From here SetConfig passes vertical sync on to the renderer, and GetEvent polls SDL.
    mStarted = true;
    // No ticks asked for: the run ends before its first update tick.
    if (options.ticks == 0) Exit(0);
    return true;
}

// Frees things in the reverse of their dependence: the sound first, then the cached textures while
// the renderer still exists, then the renderer, its window, and SDL last. It can be called again
// without harm to the state, which matters because the destructor calls it too. Configuration and
// settings stay.
void TPlatform::Shutdown() {
    if (mSoundManager) {
        mSoundManager->Shutdown();
        mSoundManager.reset();
    }
    TTexture::ClearCache();
    TRenderer::DeleteInstance();
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    if (mStarted || mVideoInit) SDL_Quit();
    mVideoInit = false;
    mStarted = false;
    mScripted.clear();
    mQueue.clear();
}

bool TPlatform::loadEventScript(str& error) {
    mScripted.clear();
    if (mOptions.eventsFile.empty()) return true;
    std::string text;
    str why;
    if (!TFile::ReadDiskFile(mOptions.eventsFile, text, why)) {
        error = "cannot read the events file '" + mOptions.eventsFile + "': it " + why;
        return false;
    }
    // Parsed into a local list first, so a script with an error leaves mScripted empty and not
    // half filled.
    std::vector<ScriptedEvent> events;
    if (!ParseEventScript(text, mOptions.eventsFile, events, error)) return false;
    mScripted.assign(events.begin(), events.end());
    return true;
}

// A screenshot asked for must be one the run draws and can write: a tick
// the run reaches (no frame is drawn in a run of no ticks) and a file in a
// folder that exists and is writable.
bool TPlatform::checkScreenshots(str& error) const {
    for (const TScreenshotRequest& shot : mOptions.screenshots) {
        const str named = "--screenshot " + std::to_string(shot.tick) + ":" + shot.file;
        if (mOptions.ticks == 0) {
            error = named + ": a run of no ticks draws no frame";
            return false;
        }
        // A negative tick count means no limit, so this test applies only to positive ones. With a
        // limit of 100, a shot at tick 100 is accepted and one at 101 is refused.
        if (mOptions.ticks > 0 && shot.tick > uint64_t(mOptions.ticks)) {
            error = named + ": the run ends after tick " + std::to_string(mOptions.ticks) +
                    ", before that frame is drawn";
            return false;
        }
        const std::filesystem::path file(shot.file);
        std::filesystem::path folder = file.parent_path();
        // A bare file name has no parent path and is written to the working directory, so that is
        // the folder to test.
        if (folder.empty()) folder = ".";
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
            error = named + ": the folder '" + folder.string() + "' does not exist or is not writable";
            return false;
        }
        // A new file needs only the writable folder checked above; an existing one must also be a
        // regular file that can be overwritten.
        if (std::filesystem::exists(file, ec) &&
            (!std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), W_OK) != 0)) {
            error = named + ": '" + shot.file + "' is not a writable file";
            return false;
        }
    }
    return true;
}

// Reads one event per line, with '#' starting a comment anywhere in it. "3 5 0 10 20 0" is an
// event of type 5 at the point 10, 20 for tick 3. The first bad line stops the parse, names its
// line number in error and empties events, so the caller gets the whole script or nothing.
bool TPlatform::ParseEventScript(const str& text, const str& name, std::vector<ScriptedEvent>& events,
                                 str& error) {
    events.clear();
    std::istringstream in(text);
    str line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != str::npos) line.resize(hash);
        std::istringstream words(line);
        str word;
        std::vector<int64_t> values;
        bool bad = false;
        while (words >> word && !bad) {
            int64_t v = 0;
            auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
            // from_chars stops at the first character that is no digit, so "12x" is caught by the
            // pointer not reaching the end of the word. The value is still stored, which keeps the
            // line from passing as blank below.
            if (ec != std::errc() || ptr != word.data() + word.size()) bad = true;
            values.push_back(v);
        }
        if (values.empty() && !bad) continue;
        bad = bad || values.size() != 6 || values[0] < 0;
        // The tick may use the full 64 bits, so the range check starts at the second number; the
        // others must fit the 32-bit fields of TEvent.
        for (size_t i = 1; !bad && i < values.size(); ++i)
            bad = values[i] < INT32_MIN || values[i] > INT32_MAX;
        if (bad) {
            error = name + ":" + std::to_string(lineNo) +
                    ": expected TICK CODE VALUE X Y MODIFIERS (six whole numbers, the last five 32-bit)";
            events.clear();
            return false;
        }
        TEvent e;
        e.mType = int32_t(values[1]);
        e.mValue = int32_t(values[2]);
        e.mX = int32_t(values[3]);
        e.mY = int32_t(values[4]);
        e.mModifiers = int32_t(values[5]);
        events.push_back({uint64_t(values[0]), e});
    }
    // queueScriptedEvents looks only at the front, so the list must be in tick order. The sort is
    // stable to keep events of one tick in the order the script gives them.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.tick < b.tick; });
    return true;
}

void TPlatform::SetWindowTitle(const str& title) {
    if (mWindow) SDL_SetWindowTitle(mWindow, title.c_str());
}

// Applies the size even when the mode stays the same, but posts kFullscreenChanged only on a real
// change of mode, after the renderer and window have been updated.
void TPlatform::SetDisplay(int width, int height, bool fullscreen) {
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
    const bool changed = fullscreen != mFullscreen;
    mFullscreen = fullscreen;
    TRenderer::GetInstance()->SetLogicalSize(mWidth, mHeight);
    if (mWindow)
        applyDisplay();
    else
        applyHeadlessScreen();
    if (changed) PostEvent({TEvent::kFullscreenChanged, 0, 0, 0, 0});
}

void TPlatform::SetHeadlessScreen(int width, int height) {
    mOptions.screenWidth = std::max(0, width);
    mOptions.screenHeight = std::max(0, height);
    if (!mWindow) applyHeadlessScreen();
}

// Gives the renderer the output size a real screen would have led to: the whole screen in
// fullscreen, else the picture at its window scale. If either screen measure is 0, the output is
// just the picture's own size.
void TPlatform::applyHeadlessScreen() {
    int w = mWidth, h = mHeight;
    const int sw = mOptions.screenWidth, sh = mOptions.screenHeight;
    if (sw > 0 && sh > 0) {
        if (mFullscreen) {
            w = sw;
            h = sh;
        } else {
            const int scale = windowScale(mWidth, mHeight, sw, sh);
            w *= scale;
            h *= scale;
        }
    }
    TRenderer::GetInstance()->SetOffscreenSize(w, h);
}

void TPlatform::applyDisplay() {
    if (mFullscreen) {
        // Fullscreen at the desktop's own resolution leaves the display mode alone, so there is no
        // window size to set here.
        SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(mWindow, 0);
    // A window of the game's size, or a whole multiple of it on a large screen.
    int scale = 1;
    SDL_Rect usable;
    // SDL returns a negative index on failure; the first display is then used. If the usable
    // bounds cannot be read either, the scale stays 1.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(mWindow));
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0) scale = windowScale(mWidth, mHeight, usable.w, usable.h);
    SDL_SetWindowSize(mWindow, mWidth * scale, mHeight * scale);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void TPlatform::SetFullscreen(bool fullscreen) {
    // No event is posted when nothing changes, so a handler of kFullscreenChanged may call this
    // with the current mode without starting a loop.
    if (fullscreen == mFullscreen) return;
    mFullscreen = fullscreen;
    if (mWindow)
        applyDisplay();
    else
        applyHeadlessScreen();
    PostEvent({TEvent::kFullscreenChanged, 0, 0, 0, 0});
}

void TPlatform::ShowCursor(bool show) {
    if (mVideoInit) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void TPlatform::SetCursorMode(int mode) {
    // Anything but 1 becomes 0, the mode in which the mouse position is absolute. The mode is kept
    // without a window too, and translateSystemEvent reads it to choose what a mouse move carries.
    mCursorMode = mode == 1 ? 1 : 0;
    if (mWindow) SDL_SetRelativeMouseMode(mCursorMode == 1 ? SDL_TRUE : SDL_FALSE);
}

void TPlatform::StringToClipboard(const str& text) {
    if (mVideoInit) SDL_SetClipboardText(text.c_str());
}

// Ends nothing by itself: the flag makes the next GetEvent return kQuit with this code. After
// Exit(3), an Exit(0) leaves 3 in place, while another nonzero code replaces it.
void TPlatform::Exit(int code) {
    // A failure's code is kept when the run then ends normally (a tick
    // limit reached after a screenshot could not be saved).
    if (!mExiting || code != 0) mExitCode = code;
    mExiting = true;
}

uint32_t TPlatform::Timer() const {
    if (mOptions.virtualClock) return mVirtualMs;
    if (!mStartCounter) return 0;
    const uint64_t elapsed = SDL_GetPerformanceCounter() - mStartCounter;
    // Multiplying before dividing keeps whole milliseconds exact: 2,500,000 counts at a billion a
    // second give 2. The 32-bit result wraps to 0 after about 49.7 days.
    return uint32_t(elapsed * 1000 / SDL_GetPerformanceFrequency());
}

std::time_t TPlatform::CalendarTime() const {
    return mOptions.virtualClock ? kVirtualCalendarTime : std::time(nullptr);
}

// Negative ticks mean a run without a limit. With a limit of 3, this turns true once the third
// OnTick has counted.
bool TPlatform::TickLimitReached() const { return mOptions.ticks >= 0 && mTicks >= uint64_t(mOptions.ticks); }

void TPlatform::OnTick() {
    ++mTicks;
    if (TickLimitReached()) Exit(0);
}

void TPlatform::PostEvent(const TEvent& event) { mQueue.push_back(event); }

// Limits both coordinates to the range from -kPointerLimit to kPointerLimit for pointer events
// only; other types may carry anything in these fields. GetEvent calls it as an event leaves the
// queue, so posted, scripted and system events all pass through it.
void TPlatform::ClampPointer(TEvent& event) {
    switch (event.mType) {
        case TEvent::kMouseDown:
        case TEvent::kMouseUp:
        case TEvent::kMouseMove:
        case TEvent::kOtherButton:
            event.mX = std::clamp(event.mX, -kPointerLimit, kPointerLimit);
            event.mY = std::clamp(event.mY, -kPointerLimit, kPointerLimit);
            break;
        default:
            break;
    }
}

// mTicks counts finished ticks, so the coming one is mTicks + 1. Before the first tick this
// releases events marked 0 and 1, and an event whose tick has already passed goes out at the next
// call.
void TPlatform::queueScriptedEvents() {
    // Events named for the coming tick go out before it runs.
    while (!mScripted.empty() && mScripted.front().tick <= mTicks + 1) {
        mQueue.push_back(mScripted.front().event);
        mScripted.pop_front();
    }
}

void TPlatform::pumpSystemEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateSystemEvent(e);
}

TPoint TPlatform::pointerInPicture(int x, int y) const {
    // Half a pixel is added to map the centre of the window pixel and not its corner. Floor,
    // unlike a plain cast, keeps points just left of or above the picture negative: -0.3 becomes
    // -1, not 0.
    const TVec2 p = TRenderer::GetInstance()->WindowToPicture(float(x) + 0.5f, float(y) + 0.5f);
    return TPoint(int(std::floor(p.x)), int(std::floor(p.y)));
}

void TPlatform::translateSystemEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Made again before the next frame, which must then be drawn.
            TRenderer::GetInstance()->OnTargetsLost(e.type == SDL_RENDER_DEVICE_RESET);
            TWindowManager::GetInstance()->InvalidateScreen();
            break;
        case SDL_QUIT:
            // Only a request is queued here; the run goes on until something calls Exit.
            PostEvent({TEvent::kCloseRequest, 0, 0, 0, 0});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) PostEvent({TEvent::kMouseLeave, 0, 0, 0, 0});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) PostEvent({TEvent::kActivate, 1, 0, 0, 0});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PostEvent({TEvent::kActivate, 0, 0, 0, 0});
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostEvent({TEvent::kCloseRequest, 0, 0, 0, 0});
            break;
        case SDL_MOUSEMOTION: {
            const int32_t mods = modifiers(SDL_GetModState());
            if (mCursorMode == 1) {
                // Relative motion in picture pixels; fractions carry over so
                // that slow motion on a scaled picture is not lost.
                const TVec2 d = TRenderer::GetInstance()->WindowMotionToPicture(float(e.motion.xrel), float(e.motion.yrel));
                mMotionRestX += d.x;
                mMotionRestY += d.y;
                // Truncation goes toward zero, so slow motion behaves alike in both directions.
                // Three moves of 0.4 send 0, 0 and 1, and leave a rest of 0.2.
                const int32_t dx = int32_t(std::trunc(mMotionRestX)), dy = int32_t(std::trunc(mMotionRestY));
                mMotionRestX -= float(dx);
                mMotionRestY -= float(dy);
                PostEvent({TEvent::kMouseMove, 0, dx, dy, mods});
            } else {
                const TPoint p = pointerInPicture(e.motion.x, e.motion.y);
                PostEvent({TEvent::kMouseMove, 0, p.x, p.y, mods});
            }
            break;
        }
        // The left button has its own event types, while the right and middle ones share
        // kOtherButton and differ in the value. Further buttons are ignored.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int32_t mods = modifiers(SDL_GetModState());
            const TPoint p = pointerInPicture(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT)
                PostEvent({down ? TEvent::kMouseDown : TEvent::kMouseUp, 0, p.x, p.y, mods});
            else if (e.button.button == SDL_BUTTON_RIGHT)
                PostEvent({TEvent::kOtherButton, down ? TEvent::kRightDown : TEvent::kRightUp, p.x, p.y, mods});
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                PostEvent({TEvent::kOtherButton, down ? TEvent::kMiddleDown : TEvent::kMiddleUp, p.x, p.y, mods});
            break;
        }
        case SDL_MOUSEWHEEL: {
            int wx = 0, wy = 0;
            // The pointer position is asked for here, since the event is read only for its scroll
            // amounts.
            SDL_GetMouseState(&wx, &wy);
            const TPoint p = pointerInPicture(wx, wy);
            const int x = p.x, y = p.y;
            const int32_t mods = modifiers(SDL_GetModState());
            int dy = e.wheel.y, dx = e.wheel.x;
            // A flipped wheel reports its amounts with the sign reversed, so they are turned back
            // before the direction is chosen.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dy = -dy;
                dx = -dx;
            }
            // Only the sign counts: an amount of 3 still sends one event. A diagonal scroll sends
            // two, the vertical one first.
            if (dy > 0) PostEvent({TEvent::kOtherButton, TEvent::kWheelUp, x, y, mods});
            if (dy < 0) PostEvent({TEvent::kOtherButton, TEvent::kWheelDown, x, y, mods});
            if (dx < 0) PostEvent({TEvent::kOtherButton, TEvent::kWheelLeft, x, y, mods});
            if (dx > 0) PostEvent({TEvent::kOtherButton, TEvent::kWheelRight, x, y, mods});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int32_t mods = modifiers(e.key.keysym.mod);
            const int32_t value = keyValue(e.key.keysym.sym, mods);
            const bool down = e.type == SDL_KEYDOWN;
            // Held keys repeat as further SDL key-down events, and each repeat is posted like a
            // first press. Printable characters come separately through SDL_TEXTINPUT.
            PostEvent({down ? TEvent::kKeyDown : TEvent::kKeyUp, value, 0, 0, mods});
            if (down) {
                if (int32_t c = typedControlChar(e.key.keysym.sym)) PostEvent({TEvent::kChar, c, 0, 0, mods});
            }
            break;
        }
        case SDL_TEXTINPUT: {
            const int32_t mods = modifiers(SDL_GetModState());
            // One text event may hold several characters; decodeUtf8 moves i past each of them, so
            // the loop has no step of its own.
            for (size_t i = 0; e.text.text[i] && i < sizeof e.text.text;)
                PostEvent({TEvent::kChar, decodeUtf8(e.text.text, i), 0, 0, mods});
            break;
        }
        default:
            break;
    }
}

// Sleeps until the given Timer value or the first system event, whichever comes earlier, and
// translates that event into the queue. Under the virtual clock it returns at once, as real
// waiting would not move that time.
void TPlatform::WaitUntil(uint32_t timerMs) {
    if (mOptions.virtualClock) return;
    const uint32_t now = Timer();
    if (timerMs <= now) return;
    SDL_Event e;
    // One sleep lasts at most 100 ms, so the caller's loop gets back regularly to check for a stop
    // signal even when the next task is far off.
    if (SDL_WaitEventTimeout(&e, int(std::min<uint32_t>(timerMs - now, 100)))) translateSystemEvent(e);
}

// Returns false only for a null pointer; otherwise it fills in kQuit, the next queued event or
// kIdle, in that order of preference. Once the run is ending, each call gives kQuit and whatever
// is still queued is not delivered.
bool TPlatform::GetEvent(TEvent* event, uint32_t waitLimit) {
    if (!event) return false;
    // The signal is polled here and turned into a normal Exit, so the game ends through its usual
    // path. Once mExiting is set the test is skipped, and the message is written just once.
    if (!mExiting && TSignals::StopRequested()) {
        WriteDbg("ending on signal %d", TSignals::StopSignal());
        Exit(0);
    }
    if (mExiting) {
        *event = TEvent{TEvent::kQuit, mExitCode, 0, 0, 0};
        return true;
    }
    if (mStarted) pumpSystemEvents();
    // Added after the system events, so input already waiting in SDL goes ahead of the script's
    // events for the coming tick.
    queueScriptedEvents();
    if (mQueue.empty() && mStarted && !mOptions.virtualClock) {
        // Nothing to do until the next task is due: sleep in the event wait.
        if (TModalWindow* top = TWindowManager::GetInstance()->GetTopModalWindow()) {
            // An invalid screen still has to be drawn, so the wait is skipped and kIdle goes out
            // at once. Otherwise the sleep ends at the top window's next due time or waitLimit,
            // whichever is earlier.
            if (!TWindowManager::GetInstance()->IsScreenInvalid()) WaitUntil(std::min(top->NextDueTime(), waitLimit));
        }
    }
    // Tested after the wait, because the wait may itself have queued an event.
    if (!mQueue.empty()) {
        *event = mQueue.front();
        mQueue.pop_front();
        ClampPointer(*event);
        return true;
    }
    *event = TEvent{TEvent::kIdle, 0, 0, 0, 0};
    return true;
}

// Before Start there is no manager, so a silent one is made for the caller. Start puts a new one
// in its place and Shutdown deletes it, so the returned pointer must not be kept across either
// call.
TSoundManager* TPlatform::GetSoundManager() {
    if (!mSoundManager) {
        mSoundManager = std::make_unique<TSoundManager>();
        mSoundManager->Init(true);
    }
    return mSoundManager.get();
}

// Returns false and leaves the caller's float untouched.
bool TPlatformData::GetViewPortScale(float*) { return false; }

// Runs the program from its arguments to its exit status: 2 for bad options, 1 when Start fails, 0
// after printing the help. A run stopped by signal 15 returns 143, which is 128 + 15. The last
// parameter is ignored.
int PlatformExec(int argc, char** argv, void (*main)(TPlatform*, const char*), bool) {
    TSignals::Install();
    TPlatformOptions options;
    str error;
    if (!TPlatformOptions::Parse(argc, argv, options, error)) {
        WriteErr("%s", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(TPlatformOptions::Usage(argc > 0 ? argv[0] : "nomlix").c_str(), stdout);
        return 0;
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform->Start(options, error)) {
        WriteErr("%s", error.c_str());
        TPlatform::DeleteInstance();
        return 1;
    }
    TScriptBudget::SetUnlimited(options.noScriptLimits);
    main(platform, argc > 0 ? argv[0] : "");
    // The windows go first, while the renderer and the sound manager still exist; Shutdown then
    // takes those down.
    TWindowManager::DeleteInstance();
    platform->Shutdown();
    TPlatform::DeleteInstance();
    // Ended by a signal: said as a shell would say it.
    return TSignals::StopSignal() ? 128 + TSignals::StopSignal() : 0;
}
