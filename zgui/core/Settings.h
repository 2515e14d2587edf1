#pragma once
// The player's settings as the framework and the world read them: the screen
// size, the display mode, the detail level, the goo's mouse sensitivity, the
// joystick switch and the two volumes (0..1). A plain value with one copy in
// force: the game's options set it whenever they read or change a setting,
// and until then it holds the settings of a first run.
namespace ZGUI {

struct Settings {
    int width = 800;  // screen pixels, always 800 x 600
    int height = 600;
    int useDepth = 16;  // -1 in a window, else the colour depth for full screen
    bool windowed = false;
    bool highDetail = false;
    bool joystickOn = false;
    double mouseSensitivity = 0.5;
    double musicVolume = 0.65;
    double soundEffectVolume = 0.65;

    // The settings in force.
    static const Settings& current();
    static void setCurrent(const Settings& settings);
};

}  // namespace ZGUI
