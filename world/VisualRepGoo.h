#pragma once
// The player goo's look, made with no settings. It shows the goo's body, the
// looping animation "goo", as an animated look does; the head, eyes, pupils
// and lids are not drawn by it.
#include "world/VisualRepAnimations.h"

class VisualRepGoo : public VisualRepAnimations {
public:
    VisualRepGoo();

    bool isGooRep() const override { return true; }
    std::unique_ptr<VisualRep> clone() const override;

protected:
    VisualRepGoo(const VisualRepGoo&) = default;
};
