#pragma once
// The player's settings (display, mouse sensitivity, volumes 0..1, joystick,
// the two players' input devices, high detail, credits played), kept in
// "options.xml" of the per-user folder, and the install hash: five letters or
// digits that begin the name of every profile file, with a scan of the
// per-user folder for the files that carry it. Singleton; made first at
// start-up, which reads "options.xml" and "install.txt". Every read and every
// change of a setting is passed on to ZGUI::Settings, where the framework and
// the world read it; deleting the options puts the first-run settings back.
#include "platform/str.h"

#include <vector>

class Options {
public:
    static Options* instance();
    // Does not save: the shut-down calls writeXML first.
    static void deleteInstance();

    // The game's screen is always 800 x 600, whatever the file holds.
    int getWidth() const { return 800; }
    int getHeight() const { return 600; }
    int getDepth() const { return depth; }
    // -1 in a window, else the colour depth for full screen.
    int getUseDepth() const { return windowed ? -1 : depth; }
    bool getWindowed() const { return windowed; }
    void setWindowed(bool value) { windowed = value; publish(); }
    str getWindowTitle() const;

    double getMouseSensitivity() const { return mouseSensitivity; }
    void setMouseSensitivity(double value) { mouseSensitivity = value; publish(); }
    double getMusicVolume() const { return musicVolume; }
    void setMusicVolume(double value) { musicVolume = value; publish(); }
    double getSoundEffectVolume() const { return soundEffectVolume; }
    void setSoundEffectVolume(double value) { soundEffectVolume = value; publish(); }
    bool isJoystickOn() const { return joystickOn; }
    void setJoystickOn(bool value) { joystickOn = value; publish(); }
    // Input device numbers of ControllerGreyGoo.
    int getTwoPlayerGoo1Control() const { return twoPlayerGoo1Control; }
    void setTwoPlayerGoo1Control(int value) { twoPlayerGoo1Control = value; }
    int getTwoPlayerGoo2Control() const { return twoPlayerGoo2Control; }
    void setTwoPlayerGoo2Control(int value) { twoPlayerGoo2Control = value; }
    bool getHighDetail() const { return highDetail; }
    void setHighDetail(bool value) { highDetail = value; publish(); }
    bool getPlayedCredits() const { return playedCredits; }
    void setPlayedCredits(bool value) { playedCredits = value; }

    str getInstallHash() const { return installHash; }

    // Takes the install hash from "install.txt" of the per-user folder.
    void checkForInstallTxt();
    // Reads "options.xml"; false (and nothing changed) when it does not load.
    // A file that does not parse or has no root "options" is kept as a
    // rescue first. Every number read is brought into its range (sizes and
    // depth to what the game supports, sensitivity and volumes 0..1).
    bool readXML();
    // Writes every setting to "options.xml", replacing the file. False when
    // it could not be written (reported; the old file stays whole).
    bool writeXML();

    // The per-user files whose names begin with the install hash: reset (which
    // scans again), then nextInstallFile while hasMoreInstallFiles.
    void scanForInstallFiles();
    void resetIterateInstallFiles();
    bool hasMoreInstallFiles() const;
    str nextInstallFile();

private:
    Options();
    // Hands the settings the framework reads to ZGUI::Settings.
    void publish() const;
    // Five letters or digits: a hash that cannot lead out of the per-user
    // folder or hide the player's files behind an empty prefix.
    bool isUsableInstallHash(const str& hash) const;

    // The defaults of the values read as numbers.
    static constexpr int defaultWidth = 800;
    static constexpr int defaultHeight = 600;
    static constexpr int defaultDepth = 16;
    static constexpr double defaultSensitivity = 0.5;
    static constexpr double defaultVolume = 0.65;

    str filename = "options.xml";
    int width = defaultWidth;
    int height = defaultHeight;
    int depth = defaultDepth;
    bool windowed = false;
    str savedInstallHash;
    str installHash;
    int installHashDigits = 5;
    int installPrefixLength = 5;
    double mouseSensitivity = defaultSensitivity;
    double musicVolume = defaultVolume;
    double soundEffectVolume = defaultVolume;
    bool joystickOn = false;
    int twoPlayerGoo1Control = 2;  // "arrows"
    int twoPlayerGoo2Control = 3;  // "asdf"
    bool highDetail = false;
    bool playedCredits = false;
    int installFileIndex = -1;
    std::vector<str> installFiles;

    static Options* sInstance;
};
