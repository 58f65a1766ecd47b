// Overlay pictures of the characters: the emotes and talking head (drawn for
// the interface archives), the kung-fu, head-effect and couple-pose pictures
// (pic\KongFu.mrg, pic\KongFu3.mrg, pic\ItemNpc1.mrg, pic\ItemNpc2.mrg), the
// checkpoint race's markers (pic\Aspect.mrg), the title holders'
// crowns and ranking marks (pic\king.mrg, pic\Tenth.mrg), the ranking
// holder's glows (pic\EP15.mrg) and the light-shadow
// effects (pic\FlashPic.mrg and their table dat\SingleFlashPic.dat), and the
// battle numbers' digit pictures (pic\FlashPic01.mrg) and the sea zone's
// jumping digits (pic\FlashPic02.mrg).
#include "gendata/pictures_overlays.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <cstring>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/rgb565.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr int32_t kEmote = 88;

int EmoteFrames(int n) { return (n < 16 || n == 22 || n == 25) ? 4 : 5; }

// One emote frame: a round face whose mouth and eyes follow the emote and
// the frame, bobbing by the frame.
void DrawFace(std::vector<uint16_t>& px, int32_t stride, int32_t left, int emote, int frame) {
  const int cx = left + kEmote / 2, cy = 46 - (frame % 2) * 3;
  const int hue = emote * 37 % 96;
  const uint16_t skin = PackRgb565(230, 190 + hue / 4, 60 + hue), edge = PackRgb565(120, 70, 20),
                 ink = PackRgb565(40, 20, 10);
  for (int y = 0; y < kEmote; ++y)
    for (int x = left; x < left + kEmote; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      uint16_t& p = px[static_cast<size_t>(y) * stride + x];
      if (d <= 28) p = skin;
      else if (d <= 31) p = edge;
    }
  // Eyes, and a mouth that opens with the frame.
  for (int e : {-10, 10})
    for (int y = -3; y <= 3; ++y)
      for (int x = -2; x <= 2; ++x) px[static_cast<size_t>(cy - 8 + y) * stride + cx + e + x] = ink;
  const int open = 1 + (frame + emote) % 4;
  for (int y = 0; y <= open; ++y)
    for (int x = -9; x <= 9; ++x) px[static_cast<size_t>(cy + 12 + y) * stride + cx + x] = ink;
}

// One frame of the battle mark (80 x 40): two crossed swords over a red
// flash that swells and fades with the frame.
void DrawCrossedSwords(std::vector<uint16_t>& px, int32_t stride, int32_t left, int frame, int32_t top = 0) {
  const double cx = left + 40, cy = top + 20, flash = 8 + 3 * (frame < 3 ? frame : 5 - frame);
  const uint16_t red = PackRgb565(220, 40, 30), blade = PackRgb565(230, 230, 240), hilt = PackRgb565(200, 150, 40);
  for (int y = top; y < top + 40; ++y)
    for (int x = left; x < left + 80; ++x) {
      const double dx = (x - cx) / 2.0, dy = y - cy;
      if (std::hypot(dx, dy) <= flash) px[static_cast<size_t>(y) * stride + x] = red;
    }
  for (int k : {-1, 1})
    for (int t = -16; t <= 16; ++t) {
      const int x = static_cast<int>(cx) + k * t, y = top + 20 + t;
      if (y < top || y >= top + 40) continue;
      for (int w = -1; w <= 1; ++w)
        px[static_cast<size_t>(y) * stride + x + w] = (k * t > 9 || k * t < -15) ? hilt : blade;
    }
}

// A glow of w x h frames, count frames stacked (down) or side by side:
// palette indices by the distance from the frame's centre. A thin glow's
// ring is a third as wide and at most two thirds as bright, for the
// effects drawn over a character on the map, who stays in view inside it.
datawriter::Bytes Glow(int32_t w, int32_t h, int32_t count, bool across, int r, int g, int b, bool thin = false) {
  const int32_t width = across ? w * count : w, height = across ? h : h * count;
  std::vector<uint16_t> palette(16, 0);
  for (int i = 1; i < 16; ++i) palette[static_cast<size_t>(i)] = PackRgb565(r * i / 15, g * i / 15, b * i / 15);
  std::vector<uint8_t> indices(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int32_t f = 0; f < count; ++f) {
    const int32_t ox = across ? f * w : 0, oy = across ? 0 : f * h;
    const double radius = std::min(w, h) * (0.30 + 0.15 * ((f % 4) / 3.0));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - h / 2.0) / radius;
        if (d >= 1.0) continue;
        // A ring with sparks that turn with the frame.
        const double a = std::atan2(y - h / 2.0, x - w / 2.0) + f * 0.4;
        const double ring = 1.0 - std::fabs(d - 0.7) * (thin ? 9.0 : 3.0) + 0.3 * std::cos(a * 6);
        const int level = static_cast<int>(std::clamp(ring, 0.0, 1.0) * (thin ? 10 : 15));
        indices[static_cast<size_t>(oy + y) * width + ox + x] = static_cast<uint8_t>(level);
      }
  }
  return datawriter::RlePicture(width, height, w, h, palette, indices);
}

