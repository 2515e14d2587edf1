#pragma once
// Japan's bases, right after Rome's: the monster, whose walk stamps two
// footsteps a loop, the ninja and the samurai, each with a stand and a walk
// look, and the shuriken a ninja throws, a picture that flies for 6 s.
class ElementEntityDefs;

void addJapanBaseRows(ElementEntityDefs& table);
