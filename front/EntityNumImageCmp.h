#pragma once
// The order of the gallery's tiles: by the name of one picture each kind's
// prototype needs, so kinds drawn from one picture file stand together;
// equal picture names by kind name, then by eaten index. A kind without a
// catalogue entry or prototype comes first. A strict order, so the pages
// are the same on every machine.
struct EntityNum;

// True when a stands before b.
bool EntityNumImageCmp(EntityNum* const& a, EntityNum* const& b);
