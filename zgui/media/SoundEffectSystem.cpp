/*
 * Builds the registry on the first instance() call: the effect volume comes from the settings,
 * then the XML file fills two maps, one of one-shot effects and one of loops. An effect found by
 * name is played directly, and its samples come back here only for the effect volume. Stops and
 * releases run the other way, from here through the loop effects to their voices. The two maps are
 * separate, so one name may stand in both.
 */
#include "zgui/media/SoundEffectSystem.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Settings.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"

namespace {
// A file asking for more voices than this gets this many: each voice is a
// sound of its own, and no entity table needs more.
constexpr int kMaxLoopVoices = 64;
}  // namespace

SoundEffectSystem* SoundEffectSystem::sInstance = nullptr;

SoundEffectSystem* SoundEffectSystem::instance() {
    if (!sInstance) {
        // Published before the file is read, so nothing reached while
        // reading makes a second registry. The samples read the effect volume
        // through instance() when they are played.
        sInstance = new SoundEffectSystem();
        sInstance->setSoundEffectVolumeFromOptions();
        sInstance->readXML();
    }
    return sInstance;
}

void SoundEffectSystem::deleteInstance() {
    // A later instance() call builds a new registry and reads the settings and the file again.
    delete sInstance;
    sInstance = nullptr;
}

SoundEffectSystem::SoundEffectSystem() = default;

SoundEffectSystem::~SoundEffectSystem() {
    // Dropping the loops kills their playing sounds without telling the holders; one-shot sounds
    // that have started play out.
    for (auto& entry : soundEffects) entry.second.reset();
    for (auto& entry : loopSoundEffects) entry.second.reset();
}

void SoundEffectSystem::readXML() {
    ZGUI::XmlDocument doc;
    doc.loadFile(ZGUI::Pathnames::instance()->getSound() + "soundeffects.xml");
    if (!doc.isLoadOkay()) return;
    ZGUI::XmlElement root = doc.getRoot();
    root.resetIterateChildren();
    for (ZGUI::XmlElement e = root.iterateChildren(); e.isValid(); e = root.iterateChildren()) {
        const str tag = e.getName();
        if (tag == "sound") {
            str name;
            if (e.queryStringAttribute("name", name) != 0) continue;
            auto effect = std::make_unique<SoundEffect>();
            double minTimeApart = 0.1;
            e.queryDoubleAttribute("mintimeapart", minTimeApart);
            effect->setMinTimeApart(minTimeApart);
            e.resetIterateChildren();
            for (ZGUI::XmlElement s = e.iterateChildren("sample"); s.isValid(); s = e.iterateChildren("sample")) {
                str filename;
                if (s.queryStringAttribute("filename", filename) != 0) continue;
                float volume = 1.0f;
                s.queryFloatAttribute("volume", volume);
                effect->addSample(filename, volume);
            }
            // Registered even when no usable sample was found; playing such an effect does
            // nothing.
            soundEffects[name] = std::move(effect);
        } else if (tag == "loopsound") {
            str name, filename;
            if (e.queryStringAttribute("name", name) != 0 || e.queryStringAttribute("filename", filename) != 0)
                continue;
            int count = 1;
            e.queryIntAttribute("num", count);
            // num="200" gives 64 voices. A negative num gives 0: the loop is still registered, but
            // with no voice to hand out its play() returns -1 for every request.
            ZGUI::clampInt(count, 0, kMaxLoopVoices);
            float volume = 1.0f;
            e.queryFloatAttribute("volume", volume);
            loopSoundEffects[name] = std::make_unique<SoundEffectLoop>(filename, count, volume);
        }
    }
}

SoundEffect* SoundEffectSystem::getSoundEffect(const str& name) const {
    // find() rather than operator[], which would insert a null effect under an unknown name and
    // list it among the registered names.
    const auto found = soundEffects.find(name);
    return found == soundEffects.end() ? nullptr : found->second.get();
}

SoundEffectLoop* SoundEffectSystem::getSoundEffectLoop(const str& name) const {
    // A null entry made by operator[] here would be dereferenced by stopLoopSounds() and
    // releaseEntity().
    const auto found = loopSoundEffects.find(name);
    return found == loopSoundEffects.end() ? nullptr : found->second.get();
}

std::vector<str> SoundEffectSystem::getSoundEffectNames() const {
    std::vector<str> names;
    for (const auto& entry : soundEffects) names.push_back(entry.first);
    return names;
}

std::vector<str> SoundEffectSystem::getSoundEffectLoopNames() const {
    std::vector<str> names;
    for (const auto& entry : loopSoundEffects) names.push_back(entry.first);
    return names;
}

void SoundEffectSystem::setSoundEffectVolumeFromOptions() {
    globalEffectVolume = ZGUI::Settings::current().soundEffectVolume;
}

void SoundEffectSystem::stopLoopSounds() {
    for (const auto& entry : loopSoundEffects) entry.second->stopAllSamples();
}

void SoundEffectSystem::releaseEntity(const LoopSoundHolder* entity) {
    if (!sInstance) return;
    // An entity may hold voices of several effects at once, so every loop is asked.
    for (const auto& entry : sInstance->loopSoundEffects) entry.second->release(entity);
}
