/*
 * Hands out group ids from one lazily created counter and passes volume changes straight to the
 * platform's sound manager.
 */
#include "zgui/media/TSoundHelper.h"

#include "platform/TPlatform.h"
#include "platform/TSoundManager.h"

TSoundHelper* TSoundHelper::sInstance = nullptr;

TSoundHelper* TSoundHelper::instance() {
    if (!sInstance) sInstance = new TSoundHelper();
    return sInstance;
}

// The next instance() makes a new counter that starts at 1000 again, so earlier ids come back.
void TSoundHelper::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

int TSoundHelper::getMusicGroupID() { return nextGroupID++; }

int TSoundHelper::getSoundEffectGroupID() { return nextGroupID++; }

void TSoundHelper::setGroupVolume(int groupID, float volume) {
    TPlatform::GetInstance()->GetSoundManager()->SetTypeVolume(groupID, volume);
}
