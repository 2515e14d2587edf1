/*
 * Takes a music volume group, then loads the song into it; the file name must already carry its
 * extension.
 */
#include "zgui/media/SongStreamFile.h"

#include "zgui/core/Pathnames.h"
#include "zgui/media/TSoundHelper.h"

SongStreamFile::SongStreamFile(const str& file, double volume_)
    : groupID(TSoundHelper::instance()->getMusicGroupID()), volume(volume_) {
    sound = TSound::Get(ZGUI::Pathnames::instance()->getSound() + file, false, groupID);
}
