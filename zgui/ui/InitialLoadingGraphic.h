#pragma once
// The loading screen's caption (the string-table text "startgameloading" in
// the display face), made on the first loading-screen draw and deleted when
// loading has finished.
class TTextGraphic;

namespace ZGUI {

class InitialLoadingGraphic {
public:
    static InitialLoadingGraphic* instance();
    static void deleteInstance();
    static bool exists() { return sInstance != nullptr; }

    // Draws the caption in the colour (r, g, b) near the bottom of the screen.
    void draw(float r, float g, float b);

private:
    InitialLoadingGraphic();
    ~InitialLoadingGraphic();

    TTextGraphic* caption = nullptr;  // owned; null when the text is empty
    static InitialLoadingGraphic* sInstance;
};

}  // namespace ZGUI
