#pragma once
// The gallery of eaten entities, named "entitygallery". Until its pages are
// built it is a blank screen that fades back to the main menu (0.25 s each
// way) on a click, Escape or after a few seconds.
#include "front/PendingScreen.h"

class EntityGallery : public PendingScreen {
public:
    EntityGallery();

protected:
    void goBack() override;
};
