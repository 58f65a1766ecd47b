/*
 * Records a pass of widget drawing and replays it only if it differs from the last one. Begin
 * installs the recorder as the canvas; End compares, draws if needed and gives the canvas back,
 * and Abandon gives it back without drawing. lastValid_ links the passes: while it is false, End
 * cannot skip the drawing.
 */
#include "graphics/widgets/qm_framerecorder.h"

#include <utility>

#include "graphics/surface_touch.h"

Tqm_FrameRecorder* Tqm_FrameRecorder::told_ = nullptr;

Tqm_FrameRecorder::Tqm_FrameRecorder() : Tqm_RecordingCanvas(true) {
  told_ = this;
  SurfaceTouched = &Tqm_FrameRecorder::OnSurfaceTouched;
}

Tqm_FrameRecorder::~Tqm_FrameRecorder() {
  if (recording_) SetWidgetCanvas(nullptr);
  // A recorder made later may have taken over the listening; its hook must then stay.
  if (told_ == this) {
    told_ = nullptr;
    SurfaceTouched = nullptr;
  }
}

void Tqm_FrameRecorder::OnSurfaceTouched(const TDirectDrawSurface* surface) {
  if (told_) told_->Touched(surface);
}

bool Tqm_FrameRecorder::Begin(TDirectDrawSurface& target, std::function<void()> base, std::string baseKey) {
  if (recording_) return false;
  // Installing returns the canvas in use before, null for the default, so this call is also the
  // test.
  if (Tqm_WidgetCanvas* other = SetWidgetCanvas(this)) {
    // Somebody else's canvas: it stays, and the pass draws as it comes.
    SetWidgetCanvas(other);
    return false;
  }
  if (target_ != &target) lastValid_ = false;
  target_ = &target;
  base_ = std::move(base);
  key_ = std::move(baseKey);
  calls_.clear();
  recording_ = true;
  drawn_ = false;
  Target = nullptr;
  return true;
}

bool Tqm_FrameRecorder::End() {
  if (!recording_) return false;
  bool same = false;
  if (drawn_) {
    // Drawn as it came: what it drew is not all written down.
    lastValid_ = false;
  } else if (lastValid_ && key_ == lastKey_ && calls_ == lastCalls_) {
    same = true;
  } else {
    DrawNow();
    // The old text lands in calls_, which the next Begin clears.
    std::swap(calls_, lastCalls_);
    lastKey_ = key_;
    lastValid_ = true;
  }
  recording_ = false;
  base_ = nullptr;
  SetWidgetCanvas(nullptr);
  return same;
}

void Tqm_FrameRecorder::Abandon() {
  if (!recording_) return;
  recording_ = false;
  lastValid_ = false;
  base_ = nullptr;
  SetWidgetCanvas(nullptr);
}

void Tqm_FrameRecorder::DrawBase() {
  if (base_) base_();
}
