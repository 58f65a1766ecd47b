// Where the widgets draw: the pictures of the picture database, the bitmap
// font's three text sizes, filled boxes and item icons, all onto the main
// window's back buffer. Every widget draws through the current canvas; tests
// and tools may install their own (a recording canvas, another target).
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/kernels.h"

class TDirectDrawSurface;
class Tqm_MemSur;

class Tqm_WidgetCanvas {
 public:
  virtual ~Tqm_WidgetCanvas() = default;

  // Picture database index of a picture name; -1 when there is none.
  virtual int32_t FindPicture(std::string_view name);
  virtual void DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent);
  virtual void DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect, bool transparent);
  // sourceRect of the picture stretched over destRect (nearest pixel).
  virtual void DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect, bool transparent);
  // Whether the picture has a non-black pixel at (x, y); false outside it.
  virtual bool IsOpaqueAt(int32_t index, int32_t x, int32_t y);
  // The picture's pixel at (x, y); 0 outside it, without a picture or one
  // that is not loaded.
  virtual uint16_t PixelAt(int32_t index, int32_t x, int32_t y);
  // Text of a font size kind (0: 15, 1: 19, 2: 24-pixel lines); other kinds
  // draw nothing. Returns the last line's y plus lineStep.
  virtual int32_t DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                           int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent);
  // Width of the text on one line in a size kind (0 for another kind or
  // without a font).
  virtual int32_t TextWidth(int kind, std::string_view text, uint8_t mode);
  virtual void FillRect(const TRect& rect, uint16_t colour);
  // Darkens what is drawn in the rectangle to half its brightness
  // (a see-through backing for text over the scene), clipped.
  virtual void ShadeRect(const TRect& rect);
  // The 36 x 36 icon of an item.
  virtual void DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent);
  // The large (JPEG) picture of an item.
  virtual void DrawItemJpeg(int32_t x, int32_t y, uint16_t item);
  // sourceRect of a memory picture (an archive picture of a game's own, a
  // decoded frame) with its top-left at (x, y), clipped.
  virtual void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, bool transparent);
  // The same blended additively (glows and light pictures).
  virtual void DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect);

  // The surface drawn on: DXDraw's back buffer unless set.
  TDirectDrawSurface* Target = nullptr;

 protected:
  TDirectDrawSurface* Surface();
};

// The canvas every widget draws through (never null).
Tqm_WidgetCanvas& WidgetCanvas();
// Installs a canvas (nullptr: the default one); returns the previous one.
Tqm_WidgetCanvas* SetWidgetCanvas(Tqm_WidgetCanvas* canvas);
