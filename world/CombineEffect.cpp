#include "world/CombineEffect.h"

#include "world/ElementEntity.h"

CombineEffect::CombineEffect(int kind_) : kind(kind_) {}

CombineEffect::~CombineEffect() = default;

bool CombineEffect::getNoEffect() const { return kind == 0; }

bool CombineEffect::getNoCollision() const { return kind <= 3 || kind >= 8; }

void CombineEffect::runEffect(std::shared_ptr<ElementEntity> a, std::shared_ptr<ElementEntity> b) {
    switch (kind) {
    case 1: a->eatEntity(b, a); break;
    case 2: b->eatEntity(a, b); break;
    case 5: a->damageEntity(b.get()); break;
    case 6: b->damageEntity(a.get()); break;
    case 7:
        a->damageEntity(b.get());
        b->damageEntity(a.get());
        break;
    case 8: a->destroySelf(); break;
    case 9: b->destroySelf(); break;
    case 10:
        a->damageEntity(b.get());
        a->destroySelf();
        break;
    case 11:
        b->damageEntity(a.get());
        b->destroySelf();
        break;
    case 12:
        a->destroySelf();
        b->destroySelf();
        break;
    default: break;  // 0, 3, 4: nothing
    }
}
