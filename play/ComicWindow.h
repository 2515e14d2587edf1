#pragma once
// The comic window, named "comicwindow": an empty screen that keeps where it
// leads after its comics and whose comics it shows. The comic manager is the
// gameplay screen's.
#include "zgui/ui/Window.h"

class ComicManager;

class ComicWindow : public ZGUI::Window {
public:
    ComicWindow();

    // 0 the gameplay screen, 1 the victory window, 2 the credits.
    void setNextWindow(int next) { nextWindow = next; }
    int getNextWindow() const { return nextWindow; }
    void setComicManager(ComicManager* manager) { comicManager = manager; }
    ComicManager* getComicManager() const { return comicManager; }

private:
    int nextWindow = 0;
    ComicManager* comicManager = nullptr;
};
