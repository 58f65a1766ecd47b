// The canvas of the figures drawn as balls (the wolf, the horse): parts are
// balls or limbs (a row of half-size balls between two points), projected
// by the figure's own view; the frame is outlined and cropped to its
// painted pixels.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datawriter/frameset.h"

namespace gendata {

class BallCanvas {
 public:
  // A shaded ball takes litIx where it is lit (its top, dy below litBelow)
  // and shadeIx on its underside.
  BallCanvas(int32_t width, int32_t height, uint8_t litIx, float litBelow, uint8_t shadeIx)
      : width_(width),
        height_(height),
        litIx_(litIx),
        litBelow_(litBelow),
        shadeIx_(shadeIx),
        px_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void Set(int32_t x, int32_t y, uint8_t index) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) px_[static_cast<size_t>(y) * width_ + x] = index;
  }
  uint8_t At(int32_t x, int32_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
    return px_[static_cast<size_t>(y) * width_ + x];
  }
  void Ball(float cx, float cy, float r, uint8_t index, bool shaded) {
    for (auto y = static_cast<int32_t>(std::floor(cy - r)); y <= static_cast<int32_t>(std::ceil(cy + r)); ++y)
      for (auto x = static_cast<int32_t>(std::floor(cx - r)); x <= static_cast<int32_t>(std::ceil(cx + r)); ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / r, dy = (static_cast<float>(y) + 0.5f - cy) / r;
        if (dx * dx + dy * dy > 1.0f) continue;
        uint8_t i = index;
        if (shaded) i = dy < litBelow_ ? litIx_ : dy > 0.5f ? shadeIx_ : index;
        Set(x, y, i);
      }
  }
  // Draws the parts (each with a, b, radius, index, shaded and limb) through
  // the view's Project.
  template <typename View, typename Part>
  void DrawParts(const View& view, const std::vector<Part>& parts) {
    for (const Part& p : parts) {
      float ax, ay, bx, by;
      view.Project(p.a, ax, ay);
      view.Project(p.b, bx, by);
      if (!p.limb) {
        Ball(ax, ay, p.radius, p.index, p.shaded);
        continue;
      }
      const float len = std::max(std::fabs(bx - ax), std::fabs(by - ay));
      const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(len * 2)));
      for (int32_t i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Ball(ax + (bx - ax) * t, ay + (by - ay) * t, p.radius / 2, p.index, false);
      }
    }
  }
  // Every empty pixel beside the figure takes the outline colour.
  // (The pixels are read in place, row by row: a checked read per
  // neighbour made the figures' archives slow to write.)
  void Outline(uint8_t outlineIx) {
    const std::vector<uint8_t> was = px_;
    const uint8_t* w = was.data();
    uint8_t* to = px_.data();
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) {
        const size_t at = static_cast<size_t>(y) * width_ + x;
        if (w[at] == 0 && ((x > 0 && w[at - 1]) || (x + 1 < width_ && w[at + 1]) || (y > 0 && w[at - width_]) ||
                           (y + 1 < height_ && w[at + width_])))
          to[at] = outlineIx;
      }
  }
  // The frame cropped to the painted pixels; the foot point (cx, cy) lies
  // footDrop pixels below the picture's anchor.
  datawriter::FrameSetFrame Frame(float cx, float cy, int32_t footDrop) const {
    int32_t left = width_, top = height_, right = -1, bottom = -1;
    for (int32_t y = 0; y < height_; ++y) {
      const uint8_t* row = px_.data() + static_cast<size_t>(y) * width_;
      for (int32_t x = 0; x < width_; ++x)
        if (row[x])
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    datawriter::FrameSetFrame f;
    f.offsetX = static_cast<int16_t>(left - static_cast<int32_t>(cx));
    f.offsetY = static_cast<int16_t>(top - static_cast<int32_t>(cy) + footDrop);
    f.width = static_cast<uint16_t>(right - left + 1);
    f.height = static_cast<uint16_t>(bottom - top + 1);
    for (int32_t y = top; y <= bottom; ++y) {
      const uint8_t* row = px_.data() + static_cast<size_t>(y) * width_;
      f.indices.insert(f.indices.end(), row + left, row + right + 1);
    }
    return f;
  }

 private:
  int32_t width_, height_;
  uint8_t litIx_;
  float litBelow_;
  uint8_t shadeIx_;
  std::vector<uint8_t> px_;
};

}  // namespace gendata
