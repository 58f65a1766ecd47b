// Sample pictures of the map's weather: snow flakes (pic\ItemNpc1.mrg, beside
// the entries other families put there), rain streaks and splashes, leaves,
// flowers and maple leaves (pic\ItemNpc3.mrg), ice and flames
// (pic\Twelve2.mrg), the twelve signs (pic\Twelve.mrg) and the ball window's
// pieces (pic\ItemNpc6.mrg). Small palettised shapes, black transparent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

// RGB565 pixels, 0 transparent.
struct WeatherCanvas {
  int32_t w, h;
  // Row-major, so pixel (x, y) sits at y * w + x; a pixel never drawn stays 0 and comes out
  // transparent.
  std::vector<uint16_t> px;
  WeatherCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  // Points outside the canvas are dropped, so the shape code may compute coordinates past an edge.
  // A later dot overwrites an earlier one.
  void Dot(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  // Tests the centre of each pixel (hence the 0.5), which keeps a disc centred at side / 2
  // symmetric on an even-sized canvas.
  void Disc(double cx, double cy, double r, uint16_t c) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Dot(x, y, c);
  }
  // Steps along the longer axis and draws both end points. When both ends coincide n is 0, and the
  // guards avoid a division by zero and leave one dot. From (3,0) to (0,13), n is 13 and the
  // truncating division keeps x at 3 for rows 0 to 4, 2 for rows 5 to 8, 1 for rows 9 to 12 and 0
  // for row 13.
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
    const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int32_t i = 0; i <= n; ++i)
      Dot(x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0), c);
  }
  // Builds the palette in order of first use, with entry 0 reserved for transparent. An index is
  // one byte, so a canvas may hold at most 255 distinct colours besides 0.
  Bytes Rle() const {
    std::vector<uint16_t> palette{0};
    std::vector<uint8_t> indices(px.size(), 0);
    for (size_t i = 0; i < px.size(); ++i) {
      if (px[i] == 0) continue;
      auto at = std::find(palette.begin(), palette.end(), px[i]);
      if (at == palette.end()) {
        palette.push_back(px[i]);
        // push_back may move the palette's storage and invalidate the iterator, so it is taken
        // afresh before the index is worked out.
        at = palette.end() - 1;
      }
      indices[i] = static_cast<uint8_t>(at - palette.begin());
    }
    return datawriter::RlePicture(w, h, 0, 0, palette, indices);
  }
};

// RGB565 values. A colour must not be 0, or Rle would treat its pixels as transparent.
constexpr uint16_t kWeatherWhite = 0xFFFF, kWeatherFrost = 0xD6DF, kWeatherRain = 0x9E7F, kWeatherLeaf = 0x5CC4,
                   kWeatherFlower = 0xFB39, kWeatherMaple = 0xD184, kWeatherIce = 0xAF9F, kWeatherFlame = 0xFC40,
                   kWeatherSign = 0xFE60;

// Snow of group g (1..5), frame f (0 falling, 1..3 melting on the ground).
Bytes WeatherSnow(int g, int f) {
  // Sides run from 6 (g = 1) to 14 (g = 5).
  const int32_t side = 4 + 2 * g;
  WeatherCanvas c(side, side);
  const double r = side / 2.0 - 0.5;
  if (f == 0) {
    c.Disc(side / 2.0, side / 2.0, r, kWeatherFrost);
    // The white core must come after the larger frost disc, which would otherwise cover it.
    c.Disc(side / 2.0, side / 2.0, r * 0.6, kWeatherWhite);
  } else {
    // Flattening on the ground.
    const double flat = 1.0 - 0.25 * f;
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        // An ellipse whose vertical radius is r * flat and whose lowest point touches the bottom
        // edge, so the flake sinks rather than shrinks to its middle. For g = 1, f = 3 the radius
        // is 2.5 * 0.25 = 0.625 and only row 5 is inked, at x 1 to 4. An f of 4 would make flat 0
        // and divide by it.
        const double dx = (x + 0.5 - side / 2.0) / r, dy = (y + 0.5 - side + r * flat) / (r * flat);
        if (dx * dx + dy * dy <= 1.0) c.Dot(x, y, f == 3 ? kWeatherFrost : kWeatherWhite);
      }
  }
  return c.Rle();
}

// A rain streak of group g, or splash n (1..3).
Bytes WeatherRainStreak(int g) {
  WeatherCanvas c(4, 10 + 4 * g);
  c.Line(3, 0, 0, c.h - 1, kWeatherRain);
  return c.Rle();
}
Bytes WeatherSplash(int n) {
  WeatherCanvas c(12, 6);
  // Three drops, the middle one a pixel higher, that rise and drift left as n grows: n = 1 gives
  // (3,4), (7,3), (11,4) and n = 3 gives (1,2), (5,1), (9,2).
  for (int i = 0; i < 3; ++i) c.Dot(2 + 4 * i - n + 2, 5 - n - (i == 1 ? 1 : 0), kWeatherRain);
  c.Line(2, 5, 9, 5, kWeatherRain);
  return c.Rle();
}

