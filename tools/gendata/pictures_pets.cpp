// Sample figures of the Q-pets that walk beside their owners, in
// role\npc13.mrg (a look archive): figures 20500..20518, one per pet kind.
// Each is a small animal drawn from shapes (body, head, ears of its kind,
// tail, legs) with walk and stand frame sets in eight directions: the legs
// swing while it walks, the tail wags while it stands.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/frameset.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"
#include "world/mainrole.h"

namespace gendata {

namespace {

using datawriter::FrameSetFrame;

// Palette indexes of a pet: 1 coat, 2 dark (ears, legs, outline), 3 light
// (belly, muzzle), 4 the eyes.
constexpr uint8_t kPetCoat = 1, kPetDark = 2, kPetLight = 3, kPetEye = 4;

struct PetCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  PetCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Dot(int32_t x, int32_t y, uint8_t i) {
    if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y) * w + x] = i;
  }
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t i) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) Dot(x, y, i);
  }
  // A filled ellipse centred on (cx, cy).
  void Oval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t i) {
    for (int32_t y = -ry; y <= ry; ++y)
      for (int32_t x = -rx; x <= rx; ++x)
        if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry) Dot(cx + x, cy + y, i);
  }
};

// The shape of a kind: ear style (0 pointed, 1 long, 2 round), body length
// and whether it has a bushy tail.
struct PetShape {
  int ears;
  int32_t length;
  bool bushy;
};

FrameSetFrame PetFrame(const PetShape& s, int32_t d, bool walking, int32_t f) {
  const bool side = d != 0 && d != 4;
  const bool left = d >= 1 && d <= 3;
  const int32_t w = side ? 40 : 28, h = 32;
  PetCanvas c(w, h);
  const int32_t bob = walking ? (f % 2) : 0;
  const int32_t ground = h - 1;
  if (side) {
    const int32_t bodyX = w / 2, bodyY = ground - 11 - bob;
    // Legs: two pairs, swinging against each other while walking.
    const int32_t swing = walking ? ((f % 4) < 2 ? 2 : -2) : 0;
    for (int32_t lx : {bodyX - s.length / 2 + 3, bodyX + s.length / 2 - 4}) {
      c.Box(lx + swing, bodyY + 4, lx + 1 + swing, ground, kPetDark);
      c.Box(lx + 3 - swing, bodyY + 4, lx + 4 - swing, ground, kPetDark);
    }
    c.Oval(bodyX, bodyY, s.length / 2, 6, kPetCoat);
    c.Oval(bodyX, bodyY + 3, s.length / 2 - 3, 2, kPetLight);
    // Head at the front, tail at the back.
    const int32_t dir = left ? -1 : 1;
    const int32_t hx = bodyX + dir * (s.length / 2 + 2), hy = bodyY - 6;
    const int32_t tx = bodyX - dir * (s.length / 2 + 1);
    const int32_t wag = walking ? 0 : ((f % 4) < 2 ? -2 : 1);
    if (s.bushy) c.Oval(tx - dir * 2, bodyY - 4 + wag, 3, 4, kPetCoat);
    else c.Box(std::min(tx, tx - dir * 4), bodyY - 5 + wag, std::max(tx, tx - dir * 4), bodyY - 4 + wag, kPetDark);
    c.Oval(hx, hy, 6, 5, kPetCoat);
    c.Oval(hx + dir * 4, hy + 2, 3, 2, kPetLight);
    c.Dot(hx + dir * 2, hy - 1, kPetEye);
    c.Dot(hx + dir * 6, hy + 1, kPetDark);  // the nose
    if (s.ears == 0) {
      c.Box(hx - 2, hy - 8, hx - 1, hy - 4, kPetDark);
      c.Box(hx + 1, hy - 7, hx + 2, hy - 4, kPetDark);
    } else if (s.ears == 1) {
      c.Box(hx - 2, hy - 13, hx - 1, hy - 4, kPetDark);
      c.Box(hx + 1, hy - 12, hx + 2, hy - 4, kPetCoat);
    } else {
      c.Oval(hx - 3, hy - 5, 2, 2, kPetDark);
      c.Oval(hx + 3, hy - 5, 2, 2, kPetDark);
    }
  } else {
    // Front (direction 4) or back (0): the body as a round shape with the
    // head over it.
    const int32_t cx = w / 2, by = ground - 9 - bob;
    const int32_t step = walking ? (f % 2) * 2 : 0;
    c.Box(cx - 6, by + 4 - step, cx - 4, ground - step, kPetDark);
    c.Box(cx + 4, by + 4, cx + 6, ground, kPetDark);
    c.Oval(cx, by, 8, 7, kPetCoat);
    const int32_t hy = by - 9;
    c.Oval(cx, hy, 7, 6, kPetCoat);
    if (s.ears == 0) {
      c.Box(cx - 6, hy - 9, cx - 4, hy - 4, kPetDark);
      c.Box(cx + 4, hy - 9, cx + 6, hy - 4, kPetDark);
    } else if (s.ears == 1) {
      c.Box(cx - 5, hy - 15, cx - 3, hy - 4, kPetDark);
      c.Box(cx + 3, hy - 15, cx + 5, hy - 4, kPetDark);
    } else {
      c.Oval(cx - 6, hy - 5, 2, 2, kPetDark);
      c.Oval(cx + 6, hy - 5, 2, 2, kPetDark);
    }
    if (d == 4) {
      c.Oval(cx, by + 1, 4, 4, kPetLight);
      c.Oval(cx, hy + 3, 3, 2, kPetLight);
      c.Dot(cx - 3, hy - 1, kPetEye);
      c.Dot(cx + 3, hy - 1, kPetEye);
      c.Dot(cx, hy + 2, kPetDark);
    } else {
      const int32_t wag = walking ? 0 : ((f % 4) < 2 ? -2 : 2);
      if (s.bushy) c.Oval(cx + wag, by + 2, 3, 4, kPetCoat);
      else c.Box(cx + wag, by + 1, cx + 1 + wag, by + 5, kPetDark);
    }
  }
  FrameSetFrame frame;
  frame.width = static_cast<uint16_t>(w);
  frame.height = static_cast<uint16_t>(h);
  frame.offsetX = static_cast<int16_t>(-w / 2);
  frame.offsetY = static_cast<int16_t>(52 - h);
  frame.indices = std::move(c.px);
  return frame;
}

