/*
 * Holds the player's settings, loads and saves them as XML, and hands a snapshot of them to
 * ZGUI::Settings. The constructor sets a default install hash, reads the options file, lets
 * install.txt replace the hash, and then publishes. That order matters, because an empty
 * install.txt falls back on the hash the options file recorded. The install hash also selects
 * files in the preferences folder, which callers walk with resetIterateInstallFiles,
 * hasMoreInstallFiles and nextInstallFile.
 */
#include "state/Options.h"

#include "platform/TFile.h"
#include "state/SavedFile.h"
#include "state/ValueReader.h"
#include "world/ControllerGreyGoo.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Settings.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The text the default install hash is made from.
constexpr const char* kInstallSeed = "zarvogamesinstall";
constexpr const char* kInstallFile = "install.txt";
// "install.txt" is read up to this many kept bytes.
constexpr size_t kInstallTextLimit = 4999;

// Colour depths from 16 to 32 bits.
constexpr int kMinDepth = 16;
constexpr int kMaxDepth = 32;

// File names are appended directly, so the folder path has to end with its separator.
str preferences() { return ZGUI::Pathnames::instance()->getPreferences(); }

}  // namespace

Options* Options::sInstance = nullptr;

Options* Options::instance() {
    if (!sInstance) sInstance = new Options;
    return sInstance;
}

void Options::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
    // Puts default settings in place, so the values of the deleted object do not stay current.
    ZGUI::Settings::setCurrent(ZGUI::Settings());
}

Options::Options() {
    installHash = ZGUI::stringHashDigits(kInstallSeed, installHashDigits);
    const bool loaded = readXML();
    checkForInstallTxt();
    // Without a readable options file the game starts full screen. A file that merely lacks the
    // windowed attribute does not come through here.
    if (!loaded) windowed = false;
    publish();
}

// Passes on a snapshot: a member changed later reaches ZGUI::Settings only through another
// publish. Width, height and depth come from the getters, not straight from the values kept for
// the file.
void Options::publish() const {
    ZGUI::Settings settings;
    settings.width = getWidth();
    settings.height = getHeight();
    settings.useDepth = getUseDepth();
    settings.windowed = windowed;
    settings.highDetail = highDetail;
    settings.joystickOn = joystickOn;
    settings.mouseSensitivity = mouseSensitivity;
    settings.musicVolume = musicVolume;
    settings.soundEffectVolume = soundEffectVolume;
    ZGUI::Settings::setCurrent(settings);
}

str Options::getWindowTitle() const { return ZGUI::StringTable::instance()->getString("windowtitle"); }

