// A canvas that writes the widgets' drawing calls down instead of drawing
// them while a pass is recorded, and draws them again later, in their order.
// The bytes written down name the calls' pixels: two passes with the same
// bytes draw the same, so the bytes are what a pass is compared by.
//
// Calls on the back buffer whose pixels the bytes cannot name (item
// pictures, memory pictures whose pixels may change under the same address,
// and, when pictures are not kept, the database's pictures and filled
// boxes), and drawing on the back buffer that does not pass through the
// canvas (SurfaceTouched, told by the one who listens), draw what is written
// down so far onto the back buffer at once and let the rest of the pass draw
// as it comes. A call onto another surface (Target set to it) just draws
// there.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_canvas.h"

class Tqm_RecordingCanvas : public Tqm_WidgetCanvas {
 public:
  Tqm_RecordingCanvas(const Tqm_RecordingCanvas&) = delete;
  Tqm_RecordingCanvas& operator=(const Tqm_RecordingCanvas&) = delete;

  int32_t DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                   int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent) final;
  void DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) final;
  void DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect, bool transparent) final;
  void DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect, bool transparent) final;
  void FillRect(const TRect& rect, uint16_t colour) final;
  void ShadeRect(const TRect& rect) final;
  void DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) final;
  void DrawItemJpeg(int32_t x, int32_t y, uint16_t item) final;
  void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, bool transparent) final;
  void DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) final;

 protected:
  // keepsPictures: the database's pictures and filled boxes are written
  // down too (else they draw the pass from there on).
  explicit Tqm_RecordingCanvas(bool keepsPictures) : keepsPictures_(keepsPictures) {}
  ~Tqm_RecordingCanvas() override = default;

  // Draws what lies under the calls when the pass draws at once.
  virtual void DrawBase() {}
  // target_ drawn on from outside between passes.
  virtual void TouchedBetweenPasses() {}

  // A touch of a surface's pixels: drawing on target_ that is not our own.
  void Touched(const TDirectDrawSurface* surface);
  // Draws the base and the calls written down so far onto the back buffer
  // (target_, whatever Target is); later calls of the pass draw as they come.
  void DrawNow();
  // Draws calls onto Target (the back buffer when null); shades gets the
  // shades' rectangles too.
  void Replay(const std::string& calls, std::vector<TRect>* shades);

  std::string calls_;
  TDirectDrawSurface* target_ = nullptr;  // the back buffer drawn on
  bool recording_ = false;
  bool drawn_ = false;      // the pass has drawn on the back buffer
  bool replaying_ = false;  // our own drawing: not a touch from outside

 private:
  enum Op : uint8_t { kText, kPicture, kPictureRect, kPictureStretch, kFill, kShade };
  // Where a text written down ends: the y DrawText gives back, from the
  // lines the text takes.
  static int32_t TextEnd(int kind, int32_t y, uint8_t mode, int32_t wrapWidth, int32_t lineStep,
                         std::string_view text);
  // Whether a call belongs to the pass written down (a pass is recorded,
  // nothing has been drawn yet and the call draws on the back buffer): it is
  // written down, or it draws the pass first.
  bool Writing() const { return recording_ && !drawn_ && (!Target || Target == target_); }
  void Put(const void* bytes, size_t n) { calls_.append(static_cast<const char*>(bytes), n); }
  template <class T>
  void Put(const T& value) {
    Put(&value, sizeof value);
  }
  void PutRect(const TRect& r) { Put(r.Left), Put(r.Top), Put(r.Right), Put(r.Bottom); }

  const bool keepsPictures_;
};
