#include "play/ComicWindow.h"

ComicWindow::ComicWindow() { setName("comicwindow"); }
