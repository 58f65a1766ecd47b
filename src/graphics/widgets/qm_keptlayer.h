// A part of a window drawn over what changes under it every frame (the
// message log's lines over the scene): its drawing calls are written down
// each frame instead of drawn, and while they are those of the last frame
// the part is drawn from what they left then.
//
// Only texts and shades are kept. Each pixel they leave is either one colour
// whatever lay under it (a text's, darkened or not by a later shade) or what
// lay under it darkened by the shades over it. The kept picture holds the
// colours, keyed with a colour none of them has; a frame drawn from it does
// the shades again on what lies under them and then lays the picture over
// them: the same pixels as the calls drawn one by one. The colours are
// found by drawing the calls twice, onto a black and onto a white picture:
// where the two agree, the pixel does not depend on what lay under it.
//
// Any other drawing call on the back buffer, and any drawing on the back
// buffer that does not pass through the canvas, draws the calls written
// down so far and the rest of the pass as it comes, and the next pass starts
// again. A call onto another surface just draws there.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_recordingcanvas.h"

class Tqm_KeptLayer : public Tqm_RecordingCanvas {
 public:
  Tqm_KeptLayer() : Tqm_RecordingCanvas(false) {}

  // Runs draw with this canvas in place of the default one and draws what
  // it drew onto the back buffer. While another canvas than the default is
  // in use, draw simply runs.
  void Draw(const std::function<void()>& draw);

 private:
  // Told of the surfaces' touches while a pass is recorded (before whoever
  // was told before, who still is).
  static void OnSurfaceTouched(const TDirectDrawSurface* surface);
  static Tqm_KeptLayer* told_;
  static void (*toldBefore_)(const TDirectDrawSurface* surface);
  // Makes the kept picture of lastCalls_ for a back buffer of w x h.
  void Build(int32_t w, int32_t h);
  // The back buffer (target_, whatever Target is) drawn from the kept
  // picture.
  void Show();

  std::string lastCalls_;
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
