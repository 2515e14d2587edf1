#pragma once
// The gallery of eaten entities, named "entitygallery". So far the window alone; its contents come with
// its own screens.
#include "zgui/ui/Window.h"

class EntityGallery : public ZGUI::Window {
public:
    EntityGallery();
};
