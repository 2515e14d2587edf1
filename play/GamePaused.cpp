#include "play/GamePaused.h"

GamePaused::GamePaused() { setName("gamepaused"); }
