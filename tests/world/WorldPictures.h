#pragma once
// A data root of the world's tests: one image map with the cells and
// animations the looks, decorations and goo starts show, and two registered
// sound effects whose samples are not there (they play silently). The
// registries are made over it; everything they made goes when the test ends.
#include "zgui/media/pictures/PictureFixture.h"

class WorldPictures : public PictureFixture {
protected:
    WorldPictures();
    ~WorldPictures() override;
};
