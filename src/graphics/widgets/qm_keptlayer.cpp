#include "graphics/widgets/qm_keptlayer.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <utility>

#include "graphics/qm_tpu_chin.h"

namespace {

// The colours the calls are drawn onto when the kept picture is made.
constexpr uint16_t kDark = 0x0000, kLight = 0xFFFF;

}  // namespace

void Tqm_KeptLayer::Draw(const std::function<void()>& draw) {
  TDirectDrawSurface* target = DXDraw ? &DXDraw->Surface : nullptr;
  if (recording_ || !target || target->Empty() || target->Locked()) return draw();
  if (Tqm_WidgetCanvas* other = SetWidgetCanvas(this)) {
    // Somebody else's canvas: it stays, and the part draws through it.
    SetWidgetCanvas(other);
    return draw();
  }
  calls_.clear();
  recording_ = true;
  drawn_ = false;
  Target = nullptr;
  // A pass cut short (an exception) gives the default canvas back and
  // starts again next time.
  struct Pass {
    Tqm_KeptLayer& layer;
    ~Pass() {
      if (!layer.recording_) return;
      layer.recording_ = false;
      layer.valid_ = false;
      SetWidgetCanvas(nullptr);
    }
  } pass{*this};
  draw();
  recording_ = false;
  SetWidgetCanvas(nullptr);
  if (drawn_) {
    // Drawn as it came: what it drew is not all written down.
    valid_ = false;
    return;
  }
  if (!valid_ || calls_ != lastCalls_ || width_ != target->Width() || height_ != target->Height()) {
    std::swap(calls_, lastCalls_);
    valid_ = false;
    Build(target->Width(), target->Height());
    width_ = target->Width();
    height_ = target->Height();
    valid_ = true;
  }
  Show();
}

void Tqm_KeptLayer::DrawNow() {
  drawn_ = true;
  Replay(calls_, nullptr);
}

void Tqm_KeptLayer::Replay(const std::string& calls, std::vector<TRect>* shades) {
  const char* p = calls.data();
  const char* const end = p + calls.size();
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
        if (shades) shades->push_back(r);
        break;
      }
    }
  }
}

void Tqm_KeptLayer::Build(int32_t w, int32_t h) {
  shades_.clear();
  picture_.SetSize(0, 0);
  if (dark_.Width() != w || dark_.Height() != h) {
    dark_.SetSize(w, h);  // black already
    light_.SetSize(w, h);
    light_.Fill(kLight);
  }
  struct Back {
    Tqm_KeptLayer& layer;
    ~Back() { layer.Target = nullptr; }
  } back{*this};
  Target = &dark_;
  Replay(lastCalls_, &shades_);
  Target = &light_;
  Replay(lastCalls_, nullptr);
  Target = nullptr;
  // The box of the pixels the calls touched, in one pass over the rows: a
  // row's and a column's pixels that differ from black or white or'ed.
  const uint16_t* const a = dark_.Bits();
  const uint16_t* const b = light_.Bits();
  const auto at = [w](const uint16_t* bits, int32_t y) { return bits + static_cast<size_t>(y) * w; };
  std::vector<uint16_t> columnBits(static_cast<size_t>(w), 0);
  uint16_t* const columns = columnBits.data();
  int32_t top = h, bottom = 0;
  for (int32_t y = 0; y < h; ++y) {
    const uint16_t* ra = at(a, y);
    const uint16_t* rb = at(b, y);
    uint16_t any = 0;
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t v = static_cast<uint16_t>((ra[x] ^ kDark) | (rb[x] ^ kLight));
      columns[x] |= v;
      any |= v;
    }
    if (any) top = std::min(top, y), bottom = y + 1;
  }
  if (top >= bottom) return;
  int32_t left = 0, right = w;
  while (columns[left] == 0) ++left;
  while (columns[right - 1] == 0) --right;
  // The colours that do not depend on what lies under them, keyed with the
  // first colour none of them has; the scratch pictures go back to black
  // and white for the next time.
  auto used = std::make_unique<std::bitset<65536>>();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x)
      if (at(a, y)[x] == at(b, y)[x]) used->set(at(a, y)[x]);
  if (used->any()) {
    size_t key = 0;
    while (used->test(key)) ++key;  // at most w x h colours are used
    picture_.SetSize(right - left, bottom - top);
    picture_.SetTransparent(true);
    picture_.SetKeyColor(static_cast<uint16_t>(key));
    for (int32_t y = top; y < bottom; ++y) {
      const uint16_t* ra = at(a, y);
      const uint16_t* rb = at(b, y);
      uint16_t* out = picture_.Row(y - top);
      for (int32_t x = left; x < right; ++x) out[x - left] = ra[x] == rb[x] ? ra[x] : static_cast<uint16_t>(key);
    }
    left_ = left;
    top_ = top;
  }
  dark_.FillRect(TRect{left, top, right, bottom}, kDark);
  light_.FillRect(TRect{left, top, right, bottom}, kLight);
}

