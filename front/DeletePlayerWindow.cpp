#include "front/DeletePlayerWindow.h"

DeletePlayerWindow::DeletePlayerWindow() { setName("deleteplayerwindow"); }
