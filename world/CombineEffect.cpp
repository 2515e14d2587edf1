/*
 * Turns a kind fixed at construction into two contact answers and the calls made on the touching
 * pair.
 */
#include "world/CombineEffect.h"

#include "world/ElementEntity.h"

CombineEffect::CombineEffect(int kind_) : kind(kind_) {}

CombineEffect::~CombineEffect() = default;

bool CombineEffect::getNoEffect() const { return kind == 0; }

// Leaves 4 to 7 as the bouncing kinds: 7 gives false, 8 gives true.
bool CombineEffect::getNoCollision() const { return kind <= 3 || kind >= 8; }

// Taking the pointers by value keeps both entities alive until the last call returns.
void CombineEffect::runEffect(std::shared_ptr<ElementEntity> a, std::shared_ptr<ElementEntity> b, WorldHost* host) {
    switch (kind) {
    case 1: a->eatEntity(b, a, host); break;
    case 2: b->eatEntity(a, b, host); break;
    case 5: a->damageEntity(b.get(), host); break;
    case 6: b->damageEntity(a.get(), host); break;
    case 7:
        a->damageEntity(b.get(), host);
        b->damageEntity(a.get(), host);
        break;
    case 8: a->destroySelf(host); break;
    case 9: b->destroySelf(host); break;
    // The damage is dealt before a destroys itself.
    case 10:
        a->damageEntity(b.get(), host);
        a->destroySelf(host);
        break;
    case 11:
        b->damageEntity(a.get(), host);
        b->destroySelf(host);
        break;
    case 12:
        a->destroySelf(host);
        b->destroySelf(host);
        break;
    default: break;  // 0, 3, 4: nothing
    }
}