// The ranking holder's glow, picture n (1..6) of its six: a golden halo of
// 200 x 200 round the figure, clear in the middle where the figure stands,
// with six rays that turn a little from one picture to the next.
datawriter::Bytes RankingHolderGlow(int n) {
  constexpr int32_t kSide = 200;
  std::vector<uint16_t> palette(16, 0);
  for (int i = 1; i < 16; ++i) palette[static_cast<size_t>(i)] = PackRgb565(255 * i / 15, 215 * i / 15, 90 * i / 15);
  std::vector<uint8_t> indices(static_cast<size_t>(kSide) * kSide, 0);
  // The figure's foot is 40 below the picture's middle: the halo is round
  // its body.
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      const double dx = x - kSide / 2.0, dy = y - kSide / 2.0, d = std::hypot(dx, dy);
      if (d >= 96) continue;
      const double a = std::atan2(dy, dx) + n * 0.35;
      const double ring = 1.0 - std::fabs(d - 80) / 14.0;
      const double ray = d > 56 ? 0.45 * std::pow(std::max(0.0, std::cos(a * 3)), 8) : 0.0;
      const int level = static_cast<int>(std::clamp(std::max(ring, ray), 0.0, 1.0) * 15);
      indices[static_cast<size_t>(y) * kSide + x] = static_cast<uint8_t>(level);
    }
  return datawriter::RlePicture(kSide, kSide, kSide, kSide, palette, indices);
}

// A listed player's mark: frames of w x h stacked down, each a thin ring of
// sparks near its edge (turning with the frame) around the figure it is
// drawn over (additively), which stays in view inside it.
datawriter::Bytes MarkRing(int32_t w, int32_t h, int32_t count, int r, int g, int b) {
  std::vector<uint16_t> palette(16, 0);
  for (int i = 1; i < 16; ++i) palette[static_cast<size_t>(i)] = PackRgb565(r * i / 15, g * i / 15, b * i / 15);
  std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h * count), 0);
  const double radius = std::min(w, h) / 2.0;
  for (int32_t f = 0; f < count; ++f)
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - h / 2.0) / radius;
        const double a = std::atan2(y - h / 2.0, x - w / 2.0) + f * 0.2;
        const double band = 1.0 - std::fabs(d - 0.86) / 0.05;
        if (band <= 0.0 || std::cos(a * 14) < 0.2) continue;
        indices[static_cast<size_t>(f * h + y) * w + x] = static_cast<uint8_t>(std::clamp(band, 0.0, 1.0) * 11);
      }
  return datawriter::RlePicture(w, h * count, w, h, palette, indices);
}

// A battle digit strip: twelve 15 x 15 cells stacked, "+", "-", then the
// digits 0..9, drawn in a 3 x 5 dot font at twice its size in the colour,
// with a dark edge.
datawriter::Bytes DigitStrip(int r, int g, int b) {
  static constexpr const char* kGlyphs[12] = {
      "000010111010000", "000000111000000", "111101101101111", "010110010010111", "111001111100111",
      "111001111001111", "101101111001001", "111100111001111", "111100111101111", "111001001001001",
      "111101111101111", "111101111001111"};
  constexpr int32_t kCell = 15;
  std::vector<uint16_t> palette(16, 0);
  palette[1] = PackRgb565(r / 4, g / 4, b / 4);
  palette[2] = PackRgb565(r, g, b);
  std::vector<uint8_t> indices(static_cast<size_t>(kCell) * kCell * 12, 0);
  for (int32_t c = 0; c < 12; ++c)
    for (int32_t gy = 0; gy < 5; ++gy)
      for (int32_t gx = 0; gx < 3; ++gx) {
        if (kGlyphs[c][gy * 3 + gx] != '1') continue;
        for (int32_t dy = -1; dy <= 2; ++dy)
          for (int32_t dx = -1; dx <= 2; ++dx) {
            const int32_t x = 4 + gx * 2 + dx, y = c * kCell + 2 + gy * 2 + dy;
            uint8_t& p = indices[static_cast<size_t>(y) * kCell + x];
            const bool inside = dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
            if (inside) p = 2;
            else if (p == 0) p = 1;
          }
      }
  return datawriter::RlePicture(kCell, kCell * 12, 0, 0, palette, indices);
}

