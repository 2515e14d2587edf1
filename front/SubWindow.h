#pragma once
// One page of the entity gallery: a plain window holding up to 18 tiles.
// When the page has slid out after a page turn, the gallery loads the
// pictures of its new current page. The gallery owns the page and the tiles.
#include "zgui/ui/Window.h"

class EntityGallery;

class SubWindow : public ZGUI::Window {
public:
    explicit SubWindow(EntityGallery* gallery);
    ~SubWindow() override;

    void transitionFinished(bool wasIn) override;

private:
    EntityGallery* gallery;  // not owned
};
