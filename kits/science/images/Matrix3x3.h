#pragma once
// The kernel of a 3 x 3 convolution: entries indexed [a][b], a the column offset and b the row
// offset of the window, with the divisor `Factor` and the added `Offset` (in 0..255 units).
namespace tomo {

struct Matrix3x3 {
    int msize = 3;
    float matrix[3][3] = {};
    float Factor = 1;
    float Offset = 1;

    Matrix3x3() = default;
    // A size x size matrix of zeros; only 3 x 3 entries are stored, so larger sizes keep 3.
    explicit Matrix3x3(int size) : msize(size) {}
    void SetAll(float value) {
        for (auto& column : matrix)
            for (float& v : column) v = value;
    }
};

}  // namespace tomo