void PutText(datawriter::Bytes& out, size_t at, const std::string& text) {
  out[at] = static_cast<uint8_t>(text.size());
  std::memcpy(out.data() + at + 1, text.data(), text.size());
}

void PutI32At(datawriter::Bytes& out, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

struct FlashRow {
  uint32_t id;
  const char* entry;
  uint8_t kind;
  uint16_t frameTime;
  uint8_t placement;
  int32_t dx, dy;
};

datawriter::Bytes FlashRecord(const FlashRow& row) {
  datawriter::Bytes r(283, 0);
  PutI32At(r, 0, static_cast<int32_t>(row.id));
  r[4] = 1;
  PutText(r, 5, "pic\\FlashPic.mrg");
  PutText(r, 56, row.entry);
  r[107] = row.kind;
  r[116] = static_cast<uint8_t>(row.frameTime);
  r[117] = static_cast<uint8_t>(row.frameTime >> 8);
  r[127] = row.placement;
  PutI32At(r, 128, row.dx);
  PutI32At(r, 132, row.dy);
  return r;
}

void WriteOverlays(const std::string& root) {
  // Kung-fu and head-effect pictures: frames stacked from top to bottom;
  // those drawn over a character on the map are thin glows.
  datawriter::MrgWriter kongfu;
  kongfu.Add("029", Glow(150, 150, 10, false, 255, 200, 80, true));
  kongfu.Add("076", Glow(150, 150, 10, false, 120, 200, 255, true));
  kongfu.Add("086", Glow(230, 230, 16, false, 255, 120, 255, true));
  kongfu.Add("117", Glow(240, 240, 25, false, 255, 160, 60, true));
  // The battle's action effects (named by effect id): a strike and a burst.
  kongfu.Add("801001", Glow(120, 120, 12, false, 255, 255, 230));
  kongfu.Add("801401", Glow(120, 120, 12, false, 255, 150, 40));
  // The teleport item's and third skill's cast effect.
  kongfu.Add("002", Glow(150, 150, 12, false, 200, 230, 255));
  // The child's whirl: fifteen frames of 200 x 200 that swirl round it.
  kongfu.Add("207", Glow(200, 200, 15, false, 170, 230, 255));
  kongfu.WriteFile(platform::ResolvePath(root, "pic\\KongFu.mrg"));
  datawriter::MrgWriter kongfu3;
  // The listed players' mark of place 4 (also the martial mark), and those
  // of places 5..7: thin rings round the figure.
  kongfu3.Add("187", MarkRing(200, 200, 14, 200, 255, 160));
  // The glow mark over a character's head.
  kongfu3.Add("199", MarkRing(150, 150, 14, 255, 255, 180));
  kongfu3.Add("217", Glow(200, 200, 29, false, 255, 220, 120, true));
  kongfu3.Add("218", Glow(200, 200, 22, false, 160, 220, 255, true));
  // The teleport casting circle.
  kongfu3.Add("179", Glow(150, 150, 15, false, 180, 200, 255));
  kongfu3.Add("195", MarkRing(200, 200, 1, 255, 210, 120));
  kongfu3.Add("185", MarkRing(200, 200, 1, 160, 255, 200));
  kongfu3.Add("169", MarkRing(210, 210, 1, 255, 170, 230));
  kongfu3.WriteFile(platform::ResolvePath(root, "pic\\KongFu3.mrg"));
  datawriter::MrgWriter itemNpc;
  itemNpc.Add("year9201", Glow(100, 110, 15, false, 255, 80, 60));
  itemNpc.Add("year9202", Glow(100, 110, 15, false, 255, 200, 60));
  itemNpc.Add("mLheart1", Glow(180, 180, 15, false, 255, 90, 150));
  itemNpc.Add("mLheart2", Glow(180, 180, 15, false, 255, 140, 200));
  // The head icons of kinds 1..6: strips of 32 x 32 frames side by side.
  const int kIcon[6][3] = {{255, 220, 60}, {120, 255, 120}, {120, 180, 255}, {255, 120, 120}, {220, 140, 255},
                           {255, 255, 255}};
  for (int k = 0; k < 6; ++k)
    itemNpc.Add("headicon" + std::to_string(k + 1), Glow(32, 32, 4, true, kIcon[k][0], kIcon[k][1], kIcon[k][2]));
  itemNpc.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc1.mrg"));
  // The wind that follows the child's whirl: nine frames of 120 x 120.
  datawriter::MrgWriter itemNpc2;
  itemNpc2.Add("wind", Glow(120, 120, 9, false, 220, 245, 255));
  itemNpc2.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc2.mrg"));

  // The checkpoint race's markers: the end point's two frames of 162 x 95
  // and each checkpoint's four frames of 102 x 68, side by side.
  datawriter::MrgWriter aspect;
  aspect.Add("Aspect_0", Glow(162, 95, 2, true, 255, 215, 80));
  for (int k = 1; k <= 12; ++k)
    aspect.Add("Aspect_" + std::to_string(k), Glow(102, 68, 4, true, 120 + k * 11, 255 - k * 9, 90 + k * 13));
  aspect.WriteFile(platform::ResolvePath(root, "pic\\Aspect.mrg"));

  // The title holders' crowns (six frames) and ranking marks (thirteen):
  // thin glows over the figures they mark.
  datawriter::MrgWriter king;
  king.Add("king", Glow(160, 180, 6, false, 255, 215, 80, true));
  king.Add("kings", Glow(120, 135, 6, false, 255, 215, 80, true));
  king.WriteFile(platform::ResolvePath(root, "pic\\king.mrg"));
  datawriter::MrgWriter tenth;
  tenth.Add("3", Glow(206, 210, 13, false, 255, 200, 90, true));
  tenth.Add("2", Glow(178, 194, 13, false, 200, 220, 255, true));
  tenth.Add("1", Glow(136, 92, 13, false, 230, 150, 90, true));
  tenth.Add("6", Glow(240, 240, 13, false, 255, 200, 90, true));
  tenth.Add("5", Glow(240, 240, 13, false, 200, 220, 255, true));
  tenth.Add("4", Glow(102, 69, 13, false, 230, 150, 90, true));
  // The headquarters' pictures 7..35, and the battle glow's sheets 36..39
  // (frames side by side: 18 of 147 x 92, 17 of 185 x 120, 18 of 192 x 130
  // and 18 of 231 x 151): poison green and fire orange.
  for (int n = 7; n <= 35; ++n)
    tenth.Add(std::to_string(n), Glow(64, 64, 1, true, 120 + n * 4, 255 - n * 3, 90 + n * 2));
  tenth.Add("36", Glow(147, 92, 18, true, 90, 255, 110));
  tenth.Add("37", Glow(185, 120, 17, true, 150, 255, 70));
  tenth.Add("38", Glow(192, 130, 18, true, 255, 150, 40));
  tenth.Add("39", Glow(231, 151, 18, true, 255, 90, 30));
  tenth.WriteFile(platform::ResolvePath(root, "pic\\Tenth.mrg"));
  // The ranking holder's glows.
  datawriter::MrgWriter ep15;
  for (int n = 1; n <= 6; ++n) ep15.Add("God_bmp" + std::to_string(n), RankingHolderGlow(n));
  ep15.WriteFile(platform::ResolvePath(root, "pic\\EP15.mrg"));

  // The battle numbers' digit pictures of colour kinds 1..14, entries
  // "610".."623": the colours of the font's numbers of the same kinds.
  static constexpr int kDigitColours[14][3] = {
      {255, 255, 255}, {255, 255, 255}, {60, 255, 60},  {255, 40, 40},   {255, 255, 60},
      {80, 120, 255},  {255, 40, 40},   {255, 255, 60}, {60, 255, 60},   {80, 120, 255},
      {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 40, 40}};
  datawriter::MrgWriter digits;
  for (int k = 0; k < 14; ++k)
    digits.Add(std::to_string(610 + k), DigitStrip(kDigitColours[k][0], kDigitColours[k][1], kDigitColours[k][2]));
  digits.WriteFile(platform::ResolvePath(root, "pic\\FlashPic01.mrg"));
  // The jumping digits over the sea zone's structures: one red strip,
  // entry "613" of pic\FlashPic02.mrg.
  datawriter::MrgWriter seaDigits;
  seaDigits.Add("613", DigitStrip(255, 40, 40));
  seaDigits.WriteFile(platform::ResolvePath(root, "pic\\FlashPic02.mrg"));

  // Light-shadow effects: a halo round the body (frames side by side) and
  // sparks at the feet (frames stacked).
  datawriter::MrgWriter flash;
  flash.Add("halo", Glow(96, 120, 6, true, 120, 220, 255));
  flash.Add("sparks", Glow(80, 40, 4, false, 255, 230, 120));
  flash.WriteFile(platform::ResolvePath(root, "pic\\FlashPic.mrg"));
  const FlashRow rows[] = {
      {kFlashHalo, "halo", 1, 120, 2, 0, -50},
      {kFlashSparks, "sparks", 1, 150, 1, -40, -20},
      {kFlashNoPicture, "", 2, 100, 1, 0, 0},
      {kFlashMissingEntry, "absent", 1, 100, 1, 0, 0},
  };
  datawriter::Bytes table;
  datawriter::PutI32(table, static_cast<int32_t>(std::size(rows)));
  for (const FlashRow& row : rows) datawriter::Append(table, FlashRecord(row));
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\SingleFlashPic.dat"), table);
}

}  // namespace

