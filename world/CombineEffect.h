#pragma once
// One cell of the contact-effect table: what happens when two entities A and
// B (as the physics library names them) touch. Kinds 0..12:
//
//   kind  contact  bounce  runEffect(A, B)
//    0     no       no     nothing
//    1     yes      no     A eats B
//    2     yes      no     B eats A
//    3     yes      no     nothing (two eaters overlap)
//    4     yes      yes    nothing
//    5     yes      yes    A damages B
//    6     yes      yes    B damages A
//    7     yes      yes    A damages B, then B damages A
//    8     yes      no     A destroys itself
//    9     yes      no     B destroys itself
//   10     yes      no     A damages B, then A destroys itself
//   11     yes      no     B damages A, then B destroys itself
//   12     yes      no     A destroys itself, then B does
#include <memory>

class ElementEntity;
class WorldHost;

class CombineEffect {
public:
    explicit CombineEffect(int kind);
    virtual ~CombineEffect();
    CombineEffect(const CombineEffect&) = delete;
    CombineEffect& operator=(const CombineEffect&) = delete;

    // The pair gets no physics contact at all (kind 0).
    virtual bool getNoEffect() const;
    // The pair's contact does not push the bodies apart (kinds 0-3, 8-12).
    virtual bool getNoCollision() const;
    // Runs the kind's calls on A (a) and B (b), after the physics step,
    // handing them the host of the update (null: none).
    virtual void runEffect(std::shared_ptr<ElementEntity> a, std::shared_ptr<ElementEntity> b, WorldHost* host);

    int getKind() const { return kind; }

private:
    const int kind;
};
