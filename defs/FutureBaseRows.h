#pragma once
// The future world's and space's bases, in build order: the microbes, brains
// and pollen; the asteroids, planets, galaxies, nebulae, stars and clusters,
// drifting bodies but for the fixed stars, black hole and fabric of space;
// the four future people and the hover rider; the hoverboard, vacuum, hover
// car and the vehicles that later shoot (tank, saucer, shuttlecraft, and a
// parked shuttlecraft); the laser bolt; and the enemy goo, drawn as a goo.
class ElementEntityDefs;

void addFutureBaseRows(ElementEntityDefs& table);
