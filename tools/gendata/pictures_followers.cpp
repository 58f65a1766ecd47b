// Sample figures of the objects that follow characters or float over the map,
// in role\npc12.mrg (a look archive): the six horse kinds (and their variants
// for the figures that ride a larger saddle), the escort carts, the
// travellers and companions, a mercenary, and the three sky lanterns. Each has walk and
// stand frame sets in eight directions.
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/frameset.h"
#include "gendata/figures_horse.h"
#include "gendata/figures_people.h"
#include "gendata/generator.h"
#include "platform/paths.h"
#include "world/mainrole.h"

namespace gendata {

namespace {

using datawriter::FrameSetFrame;

// Palette indexes: 1 body, 2 dark parts, 3 light parts.
struct Canvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  Canvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y) * w + x] = index;
  }
  // The foot point lies at the middle of the bottom row.
  FrameSetFrame Frame() const {
    FrameSetFrame f;
    f.offsetX = static_cast<int16_t>(-w / 2);
    f.offsetY = static_cast<int16_t>(52 - h);
    f.width = static_cast<uint16_t>(w);
    f.height = static_cast<uint16_t>(h);
    f.indices = px;
    return f;
  }
};

// Seen from the side for directions 1-3 and 5-7, from the front or back
// for 0 and 4.
bool Side(int32_t d) { return d != 0 && d != 4; }

// Travellers and companions are people (figures_people.h) in a robe of the
// figure's body colour, with a topknot.
FrameSetFrame PersonFrame(int32_t d, bool walking, int32_t f) {
  FigureCanvas c(kPersonWidth, kPersonHeight);
  PaintPersonBody(c, d, walking ? 1 : 2, f, HairStyle::Topknot);
  PaintPersonRobe(c, d, walking ? 1 : 2, f);
  datawriter::FrameSetFrame frame =
      c.Frame(static_cast<int16_t>(-kPersonWidth / 2), static_cast<int16_t>(52 - kPersonHeight));
  // The look's palette: the body colour the robe, the dark colour hair,
  // trim, trousers and shoes, the light colour the skin.
  for (uint8_t& i : frame.indices) {
    using namespace person;
    const bool robe = i == kRobe || i == kFold;
    const bool dark = i == kTrim || i == kSash || i == kHair || i == kEye || i == kTrousers || i == kShoes;
    i = i == 0 ? 0 : robe ? 1 : dark ? 2 : 3;
  }
  return frame;
}

FrameSetFrame CartFrame(int32_t d, bool walking, int32_t f) {
  const int32_t w = Side(d) ? 44 : 30;
  Canvas c(w, 34);
  c.Fill(2, 4, w - 3, 22, 1);             // the chest
  c.Fill(0, 2, w - 1, 5, 2);              // its lid
  const int32_t spoke = walking ? f % 2 : 0;
  for (int32_t wx : {4, w - 14}) {
    c.Fill(wx, 20, wx + 9, 33, 2);        // wheels
    c.Fill(wx + 3 + spoke, 22, wx + 5 + spoke, 31, 3);
  }
  return c.Frame();
}

FrameSetFrame LanternFrame(int32_t, bool, int32_t f) {
  Canvas c(20, 28);
  c.Fill(3, 3, 16, 24, 1);
  c.Fill(1, 6, 18, 21, 1);
  c.Fill(6, 8 + f % 3, 13, 18, 3);        // the flame flickers
  c.Fill(5, 0, 14, 2, 2);
  c.Fill(7, 25, 12, 27, 2);
  return c.Frame();
}

using Maker = FrameSetFrame (*)(int32_t, bool, int32_t);

void AddFigure(datawriter::MrgWriter& archive, int32_t code, Maker make, const std::vector<uint16_t>& palette) {
  const std::string stem = "role\\" + PadNumber4(code);
  for (const bool walking : {true, false}) {
    std::vector<FrameSetFrame> frames;
    for (int32_t d = 0; d < 8; ++d)
      for (int32_t f = 0; f < 8; ++f) frames.push_back(make(d, walking, f));
    archive.Add(stem + (walking ? "w.cp" : "s.cp"), datawriter::FrameSetEntry(palette, frames));
  }
}

void AddFigure(datawriter::MrgWriter& archive, int32_t code, Maker make, uint16_t body, uint16_t dark, uint16_t light) {
  std::vector<uint16_t> palette(256, 0);
  palette[1] = body;
  palette[2] = dark;
  palette[3] = light;
  AddFigure(archive, code, make, palette);
}

void WriteFollowerPictures(const std::string& root) {
  datawriter::MrgWriter archive;
  // The horses: chestnut, white, black, bay, grey and dun coats.
  const uint16_t coats[6] = {0xA8E3, 0xEF5D, 0x3186, 0x8A22, 0x9CF3, 0xCD0C};
  for (int32_t k = 0; k < 6; ++k) {
    AddFigure(archive, 20581 + k, HorseFigureFrame, HorsePalette(coats[k], 0x2104, 0xFFFF));
    AddFigure(archive, 20587 + k, HorseFigureFrame, HorsePalette(coats[k], 0x4208, 0xFFE0));
    // Their shadows: walking and standing frames of their own.
    for (const int32_t code : {20581 + k, 20587 + k}) {
      std::vector<uint16_t> shade(256, 0);
      shade[1] = 0x2104;
      for (const bool walking : {true, false}) {
        std::vector<FrameSetFrame> frames;
        for (int32_t d = 0; d < 8; ++d)
          for (int32_t f = 0; f < kHorseFrames; ++f) frames.push_back(HorseShadowFrame(d, walking, f));
        archive.Add("role\\" + PadNumber4(code) + (walking ? "w-s.cp" : "s-s.cp"),
                    datawriter::FrameSetEntry(shade, frames));
      }
    }
  }
  // The pets' shadows (their figures are in role\\npc13.mrg).
  for (int32_t code = 20500; code <= 20518; ++code) {
    std::vector<uint16_t> shade(256, 0);
    shade[1] = 0x2104;
    for (const bool walking : {true, false}) {
      std::vector<FrameSetFrame> frames;
      for (int32_t d = 0; d < 8; ++d)
        for (int32_t f = 0; f < 8; ++f) frames.push_back(FigureShadowFrame(d, 16, 7));
      archive.Add("role\\" + PadNumber4(code) + (walking ? "w-s.cp" : "s-s.cp"),
                  datawriter::FrameSetEntry(shade, frames));
    }
  }
  AddFigure(archive, 42101, CartFrame, 0x8A22, 0x4100, 0xFE60);
  AddFigure(archive, 42102, CartFrame, 0xA145, 0x4100, 0xFE60);
  AddFigure(archive, 10517, PersonFrame, 0xF1D6, 0x2104, 0xF5B0);
  AddFigure(archive, 10382, PersonFrame, 0x9A3F, 0x2104, 0xF5B0);
  AddFigure(archive, 10398, PersonFrame, 0x0451, 0x2104, 0xF5B0);
  // The first mercenary's (kind 43001).
  AddFigure(archive, 10136, PersonFrame, 0x7BEF, 0x2104, 0xF5B0);
  for (int32_t code : {42004, 42005, 42006}) AddFigure(archive, code, LanternFrame, 0xE8A4, 0x7800, 0xFFE0);
  archive.WriteFile(platform::ResolvePath(root, "role\\npc12.mrg"));
}

RegisterFamily followersFamily("pictures_followers", WriteFollowerPictures);

}  // namespace

}  // namespace gendata
