#pragma once
// One column of a list box: its left and right x in pixels from the row's
// left, and the alignment of its texts (alignLeft, alignRight or alignCenter).
namespace ZGUI {

class ColumnDescription {
public:
    ColumnDescription(int left_, int right_, int alignment_) : left(left_), right(right_), alignment(alignment_) {}

    int left;
    int right;
    int alignment;
};

}  // namespace ZGUI
