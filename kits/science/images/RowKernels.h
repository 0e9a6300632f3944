#pragma once
// The window filters over whole rows: a picture's red, green, blue and alpha as separate float
// rows (each value byte / 255, exactly as a Color32 becomes a Color), every tap added over a row
// at once, so the compiler turns the loops into vector instructions. Each pixel still sees the
// same float operations in the same order as a pixel-by-pixel loop over colours, so the bytes
// come out the same.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/science/images/Matrix3x3.h"

namespace tomo {

// The 3 x 3 convolution of t by m: the window of pixel (i, j) spans (i..i+2, j..j+2), read past the
// edges through t's wrap mode; each channel Offset + sum / Factor (0 when that is no number, at
// most 255) over 256; the alpha is the window centre's.
std::vector<eng::Color32> Convolve3x3(const eng::Texture2D& t, const Matrix3x3& m);

// The block means of t: pixel (x, y) for x in [x0, x1), y in [y0, y1) gets the mean colour of the
// size x size block whose lower-left corner it is (cut at the picture's edges), alpha 1; every
// other pixel is clear. The ranges must lie inside the picture.
std::vector<eng::Color32> BlockMeans(const eng::Texture2D& t, int size, int x0, int y0, int x1, int y1);

}  // namespace tomo
