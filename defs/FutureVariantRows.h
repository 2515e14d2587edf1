#pragma once
// The future world's and space's level variants, in build order: copies of
// the future bases with their reactions and controllers, the armed ants,
// rats, cats, tanks, saucer and shuttlecraft with the laser bolts each fires,
// the four playable future people, and the enemy goo that hunts by size.
class ElementEntityDefs;

void addFutureVariantRows(ElementEntityDefs& table);