void Tqm_KeptLayer::Show() {
  for (const TRect& r : shades_) Tqm_WidgetCanvas::ShadeRect(r);
  if (!picture_.Pixels || picture_.Width <= 0 || picture_.Height <= 0) return;
  TLockedView view(Surface());
  if (view.Ok())
    view.View().DrawRect(left_, top_, picture_, TRect{0, 0, picture_.Width, picture_.Height}, true);
}

int32_t Tqm_KeptLayer::DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                                int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent) {
  if (!Writing())
    return Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
  if (!ChineseFont || kind < 0 || kind > 2) return y;
  // The glyphs depend on the font set too.
  const uint16_t fontSet = FontSet;
  const uint32_t length = static_cast<uint32_t>(text.size());
  Put(static_cast<uint8_t>(kText));
  Put(kind), Put(x), Put(y), Put(mode), Put(textColor), Put(backColor), Put(wrapWidth), Put(lineStep);
  Put(transparent), Put(fontSet), Put(length);
  Put(text.data(), text.size());
  return static_cast<int32_t>(y + ChineseFont->TextLinesOf(kind, text, mode, wrapWidth) * lineStep);
}

void Tqm_KeptLayer::DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) {
  if (!Writing()) return Tqm_WidgetCanvas::DrawPicture(index, x, y, transparent);
  Put(static_cast<uint8_t>(kPicture)), Put(index), Put(x), Put(y), Put(transparent);
}

void Tqm_KeptLayer::DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect, bool transparent) {
  if (!Writing()) return Tqm_WidgetCanvas::DrawPictureRect(index, x, y, sourceRect, transparent);
  Put(static_cast<uint8_t>(kPictureRect)), Put(index), Put(x), Put(y), PutRect(sourceRect), Put(transparent);
}

void Tqm_KeptLayer::DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect,
                                       bool transparent) {
  if (!Writing()) return Tqm_WidgetCanvas::DrawPictureStretch(index, destRect, sourceRect, transparent);
  Put(static_cast<uint8_t>(kPictureStretch)), Put(index), PutRect(destRect), PutRect(sourceRect), Put(transparent);
}

void Tqm_KeptLayer::FillRect(const TRect& rect, uint16_t colour) {
  if (!Writing()) return Tqm_WidgetCanvas::FillRect(rect, colour);
  Put(static_cast<uint8_t>(kFill)), PutRect(rect), Put(colour);
}

void Tqm_KeptLayer::ShadeRect(const TRect& rect) {
  if (!Writing()) return Tqm_WidgetCanvas::ShadeRect(rect);
  Put(static_cast<uint8_t>(kShade)), PutRect(rect);
}

// The pictures of these calls may change under the same name or address, or
// their pixels depend on what lies under them otherwise than by a shade: the
// pass is drawn from here on.
void Tqm_KeptLayer::DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) {
  if (Writing()) DrawNow();
  Tqm_WidgetCanvas::DrawItem(x, y, item, transparent);
}

void Tqm_KeptLayer::DrawItemJpeg(int32_t x, int32_t y, uint16_t item) {
  if (Writing()) DrawNow();
  Tqm_WidgetCanvas::DrawItemJpeg(x, y, item);
}

void Tqm_KeptLayer::DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                            bool transparent) {
  if (Writing()) DrawNow();
  Tqm_WidgetCanvas::DrawMem(x, y, source, sourceRect, transparent);
}

void Tqm_KeptLayer::DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) {
  if (Writing()) DrawNow();
  Tqm_WidgetCanvas::DrawMemAdditive(x, y, source, sourceRect);
}