void AddPetFigure(datawriter::MrgWriter& archive, int32_t code, const PetShape& shape, uint16_t coat,
                  uint16_t light) {
  std::vector<uint16_t> palette(256, 0);
  palette[kPetCoat] = coat;
  palette[kPetDark] = kLookInk;
  palette[kPetLight] = light;
  palette[kPetEye] = 0x0001;  // near black: black is the key colour
  const std::string stem = "role\\" + PadNumber4(code);
  for (const bool walking : {true, false}) {
    std::vector<FrameSetFrame> frames;
    for (int32_t d = 0; d < 8; ++d)
      for (int32_t f = 0; f < 8; ++f) frames.push_back(PetFrame(shape, d, walking, f));
    archive.Add(stem + (walking ? "w.cp" : "s.cp"), datawriter::FrameSetEntry(palette, frames));
  }
}

void WritePetPictures(const std::string& root) {
  datawriter::MrgWriter archive;
  // Coats drawn from the sample look: wood browns, parchment, stone grey,
  // gold, and a few bright ones for the rarer kinds.
  struct Pet {
    PetShape shape;
    uint16_t coat, light;
  };
  const Pet pets[19] = {
      {{0, 20, false}, kLookWoodLight, kLookPaper}, {{2, 18, false}, kLookStone, kLookPaper},
      {{0, 22, true}, kLookGold, kLookPaper},       {{1, 16, false}, kLookPaper, 0xFFFF},
      {{0, 24, true}, kLookWood, kLookWoodLight},   {{2, 22, false}, 0x8C51, kLookPaper},
      {{1, 18, true}, 0xC618, 0xFFFF},              {{0, 20, true}, 0xE3A4, kLookPaper},
      {{2, 20, false}, 0x4A69, kLookStone},         {{1, 20, false}, 0xFDB8, 0xFFFF},
      {{0, 26, true}, 0xA145, kLookGold},           {{2, 24, true}, 0x6B4D, kLookPaper},
      {{0, 18, false}, 0xF5B0, 0xFFFF},             {{1, 22, true}, 0x9A3F, kLookPaper},
      {{2, 16, false}, 0x0451, kLookPaper},         {{0, 22, false}, 0xE8A4, kLookGold},
      {{1, 20, true}, 0x3186, kLookStone},          {{2, 24, true}, 0xEF5D, kLookPaper},
      {{0, 26, true}, 0xCD0C, kLookPaper},
  };
  for (int32_t k = 0; k < 19; ++k) AddPetFigure(archive, 20500 + k, pets[k].shape, pets[k].coat, pets[k].light);
  archive.WriteFile(platform::ResolvePath(root, "role\\npc13.mrg"));
}

RegisterFamily petsFamily("pictures_pets", WritePetPictures);

}  // namespace

}  // namespace gendata
