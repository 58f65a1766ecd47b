// The real font of the sample tree for a mini-game test that looks at the
// texts a game draws, and the check that a drawn picture holds a text: every
// pixel the text inks on a blank surface has the same colour in the picture.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"

namespace font_ink {

// Font set 1 read from ShareFolder into ChineseFont while the object lives.
class SampleFont {
 public:
  SampleFont() : savedFontSet_(FontSet), savedFont_(ChineseFont) {
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font_ = std::make_unique<Tqm_Chinese>();
    ChineseFont = font_.get();
  }
  ~SampleFont() {
    ChineseFont = savedFont_;
    font_.reset();
    FontSet = savedFontSet_;
  }
  SampleFont(const SampleFont&) = delete;
  SampleFont& operator=(const SampleFont&) = delete;

 private:
  uint16_t savedFontSet_;
  Tqm_Chinese* savedFont_;
  std::unique_ptr<Tqm_Chinese> font_;
};

enum class Font { Small, Big };

// The picture holds text as the font draws it at (x, y) in half-width mode
// `mode` (1: wide spacing), transparent, with the given colours and layout.
inline ::testing::AssertionResult HoldsText(const Tqm_MemSur& picture, Font font, uint8_t mode, int32_t x, int32_t y,
                                            std::string_view text, int32_t colour, int32_t lineStep, int32_t wrap) {
  constexpr uint16_t kBlank = 0x0841;
  Tqm_PlainPic alone(picture.Width, picture.Height);
  for (int32_t row = 0; row < alone.Height; ++row) std::fill_n(alone.Row(row), alone.Width, kBlank);
  if (font == Font::Small) ChineseFont->DrawTextToMem(x, y, mode, colour, 0, wrap, lineStep, text, alone, true);
  else ChineseFont->DrawBigTextToMem(x, y, mode, colour, 0, wrap, lineStep, text, alone, true);
  int32_t inked = 0;
  for (int32_t row = 0; row < alone.Height; ++row)
    for (int32_t col = 0; col < alone.Width; ++col) {
      const uint16_t ink = alone.Pixel(col, row);
      if (ink == kBlank) continue;
      ++inked;
      if (picture.Pixel(col, row) != ink)
        return ::testing::AssertionFailure() << std::string(text) << ": pixel (" << col << ", " << row << ") is "
                                             << picture.Pixel(col, row) << ", the text inks " << ink;
    }
  if (inked == 0) return ::testing::AssertionFailure() << std::string(text) << " inks nothing";
  return ::testing::AssertionSuccess();
}

// Every pixel of the surface black.
inline void Clear(Tqm_MemSur& surface) {
  for (int32_t row = 0; row < surface.Height; ++row) std::fill_n(surface.Row(row), surface.Width, uint16_t{0});
}

// The frame `draw` paints on the cleared screen with no font, so without its
// texts, kept in `frame` (of the screen's size).
inline void DrawWithoutTexts(Tqm_MemSur& screen, const std::function<void()>& draw, Tqm_PlainPic& frame) {
  Tqm_Chinese* const font = ChineseFont;
  ChineseFont = nullptr;
  Clear(screen);
  draw();
  ChineseFont = font;
  frame.SetSize(screen.Width, screen.Height);
  for (int32_t row = 0; row < screen.Height; ++row) std::copy_n(screen.Row(row), screen.Width, frame.Row(row));
}

}  // namespace font_ink
