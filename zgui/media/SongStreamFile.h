#pragma once
// One of the in-game songs: a file of the sounds folder, streamed while it
// plays, with a volume group of its own and its own volume factor.
// Owned by MusicSystem.
#include "platform/TSound.h"
#include "platform/str.h"

#include <memory>

class SongStreamFile {
public:
    // A file that does not load gives a song without sound.
    SongStreamFile(const str& file, double volume);

    const std::shared_ptr<TSound>& getSound() const { return sound; }
    int getGroupID() const { return groupID; }
    double getVolume() const { return volume; }

private:
    std::shared_ptr<TSound> sound;
    int groupID;
    double volume;
};
