#pragma once
// The 6 x 6 table that turns the reaction codes of two touching entities
// into one contact effect: the cell for A's code toward B (a, the row) and
// B's code toward A (b, the column) is a x 6 + b. The table is
// mirror-symmetric: cell (b, a) is cell (a, b) with A and B exchanged, so the
// outcome never depends on which body the physics library names first.
// Built on first use; owns its 36 cells.
#include <array>
#include <memory>

class CombineEffect;

class CombineEffects {
public:
    static CombineEffects* instance();
    // Deletes the cells and the table; nothing when it was never made.
    static void deleteInstance();

    CombineEffects(const CombineEffects&) = delete;
    CombineEffects& operator=(const CombineEffects&) = delete;

    // a and b are reaction codes 0..5; they are not range-tested.
    CombineEffect* getCombineEffect(int a, int b) const;

    // The kind that does to B and A what the given kind does to A and B.
    static int mirrorKind(int kind);

private:
    CombineEffects();
    ~CombineEffects();

    std::array<std::unique_ptr<CombineEffect>, 36> cells;
    static CombineEffects* sInstance;
};
