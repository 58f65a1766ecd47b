// Pictures of the board and trial games in the look's palette: the chess
// board with its river, the fourteen pieces of the two sides and the ring
// of the moved piece; the doll search's level pictures and dolls; the
// inner-force trial's hall, master, disciples, their drain circles and the
// light; the river crossing's river, people, raft, fight and go button; the
// assassin run's road, runner, assassins, thrown weapon and blood.
// Backgrounds are JPEG entries of pic\DrelGB3.mrg, sprites palettised
// entries of pic\DrelGame4.mrg (both kept beside the other families'
// entries).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

constexpr uint16_t kGameRed = 0xB0A4, kGameRedLit = 0xE1E8, kGameSkin = 0xFDB8, kGameHair = 0x2104, kGameWater = 0x3B5F,
                   kGameWaterLit = 0x6CDF, kGameGrass = 0x4C46, kGameEarth = 0x8B89;

// A picture in RGB565 (0 transparent) drawn with float shapes.
struct GameCanvas {
  int32_t w, h;
  std::vector<uint16_t> px;
  GameCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Put(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  uint16_t At(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < w && y < h ? px[static_cast<size_t>(y) * w + x] : 0;
  }
  template <class Inside>
  void Fill(float x0, float y0, float x1, float y1, uint16_t c, Inside inside) {
    for (int32_t y = std::max(0, static_cast<int32_t>(y0) - 1); y < std::min(h, static_cast<int32_t>(y1) + 2); ++y)
      for (int32_t x = std::max(0, static_cast<int32_t>(x0) - 1); x < std::min(w, static_cast<int32_t>(x1) + 2); ++x)
        if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Rect(float x0, float y0, float x1, float y1, uint16_t c) {
    Fill(x0, y0, x1, y1, c, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint16_t c) {
    Fill(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float x, float y) {
      const float dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy <= 1;
    });
  }
  void Ring(float cx, float cy, float r0, float r1, uint16_t c) {
    Fill(cx - r1, cy - r1, cx + r1, cy + r1, c, [&](float x, float y) {
      const float d = std::hypot(x - cx, y - cy);
      return d >= r0 && d <= r1;
    });
  }
  void Line(float x0, float y0, float x1, float y1, float width, uint16_t c) {
    const float r = width / 2;
    Fill(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, c,
         [&](float x, float y) {
           const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
           const float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0;
           return std::hypot(x - (x0 + dx * t), y - (y0 + dy * t)) <= r;
         });
  }
  void Poly(const std::vector<std::pair<float, float>>& p, uint16_t c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& [x, y] : p) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Fill(x0, y0, x1, y1, c, [&](float x, float y) {
      bool in = false;
      for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
          in = !in;
      return in;
    });
  }
  // A text of the generated font, each dot a scale x scale block.
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t c, int32_t scale) {
    const int32_t tw = gendata::LookTextWidth(text);
    const std::vector<uint8_t> mask = gendata::LookTextMask(text);
    for (int32_t j = 0; j < 15; ++j)
      for (int32_t i = 0; i < tw; ++i)
        if (mask[static_cast<size_t>(j) * tw + i])
          for (int32_t d = 0; d < scale * scale; ++d) Put(x + i * scale + d % scale, y + j * scale + d / scale, c);
  }
  // A text of the generated font scaled by s, centred on (cx, cy).
  void TextCentred(float cx, float cy, const std::string& text, uint16_t c, float s) {
    const int32_t tw = gendata::LookTextWidth(text);
    const std::vector<uint8_t> mask = gendata::LookTextMask(text);
    const float w = static_cast<float>(tw) * s, hh = 15 * s;
    for (int32_t y = 0; y < static_cast<int32_t>(hh); ++y)
      for (int32_t x = 0; x < static_cast<int32_t>(w); ++x) {
        const int32_t i = static_cast<int32_t>((static_cast<float>(x) + 0.5f) / s);
        const int32_t j = static_cast<int32_t>((static_cast<float>(y) + 0.5f) / s);
        if (i < tw && j < 15 && mask[static_cast<size_t>(j) * tw + i])
          Put(static_cast<int32_t>(cx - w / 2) + x, static_cast<int32_t>(cy - hh / 2) + y, c);
      }
  }
  // Ink outline round everything drawn (one pixel, outside the shapes).
  void Outline() {
    std::vector<uint16_t> out = px;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (!At(x, y) && (At(x - 1, y) || At(x + 1, y) || At(x, y - 1) || At(x, y + 1)))
          out[static_cast<size_t>(y) * w + x] = gendata::kLookInk;
    px = std::move(out);
  }
  // The picture as a palettised entry (index 0 transparent): colours are
  // rounded off until at most 255 remain.
  Bytes Rle() const {
    for (uint16_t mask : {0xFFFF, 0xF7DE, 0xE79C, 0xC718, 0x8410}) {
      std::vector<uint16_t> palette{0};
      std::vector<uint8_t> indices(px.size(), 0);
      bool fits = true;
      for (size_t i = 0; i < px.size() && fits; ++i) {
        if (px[i] == 0) continue;
        uint16_t c = static_cast<uint16_t>(px[i] & mask);
        if (c == 0) c = 0x0821;
        auto at = std::find(palette.begin(), palette.end(), c);
        if (at == palette.end()) {
          if (palette.size() == 256) {
            fits = false;
            break;
          }
          palette.push_back(c);
          at = palette.end() - 1;
        }
        indices[i] = static_cast<uint8_t>(at - palette.begin());
      }
      if (fits) return datawriter::RlePicture(w, h, 0, 0, palette, indices);
    }
    return {};
  }
  // The picture as a JPEG (transparent pixels black).
  Bytes Jpeg() const {
    std::vector<uint8_t> rgb(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) {
      rgb[i * 3] = static_cast<uint8_t>(((px[i] >> 11) & 31) * 255 / 31);
      rgb[i * 3 + 1] = static_cast<uint8_t>(((px[i] >> 5) & 63) * 255 / 63);
      rgb[i * 3 + 2] = static_cast<uint8_t>((px[i] & 31) * 255 / 31);
    }
    return datawriter::JpegPicture(w, h, rgb, datawriter::JpegColour::Rgb, 80);
  }
};

