#pragma once

#include <climits>
#include <vector>

#include "engine/vec.h"

namespace ml {

// A closed polygon in pixel coordinates (x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1)).
using Contour = std::vector<Vec2>;

// How much of each pixel a shape covers, 0..1, over the part of the image the shape touches.
struct CoverageMask {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<float> coverage;  // row by row

  bool empty() const { return width <= 0 || height <= 0; }
  float at(int x, int y) const;  // in image pixels; 0 outside the mask
};

inline constexpr int kSubRows = 16;

// A band of an image's pixel rows, [from, to): a big picture is drawn a band at a time on
// several threads, each band's pixels exactly as drawing the whole picture makes them.
struct PixelRows {
  int from = 0, to = INT_MAX;
};

// Fills the contours together by the nonzero winding rule (pieces turning the same way unite;
// a piece turning the other way inside another cuts a hole), clipped to an image of
// imageWidth x imageHeight and to `rows`. Each pixel row is sampled on kSubRows lines, and along a line the
// covered length of each pixel is exact, so edges are anti-aliased in both directions.
CoverageMask rasterize(const std::vector<Contour>& contours, int imageWidth, int imageHeight, PixelRows rows = {});

// Twice the signed area (positive when the points turn clockwise on screen, y down).
float signedArea2(const Contour& c);

}  // namespace ml