// Accepts exactly installHashDigits ASCII letters or digits. The explicit ranges keep the result
// independent of the locale.
bool Options::isUsableInstallHash(const str& hash) const {
    if (static_cast<int>(hash.size()) != installHashDigits) return false;
    for (const char c : hash) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

// If the file is absent, cannot be opened or holds unusable text, the hash stays as it was.
void Options::checkForInstallTxt() {
    const str path = preferences() + kInstallFile;
    if (!ZGUI::fileExists(path)) return;
    PFILE* file = pf_open(path.c_str(), "r");
    if (!file) return;
    str text;
    while (!pf_eof(file) && text.size() < kInstallTextLimit) {
        const int c = pf_getc(file);
        if (c == EOF) break;
        // Bytes above 127 are skipped and do not count towards the limit, so a UTF-8 byte order
        // mark before the hash does no harm.
        if (c > 127) continue;
        text += static_cast<char>(c);
    }
    pf_close(file);
    // Text ends at the first zero byte, so a file that starts with one counts as empty.
    const size_t zero = text.find('\0');
    if (zero != str::npos) text.resize(zero);

    // An empty file brings back the hash the options file recorded. Nothing
    // is trimmed: a line end after five characters makes six.
    const str candidate = text.empty() ? savedInstallHash : text;
    // The recorded hash is tested as well, since it may be missing or edited in the options file.
    if (isUsableInstallHash(candidate)) installHash = candidate;
}

bool Options::readXML() {
    ZGUI::XmlDocument doc;
    const str path = preferences() + filename;
    // The root element is read whatever its name.
    if (SavedFile::load(doc, path, "") != SavedFile::Load::Loaded) return false;
    ZGUI::XmlElement root = doc.getRoot();
    ValueReader values(path);

    // Only remembered here; it becomes the active hash through checkForInstallTxt, when
    // install.txt exists and is empty.
    root.queryStringAttribute("lih", savedInstallHash);

    // iterateChildren moves a position within root, so each search starts over. The sections may
    // then stand in any order in the file.
    root.resetIterateChildren();
    ZGUI::XmlElement display = root.iterateChildren("display");
    if (display.isValid()) {
        // Kept as they stand and written back so: the display never uses
        // them.
        values.readInt(display, "display", "width", width, defaultWidth, INT_MIN, INT_MAX);
        values.readInt(display, "display", "height", height, defaultHeight, INT_MIN, INT_MAX);
        values.readInt(display, "display", "depth", depth, defaultDepth, kMinDepth, kMaxDepth);
        display.queryBoolAttribute("windowed", windowed);
    }

    root.resetIterateChildren();
    ZGUI::XmlElement control = root.iterateChildren("control");
    if (control.isValid()) {
        values.readDouble(control, "control", "sensitivity", mouseSensitivity, defaultSensitivity, 0.0, 1.0);
        control.queryBoolAttribute("joystickon", joystickOn);
    }

    // The two devices go together: a file with only one keeps both.
    str goo1, goo2;
    // The query returns 0 on success. Reading into local strings first keeps a lone attribute from
    // changing either device.
    if (root.queryStringAttribute("twoplayergoo1control", goo1) == 0 &&
        root.queryStringAttribute("twoplayergoo2control", goo2) == 0) {
        twoPlayerGoo1Control = ControllerGreyGoo::inputDeviceStringToInt(goo1);
        twoPlayerGoo2Control = ControllerGreyGoo::inputDeviceStringToInt(goo2);
    }

    root.queryBoolAttribute("highdetail", highDetail);
    root.queryBoolAttribute("playedcredits", playedCredits);

    root.resetIterateChildren();
    ZGUI::XmlElement sound = root.iterateChildren("sound");
    if (sound.isValid()) {
        values.readDouble(sound, "sound", "musicvolume", musicVolume, defaultVolume, 0.0, 1.0);
        values.readDouble(sound, "sound", "effectvolume", soundEffectVolume, defaultVolume, 0.0, 1.0);
    }
    values.report();
    // Published here too, so a later reread takes effect without the constructor.
    publish();
    return true;
}

// Element and attribute names must match those in readXML, or a setting is lost at the next start.
bool Options::writeXML() {
    ZGUI::XmlElement root("options");
    // Writes the hash in use, not the one read from the file, so this is what an empty install.txt
    // brings back later.
    root.setAttribute("lih", installHash);
    root.setAttribute("twoplayergoo1control", ControllerGreyGoo::inputDeviceIntToString(twoPlayerGoo1Control));
    root.setAttribute("twoplayergoo2control", ControllerGreyGoo::inputDeviceIntToString(twoPlayerGoo2Control));
    root.setBoolAttribute("highdetail", highDetail);
    root.setBoolAttribute("playedcredits", playedCredits);

    ZGUI::XmlElement display("display");
    display.setAttribute("width", width);
    display.setAttribute("height", height);
    display.setAttribute("depth", depth);
    display.setBoolAttribute("windowed", windowed);
    root.insertEndChild(display);

    ZGUI::XmlElement control("control");
    control.setDoubleAttribute("sensitivity", mouseSensitivity);
    control.setBoolAttribute("joystickon", joystickOn);
    root.insertEndChild(control);

    ZGUI::XmlElement sound("sound");
    sound.setDoubleAttribute("musicvolume", musicVolume);
    sound.setDoubleAttribute("effectvolume", soundEffectVolume);
    root.insertEndChild(sound);

    ZGUI::XmlDocument doc;
    doc.setRoot(root);
    return SavedFile::save(doc, preferences() + filename);
}

// compare sets the first installPrefixLength characters of a name against the whole hash, so a
// match needs a hash of exactly that length. Case matters.
void Options::scanForInstallFiles() {
    installFiles.clear();
    std::vector<str> names;
    ZGUI::Pathnames::instance()->getAllFilesInFolder(preferences(), names);
    const size_t prefix = static_cast<size_t>(installPrefixLength);
    for (const str& name : names)
        if (name.size() >= prefix && name.compare(0, prefix, installHash) == 0) installFiles.push_back(name);
}

// Call this before a walk: it rescans the folder and rewinds. Files that appear during the walk
// are not seen until the next call.
void Options::resetIterateInstallFiles() {
    scanForInstallFiles();
    installFileIndex = 0;
}

bool Options::hasMoreInstallFiles() const {
    return installFileIndex >= 0 && static_cast<size_t>(installFileIndex) < installFiles.size();
}

// Past the end it returns an empty string and leaves the index alone, so extra calls do no harm.
str Options::nextInstallFile() {
    if (!hasMoreInstallFiles()) return str();
    return installFiles[static_cast<size_t>(installFileIndex++)];
}