// A smooth value in 0..1 that changes slowly over the plane.
float GameNoise(float x, float y, uint32_t seed) {
  auto hash = [seed](int32_t i, int32_t j) {
    uint32_t v = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u + seed * 2246822519u;
    v = (v ^ (v >> 13)) * 1274126177u;
    return static_cast<float>((v ^ (v >> 16)) & 0xFFFF) / 65535.0f;
  };
  const int32_t i = static_cast<int32_t>(std::floor(x)), j = static_cast<int32_t>(std::floor(y));
  const float fx = x - static_cast<float>(i), fy = y - static_cast<float>(j);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * sx;
  const float bottom = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * sx;
  return top + (bottom - top) * sy;
}

// ---- chess ------------------------------------------------------------------------------

// Piece places on the screen (the board is drawn from x 260 at the top).
constexpr int32_t kChessColumns[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t kChessRows[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
constexpr int32_t kChessBoardW = 442, kChessBoardH = 490;

float ChessX(int c) { return static_cast<float>(kChessColumns[c] - 260) + 21.5f; }
float ChessY(int r) { return static_cast<float>(kChessRows[r]) + 23.5f; }

// The river band's text, on the board and in the simplified picture.
void ChessRiverText(GameCanvas& c, int32_t dx, int32_t dy) {
  c.Text(static_cast<int32_t>(ChessX(1)) - 8 + dx, 228 + dy, "楚河", gendata::kLookWood, 2);
  c.Text(static_cast<int32_t>(ChessX(5)) - 8 + dx, 228 + dy, "汉界", gendata::kLookWood, 2);
}

Bytes ChessBoard() {
  GameCanvas c(kChessBoardW, kChessBoardH);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      const float grain =
          0.5f + 0.5f * std::sin((static_cast<float>(x) + GameNoise(x / 40.0f, y / 9.0f, 3) * 30) * 0.12f);
      c.Put(x, y, gendata::LookScale(0xD52A, 0.8f + 0.12f * grain));
    }
  // A wooden rim.
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      const int32_t d = std::min({x, y, c.w - 1 - x, c.h - 1 - y});
      if (d == 0)
        c.Put(x, y, gendata::kLookInk);
      else if (d < 6)
        c.Put(x, y, gendata::LookTexel(gendata::LookTexture::Wood, x, y, 0));
      else if (d == 6)
        c.Put(x, y, gendata::kLookGold);
    }
  const uint16_t line = gendata::kLookWood;
  // The outer frame a little outside the grid, then the grid.
  c.Rect(ChessX(0) - 9, ChessY(0) - 9, ChessX(8) + 10, ChessY(0) - 6, line);
  c.Rect(ChessX(0) - 9, ChessY(9) + 7, ChessX(8) + 10, ChessY(9) + 10, line);
  c.Rect(ChessX(0) - 9, ChessY(0) - 9, ChessX(0) - 6, ChessY(9) + 10, line);
  c.Rect(ChessX(8) + 7, ChessY(0) - 9, ChessX(8) + 10, ChessY(9) + 10, line);
  for (int r = 0; r < 10; ++r) c.Line(ChessX(0), ChessY(r), ChessX(8), ChessY(r), 1.6f, line);
  for (int col = 0; col < 9; ++col) {
    const bool edge = col == 0 || col == 8;
    c.Line(ChessX(col), ChessY(0), ChessX(col), edge ? ChessY(9) : ChessY(4), 1.6f, line);
    if (!edge) c.Line(ChessX(col), ChessY(5), ChessX(col), ChessY(9), 1.6f, line);
  }
  // The palaces' diagonals.
  for (int top : {0, 7}) {
    c.Line(ChessX(3), ChessY(top), ChessX(5), ChessY(top + 2), 1.4f, line);
    c.Line(ChessX(5), ChessY(top), ChessX(3), ChessY(top + 2), 1.4f, line);
  }
  // The marks of the cannons' and soldiers' points.
  auto mark = [&](int col, int row) {
    const float x = ChessX(col), y = ChessY(row);
    for (int sx : {-1, 1}) {
      if ((sx < 0 && col == 0) || (sx > 0 && col == 8)) continue;
      for (int sy : {-1, 1}) {
        c.Line(x + sx * 4, y + sy * 4, x + sx * 10, y + sy * 4, 1.2f, line);
        c.Line(x + sx * 4, y + sy * 4, x + sx * 4, y + sy * 10, 1.2f, line);
      }
    }
  };
  for (int row : {2, 7}) mark(1, row), mark(7, row);
  for (int row : {3, 6})
    for (int col = 0; col <= 8; col += 2) mark(col, row);
  ChessRiverText(c, 0, 0);
  return c.Rle();
}

