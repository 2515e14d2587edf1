#include "world/CombineEffects.h"

#include "world/CombineEffect.h"

#include <cassert>

CombineEffects* CombineEffects::sInstance = nullptr;

namespace {

// One pair of codes (a <= b) and the kind of its cell; the registration also
// writes the mirror cell (b, a). Codes: 0 none, 1 default, 2 eat, 3 damage,
// 4 destroy self, 5 damage then destroy self.
struct Registration {
    int a, b, kind;
};

constexpr Registration kRegistrations[] = {
    // code 0 suppresses the contact unless the other eats
    {.a = 0, .b = 0, .kind = 0},
    {.a = 0, .b = 1, .kind = 0},
    {.a = 0, .b = 2, .kind = 2},
    {.a = 0, .b = 3, .kind = 0},
    {.a = 0, .b = 4, .kind = 0},
    {.a = 0, .b = 5, .kind = 0},
    // two defaults bounce; damage bounces and hurts; a self-destroyer goes
    {.a = 1, .b = 1, .kind = 4},
    {.a = 1, .b = 2, .kind = 2},
    {.a = 1, .b = 3, .kind = 6},
    {.a = 1, .b = 4, .kind = 9},
    {.a = 1, .b = 5, .kind = 11},
    // an eater eats whatever does not also want to eat it; two eaters overlap
    {.a = 2, .b = 2, .kind = 3},
    {.a = 2, .b = 3, .kind = 1},
    {.a = 2, .b = 4, .kind = 1},
    {.a = 2, .b = 5, .kind = 1},
    {.a = 3, .b = 3, .kind = 7},
    {.a = 3, .b = 4, .kind = 9},
    {.a = 3, .b = 5, .kind = 11},
    // two self-destroyers both vanish, unhurt
    {.a = 4, .b = 4, .kind = 12},
    {.a = 4, .b = 5, .kind = 12},
    {.a = 5, .b = 5, .kind = 12},
};
static_assert(std::size(kRegistrations) == 21, "one registration per unordered pair of six codes");

}  // namespace

int CombineEffects::mirrorKind(int kind) {
    switch (kind) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 6;
    case 6: return 5;
    case 8: return 9;
    case 9: return 8;
    case 10: return 11;
    case 11: return 10;
    default: return kind;  // 0, 3, 4, 7 and 12 act on both alike
    }
}

CombineEffects* CombineEffects::instance() {
    if (!sInstance) sInstance = new CombineEffects;
    return sInstance;
}

void CombineEffects::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

CombineEffects::CombineEffects() {
    for (const Registration& r : kRegistrations) {
        cells[size_t(r.a * 6 + r.b)] = std::make_unique<CombineEffect>(r.kind);
        if (r.a != r.b) cells[size_t(r.b * 6 + r.a)] = std::make_unique<CombineEffect>(mirrorKind(r.kind));
    }
    for ([[maybe_unused]] const auto& cell : cells) assert(cell);
}

CombineEffects::~CombineEffects() = default;

CombineEffect* CombineEffects::getCombineEffect(int a, int b) const { return cells[size_t(a * 6 + b)].get(); }