std::vector<OverlaySample> EmotePictures() {
  std::vector<OverlaySample> out;
  for (int n = 0; n < 28; ++n) {
    const std::string name = (n < 9 ? "fce00" : "fce0") + std::to_string(n + 1);
    out.push_back({name, kEmote * EmoteFrames(n), kEmote});
  }
  // The pet's return faces: a good return and any other.
  out.push_back({"ptface1", kEmote * 4, kEmote});
  out.push_back({"ptface2", kEmote * 4, kEmote});
  out.push_back({"FGT002", 80 * 6, 40});
  // The mark over a hunting monster in a fight: the swords on a pennant.
  out.push_back({"fgt001", 80 * 6, 60});
  // The disguises: small creatures, three frames side by side (two for
  // "seaf68").
  for (const char* name : {"anm001", "anm014", "anm008", "anm012", "anm021", "anm022"})
    out.push_back({name, 64 * 3, 64});
  out.push_back({"seaf68", 64 * 2, 64});
  return out;
}

bool IsEmotePicture(const std::string& name) {
  return name == "ptface1" || name == "ptface2" || name == "FGT002" || name == "fgt001" || name == "seaf68" ||
         (name.size() == 6 && (name.compare(0, 3, "fce") == 0 || name.compare(0, 3, "anm") == 0));
}