// The river band of the simplified mode, drawn at (292, 220) over the board's.
Bytes ChessRiver() {
  GameCanvas c(380, 44);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) c.Put(x, y, gendata::LookScale(0xD52A, 0.86f));
  ChessRiverText(c, -(292 - 260), -220);
  return c.Rle();
}

// A piece: a round wooden disc with an ivory face, its side's ring and the
// character of its kind (kinds 1..7 the first mover's in red, 8..14 the
// second mover's in black).
Bytes ChessPiece(int kind) {
  static const char* const kRed[7] = {"帅", "仕", "相", "车", "马", "炮", "兵"};
  static const char* const kBlack[7] = {"将", "士", "象", "车", "马", "炮", "卒"};
  const bool red = kind <= 7;
  const uint16_t ink = red ? kGameRed : gendata::kLookInk;
  GameCanvas c(43, 47);
  c.Ellipse(21.5f, 26, 20, 19, gendata::LookScale(gendata::kLookWood, 0.6f));  // the shadow side
  c.Ellipse(21.5f, 23.5f, 20, 19.5f, gendata::kLookWoodLight);
  c.Ellipse(21.5f, 23.5f, 17, 16.5f, gendata::kLookPaper);
  c.Ring(21.5f, 23.5f, 15, 16, ink);
  c.TextCentred(21.5f, 24, red ? kRed[kind - 1] : kBlack[kind - 8], ink, 1.35f);
  c.Outline();
  return c.Rle();
}

Bytes ChessRingPicture() {
  GameCanvas c(47, 55);
  c.Ring(23.5f, 27.5f, 21.5f, 24.5f, gendata::kLookGold);
  c.Ring(23.5f, 27.5f, 22.5f, 23.5f, 0xFFE6);
  return c.Rle();
}

// ---- figures ----------------------------------------------------------------------------

// A standing figure in a robe of the colour, about w x h with its feet at
// the bottom, looking left or right.
void GameFigure(GameCanvas& c, float x, float y, float w, float h, uint16_t robe, bool right, bool hat) {
  const float cx = x + w / 2, head = h * 0.13f;
  c.Poly({{cx - w * 0.18f, y + head * 2.1f},
          {cx + w * 0.18f, y + head * 2.1f},
          {cx + w * 0.34f, y + h * 0.95f},
          {cx - w * 0.34f, y + h * 0.95f}},
         robe);
  c.Rect(cx - w * 0.3f, y + h * 0.93f, cx + w * 0.3f, y + h, gendata::kLookInk);
  c.Line(cx - w * 0.15f, y + head * 2.4f, cx - w * 0.32f, y + h * 0.55f, w * 0.12f, gendata::LookScale(robe, 0.8f));
  c.Line(cx + w * 0.15f, y + head * 2.4f, cx + w * 0.32f, y + h * 0.55f, w * 0.12f, gendata::LookScale(robe, 0.8f));
  c.Rect(cx - w * 0.2f, y + h * 0.45f, cx + w * 0.2f, y + h * 0.49f, gendata::kLookGold);
  c.Ellipse(cx, y + head * 1.2f, head * 0.8f, head, kGameSkin);
  c.Ellipse(cx + (right ? -head * 0.3f : head * 0.3f), y + head * 0.6f, head * 0.8f, head * 0.55f, kGameHair);
  c.Ellipse(cx + (right ? head * 0.4f : -head * 0.4f), y + head * 1.1f, head * 0.12f, head * 0.12f, kGameHair);
  if (hat) c.Rect(cx - head * 1.2f, y, cx + head * 1.2f, y + head * 0.4f, gendata::kLookInk);
}

