// The canvas of a frame that may be the same as the last one. While a pass
// is recorded, the widgets' drawing calls are written down instead of drawn;
// at the pass's end they are compared with those of the last recorded pass.
// When they are the same, the frame is drawn with the same base (a picture
// that covers the frame, named by the caller's key) and the back buffer
// still holds the last frame as it was drawn, nothing is drawn at all: the
// back buffer already holds the frame. Otherwise the base is drawn and the
// calls are replayed onto the back buffer, in their order.
//
// Whatever the recorded calls cannot name the pixels of (item pictures,
// memory pictures whose pixels may change under the same address) drawn on
// the back buffer, and any drawing on the back buffer that does not pass
// through the canvas, draws the base and the calls so far at once and lets
// the rest of the pass draw as it comes: the frame is then drawn in full, in
// the order it would have been. A call onto another surface just draws
// there. Drawing on the back buffer between passes makes the next pass draw
// in full too.
#pragma once
#include <functional>
#include <string>

#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_recordingcanvas.h"

class Tqm_FrameRecorder : public Tqm_RecordingCanvas {
 public:
  // Listens to the surfaces' touches (SurfaceTouched) while it lives (a
  // kept layer's pass listens in between and passes them on).
  Tqm_FrameRecorder();
  ~Tqm_FrameRecorder() override;

  // Starts recording a pass onto target, the canvas installed in place of
  // the default one. base draws what lies under the widgets (it must cover
  // the whole frame); baseKey names it: the same key, the same pixels.
  // False (nothing started) when another canvas than the default is in use.
  bool Begin(TDirectDrawSurface& target, std::function<void()> base, std::string baseKey);
  // Ends the pass and gives the default canvas back. True when nothing was
  // drawn because the back buffer holds this pass's frame already.
  bool End();
  // Ends a pass that was cut short (an exception): nothing more is drawn,
  // and the next pass draws in full.
  void Abandon();
  // The back buffer no longer holds the last recorded frame.
  void Forget() { lastValid_ = false; }

 private:
  void DrawBase() override;
  void TouchedBetweenPasses() override { lastValid_ = false; }
  static void OnSurfaceTouched(const TDirectDrawSurface* surface);
  // The recorder told of touches (the last one made; one at a time).
  static Tqm_FrameRecorder* told_;

  std::function<void()> base_;
  std::string key_, lastKey_;
  std::string lastCalls_;
  bool lastValid_ = false;  // the back buffer holds the last recorded frame
};
