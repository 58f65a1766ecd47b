// RGB565 pictures in main memory and the blits between them.
//
// A pixel is a little-endian 16-bit word, red in bits 15..11, green 10..5,
// blue 4..0. Black (0) is the colour key of everything drawn transparent.
// The surface a blit is called on is the destination; every blit clips the
// source region to the source's bounds and the destination's bounds.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "graphics/kernels.h"
#include "platform/zeroblock.h"

class Tqm_MrgFile;
class Tqm_GrBasic;

// Where a hit of the hit-test blits goes: the window manager installs the
// setter of its hover widget for this frame (nothing happens until then).
using HoverSetter = void (*)(Tqm_GrBasic* widget);
void SetHitTestHoverSetter(HoverSetter setter);

// A blit onto a surface without pixel memory ("memory not load").
class EMemSurError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint16_t kShadowColour = 0x0841;

// A picture. Its fields may describe memory it does not own (a view that its
// user fills in); memory that SetSize or a loader allocated belongs to the
// surface and is freed with it.
class Tqm_MemSur {
 public:
  Tqm_MemSur() = default;
  virtual ~Tqm_MemSur() = default;
  Tqm_MemSur(const Tqm_MemSur&) = delete;
  Tqm_MemSur& operator=(const Tqm_MemSur&) = delete;

  virtual void SetTransparent(bool value) { Transparent = value; }
  virtual void SetKeyColor(uint16_t colour) { KeyColor = colour; }
  // True outside the surface or when the pixel equals colour.
  virtual bool PixelIs(int32_t x, int32_t y, uint16_t colour) const;
  // True outside the surface, where x + y is even, or when the pixel equals colour.
  virtual bool PixelIsChecker(int32_t x, int32_t y, uint16_t colour) const;

  // Allocates Width x Height pixels (Pitch = Width x 2), all black (0),
  // freeing old ones. The pixels come from the zeroing allocator: a large
  // picture is fresh zero pages, mapped only where it is drawn. Sizes below 0
  // count as 0; a side whose pitch an int32 cannot hold raises EMemSurError.
  void SetSize(int32_t width, int32_t height);
  // Frees the pixels and makes the surface empty (0 x 0, not allocated).
  void FreePixels();
  // Fills the pixels from Height rows of Width B, G, R triples.
  void FromBgr24(const uint8_t* buffer);
  // Reads a raw picture from an archive entry: int32 width, int32 height, then
  // the rows of RGB565 pixels. Sizes the surface only when they differ. An
  // entry too short for its stated size, or a bad size, is refused: false,
  // the surface unchanged.
  bool LoadRawFromArchive(Tqm_MrgFile& archive, int32_t entry);

