#include "graphics/widgets/qm_framerecorder.h"

#include <cstring>
#include <utility>

#include "graphics/qm_tpu_chin.h"
#include "graphics/surface_touch.h"

Tqm_FrameRecorder* Tqm_FrameRecorder::told_ = nullptr;

Tqm_FrameRecorder::Tqm_FrameRecorder() {
  told_ = this;
  SurfaceTouched = &Tqm_FrameRecorder::OnSurfaceTouched;
}

Tqm_FrameRecorder::~Tqm_FrameRecorder() {
  if (recording_) SetWidgetCanvas(nullptr);
  if (told_ == this) {
    told_ = nullptr;
    SurfaceTouched = nullptr;
  }
}

void Tqm_FrameRecorder::OnSurfaceTouched(const TDirectDrawSurface* surface) {
  Tqm_FrameRecorder* r = told_;
  if (!r || r->replaying_ || surface != r->target_) return;
  if (r->recording_) {
    // Drawing that does not pass through the canvas: the pass is drawn as it
    // comes from here on.
    if (!r->drawn_) r->DrawNow();
  } else {
    r->lastValid_ = false;
  }
}

bool Tqm_FrameRecorder::Begin(TDirectDrawSurface& target, std::function<void()> base, std::string baseKey) {
  if (recording_) return false;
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

void Tqm_FrameRecorder::DrawNow() {
  drawn_ = true;
  replaying_ = true;
  try {
    if (base_) base_();
    Replay();
  } catch (...) {
    replaying_ = false;
    throw;
  }
  replaying_ = false;
}

void Tqm_FrameRecorder::Replay() {
  const char* p = calls_.data();
  const char* const end = p + calls_.size();
  auto get = [&p](auto& value) {
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
  };
  auto rect = [&get]() {
    TRect r;
    get(r.Left), get(r.Top), get(r.Right), get(r.Bottom);
    return r;
  };
  while (p < end) {
    uint8_t op = 0;
    get(op);
    switch (op) {
      case kText: {
        int kind = 0;
        int32_t x = 0, y = 0, textColor = 0, backColor = 0, wrapWidth = 0, lineStep = 0;
        uint8_t mode = 0;
        bool transparent = false;
        uint16_t fontSet = 0;
        uint32_t length = 0;
        get(kind), get(x), get(y), get(mode), get(textColor), get(backColor), get(wrapWidth), get(lineStep);
        get(transparent), get(fontSet), get(length);
        const std::string_view text(p, length);
        p += length;
        Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
        break;
      }
      case kPicture: {
        int32_t index = 0, x = 0, y = 0;
        bool transparent = false;
        get(index), get(x), get(y), get(transparent);
        Tqm_WidgetCanvas::DrawPicture(index, x, y, transparent);
        break;
      }
      case kPictureRect: {
        int32_t index = 0, x = 0, y = 0;
        bool transparent = false;
        get(index), get(x), get(y);
        const TRect source = rect();
        get(transparent);
        Tqm_WidgetCanvas::DrawPictureRect(index, x, y, source, transparent);
        break;
      }
      case kPictureStretch: {
        int32_t index = 0;
        bool transparent = false;
        get(index);
        const TRect dest = rect();
        const TRect source = rect();
        get(transparent);
        Tqm_WidgetCanvas::DrawPictureStretch(index, dest, source, transparent);
        break;
      }
      case kFill: {
        const TRect r = rect();
        uint16_t colour = 0;
        get(colour);
        Tqm_WidgetCanvas::FillRect(r, colour);
        break;
      }
      default: {
        const TRect r = rect();
        Tqm_WidgetCanvas::ShadeRect(r);
        break;
      }
    }
  }
}

int32_t Tqm_FrameRecorder::DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor,
                                    int32_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                    bool transparent) {
  if (!Writing())
    return Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
  // The glyphs depend on the font set too.
  const uint16_t fontSet = FontSet;
  const uint32_t length = static_cast<uint32_t>(text.size());
  Put(static_cast<uint8_t>(kText));
  Put(kind), Put(x), Put(y), Put(mode), Put(textColor), Put(backColor), Put(wrapWidth), Put(lineStep);
  Put(transparent), Put(fontSet), Put(length);
  Put(text.data(), text.size());
  // Where the text ends: laid out on a surface of the back buffer's size.
  if (scratch_.Width() != target_->Width() || scratch_.Height() != target_->Height())
    scratch_.SetSize(target_->Width(), target_->Height());
  Target = &scratch_;
  const int32_t next =
      Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
  Target = nullptr;
  return next;
}

void Tqm_FrameRecorder::DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) {
  if (!Writing()) return Tqm_WidgetCanvas::DrawPicture(index, x, y, transparent);
  Put(static_cast<uint8_t>(kPicture)), Put(index), Put(x), Put(y), Put(transparent);
}

void Tqm_FrameRecorder::DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect,
                                        bool transparent) {
  if (!Writing()) return Tqm_WidgetCanvas::DrawPictureRect(index, x, y, sourceRect, transparent);
  Put(static_cast<uint8_t>(kPictureRect)), Put(index), Put(x), Put(y), PutRect(sourceRect), Put(transparent);
}

void Tqm_FrameRecorder::DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect,
                                           bool transparent) {
  if (!Writing()) return Tqm_WidgetCanvas::DrawPictureStretch(index, destRect, sourceRect, transparent);
  Put(static_cast<uint8_t>(kPictureStretch)), Put(index), PutRect(destRect), PutRect(sourceRect), Put(transparent);
}

void Tqm_FrameRecorder::FillRect(const TRect& rect, uint16_t colour) {
  if (!Writing()) return Tqm_WidgetCanvas::FillRect(rect, colour);
  Put(static_cast<uint8_t>(kFill)), PutRect(rect), Put(colour);
}

void Tqm_FrameRecorder::ShadeRect(const TRect& rect) {
  if (!Writing()) return Tqm_WidgetCanvas::ShadeRect(rect);
  Put(static_cast<uint8_t>(kShade)), PutRect(rect);
}

// The pictures of these calls may change under the same name or address:
// the pass is drawn from here on.
void Tqm_FrameRecorder::DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) {
  if (recording_ && !drawn_) DrawNow();
  Tqm_WidgetCanvas::DrawItem(x, y, item, transparent);
}

void Tqm_FrameRecorder::DrawItemJpeg(int32_t x, int32_t y, uint16_t item) {
  if (recording_ && !drawn_) DrawNow();
  Tqm_WidgetCanvas::DrawItemJpeg(x, y, item);
}

void Tqm_FrameRecorder::DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                                bool transparent) {
  if (recording_ && !drawn_) DrawNow();
  Tqm_WidgetCanvas::DrawMem(x, y, source, sourceRect, transparent);
}

void Tqm_FrameRecorder::DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) {
  if (recording_ && !drawn_) DrawNow();
  Tqm_WidgetCanvas::DrawMemAdditive(x, y, source, sourceRect);
}
