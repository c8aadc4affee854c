#include "media/raster.h"

#include <algorithm>
#include <cmath>

namespace ml {

namespace {

struct Edge {
  float top, bottom;  // top < bottom
  float xAtTop, dxdy;
  int winding;  // +1 going down, -1 going up
};

struct Crossing {
  float x;
  int winding;
};

// Adds `weight` times the covered part of [xa, xb) to each pixel of a row: partial pixels at the
// two ends directly, the full pixels between through a running difference.
void addSpan(float xa, float xb, float weight, float* partial, float* runs) {
  const int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
  if (ia == ib) {
    partial[ia] += (xb - xa) * weight;
    return;
  }
  partial[ia] += (ia + 1 - xa) * weight;
  runs[ia + 1] += weight;
  runs[ib] -= weight;
  partial[ib] += (xb - ib) * weight;
}

}  // namespace

float CoverageMask::at(int x, int y) const {
  x -= left;
  y -= top;
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return coverage[static_cast<size_t>(y) * width + x];
}

float signedArea2(const Contour& c) {
  float a = 0;
  for (size_t i = 0, n = c.size(); i < n; ++i) {
    const Vec2 p = c[i], q = c[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

CoverageMask rasterize(const std::vector<Contour>& contours, int imageWidth, int imageHeight, PixelRows rows) {
  std::vector<Edge> edges;
  float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (const Contour& c : contours) {
    for (size_t i = 0, n = c.size(); n >= 3 && i < n; ++i) {
      const Vec2 p = c[i], q = c[(i + 1) % n];
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      if (p.y == q.y) continue;
      const bool down = q.y > p.y;
      const Vec2 a = down ? p : q, b = down ? q : p;
      edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), down ? 1 : -1});
    }
  }
  CoverageMask mask;
  if (edges.empty()) return mask;
  mask.left = std::max(0, static_cast<int>(std::floor(minX)));
  mask.top = std::max({0, rows.from, static_cast<int>(std::floor(minY))});
  const int right = std::min(imageWidth, static_cast<int>(std::ceil(maxX)));
  const int bottom = std::min({imageHeight, rows.to, static_cast<int>(std::ceil(maxY))});
  if (right <= mask.left || bottom <= mask.top) return mask;
  mask.width = right - mask.left;
  mask.height = bottom - mask.top;
  mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0.f);

  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::vector<float> partial(mask.width + 2), runs(mask.width + 2);
  size_t nextEdge = 0;
  const float weight = 1.f / kSubRows;
  const float clipLeft = static_cast<float>(mask.left), clipRight = static_cast<float>(right);

  for (int y = mask.top; y < bottom; ++y) {
    // The edges that reach into this pixel row.
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->bottom <= y; }),
                 active.end());
    while (nextEdge < edges.size() && edges[nextEdge].top < y + 1) {
      if (edges[nextEdge].bottom > y) active.push_back(&edges[nextEdge]);
      ++nextEdge;
    }
    crossings.resize(active.size());
    std::fill(partial.begin(), partial.end(), 0.f);
    std::fill(runs.begin(), runs.end(), 0.f);
    for (int s = 0; s < kSubRows; ++s) {
      const float sy = y + (s + 0.5f) / kSubRows;
      // A line meets only a few edges: sorting each crossing into place as it is found is quickest.
      size_t count = 0;
      Crossing* cross = crossings.data();
      for (const Edge* e : active) {
        if (e->top > sy || sy >= e->bottom) continue;
        Crossing c{e->xAtTop + (sy - e->top) * e->dxdy, e->winding};
        size_t i = count++;
        for (; i > 0 && cross[i - 1].x > c.x; --i) cross[i] = cross[i - 1];
        cross[i] = c;
      }
      int winding = 0;
      for (size_t i = 0; i + 1 < count; ++i) {
        winding += cross[i].winding;
        if (winding == 0) continue;
        const float xa = std::clamp(cross[i].x, clipLeft, clipRight);
        const float xb = std::clamp(cross[i + 1].x, clipLeft, clipRight);
        if (xb > xa) addSpan(xa - clipLeft, xb - clipLeft, weight, partial.data(), runs.data());
      }
    }
    float run = 0;
    float* out = &mask.coverage[static_cast<size_t>(y - mask.top) * mask.width];
    for (int x = 0; x < mask.width; ++x) {
      run += runs[x];
      out[x] = std::min(1.f, run + partial[x]);
    }
  }
  return mask;
}

}  // namespace ml
