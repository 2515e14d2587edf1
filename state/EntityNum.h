#pragma once
// How many entities of one eatable kind were eaten: the kind's eaten index in
// the EatenEntityDefs catalogue (-1 for none) and the count.
#include <cstdint>

struct EntityNum {
    int32_t eatenIndex = -1;
    int32_t num = 0;
};
