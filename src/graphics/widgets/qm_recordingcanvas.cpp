/*
 * Packs drawing calls into a byte string and plays them back in order. An override that finds
 * Writing() true appends an op byte and its raw arguments to calls_, or calls DrawNow first when
 * the call is not to be written down; otherwise it draws through the base class. After DrawNow the
 * rest of the pass draws directly. Replay reads what the overrides put, so the order and the types
 * of the values must be the same on both sides.
 */
#include "graphics/widgets/qm_recordingcanvas.h"

#include <cstring>

#include "graphics/qm_tpu_chin.h"

void Tqm_RecordingCanvas::Touched(const TDirectDrawSurface* surface) {
  // Replaying draws on target_ as well; without replaying_ that would count as a touch from
  // outside.
  if (replaying_ || surface != target_) return;
  if (recording_) {
    // Drawing that does not pass through the canvas: the pass is drawn as it
    // comes from here on.
    if (!drawn_) DrawNow();
  } else {
    TouchedBetweenPasses();
  }
}

void Tqm_RecordingCanvas::DrawNow() {
  // Set before anything is drawn: Writing() is now false, so what DrawBase draws through this
  // canvas goes to the surface and is neither appended to calls_ nor starts DrawNow again.
  drawn_ = true;
  // Onto the back buffer, whatever surface the call that starts it draws on;
  // that call's surface is drawn on again afterwards.
  struct Back {
    Tqm_RecordingCanvas& canvas;
    TDirectDrawSurface* const target;
    // Runs on every way out, so the caller's Target comes back and touches count again.
    ~Back() {
      canvas.Target = target;
      canvas.replaying_ = false;
    }
  } back{*this, Target};
  Target = target_;
  replaying_ = true;
  DrawBase();
  // The base goes first, since the calls written down lie on top of it.
  Replay(calls_, nullptr);
}

// Walks whole records from start to end, with p always at the next unread byte. It calls the base
// class's methods by name, so a replayed call is not written down again.
void Tqm_RecordingCanvas::Replay(const std::string& calls, std::vector<TRect>* shades) {
  const char* p = calls.data();
  const char* const end = p + calls.size();
  auto get = [&p](auto& value) {
    // The values lie packed without padding, so they are copied out instead of read in place: a
    // picture record is 1 + 4 + 4 + 4 + 1 = 14 bytes where bool takes one, and the next record
    // starts right after it.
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
        // Read only to step past it; it is in the record so that passes with different font sets
        // differ in their bytes.
        uint16_t fontSet = 0;
        uint32_t length = 0;
        get(kind), get(x), get(y), get(mode), get(textColor), get(backColor), get(wrapWidth), get(lineStep);
        get(transparent), get(fontSet), get(length);
        // A view into calls, not a copy, so calls must not change while it is replayed. The length
        // in front lets the text hold any byte, zero included.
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
      // Stands for kShade. A new op needs its own case, or its bytes would be read as a shade's
      // rectangle.
      default: {
        const TRect r = rect();
        Tqm_WidgetCanvas::ShadeRect(r);
        if (shades) shades->push_back(r);
        break;
      }
    }
  }
}

int32_t Tqm_RecordingCanvas::DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor,
                                      int32_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                      bool transparent) {
  // Text is written down whether or not pictures are kept.
  if (!Writing())
    return Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
  // The glyphs depend on the font set too.
  const uint16_t fontSet = FontSet;
  const uint32_t length = static_cast<uint32_t>(text.size());
  Put(static_cast<uint8_t>(kText));
  Put(kind), Put(x), Put(y), Put(mode), Put(textColor), Put(backColor), Put(wrapWidth), Put(lineStep);
  Put(transparent), Put(fontSet), Put(length);
  Put(text.data(), text.size());
  // The caller wants the end of the text now, though nothing has been drawn, so it is worked out
  // from the line count.
  return TextEnd(kind, y, mode, wrapWidth, lineStep, text);
}

int32_t Tqm_RecordingCanvas::TextEnd(int kind, int32_t y, uint8_t mode, int32_t wrapWidth, int32_t lineStep,
                                     std::string_view text) {
  // Without a font, or with a kind outside 0 to 2, the text takes no height.
  if (!ChineseFont || kind < 0 || kind > 2) return y;
  // Three lines with a step of 15 from y 100 end at 145.
  return static_cast<int32_t>(y + ChineseFont->TextLinesOf(kind, text, mode, wrapWidth) * lineStep);
}

void Tqm_RecordingCanvas::DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) {
  if (Writing()) {
    if (keepsPictures_) {
      Put(static_cast<uint8_t>(kPicture)), Put(index), Put(x), Put(y), Put(transparent);
      return;
    }
    // The earlier calls go onto the surface first, then this picture is drawn below on top of
    // them, which keeps the order. The other picture calls and FillRect work the same way.
    DrawNow();
  }
  Tqm_WidgetCanvas::DrawPicture(index, x, y, transparent);
}

void Tqm_RecordingCanvas::DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect,
                                          bool transparent) {
  if (Writing()) {
    if (keepsPictures_) {
      Put(static_cast<uint8_t>(kPictureRect)), Put(index), Put(x), Put(y), PutRect(sourceRect), Put(transparent);
      return;
    }
    DrawNow();
  }
  Tqm_WidgetCanvas::DrawPictureRect(index, x, y, sourceRect, transparent);
}

void Tqm_RecordingCanvas::DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect,
                                             bool transparent) {
  if (Writing()) {
    if (keepsPictures_) {
      Put(static_cast<uint8_t>(kPictureStretch)), Put(index), PutRect(destRect), PutRect(sourceRect), Put(transparent);
      return;
    }
    DrawNow();
  }
  Tqm_WidgetCanvas::DrawPictureStretch(index, destRect, sourceRect, transparent);
}

void Tqm_RecordingCanvas::FillRect(const TRect& rect, uint16_t colour) {
  if (Writing()) {
    if (keepsPictures_) {
      Put(static_cast<uint8_t>(kFill)), PutRect(rect), Put(colour);
      return;
    }
    DrawNow();
  }
  Tqm_WidgetCanvas::FillRect(rect, colour);
}

// Kept in the record even when pictures are not, as a shade is fully named by its rectangle.
void Tqm_RecordingCanvas::ShadeRect(const TRect& rect) {
  if (!Writing()) return Tqm_WidgetCanvas::ShadeRect(rect);
  Put(static_cast<uint8_t>(kShade)), PutRect(rect);
}

// The pictures of these calls may change under the same name or address, or
// their pixels depend on what lies under them otherwise than by a shade: the
// pass is drawn from here on. Item pictures go onto the back buffer whatever
// surface Target names.
void Tqm_RecordingCanvas::DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) {
  // Tests the pass without asking for Target, because the item lands on the back buffer in any
  // case.
  if (recording_ && !drawn_) DrawNow();
  Tqm_WidgetCanvas::DrawItem(x, y, item, transparent);
}

void Tqm_RecordingCanvas::DrawItemJpeg(int32_t x, int32_t y, uint16_t item) {
  if (recording_ && !drawn_) DrawNow();
  Tqm_WidgetCanvas::DrawItemJpeg(x, y, item);
}

void Tqm_RecordingCanvas::DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                                  bool transparent) {
  // Here Target does count: a memory picture drawn onto another surface leaves the recording
  // going.
  if (Writing()) DrawNow();
  Tqm_WidgetCanvas::DrawMem(x, y, source, sourceRect, transparent);
}

void Tqm_RecordingCanvas::DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) {
  if (Writing()) DrawNow();
  Tqm_WidgetCanvas::DrawMemAdditive(x, y, source, sourceRect);
}
