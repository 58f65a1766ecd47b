// The look of the sample windows: one small palette, faces of generated
// wood, paper and stone with bevelled borders, the nine window pieces of the
// drawn message boxes, and the login and role-creation windows with their
// button captions and input labels written in the generated font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gendata {

// The palette (RGB565).
inline constexpr uint16_t kLookInk = 0x2104;        // outlines, dark text
inline constexpr uint16_t kLookWood = 0x6204;       // dark wood
inline constexpr uint16_t kLookWoodLight = 0xA3A8;  // lit wood
inline constexpr uint16_t kLookPaper = 0xEF17;      // parchment
inline constexpr uint16_t kLookStone = 0x6B6D;      // grey stone
inline constexpr uint16_t kLookGold = 0xFE60;       // captions and trims

// The grooves of the role-creation window's two appearance choosers, in the
// window: between each chooser's arrows, along its thumb's travel (thumbs of
// 24 x 20 from 338 to 390 and from 499 to 551).
struct LookChooserTrack {
  int32_t left, right, top, height;
};
inline constexpr LookChooserTrack kLookChooserTracks[2] = {{335, 415, 342, 20}, {496, 576, 373, 20}};

// True when the picture of that name has a drawn look (its pixels come from
// DrawLookPicture rather than from a plain box).
bool HasLook(const std::string& name);
// The pixels (width x height, RGB565, 0 transparent) of a picture that has a
// look. Throws std::invalid_argument for a name without one.
std::vector<uint16_t> DrawLookPicture(const std::string& name, int32_t width, int32_t height);
// The caption drawn into a button picture or the labels drawn into a window
// picture (GBK), empty for none.
std::vector<std::string> LookTexts(const std::string& name);
// The ink pixels of a GBK text in the generated small font (16 x 15 cells,
// 8 wide for single bytes), as a mask of TextWidth x 15.
int32_t LookTextWidth(const std::string& text);
std::vector<uint8_t> LookTextMask(const std::string& text);

// The look's pieces for other picture families, drawn into a picture of
// width x height pixels (RGB565, 0 transparent).
enum class LookTexture { Wood, Paper, Stone };
uint16_t LookTexel(LookTexture t, int32_t x, int32_t y, int32_t period);
uint16_t LookScale(uint16_t colour, float k);
// A bevelled window face (ink outline, bevel, border band with a gold trim).
void LookWindow(std::vector<uint16_t>& px, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t w, int32_t h,
                LookTexture border, LookTexture face, int32_t band);
// A recessed box.
void LookInset(std::vector<uint16_t>& px, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t w, int32_t h);
// A text in the small generated font (0 shadow: none).
void LookText(std::vector<uint16_t>& px, int32_t width, int32_t height, int32_t x, int32_t y, const std::string& text,
              uint16_t colour, uint16_t shadow);
// A strip of button frames with the caption centred in each.
std::vector<uint16_t> LookButton(int32_t width, int32_t height, const std::string& caption, int frames);

// A small drawing surface of width x height pixels (RGB565, 0 transparent);
// what falls outside is clipped.
struct PictureCanvas {
  int32_t w, h;
  std::vector<uint16_t> px;
  PictureCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Set(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  // A filled box and a one-pixel frame over [x0, x1) x [y0, y1).
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c);
  void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c);
  // A filled disc of radius r about (cx, cy).
  void Disc(int32_t cx, int32_t cy, int32_t r, uint16_t c);
  // A text in the small generated font, its top left at (x, y).
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t c);
  // The canvas as a palettised picture entry (index 0 transparent; at most
  // 255 colours, more throw std::length_error).
  std::vector<uint8_t> Rle() const;
};

}  // namespace gendata