// A leaf-like shape turning with the frame.
Bytes WeatherLeaf(int g, int f, uint16_t colour) {
  const int32_t side = 8 + 2 * g;
  WeatherCanvas c(side, side);
  const double a = f * 0.5;
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
      // Rotates the pixel into the leaf's own axes, a being in radians. The half-axes are side / 2
      // along u and side / 4 along v, so the shape stays within the canvas at any angle.
      const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
      if (u * u / (side * side / 4.0) + v * v / (side * side / 16.0) <= 1.0) c.Dot(x, y, colour);
    }
  return c.Rle();
}

// A cross whose arms start at the top and left edges and lose f pixels at the bottom and right
// ends. For g = 3, f = 4 the side is 12 and both arms run from 0 to 7, still crossing at 6.
Bytes WeatherShard(int g, int f, uint16_t colour) {
  const int32_t side = 6 + 2 * g;
  WeatherCanvas c(side, side);
  c.Line(side / 2, 0, side / 2, side - 1 - f, colour);
  c.Line(0, side / 2, side - 1 - f, side / 2, colour);
  return c.Rle();
}

void WriteWeather(const std::string& root) {
  datawriter::MrgWriter snow;
  for (int g = 1; g <= 5; ++g)
    for (int f = 0; f < 4; ++f) snow.Add("snow" + std::to_string(g) + "_" + std::to_string(f + 1), WeatherSnow(g, f));
  snow.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc1.mrg"));

  datawriter::MrgWriter falling;
  for (int g = 1; g <= 5; ++g) falling.Add("rain" + std::to_string(g), WeatherRainStreak(g));
  // Splashes take the numbers 11 to 13, clear of the streaks 1 to 5.
  for (int n = 1; n <= 3; ++n) falling.Add("rain" + std::to_string(10 + n), WeatherSplash(n));
  const struct {
    const char* name;
    uint16_t colour;
  } kinds[] = {{"leaf", kWeatherLeaf}, {"flower", kWeatherFlower}, {"maple", kWeatherMaple}};
  for (const auto& k : kinds)
    for (int g = 1; g <= 5; ++g) {
      // The unturned frame is named by the group alone and the turned ones by g * 10 + f, so group
      // 3 gives leaf3 and then leaf31 to leaf35.
      falling.Add(k.name + std::to_string(g), WeatherLeaf(g, 0, k.colour));
      for (int f = 1; f <= 5; ++f) falling.Add(k.name + std::to_string(g * 10 + f), WeatherLeaf(g, f, k.colour));
    }
  falling.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc3.mrg"));

  datawriter::MrgWriter twelve2;
  for (int g = 1; g <= 5; ++g) {
    twelve2.Add("Ice" + std::to_string(g), WeatherShard(g, 0, kWeatherIce));
    twelve2.Add("Flame" + std::to_string(g), WeatherShard(g, 0, kWeatherFlame));
  }
  // The numbers 11 to 14 are shrinking frames, all drawn at the size of group 3.
  for (int f = 1; f <= 4; ++f) {
    twelve2.Add("Ice" + std::to_string(10 + f), WeatherShard(3, f, kWeatherIce));
    twelve2.Add("Flame" + std::to_string(10 + f), WeatherShard(3, f, kWeatherFlame));
  }
  twelve2.WriteFileKeeping(platform::ResolvePath(root, "pic\\Twelve2.mrg"));

  datawriter::MrgWriter twelve;
  for (int n = 31; n <= 46; ++n) twelve.Add("Twelve" + std::to_string(n), WeatherShard(n % 5 + 1, n % 3, kWeatherSign));
  twelve.WriteFileKeeping(platform::ResolvePath(root, "pic\\Twelve.mrg"));

  datawriter::MrgWriter pieces;
  // Each step of g adds 0x1800, which is 3 in the red field, to full blue: red goes from 3
  // (0x181F) to 21 (0xA81F). The names run from Piece0100 to Piece0705.
  for (int g = 1; g <= 7; ++g)
    for (int f = 0; f < 6; ++f)
      pieces.Add("Piece0" + std::to_string(g) + "0" + std::to_string(f),
                 WeatherLeaf(1, f, static_cast<uint16_t>(0x1F + 0x1800 * g)));
  pieces.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc6.mrg"));
}

// After pictures_overlays, which writes pic\ItemNpc1.mrg.
gendata::RegisterFamily weatherFamily("weather", WriteWeather);

}  // namespace