  uint16_t* Row(int32_t y) { return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Pixels) + static_cast<intptr_t>(y) * Pitch); }
  const uint16_t* Row(int32_t y) const {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(Pixels) + static_cast<intptr_t>(y) * Pitch);
  }
  uint16_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }

  // ---- blits (this surface is the destination) --------------------------
  void Draw(int32_t x, int32_t y, const Tqm_MemSur& source, bool transparent);
  void DrawRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, bool transparent);
  // A keyed blit of a block of w x h pixels (pitch in bytes) that no picture
  // holds, its top-left corner on (x, y): what DrawRect draws of a keyed
  // picture of those pixels, the whole picture as the rectangle.
  void DrawKeyedBlock(int32_t x, int32_t y, const uint16_t* bits, int32_t w, int32_t h, int32_t pitch,
                      uint16_t key);
  void DrawTinted(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t colour);
  void DrawTintedRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, uint16_t colour);
  void DrawAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, bool transparent);
  void DrawAdditiveRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, bool transparent);
  void DrawAlpha(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t alpha, bool transparent);
  void DrawAlphaRect(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t alpha, const TRect& sourceRect,
                     bool transparent);
  void DrawBright(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t level, bool transparent);
  void DrawBrightRect(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t level, const TRect& sourceRect,
                      bool transparent);
  void DrawChecker(int32_t x, int32_t y, const Tqm_MemSur& source);
  void DrawCheckerTinted(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t colour);

  // Blits that also test the mouse: after drawing as Draw, DrawRect or
  // DrawChecker, the widget becomes the hover widget when the mouse point
  // (destination coordinates) lies on a drawn pixel: inside the clip and,
  // after a keyed copy, on a non-key source pixel; for the checker form on
  // a source pixel with odd x + y that is not 0. Returns whether it hit.
  bool DrawAndHitTest(Tqm_GrBasic* widget, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                      const Tqm_MemSur& source, bool transparent);
  bool DrawRectAndHitTest(Tqm_GrBasic* widget, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                          const Tqm_MemSur& source, const TRect& sourceRect, bool transparent);
  bool DrawCheckerAndHitTest(Tqm_GrBasic* widget, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                             const Tqm_MemSur& source);

  // Fills target, which has the source's size, with the half-tone shadow of
  // source: 0x0841 on non-key pixels whose row + column is even, 0 elsewhere.
  // False (nothing written) when either has no pixels or the sizes differ.
  static bool MakeShadow(const Tqm_MemSur& source, Tqm_MemSur& target);

  // The clip of a blit: the source rectangle that is drawn and the
  // destination pixel of its top-left corner. Empty when nothing is drawn.
  struct Clip {
    TRect src;
    int32_t dstX = 0, dstY = 0;
    bool Empty() const { return src.Right <= src.Left || src.Bottom <= src.Top; }
  };
  Clip ClipWhole(int32_t x, int32_t y, const Tqm_MemSur& source) const;
  Clip ClipRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) const;
  // ClipRect for a source of that size (its pixels given).
  Clip ClipBounds(int32_t x, int32_t y, int32_t sourceWidth, int32_t sourceHeight, const TRect& sourceRect) const;

  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;  // bytes
  uint16_t* Pixels = nullptr;
  bool Allocated = false;
  bool Transparent = false;
  uint16_t KeyColor = 0;

 protected:
  std::unique_ptr<uint16_t[], platform::FreeDeleter> owned_;  // pixel memory this surface allocated

  // Refuses a destination without pixel memory.
  void RequireAllocated() const;
  // Allocates pixel memory of Width x Height, all zero (this class's own
  // allocation).
  void AllocPixels();
  void CopyOpaque(const Tqm_MemSur& source, const Clip& c);
  void DrawKeyedOrCopy(const Tqm_MemSur& source, const Clip& c, bool transparent);
  static uint16_t BlendKey(const Tqm_MemSur& source, bool transparent) {
    return (transparent && source.Transparent) ? source.KeyColor : 0;
  }
};

// A picture that owns its pixels.
class Tqm_PlainPic : public Tqm_MemSur {
 public:
  Tqm_PlainPic() = default;
  Tqm_PlainPic(int32_t width, int32_t height) { SetSize(width, height); }
};

inline constexpr int32_t kScreenWidth = 800;
inline constexpr int32_t kScreenHeight = 600;

// The light map: the light level of each pixel of the game view, which the
// frame's blend multiplies the view by. The scene gives the whole map one
// level each frame; the map holds that level without writing it out until
// something asks for the values (Pic), so that a frame no light is drawn
// into blends with the level itself.
class Tqm_LightMap {
 public:
  // The map's picture with every value in place (a level still held is
  // written out first). Every reader and writer of the values goes through it.
  Tqm_PlainPic& Pic();
  // The picture is 800 pixels wide and at least 600 high.
  bool Whole() const;
  // The 600 rows become level everywhere (held); nothing on a map not whole.
  void SetLevel(uint16_t level);
  // True, with the level, while the 600 rows are the one level held.
  bool HeldLevel(uint16_t& level) const;

 private:
  Tqm_PlainPic pic_{kScreenWidth, kScreenHeight};
  bool held_ = false;
  uint16_t level_ = 0;
};

// The game view's picture and its light map (800 x 600 each).
extern Tqm_PlainPic ScreenPic;
extern Tqm_LightMap LightPic;

// Simplified-Chinese mode: with bySystemLocale, whether the system locale at
// start is simplified Chinese; otherwise whether the ChineseType setting is 0.
bool IsSimplifiedMode(bool bySystemLocale);
// The shell hands over the reader of its ChineseType setting (0 until then).
void SetChineseTypeReader(int (*reader)());