// ---- the doll search --------------------------------------------------------------------

// A level picture (640 x 480): a courtyard garden with rocks, shrubs and
// paving, laid out differently for each number.
Bytes DollLevel(int number) {
  GameCanvas c(640, 480);
  const uint32_t seed = static_cast<uint32_t>(number) * 7 + 11;
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      const float n = GameNoise(x / 50.0f, y / 50.0f, seed), f = GameNoise(x / 6.0f, y / 6.0f, seed + 1);
      uint16_t v = gendata::LookScale(n > 0.55f ? kGameEarth : kGameGrass, 0.75f + 0.3f * f + 0.1f * n);
      c.Put(x, y, v);
    }
  // Paving stones along a path, rocks and shrubs.
  for (int i = 0; i < 14; ++i) {
    const float t = static_cast<float>(i) / 13;
    const float x = 40 + 560 * t, y = 240 + 120 * std::sin(t * 3.1f + static_cast<float>(number));
    c.Ellipse(x, y, 22, 14, gendata::LookScale(gendata::kLookStone, 1.1f));
  }
  for (int i = 0; i < 9; ++i) {
    const float x = 60 + GameNoise(static_cast<float>(i) * 3.3f, 1, seed) * 520;
    const float y = 40 + GameNoise(static_cast<float>(i) * 2.1f, 5, seed) * 400;
    if (i % 2) {
      c.Ellipse(x, y, 30, 20, gendata::LookScale(gendata::kLookStone, 0.8f));
      c.Ellipse(x - 8, y - 6, 14, 8, gendata::LookScale(gendata::kLookStone, 1.2f));
    } else {
      c.Ellipse(x, y, 34, 26, gendata::LookScale(kGameGrass, 0.6f));
      c.Ellipse(x - 10, y - 8, 16, 12, gendata::LookScale(kGameGrass, 0.9f));
    }
  }
  return c.Jpeg();
}

// A little clay doll (about 7 x 11) of one of three glazes.
Bytes DollPicture(int kind) {
  static const uint16_t glaze[3] = {0xB3A8, 0xC0A3, 0x3A9B};
  GameCanvas c(8, 12);
  c.Ellipse(4, 8, 3.5f, 4, glaze[kind]);
  c.Ellipse(4, 3, 2.5f, 2.6f, kGameSkin);
  c.Put(3, 3, gendata::kLookInk);
  c.Put(5, 3, gendata::kLookInk);
  return c.Rle();
}

// ---- the inner-force trial --------------------------------------------------------------

Bytes ForceHall() {
  GameCanvas c(800, 600);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      uint16_t v;
      if (y < 380)
        v = gendata::LookTexel(gendata::LookTexture::Wood, x, y / 3, 0);  // the hall's wall of planks
      else
        v = gendata::LookTexel(gendata::LookTexture::Stone, x, y, 0);  // the stone floor
      c.Put(x, y, gendata::LookScale(v, y < 380 ? 0.7f : 0.9f));
    }
  for (int i = 0; i < 5; ++i)
    c.Rect(60 + 170 * static_cast<float>(i), 0, 84 + 170 * static_cast<float>(i), 380, kGameRed);
  c.Rect(0, 372, 800, 380, gendata::kLookInk);
  c.Rect(300, 40, 500, 100, gendata::kLookInk);
  c.Rect(304, 44, 496, 96, gendata::kLookWood);
  c.Text(400 - gendata::LookTextWidth("练功堂"), 55, "练功堂", gendata::kLookGold, 2);
  return c.Jpeg();
}

// A disciple (about 108 x 150): standing, or fallen on his back.
Bytes ForceMan(int n, bool fallen) {
  static const uint16_t robes[6] = {0x3A9B, 0x2E8E, 0x901A, 0xC4C0, 0x4A69, 0x8A22};
  if (!fallen) {
    GameCanvas c(108, 150);
    GameFigure(c, 24, 0, 60, 150, robes[n - 1], false, false);
    c.Outline();
    return c.Rle();
  }
  GameCanvas c(150, 60);
  c.Poly({{30, 18}, {140, 24}, {140, 50}, {30, 44}}, robes[n - 1]);
  c.Ellipse(18, 32, 14, 12, kGameSkin);
  c.Ellipse(12, 32, 8, 12, kGameHair);
  c.Outline();
  return c.Rle();
}

