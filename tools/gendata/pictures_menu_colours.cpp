// Sample pictures of the colour chooser, merged into the eighth menu archive
// after the interface family wrote it: the chooser's face with the palette
// (hue across, light to dark downwards) and thirty swatches that a click
// picks a colour from, and its OK and Cancel buttons.
#include <algorithm>
#include <array>
#include <string>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr int32_t kChooserW = 577, kChooserH = 412;
// The palette and the swatches (as the chooser reads them).
constexpr int32_t kPaletteX0 = 75, kPaletteY0 = 71, kPaletteX1 = 277, kPaletteY1 = 230;
constexpr int32_t kSwatchX0 = 310, kSwatchY0 = 70, kSwatchStep = 40, kSwatchSize = 33;

uint16_t ChooserRgb(float r, float g, float b) {
  const auto part = [](float v, int32_t top) {
    return static_cast<uint16_t>(std::clamp(static_cast<int32_t>(v * static_cast<float>(top) + 0.5f), 0, top));
  };
  // Never 0: a 0 pixel is transparent.
  const uint16_t c = static_cast<uint16_t>(part(r, 31) << 11 | part(g, 63) << 5 | part(b, 31));
  return c == 0 ? 0x0020 : c;
}

// The palette's colour at (u, v), both 0..1: the hue goes round across, the
// top is white, the middle the full hue, the bottom near black.
uint16_t PaletteColour(float u, float v) {
  const float h = u * 6.0f;
  const int32_t sector = std::min(static_cast<int32_t>(h), 5);
  const float f = h - static_cast<float>(sector);
  float r = 0, g = 0, b = 0;
  switch (sector) {
    case 0:
      r = 1, g = f, b = 0;
      break;
    case 1:
      r = 1 - f, g = 1, b = 0;
      break;
    case 2:
      r = 0, g = 1, b = f;
      break;
    case 3:
      r = 0, g = 1 - f, b = 1;
      break;
    case 4:
      r = f, g = 0, b = 1;
      break;
    default:
      r = 1, g = 0, b = 1 - f;
      break;
  }
  if (v < 0.5f) {
    const float w = 1.0f - v * 2.0f;  // white above
    return ChooserRgb(r + (1 - r) * w, g + (1 - g) * w, b + (1 - b) * w);
  }
  const float k = 1.0f - (v - 0.5f) * 2.0f * 0.97f;  // dark below
  return ChooserRgb(r * k, g * k, b * k);
}

// The swatches, row by row: the channels' first colours, then a spread of
// others (greys, reds, greens, blues, browns).
constexpr std::array<uint16_t, 30> kSwatchColours = {
    0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04,  //
    0xF01F, 0xF800, 0xFFE0, 0xF816, 0xFFFF,  //
    0xC618, 0x8410, 0x4208, 0x0841, 0x001F,  //
    0x041F, 0x07FF, 0x03E0, 0x8400, 0x8010,  //
    0x8000, 0xFC00, 0xFBE0, 0xA145, 0x630C,  //
    0x7BEF, 0xFD20, 0x2A69, 0x5AEB, 0xEF5D,
};

std::vector<uint16_t> ChooserFace() {
  std::vector<uint16_t> px(static_cast<size_t>(kChooserW) * kChooserH, 0);
  LookWindow(px, kChooserW, kChooserH, 0, 0, kChooserW, kChooserH, LookTexture::Wood, LookTexture::Stone, 12);
  PictureCanvas c(kChooserW, kChooserH);
  c.px = std::move(px);
  // The title plate (the client writes the channel's name on it).
  c.Box(128, 24, 300, 50, kLookPaper);
  c.Frame(128, 24, 300, 50, kLookInk);
  // The palette in an ink frame.
  c.Frame(kPaletteX0 - 2, kPaletteY0 - 2, kPaletteX1 + 2, kPaletteY1 + 2, kLookInk);
  c.Frame(kPaletteX0 - 1, kPaletteY0 - 1, kPaletteX1 + 1, kPaletteY1 + 1, kLookGold);
  for (int32_t y = kPaletteY0; y < kPaletteY1; ++y)
    for (int32_t x = kPaletteX0; x < kPaletteX1; ++x) {
      const float u = static_cast<float>(x - kPaletteX0) / static_cast<float>(kPaletteX1 - kPaletteX0);
      const float v = static_cast<float>(y - kPaletteY0) / static_cast<float>(kPaletteY1 - kPaletteY0 - 1);
      c.Set(x, y, PaletteColour(u, v));
    }
  // The swatches, each with an ink edge.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t col = 0; col < 5; ++col) {
      const int32_t x = kSwatchX0 + kSwatchStep * col, y = kSwatchY0 + kSwatchStep * row;
      c.Box(x, y, x + kSwatchSize, y + kSwatchSize, kSwatchColours[static_cast<size_t>(row * 5 + col)]);
      c.Frame(x, y, x + kSwatchSize, y + kSwatchSize, kLookInk);
    }
  // The preview's frame and the plate under the part labels and editors.
  c.Frame(69, 252, 153, 312, kLookInk);
  c.Frame(70, 253, 152, 311, kLookGold);
  c.Box(70, 253, 152, 311, kLookInk);
  c.Box(160, 245, 296, 322, kLookPaper);
  c.Frame(160, 245, 296, 322, kLookInk);
  for (int32_t top : {251, 275, 300}) {
    c.Box(223, top - 1, 292, top + 18, 0xFFFF);
    c.Frame(223, top - 1, 292, top + 18, kLookWood);
  }
  return c.px;
}

void WriteColourChooserPictures(const std::string& root) {
  datawriter::MrgWriter w;
  w.Add("clr001", datawriter::MenuPicture(kChooserW, kChooserH, ChooserFace()));
  w.Add("clr002", datawriter::MenuPicture(2 * 97, 30, LookButton(2 * 97, 30, "确定", 2)));
  w.Add("clr003", datawriter::MenuPicture(2 * 97, 30, LookButton(2 * 97, 30, "取消", 2)));
  w.WriteFileKeeping(platform::ResolvePath(root, "pic\\menu8.mrg"));
}

// Named to run after the interface family (families run in name order).
RegisterFamily colourChooserPictures("rgb_chooser_pictures", WriteColourChooserPictures);

}  // namespace
}  // namespace gendata
