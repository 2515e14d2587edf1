#pragma once
// The base of the ways an entity steers itself. So far only the base the
// player's goo controller hangs on; the behaviours come with the world.
class EntityController {
public:
    EntityController() = default;
    virtual ~EntityController() = default;
    EntityController(const EntityController&) = delete;
    EntityController& operator=(const EntityController&) = delete;
};