// The master sitting in meditation (about 120 x 150).
Bytes ForceMaster() {
  GameCanvas c(120, 150);
  c.Ellipse(60, 128, 56, 20, gendata::kLookWood);  // the cushion
  c.Poly({{38, 40}, {82, 40}, {104, 120}, {16, 120}}, 0xEF5D);
  c.Ellipse(60, 118, 52, 14, 0xEF5D);
  c.Line(40, 50, 56, 92, 10, 0xD69A);
  c.Line(80, 50, 64, 92, 10, 0xD69A);
  c.Ellipse(60, 24, 14, 17, kGameSkin);
  c.Ellipse(60, 44, 10, 8, 0xFFFF);  // the beard
  c.Ellipse(60, 10, 12, 7, 0xC618);
  c.Outline();
  return c.Rle();
}

// The drain circles: 17 frames of 35 x 35, frame k with k sixteenths gone.
Bytes ForceLife() {
  GameCanvas c(17 * 35, 35);
  for (int k = 0; k <= 16; ++k) {
    const float cx = 35 * static_cast<float>(k) + 17.5f, cy = 17.5f;
    c.Ellipse(cx, cy, 16, 16, gendata::kLookInk);
    c.Fill(cx - 15, cy - 15, cx + 15, cy + 15, kGameWaterLit, [&](float x, float y) {
      if (std::hypot(x - cx, y - cy) > 14) return false;
      float a = std::atan2(x - cx, -(y - cy));  // clockwise from the top
      if (a < 0) a += 6.2832f;
      return a >= 6.2832f * static_cast<float>(k) / 16;
    });
  }
  return c.Rle();
}

// The light: two frames of 64 x 64, a glow and a brighter one.
Bytes ForceRound() {
  GameCanvas c(128, 64);
  for (int f = 0; f < 2; ++f)
    for (int r = 30; r > 0; r -= 6)
      c.Ellipse(
          64 * static_cast<float>(f) + 32, 32, static_cast<float>(r), static_cast<float>(r),
          gendata::LookScale(0xFEA0, 0.5f + 0.5f * static_cast<float>(30 - r) / 30 + 0.2f * static_cast<float>(f)));
  return c.Rle();
}

// ---- the river crossing -----------------------------------------------------------------

// Whether a screen point of the river scene lies in the water.
bool RiverWater(float sx, float sy) {
  const float v = sy - 0.55f * sx + 20 * std::sin(sx / 60);
  return v > -190 && v < 150;
}

Bytes RiverScene() {
  GameCanvas c(800, 600);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      const float sx = static_cast<float>(x + 80), sy = static_cast<float>(y);  // drawn from x 80
      const float n = GameNoise(sx / 7, sy / 7, 21);
      uint16_t v;
      if (RiverWater(sx, sy)) {
        const float wave = 0.5f + 0.5f * std::sin(sx * 0.08f + sy * 0.3f + GameNoise(sx / 30, sy / 30, 22) * 6);
        v = gendata::LookScale(kGameWater, 0.85f + 0.25f * wave);
      } else if (RiverWater(sx, sy + 10) || RiverWater(sx, sy - 10)) {
        v = gendata::LookScale(0xD5AE, 0.85f + 0.2f * n);  // sand along the banks
      } else {
        v = gendata::LookScale(kGameGrass, 0.75f + 0.35f * n);
      }
      c.Put(x, y, v);
    }
  return c.Jpeg();
}

Bytes RiverMist() {
  GameCanvas c(640, 480);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x)
      c.Put(x, y, gendata::LookScale(0x8C92, 0.8f + 0.4f * GameNoise(x / 80.0f, y / 40.0f, 31)));
  return c.Jpeg();
}

// The eight people: the hero, the bandit (in black, bound), the master, two
// female disciples, the mistress and two male disciples.
Bytes RiverPerson(int n, bool right) {
  static const uint16_t robes[8] = {0x3A9B, 0x3186, 0xEF5D, 0xF2B2, 0xF2B2, 0x901A, 0x2E8E, 0x2E8E};
  GameCanvas c(50, 100);
  GameFigure(c, 2, 0, 46, 100, robes[n - 1], right, n == 1 || n == 3);
  if (n == 2) c.Line(6, 40, 44, 48, 3, kGameEarth);  // the rope
  c.Outline();
  return c.Rle();
}

