#pragma once
// What one world update hands down to the elements it updates and to their
// components, looks and controllers: the seconds the update covers (the
// fixed step times the game speed) and the screen that plays the world,
// null where none does.
class WorldHost;

struct WorldTick {
    double dt = 0.0;
    WorldHost* host = nullptr;
};
