#include "graphics/widgets/qm_keptlayer.h"

#include <algorithm>
#include <bitset>
#include <exception>
#include <memory>
#include <utility>

#include "graphics/surface_touch.h"

namespace {

// The colours the calls are drawn onto when the kept picture is made.
constexpr uint16_t kDark = 0x0000, kLight = 0xFFFF;

}  // namespace

Tqm_KeptLayer* Tqm_KeptLayer::told_ = nullptr;
void (*Tqm_KeptLayer::toldBefore_)(const TDirectDrawSurface* surface) = nullptr;

void Tqm_KeptLayer::OnSurfaceTouched(const TDirectDrawSurface* surface) {
  if (told_) told_->Touched(surface);
  if (toldBefore_) toldBefore_(surface);
}

void Tqm_KeptLayer::Draw(const std::function<void()>& draw) {
  TDirectDrawSurface* target = DXDraw ? &DXDraw->Surface : nullptr;
  if (recording_ || !target || target->Empty() || target->Locked()) return draw();
  if (Tqm_WidgetCanvas* other = SetWidgetCanvas(this)) {
    // Somebody else's canvas: it stays, and the part draws through it.
    SetWidgetCanvas(other);
    return draw();
  }
  target_ = target;
  calls_.clear();
  recording_ = true;
  drawn_ = false;
  Target = nullptr;
  {
    // Told of drawing on the back buffer while the pass is recorded. A pass
    // cut short (an exception) gives the default canvas back and starts
    // again next time.
    struct Pass {
      Tqm_KeptLayer& layer;
      ~Pass() {
        SurfaceTouched = toldBefore_;
        toldBefore_ = nullptr;
        told_ = nullptr;
        if (!layer.recording_) return;
        layer.recording_ = false;
        layer.valid_ = false;
        SetWidgetCanvas(nullptr);
      }
    } pass{*this};
    toldBefore_ = SurfaceTouched;
    told_ = this;
    SurfaceTouched = &Tqm_KeptLayer::OnSurfaceTouched;
    draw();
    recording_ = false;
    SetWidgetCanvas(nullptr);
  }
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

void Tqm_KeptLayer::Build(int32_t w, int32_t h) {
  shades_.clear();
  picture_.SetSize(0, 0);
  if (dark_.Width() != w || dark_.Height() != h) {
    dark_.SetSize(w, h);  // black already
    light_.SetSize(w, h);
    light_.Fill(kLight);
  }
  // A build cut short (an exception) leaves the scratch pictures neither
  // black nor white: they go, and the next build starts from clean ones.
  struct Back {
    Tqm_KeptLayer& layer;
    const int unwinding = std::uncaught_exceptions();
    ~Back() {
      layer.Target = nullptr;
      if (std::uncaught_exceptions() > unwinding) {
        layer.dark_.SetSize(0, 0);
        layer.light_.SetSize(0, 0);
      }
    }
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
  // Onto the back buffer the calls were recorded for, whatever surface the
  // part left the canvas drawing on; that surface stays the canvas's.
  struct Back {
    Tqm_KeptLayer& layer;
    TDirectDrawSurface* const target;
    ~Back() { layer.Target = target; }
  } back{*this, Target};
  Target = target_;
  for (const TRect& r : shades_) Tqm_WidgetCanvas::ShadeRect(r);
  if (!picture_.Pixels || picture_.Width <= 0 || picture_.Height <= 0) return;
  TLockedView view(Surface());
  if (view.Ok())
    view.View().DrawRect(left_, top_, picture_, TRect{0, 0, picture_.Width, picture_.Height}, true);
}