Bytes RiverRaft() {
  GameCanvas c(190, 170);
  for (int i = 0; i < 8; ++i) {
    const float x = 8 + 22 * static_cast<float>(i);
    c.Rect(x, 120, x + 20, 166, gendata::LookScale(gendata::kLookWoodLight, 0.8f + 0.05f * static_cast<float>(i % 3)));
    c.Rect(x, 120, x + 2, 166, gendata::kLookWood);
  }
  c.Rect(4, 128, 186, 132, gendata::kLookInk);
  c.Rect(4, 154, 186, 158, gendata::kLookInk);
  c.Line(170, 20, 150, 150, 4, gendata::kLookWood);  // the pole
  c.Outline();
  return c.Rle();
}

// A quarrel: two frames of 100 x 100, a cloud of dust with stars.
Bytes RiverHit(int n) {
  GameCanvas c(200, 100);
  for (int f = 0; f < 2; ++f) {
    const float ox = 100 * static_cast<float>(f);
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i + f + n) * 1.05f;
      c.Ellipse(ox + 50 + 22 * std::cos(a), 55 + 18 * std::sin(a), 20, 16,
                gendata::LookScale(0xC618, 0.9f + 0.05f * static_cast<float>(i)));
    }
    for (int s = 0; s < 3; ++s) {
      const float a = static_cast<float>(s * 2 + f) * 1.3f;
      c.Line(ox + 50 + 30 * std::cos(a), 40 + 30 * std::sin(a), ox + 50 + 42 * std::cos(a), 40 + 42 * std::sin(a), 4,
             gendata::kLookGold);
    }
  }
  c.Outline();
  return c.Rle();
}

Bytes RiverFight() {
  GameCanvas c(80, 40);
  c.Text(8, 4, "吵架了", kGameRedLit, 1);
  c.Text(9, 5, "吵架了", kGameRed, 1);
  c.Outline();
  return c.Rle();
}

Bytes RiverGoButton() {
  GameCanvas c(42, 42);
  c.Ellipse(21, 21, 20, 20, gendata::kLookWood);
  c.Ellipse(21, 20, 17, 17, gendata::kLookWoodLight);
  c.Text(21 - gendata::LookTextWidth("渡") / 2, 13, "渡", gendata::kLookGold, 1);
  c.Outline();
  return c.Rle();
}

// ---- the assassin run --------------------------------------------------------------------

// The scene above the road: sky, far hills and the road running off
// towards them (800 x 600, drawn from x 80).
Bytes AssassinScene() {
  GameCanvas c(800, 600);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      uint16_t v = gendata::LookScale(0x6D5D, 1.2f - fy / 500);  // dusk sky
      const float hill = 150 + 40 * GameNoise(fx / 120, 0, 41) + 20 * std::sin(fx / 50);
      if (fy > hill) v = gendata::LookScale(0x3A88, 0.7f + 0.3f * GameNoise(fx / 20, fy / 20, 42));
      const float half = (fy - 170) * 0.9f;
      if (fy > 170 && std::fabs(fx - 400) < half)
        v = gendata::LookScale(kGameEarth, 0.8f + 0.2f * GameNoise(fx / 9, fy / 9, 43));
      c.Put(x, y, v);
    }
  return c.Jpeg();
}

// The road under the runner, in three steps of its stripes (drawn at
// (80, 259), the upper 720 x 341 shown).
Bytes AssassinRoad(int frame) {
  GameCanvas c(800, 600);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float half = 80 + fy * 0.9f;
      uint16_t v = gendata::LookScale(kGameGrass, 0.7f + 0.3f * GameNoise(fx / 12, (fy - 30 * frame) / 12, 44));
      if (std::fabs(fx - 320) < half) {
        const bool stripe = static_cast<int32_t>(fy + 40 * static_cast<float>(3 - frame)) / 40 % 3 == 0;
        v = gendata::LookScale(kGameEarth, (stripe ? 0.85f : 1.0f) + 0.15f * GameNoise(fx / 7, fy / 7, 45));
      }
      c.Put(x, y, v);
    }
  return c.Jpeg();
}

// A swordsman (the runner, in blue) or an assassin (in black) with a sword
// held at the angle, in the box.
void AssassinFigure(GameCanvas& c, float x, float y, float w, float h, bool assassin, float swordAngle, bool right) {
  GameFigure(c, x, y, w, h, assassin ? 0x2945 : 0x3A9B, right, false);
  if (assassin) c.Rect(x + w * 0.38f, y + h * 0.1f, x + w * 0.62f, y + h * 0.16f, gendata::kLookInk);  // the mask
  const float hx = x + w * (right ? 0.8f : 0.2f), hy = y + h * 0.5f, len = h * 0.55f;
  c.Line(hx, hy, hx + len * std::cos(swordAngle), hy - len * std::sin(swordAngle), std::max(2.0f, w * 0.05f), 0xDEFB);
}

