#pragma once
// The gallery of eaten entities, named "entitygallery": an empty screen.
#include "zgui/ui/Window.h"

class EntityGallery : public ZGUI::Window {
public:
    EntityGallery();
};
