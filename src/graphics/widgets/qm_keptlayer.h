// A part of a window drawn over what changes under it every frame (the
// message log's lines over the scene): its drawing calls are written down
// each frame instead of drawn, and while they are those of the last frame
// the part is drawn from what they left then.
//
// Each pixel such calls leave is either one colour whatever lay under it (a
// text's, a picture's or a fill's, darkened or not by a later shade) or what
// lay under it darkened by the shades over it. The kept picture holds the
// colours, keyed with a colour none of them has; a frame drawn from it does
// the shades again on what lies under them and then lays the picture over
// them: the same pixels as the calls drawn one by one. The colours are
// found by drawing the calls twice, onto a black and onto a white picture:
// where the two agree, the pixel does not depend on what lay under it.
//
// Calls whose pixels they cannot name (item pictures, memory pictures) or
// that do more than overwrite and darken (an additive memory picture) draw
// the calls written down so far and the rest of the pass as it comes, and
// the next pass starts again. The part must draw only through the canvas.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"

class Tqm_KeptLayer : public Tqm_WidgetCanvas {
 public:
  Tqm_KeptLayer() = default;
  Tqm_KeptLayer(const Tqm_KeptLayer&) = delete;
  Tqm_KeptLayer& operator=(const Tqm_KeptLayer&) = delete;

  // Runs draw with this canvas in place of the default one and draws what
  // it drew onto the back buffer. While another canvas than the default is
  // in use, draw simply runs.
  void Draw(const std::function<void()>& draw);
  // The next pass draws its calls again.
  void Forget() { valid_ = false; }

  int32_t DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                   int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent) override;
  void DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) override;
  void DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect, bool transparent) override;
  void DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect, bool transparent) override;
  void FillRect(const TRect& rect, uint16_t colour) override;
  void ShadeRect(const TRect& rect) override;
  void DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) override;
  void DrawItemJpeg(int32_t x, int32_t y, uint16_t item) override;
  void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, bool transparent) override;
  void DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) override;

 private:
  enum Op : uint8_t { kText, kPicture, kPictureRect, kPictureStretch, kFill, kShade };
  // Whether a call is written down now (a pass is recorded, nothing has been
  // drawn yet and the call draws on the back buffer).
  bool Writing() const { return recording_ && !drawn_ && !Target; }
  void Put(const void* bytes, size_t n) { calls_.append(static_cast<const char*>(bytes), n); }
  template <class T>
  void Put(const T& value) {
    Put(&value, sizeof value);
  }
  void PutRect(const TRect& r) { Put(r.Left), Put(r.Top), Put(r.Right), Put(r.Bottom); }
  // Draws the calls written down so far onto the back buffer; later calls
  // of the pass draw as they come.
  void DrawNow();
  // Draws calls onto Target (the back buffer when null); shades() gets the
  // shades' rectangles too.
  void Replay(const std::string& calls, std::vector<TRect>* shades);
  // Makes the kept picture of lastCalls_ for a back buffer of w x h.
  void Build(int32_t w, int32_t h);
  // The back buffer drawn from the kept picture.
  void Show();

  std::string calls_, lastCalls_;
  bool recording_ = false;
  bool drawn_ = false;  // the pass has drawn on the back buffer
  bool valid_ = false;  // lastCalls_ has its kept picture
  int32_t width_ = 0, height_ = 0;  // the back buffer's size it was made for
  // The kept picture, its place on the back buffer, and the shades done
  // again under it.
  Tqm_PlainPic picture_;
  int32_t left_ = 0, top_ = 0;
  std::vector<TRect> shades_;
  // The calls drawn onto black and onto white.
  TDirectDrawSurface dark_, light_;
};