// The sweep of a stroke: a pale arc about (cx, cy).
void AssassinSweep(GameCanvas& c, float cx, float cy, float r, float a0, float a1) {
  c.Fill(cx - r - 12, cy - r - 12, cx + r + 12, cy + r + 12, 0xBF1F, [&](float x, float y) {
    const float d = std::hypot(x - cx, y - cy);
    const float a = std::atan2(cy - y, x - cx);
    return d > r - 10 && d < r + 10 && a >= a0 && a <= a1;
  });
}

// The runner's pictures: 1 running (two frames of 264 x 265), 2 jumping,
// 3 to 5 the three strokes (their right halves are shown).
Bytes AssassinRunner(int n) {
  if (n == 1) {
    GameCanvas c(528, 265);
    for (int f = 0; f < 2; ++f)
      AssassinFigure(c, 264 * static_cast<float>(f) + 60, 10, 140, 250, false, f ? 0.9f : 0.6f, true);
    c.Outline();
    return c.Rle();
  }
  if (n == 2) {
    GameCanvas c(264, 265);
    AssassinFigure(c, 60, 0, 140, 200, false, 1.3f, true);
    c.Outline();
    return c.Rle();
  }
  const int32_t w = n == 3 ? 976 : n == 4 ? 1176 : 1236, hh = n == 3 ? 478 : n == 4 ? 350 : 228;
  GameCanvas c(w, hh);
  for (int f = 0; f < 2; ++f) {
    const float ox = static_cast<float>(f * w / 2);
    const float fh = std::min(250.0f, static_cast<float>(hh) - 10);
    const float fy = n == 3 ? 250 : n == 4 ? 80 : static_cast<float>(hh) - fh - 5;
    AssassinSweep(c, ox + 140, fy + fh * 0.5f, static_cast<float>(w / 2) * 0.5f, n == 5 ? -0.3f : 0.2f,
                  n == 3 ? 1.5f : 0.9f);
    AssassinFigure(c, ox + 60, fy, 140, fh, false, n == 3 ? 1.2f : n == 4 ? 0.5f : 0.0f, true);
  }
  c.Outline();
  return c.Rle();
}

// An assassin coming nearer: frames 1 to 4 grow, frame 5 holds two halves
// (ready, strike) with the body over the kind's hit rectangle.
Bytes AssassinComing(int kind, int frame) {
  if (frame < 5) {
    const float h = 60 + 35 * static_cast<float>(frame), w = h * 0.6f;
    GameCanvas c(static_cast<int32_t>(w) + 8, static_cast<int32_t>(h) + 4);
    AssassinFigure(c, 4, 2, w, h, true, 1.0f + 0.3f * static_cast<float>(kind), false);
    c.Outline();
    return c.Rle();
  }
  static const int32_t halfW[3] = {421, 404, 323}, height[3] = {215, 266, 264};
  static const float body[3][4] = {{245, 40, 376, 215}, {245, 80, 359, 266}, {60, 80, 263, 264}};
  GameCanvas c(2 * halfW[kind], height[kind]);
  for (int f = 0; f < 2; ++f) {
    const float ox = static_cast<float>(f * halfW[kind]);
    const float* b = body[kind];
    AssassinFigure(c, ox + b[0], b[1], b[2] - b[0], b[3] - b[1] - 2, true, f ? -0.6f : 1.4f, false);
    if (f == 1 && kind != 2) AssassinSweep(c, ox + b[0] + 20, b[1] + (b[3] - b[1]) * 0.5f, 90, 1.6f, 3.0f);
  }
  c.Outline();
  return c.Rle();
}

Bytes AssassinWeapon() {
  GameCanvas c(132, 32);
  for (int f = 0; f < 2; ++f) {
    const float cx = 66 * static_cast<float>(f) + 33;
    const float a = f ? 0.8f : 0.0f;
    for (int i = 0; i < 4; ++i) {
      const float t = a + static_cast<float>(i) * 1.5708f;
      c.Line(cx, 16, cx + 14 * std::cos(t), 16 + 14 * std::sin(t), 4, 0xC618);
    }
    c.Ellipse(cx, 16, 3, 3, gendata::kLookInk);
  }
  c.Outline();
  return c.Rle();
}

Bytes AssassinBlood() {
  GameCanvas c(288, 94);
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < 9; ++i) {
      const float a = static_cast<float>(i) * 0.7f + static_cast<float>(f);
      const float r = 10 + 28 * GameNoise(static_cast<float>(i), static_cast<float>(f), 46);
      c.Ellipse(144 * static_cast<float>(f) + 72 + r * std::cos(a) * 1.5f, 47 + r * std::sin(a),
                8 - static_cast<float>(i % 3) * 2, 6 - static_cast<float>(i % 3), i % 2 ? kGameRed : kGameRedLit);
    }
  return c.Rle();
}

