#pragma once
// A player goo's own sounds, played in place of the entity's eaten and
// damage sounds. Here its interface: silent.
class EntityGooSounds {
public:
    void playEatenSound() {}
    void playDamageSound() {}
};
