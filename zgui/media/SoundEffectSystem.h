#pragma once
// The registry of named sound effects, read once from the sounds folder's
// "soundeffects.xml" on first use: one-shot effects (SoundEffect) and looping
// effects (SoundEffectLoop), each owned here for the program's lifetime, and
// the player's effect volume (0..1) every effect plays at. Singleton.
//
// The file: a root element (any name) whose children are read in order;
//   <sound name="N" [mintimeapart="S"]> <sample filename="F" [volume="V"]/>... </sound>
//   <loopsound name="N" filename="F" [num="COUNT"] [volume="V"]/>
// File names are stems in the sounds folder (".ogg" is appended). A later
// element with a name already registered replaces the earlier effect.
#include "platform/str.h"

#include <map>
#include <memory>
#include <vector>

class LoopSoundHolder;
class SoundEffect;
class SoundEffectLoop;

class SoundEffectSystem {
public:
    // Made on first use: the effect volume from the settings, then the file.
    static SoundEffectSystem* instance();
    static void deleteInstance();

    // A file that does not load leaves the registry empty.
    void readXML();

    // The effect registered under exactly that name, or null; a lookup
    // registers nothing. The pointer stays valid until deleteInstance.
    SoundEffect* getSoundEffect(const str& name) const;
    SoundEffectLoop* getSoundEffectLoop(const str& name) const;
    // The registered names, in name order.
    std::vector<str> getSoundEffectNames() const;
    std::vector<str> getSoundEffectLoopNames() const;

    // Takes the player's effect volume from the settings. Playing one-shot
    // samples keep their volume; loops take it at their next request.
    void setSoundEffectVolumeFromOptions();
    double getGlobalEffectVolume() const { return globalEffectVolume; }

    // Silences every voice of every looping effect.
    void stopLoopSounds();
    // Silences every looping voice the entity holds, without telling it, so
    // no voice keeps a pointer to an entity that is gone. Makes no registry.
    static void releaseEntity(const LoopSoundHolder* entity);

private:
    SoundEffectSystem();
    ~SoundEffectSystem();

    double globalEffectVolume = 1.0;
    std::map<str, std::unique_ptr<SoundEffect>> soundEffects;
    std::map<str, std::unique_ptr<SoundEffectLoop>> loopSoundEffects;

    static SoundEffectSystem* sInstance;
};