// The crystal refiner's flames: ten 120 x 92 frames stacked downwards,
// tongues of fire that rise and sway from frame to frame.
Bytes RefinerFire() {
  GameCanvas c(120, 920);
  for (int f = 0; f < 10; ++f) {
    const float top = 92.0f * static_cast<float>(f);
    for (int i = 0; i < 7; ++i) {
      const float sway = 6 * std::sin(static_cast<float>(f + i) * 0.9f);
      const float x = 18 + 14 * static_cast<float>(i) + sway;
      const float h = 30 + 24 * GameNoise(static_cast<float>(i), static_cast<float>(f), 61);
      c.Ellipse(x, top + 88 - h / 2, 9, h / 2, kGameRed);
      c.Ellipse(x, top + 88 - h / 3, 5, h / 3, kGameRedLit);
      c.Ellipse(x, top + 88 - h / 5, 3, h / 5, 0xFFE0);
    }
  }
  return c.Rle();
}

// Its smoke: fourteen 320 x 240 frames of grey puffs drifting upwards.
Bytes RefinerSmoke() {
  GameCanvas c(320, 3360);
  for (int f = 0; f < 14; ++f) {
    const float top = 240.0f * static_cast<float>(f);
    for (int i = 0; i < 9; ++i) {
      const float rise = std::fmod(static_cast<float>(f * 12 + i * 27), 200.0f);
      const float x = 60 + 24 * static_cast<float>(i) + 10 * std::sin(static_cast<float>(f + i));
      const float r = 14 + rise / 8;
      c.Ellipse(x, top + 230 - rise, r, r * 0.8f, i % 2 ? 0x8410 : 0xA534);
    }
  }
  return c.Rle();
}

void WriteGamePictures(const std::string& root) {
  datawriter::MrgWriter sprites;
  sprites.Add("ChessBg", ChessBoard());
  sprites.Add("chess1", ChessRiver());
  sprites.Add("chess015", ChessRingPicture());
  for (int kind = 1; kind <= 14; ++kind)
    sprites.Add(std::string(kind < 10 ? "chess00" : "chess0") + std::to_string(kind), ChessPiece(kind));
  for (int k = 1; k <= 3; ++k) sprites.Add("DDoll" + std::to_string(k), DollPicture(k - 1));
  sprites.Add("IFMan", ForceMaster());
  sprites.Add("IFRound", ForceRound());
  sprites.Add("IFLife", ForceLife());
  for (int n = 1; n <= 6; ++n) {
    sprites.Add("IFMana" + std::to_string(n), ForceMan(n, false));
    sprites.Add("IFManb" + std::to_string(n), ForceMan(n, true));
  }
  for (int n = 1; n <= 8; ++n) {
    sprites.Add("LRole" + std::to_string(n), RiverPerson(n, false));
    sprites.Add("RRole" + std::to_string(n), RiverPerson(n, true));
  }
  for (int n = 1; n <= 3; ++n) sprites.Add("Hit" + std::to_string(n), RiverHit(n));
  sprites.Add("RFight", RiverFight());
  sprites.Add("RBoat", RiverRaft());
  sprites.Add("RPButton", RiverGoButton());
  for (int n = 1; n <= 5; ++n) sprites.Add("Killer" + std::to_string(n), AssassinRunner(n));
  const char* const kinds[3] = {"Assa", "Assb", "Assc"};
  for (int kind = 0; kind < 3; ++kind)
    for (int frame = 1; frame <= 5; ++frame)
      sprites.Add(kinds[kind] + std::to_string(frame), AssassinComing(kind, frame));
  sprites.Add("HideW", AssassinWeapon());
  sprites.Add("Blooding", AssassinBlood());
  sprites.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));

  datawriter::MrgWriter scenes;
  for (int n = 1; n <= 18; ++n) scenes.Add("DDBG" + std::to_string(n), DollLevel(n));
  scenes.Add("IFBG", ForceHall());
  scenes.Add("RBG", RiverScene());
  scenes.Add("GMIST", RiverMist());
  scenes.Add("KABG", AssassinScene());
  for (int frame = 1; frame <= 3; ++frame) scenes.Add("BGMove" + std::to_string(frame), AssassinRoad(frame - 1));
  scenes.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGB3.mrg"));

  datawriter::MrgWriter items;
  items.Add("DanFire", RefinerFire());
  items.Add("DanSmoke", RefinerSmoke());
  items.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc5.mrg"));
}

gendata::RegisterFamily gamePictures("pictures_games", WriteGamePictures);

}  // namespace
