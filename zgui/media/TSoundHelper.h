#pragma once
// Hands out the sound layer's volume groups: one group per effect sample,
// looping voice, song and the front-end loop, so that setting a group's
// volume (TSoundManager::SetTypeVolume) sets the volume of that one sound.
// Music and effects draw from one counter, starting at 1000, so no two
// sounds share a group. Singleton.
class TSoundHelper {
public:
    static TSoundHelper* instance();
    static void deleteInstance();

    // Each returns a group id not handed out before.
    int getMusicGroupID();
    int getSoundEffectGroupID();

    // Sets the volume (0..1) of a group on the platform's sound manager.
    static void setGroupVolume(int groupID, float volume);

private:
    TSoundHelper() = default;

    int nextGroupID = 1000;

    static TSoundHelper* sInstance;
};
