#include "front/MainMenu.h"

MainMenu::MainMenu() { setName("mainmenu"); }