std::vector<uint16_t> DrawEmotePicture(const std::string& name, int32_t width, int32_t height) {
  std::vector<uint16_t> px(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (name == "FGT002") {
    for (int32_t f = 0; f * 80 + 80 <= width && height >= 40; ++f) DrawCrossedSwords(px, width, f * 80, f);
    return px;
  }
  if (name == "fgt001") {
    const uint16_t cloth = PackRgb565(40, 60, 150), edge = PackRgb565(240, 200, 60);
    for (int32_t f = 0; f * 80 + 80 <= width && height >= 60; ++f) {
      const int32_t left = f * 80, wave = (f < 3 ? f : 5 - f);
      for (int32_t y = 2; y < 58; ++y)
        for (int32_t x = left + 14 + wave; x < left + 66 - wave; ++x) {
          const bool border = y < 4 || y >= 56 || x < left + 16 + wave || x >= left + 64 - wave;
          px[static_cast<size_t>(y) * width + x] = border ? edge : cloth;
        }
      DrawCrossedSwords(px, width, left, f, 10);
    }
    return px;
  }
  if (name == "seaf68" || name.compare(0, 3, "anm") == 0) {
    // A round creature with ears, hopping from frame to frame.
    const int n = name == "seaf68" ? 68 : std::stoi(name.substr(3));
    const uint16_t fur = PackRgb565(120 + n * 5 % 130, 90 + n * 11 % 120, 60 + n * 17 % 150),
                   dark = PackRgb565(30, 20, 20);
    for (int32_t f = 0; f * 64 + 64 <= width && height >= 64; ++f) {
      const int32_t left = f * 64, hop = f % 2 ? 4 : 0;
      for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
          const double bx = (x - 32) / 22.0, by = (y - 40 + hop) / 18.0;
          const double hx = (x - 32) / 12.0, hy = (y - 20 + hop) / 11.0;
          const bool ear = std::abs(std::abs(x - 32) - 8) < 3 && y + hop >= 6 && y + hop < 14;
          const bool eye = std::abs(std::abs(x - 32) - 5) < 2 && std::abs(y + hop - 19) < 2;
          if (eye) px[static_cast<size_t>(y) * width + left + x] = dark;
          else if (bx * bx + by * by < 1 || hx * hx + hy * hy < 1 || ear) px[static_cast<size_t>(y) * width + left + x] = fur;
        }
    }
    return px;
  }
  const int emote = name == "ptface1" ? 30 : name == "ptface2" ? 31 : std::stoi(name.substr(3)) - 1;
  for (int32_t f = 0; f * kEmote + kEmote <= width && height >= kEmote; ++f) DrawFace(px, width, f * kEmote, emote, f);
  return px;
}

RegisterFamily overlaysFamily("pictures_overlays", WriteOverlays);

}  // namespace gendata
