/*
 * Draws small dialogs in a classic grey desktop style into a 32-bit picture in memory and, when a
 * window was asked for, copies that picture to an SDL window. A form holds a tree of controls
 * whose fields are the whole state. Route turns SDL events into clicks, wheel steps and GBK bytes,
 * which change those fields, call the handlers and end in a full Repaint. Open only records that a
 * window is wanted; the first Show makes it, and without one the same calls still work on the
 * picture. All forms share one glyph source, its cache and the list of forms with windows.
 */
#include "platform/nativeform.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/display.h"

namespace platform {

namespace {

// Forms that have an SDL window, not owned here: MakeWindow adds a form and its destructor takes
// it out.
std::vector<NativeForm*>& OpenForms() {
  static std::vector<NativeForm*> forms;
  return forms;
}

NativeGlyphSource& GlyphSource() {
  static NativeGlyphSource source;
  return source;
}
// Glyphs by character code. An unordered_map keeps references to its elements valid while it
// grows, so GlyphOf can hand them out; only the clear in SetNativeGlyphSource ends them. Fallback
// boxes are kept too, so a character without a glyph is not asked for again until the source
// changes.
std::unordered_map<uint16_t, NativeGlyph>& GlyphCache() {
  static std::unordered_map<uint16_t, NativeGlyph> cache;
  return cache;
}

constexpr uint32_t kFace = 0xD4D0C8, kShadow = 0x808080, kLight = 0xFFFFFF, kDark = 0x404040, kWhite = 0xFFFFFF;
constexpr uint32_t kSelected = 0x0A246A, kGrey = 0x808080;

// Lead bytes run from 0x81 to 0xFE; 0x80 and 0xFF count as one-byte characters.
bool IsLead(uint8_t b) { return b >= 0x81 && b != 0xFF; }

// The glyph of a character; a box of the character's width without a
// source or a glyph.
const NativeGlyph& GlyphOf(uint16_t code) {
  auto& cache = GlyphCache();
  auto it = cache.find(code);
  if (it != cache.end()) return it->second;
  NativeGlyph g;
  // Bits are stored one per pixel, each row padded to whole bytes, the highest bit leftmost. A
  // glyph with fewer bytes than its size needs is refused, because Painter::Text reads every row
  // without checking the length.
  if (!GlyphSource() || !GlyphSource()(code, g) || g.width <= 0 || g.height <= 0 ||
      g.bits.size() < static_cast<size_t>((g.width + 7) / 8 * g.height)) {
    // A box for a two-byte code is 14 wide, so 2 bytes a row and 26 bytes in all. Column 9 of a
    // row is then bit 0x40 of its second byte.
    g.width = code < 0x100 ? 7 : 14;
    g.height = 13;
    g.bits.assign(static_cast<size_t>((g.width + 7) / 8 * g.height), 0);
    // A space keeps its width but stays blank.
    if (code != ' ')
      for (int r = 2; r < 12; ++r)
        for (int k = 1; k < g.width - 1; ++k)
          if (r == 2 || r == 11 || k == 1 || k == g.width - 2)
            g.bits[static_cast<size_t>(r * ((g.width + 7) / 8) + k / 8)] |= static_cast<uint8_t>(0x80 >> (k % 8));
  }
  return cache.emplace(code, std::move(g)).first->second;
}

// Calls f(code) for each character of a GBK text.
template <typename F>
void ForEachChar(const std::string& text, F f) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    // Bytes C4 E3 give one call with 0xC4E3. A lead byte that ends the text has no partner and is
    // passed alone.
    if (IsLead(b) && i + 1 < text.size()) {
      f(static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[i + 1])));
      ++i;
    } else {
      f(static_cast<uint16_t>(b));
    }
  }
}

int TextWidth(const std::string& text) {
  int w = 0;
  ForEachChar(text, [&](uint16_t c) { w += GlyphOf(c).width; });
  return w;
}

// Drawing into a form's picture, clipped to a rectangle.
struct Painter {
  std::vector<uint32_t>& px;
  int width, height;
  // The clip is half-open: cx0 and cy0 are inside, cx1 and cy1 are just outside.
  int cx0 = 0, cy0 = 0, cx1, cy1;
  Painter(std::vector<uint32_t>& p, int w, int h) : px(p), width(w), height(h), cx1(w), cy1(h) {}
  // Replaces the earlier clip instead of narrowing it, and is cut to the picture. Dot and Fill
  // rely on that to stay inside the pixel vector, which must hold width * height pixels.
  void Clip(int x, int y, int w, int h) {
    cx0 = std::max(0, x), cy0 = std::max(0, y), cx1 = std::min(width, x + w), cy1 = std::min(height, y + h);
  }
  void Unclip() { cx0 = 0, cy0 = 0, cx1 = width, cy1 = height; }
  void Dot(int x, int y, uint32_t c) {
    if (x >= cx0 && y >= cy0 && x < cx1 && y < cy1) px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
  }
  void Fill(int x, int y, int w, int h, uint32_t c) {
    for (int r = std::max(y, cy0); r < std::min(y + h, cy1); ++r)
      for (int k = std::max(x, cx0); k < std::min(x + w, cx1); ++k) px[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(k)] = c;
  }
  void HLine(int x, int y, int w, uint32_t c) { Fill(x, y, w, 1, c); }
  void VLine(int x, int y, int h, uint32_t c) { Fill(x, y, 1, h, c); }
  // A raised (or sunken) frame.
  void Frame(int x, int y, int w, int h, bool sunken) {
    // The first colour is for the top and left edges, the second for the bottom and right. The
    // second pair is drawn last and so owns the corners both pairs touch.
    const uint32_t a = sunken ? kShadow : kLight, b = sunken ? kLight : kDark;
    HLine(x, y, w, a), VLine(x, y, h, a);
    HLine(x, y + h - 1, w, b), VLine(x + w - 1, y, h, b);
  }
  // The point is the top left of the first glyph. Only set bits are drawn, so whatever lies behind
  // shows through.
  void Text(int x, int y, const std::string& text, uint32_t colour) {
    ForEachChar(text, [&](uint16_t code) {
      const NativeGlyph& g = GlyphOf(code);
      const int stride = (g.width + 7) / 8;
      for (int r = 0; r < g.height; ++r)
        for (int k = 0; k < g.width; ++k)
          if (g.bits[static_cast<size_t>(r * stride + k / 8)] & (0x80 >> (k % 8))) Dot(x + k, y + r, colour);
      x += g.width;
    });
  }
};

void PaintControl(Painter& p, const NativeControl& c, const NativeControl* focus);

// Later children are drawn over earlier ones; HitTest walks the other way round, so the topmost
// control gets the click.
void PaintChildren(Painter& p, const NativeControl& c, const NativeControl* focus) {
  for (const auto& child : c.Children())
    if (child->Visible) PaintControl(p, *child, focus);
}

// Positions are worked out afresh from Origin, and a parent does not clip its children. A kind
// that calls Clip must call Unclip before it returns, or the controls after it would be cut to its
// rectangle.
void PaintControl(Painter& p, const NativeControl& c, const NativeControl* focus) {
  int x = 0, y = 0;
  c.Origin(x, y);
  const bool enabled = c.EnabledAll();
  const uint32_t ink = enabled ? c.TextColour : kGrey;
  switch (c.Kind()) {
    case NativeKind::Panel:
    case NativeKind::TabSheet:
      PaintChildren(p, c, focus);
      return;
    case NativeKind::PageControl: {
      p.Fill(x, y + NativeControl::kTabHeight, c.Width, c.Height - NativeControl::kTabHeight, kFace);
      p.Frame(x, y + NativeControl::kTabHeight, c.Width, c.Height - NativeControl::kTabHeight, false);
      int i = 0;
      for (const auto& page : c.Children()) {
        int tx, ty, tw, th;
        c.TabRect(i, tx, ty, tw, th);
        const bool active = i == c.ActivePage;
        // The active tab is filled one pixel taller, which wipes the page frame's light top line
        // below it and joins tab and page.
        p.Fill(tx, ty, tw, th + (active ? 1 : 0), kFace);
        p.HLine(tx, ty, tw, kLight), p.VLine(tx, ty, th, kLight), p.VLine(tx + tw - 1, ty, th, kDark);
        p.Text(tx + 6, ty + 3, page->Text, 0);
        if (active) PaintControl(p, *page, focus);
        ++i;
      }
      return;
    }
    case NativeKind::GroupBox: {
      const int tw = TextWidth(c.Text);
      // A sunken frame with a raised one a pixel inside it makes an etched line. The fill that
      // follows clears the part behind the caption.
      p.Frame(x, y + 7, c.Width, c.Height - 7, true);
      p.Frame(x + 1, y + 8, c.Width - 2, c.Height - 9, false);
      p.Fill(x + 8, y, tw + 4, 15, kFace);
      p.Text(x + 10, y, c.Text, ink);
      PaintChildren(p, c, focus);
      return;
    }
    case NativeKind::Label:
      p.Text(x, y, c.Text, ink);
      return;
    case NativeKind::Edit:
      p.Fill(x, y, c.Width, c.Height, enabled ? kWhite : kFace);
      p.Frame(x, y, c.Width, c.Height, true);
      p.Clip(x + 2, y + 1, c.Width - 4, c.Height - 2);
      p.Text(x + 3, y + (c.Height - 15) / 2 + 1, c.Text, ink);
      // The caret stands after the last character, as KeyChar edits only at the end of the text.
      if (&c == focus) p.VLine(x + 3 + TextWidth(c.Text), y + 3, c.Height - 6, 0);
      p.Unclip();
      return;
    case NativeKind::CheckBox:
      p.Fill(x, y + 1, 13, 13, kWhite);
      p.Frame(x, y + 1, 13, 13, true);
      // Seven columns of three pixels make the tick: they start at y + 6, 7, 8 going down, then at
      // 7, 6, 5, 4 going up.
      if (c.Checked)
        for (int k = 0; k < 7; ++k) p.Fill(x + 3 + k, y + (k < 3 ? 6 + k : 10 - k), 1, 3, ink);
      p.Text(x + 18, y, c.Text, ink);
      return;
    case NativeKind::ComboBox: {
      p.Fill(x, y, c.Width, c.Height, enabled ? kWhite : kFace);
      p.Frame(x, y, c.Width, c.Height, true);
      p.Fill(x + c.Width - 17, y + 2, 15, c.Height - 4, kFace);
      p.Frame(x + c.Width - 17, y + 2, 15, c.Height - 4, false);
      // The arrow is four rows of 7, 5, 3 and 1 pixels, each starting one pixel further right.
      for (int k = 0; k < 4; ++k) p.HLine(x + c.Width - 13 + k, y + c.Height / 2 - 2 + k, 7 - 2 * k, 0);
      p.Clip(x + 2, y + 1, c.Width - 20, c.Height - 2);
      // An index outside the list, such as -1, shows an empty box.
      if (c.ItemIndex >= 0 && c.ItemIndex < static_cast<int>(c.Items.size()))
        p.Text(x + 3, y + (c.Height - 15) / 2 + 1, c.Items[static_cast<size_t>(c.ItemIndex)], ink);
      p.Unclip();
      return;
    }
    case NativeKind::Button:
      p.Fill(x, y, c.Width, c.Height, kFace);
      p.Frame(x, y, c.Width, c.Height, false);
      p.Text(x + (c.Width - TextWidth(c.Text)) / 2, y + (c.Height - 15) / 2, c.Text, ink);
      return;
    case NativeKind::TreeView: {
      p.Fill(x, y, c.Width, c.Height, kWhite);
      p.Frame(x, y, c.Width, c.Height, true);
      p.Clip(x + 2, y + 2, c.Width - 4, c.Height - 4);
      // Nodes is a flat list in display order; level only sets the indent, so a node of level 2
      // starts at x + 38. A last row that fits in part is cut by the clip.
      for (int i = c.FirstShown; i < static_cast<int>(c.Nodes.size()); ++i) {
        const int row = y + 2 + (i - c.FirstShown) * NativeControl::kRowHeight;
        if (row > y + c.Height) break;
        const NativeTreeNode& n = c.Nodes[static_cast<size_t>(i)];
        const int tx = x + 6 + 16 * n.level;
        const bool sel = i == c.Selected;
        if (sel) p.Fill(tx - 2, row, TextWidth(n.text) + 4, NativeControl::kRowHeight, enabled ? kSelected : kFace);
        p.Text(tx, row + 1, n.text, sel && enabled ? kWhite : ink);
      }
      p.Unclip();
      return;
    }
  }
}

// The rows start one pixel below the control, after the border line. DropDownHit repeats this
// geometry, so the two must change together.
void PaintDropDown(Painter& p, const NativeControl& c) {
  int x = 0, y = 0;
  c.Origin(x, y);
  y += c.Height;
  const int h = static_cast<int>(c.Items.size()) * NativeControl::kRowHeight + 2;
  p.Fill(x, y, c.Width, h, kWhite);
  p.HLine(x, y, c.Width, 0), p.HLine(x, y + h - 1, c.Width, 0), p.VLine(x, y, h, 0), p.VLine(x + c.Width - 1, y, h, 0);
  for (size_t i = 0; i < c.Items.size(); ++i) {
    const int row = y + 1 + static_cast<int>(i) * NativeControl::kRowHeight;
    const bool sel = static_cast<int>(i) == c.ItemIndex;
    if (sel) p.Fill(x + 1, row, c.Width - 2, NativeControl::kRowHeight, kSelected);
    p.Text(x + 3, row + 1, c.Items[i], sel ? kWhite : 0);
  }
}

// The bytes of a GBK text without its last character.
void DropLastChar(std::string& text) {
  // Walks from the start because a trail byte can have the same value as a lead byte, so looking
  // back from the end cannot tell where a character begins. An empty text stays empty.
  size_t last = 0;
  for (size_t i = 0; i < text.size();) {
    last = i;
    i += (IsLead(static_cast<uint8_t>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  text.resize(last);
}

}  // namespace

// Cached glyphs belong to the old source and must go. Label widths already measured by Add and
// pictures already painted stay as they are.
void SetNativeGlyphSource(NativeGlyphSource source) {
  GlyphSource() = std::move(source);
  GlyphCache().clear();
}

// ---- controls ------------------------------------------------------------------

NativeControl::NativeControl(NativeKind kind, std::string name, NativeControl* parent)
    : kind_(kind), name_(std::move(name)), parent_(parent) {}

// The parent owns the new control through a unique_ptr, so the returned reference stays valid when
// more children are added.
NativeControl& NativeControl::Add(NativeKind kind, const std::string& name, int left, int top, int width, int height,
                                  const std::string& gbkText) {
  children_.push_back(std::make_unique<NativeControl>(kind, name, this));
  NativeControl& c = *children_.back();
  if (kind == NativeKind::TabSheet) {
    // A tab sheet ignores the bounds passed in and fills the page area inside its parent's frame.
    // It uses the parent's size at this moment; a later SetBounds on the parent does not resize
    // it.
    c.SetBounds(2, kTabHeight + 2, Width - 4, Height - kTabHeight - 4);
  } else {
    // A size of 0 asks for a default. A label is measured with the current glyph source, so the
    // source should be set before labels are added.
    if (width == 0) width = kind == NativeKind::Label ? TextWidth(gbkText) : 60;
    if (height == 0) height = kind == NativeKind::Label ? 15 : kind == NativeKind::CheckBox ? 16 : 20;
    c.SetBounds(left, top, width, height);
  }
  c.Text = gbkText;
  return c;
}

// Searches this control first, then its children depth first; with duplicate names the first one
// met wins.
NativeControl* NativeControl::Find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (NativeControl* f = c->Find(name)) return f;
  return nullptr;
}

void NativeControl::SetBounds(int left, int top, int width, int height) {
  Left = left, Top = top, Width = width, Height = height;
}

// Left and Top are relative to the parent. A control at 5 in a sheet at 2 in a page control at 10
// has x = 17.
void NativeControl::Origin(int& x, int& y) const {
  x = Left, y = Top;
  for (const NativeControl* p = parent_; p; p = p->parent_) x += p->Left, y += p->Top;
}

// Tabs lie side by side, each as wide as its text plus 6 pixels on either side. An index that
// names no page gives a width of 0, which no point can hit.
void NativeControl::TabRect(int i, int& x, int& y, int& w, int& h) const {
  Origin(x, y);
  h = kTabHeight;
  for (int k = 0; k < static_cast<int>(children_.size()); ++k) {
    w = TextWidth(children_[static_cast<size_t>(k)]->Text) + 12;
    if (k == i) return;
    x += w;
  }
  w = 0;
}

// A control shows only if it and all its ancestors are visible and each tab sheet on the way up is
// the active page, its place among its siblings being equal to ActivePage.
bool NativeControl::Showing() const {
  for (const NativeControl* c = this; c; c = c->parent_) {
    if (!c->Visible) return false;
    if (c->kind_ == NativeKind::TabSheet && c->parent_) {
      const auto& pages = c->parent_->children_;
      const int at = static_cast<int>(std::find_if(pages.begin(), pages.end(), [c](const auto& p) { return p.get() == c; }) - pages.begin());
      if (at != c->parent_->ActivePage) return false;
    }
  }
  return true;
}

bool NativeControl::EnabledAll() const {
  for (const NativeControl* c = this; c; c = c->parent_)
    if (!c->Enabled) return false;
  return true;
}

// ---- the form --------------------------------------------------------------------

NativeForm::NativeForm(const std::string& gbkCaption, int width, int height)
    : caption_(gbkCaption), width_(width), height_(height), root_(NativeKind::Panel, "", nullptr),
      picture_() {
  root_.SetBounds(0, 0, width, height);
}

void NativeForm::MakePicture() const {
  if (picture_.empty()) picture_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kFace);
}

// The form leaves the list first so that no event is routed to it any more. The window goes before
// the video subsystem it needs.
NativeForm::~NativeForm() {
  auto& forms = OpenForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void NativeForm::Open(bool window) {
  if (!window || HeadlessRequested() || window_) return;
  windowAsked_ = true;
}

// On failure the SDL error text is kept and the form goes on with its picture alone. The request
// is cleared first, so a later Show does not try again unless Open is called again.
void NativeForm::MakeWindow() {
  windowAsked_ = false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  sdlStarted_ = true;
  // A plain software surface: an accelerated one makes the window anew
  // (losing its place) the first time it is asked for.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(GbkToUtf8(caption_).c_str(), left_, top_, width_, height_,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!window_) {
    error_ = SDL_GetError();
    // SDL counts subsystem starts, so this one is given back here and the flag cleared, or the
    // destructor would give it back twice.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlStarted_ = false;
    return;
  }
  OpenForms().push_back(this);
}

uint32_t NativeForm::WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

NativeControl& NativeForm::Control(const std::string& name) {
  NativeControl* c = Find(name);
  if (!c) throw std::invalid_argument("no control " + name);
  return *c;
}

// visible_ must be set before the Repaint at the end, which copies to the window only while the
// form is visible.
void NativeForm::Show() {
  visible_ = true;
  if (windowAsked_) MakeWindow();
  if (window_) {
    SDL_ShowWindow(window_);
    // Placed once shown: some systems keep a hidden window's first place.
    SDL_SetWindowPosition(window_, left_, top_);
    SDL_RaiseWindow(window_);
  }
  Repaint();
}

void NativeForm::Hide() {
  // Remembered so that hiding a form already hidden does not pull the focus to the main window.
  const bool shown = visible_;
  visible_ = false;
  dropped_ = nullptr;
  if (window_) SDL_HideWindow(window_);
  // The form took the focus when it was shown: the main window gets it back
  // (the system would pass it to any other window).
  if (shown) FocusMainWindow();
}

void NativeForm::SetPosition(int left, int top) {
  left_ = left, top_ = top;
  if (window_) SDL_SetWindowPosition(window_, left, top);
}

// The handler runs while the form is still visible and must not destroy it, as Hide follows. The
// window is only hidden, so Show can bring it back.
void NativeForm::Close() {
  if (OnClose) OnClose();
  Hide();
}

NativeControl* NativeForm::HitTest(NativeControl& c, int x, int y) {
  const auto& kids = c.Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    NativeControl& k = **it;
    if (!k.Showing()) continue;
    if (NativeControl* hit = HitTest(k, x, y)) return hit;
  }
  // Panels and tab sheets are never hit themselves: a point on their empty area falls through to
  // what lies behind, such as the page control. Disabled controls are hit, and MouseDown then
  // ignores the click.
  if (c.Kind() == NativeKind::Panel || c.Kind() == NativeKind::TabSheet) return nullptr;
  int cx = 0, cy = 0;
  c.Origin(cx, cy);
  if (x >= cx && y >= cy && x < cx + c.Width && y < cy + c.Height) return &c;
  return nullptr;
}

// Needs an open list. The list closes whatever was hit, and before OnChange runs, so a repaint
// from the handler no longer draws it.
bool NativeForm::DropDownHit(int x, int y) {
  NativeControl& c = *dropped_;
  int cx = 0, cy = 0;
  c.Origin(cx, cy);
  cy += c.Height + 1;
  const int row = y - cy;
  dropped_ = nullptr;
  // A negative row must be refused before the division, which rounds toward zero and would turn a
  // point just above the list into row 0.
  if (x < cx || x >= cx + c.Width || row < 0) return false;
  const int i = row / NativeControl::kRowHeight;
  if (i >= static_cast<int>(c.Items.size())) return false;
  const bool changed = i != c.ItemIndex;
  c.ItemIndex = i;
  if (changed && c.OnChange) c.OnChange();
  return true;
}

void NativeForm::MouseDown(int x, int y, int clicks) {
  // An open list takes the whole click, even one outside it, so the control underneath is not
  // pressed as well.
  if (dropped_) {
    DropDownHit(x, y);
    Repaint();
    return;
  }
  NativeControl* c = HitTest(root_, x, y);
  if (!c || !c->EnabledAll()) {
    Repaint();
    return;
  }
  int cx = 0, cy = 0;
  c->Origin(cx, cy);
  switch (c->Kind()) {
    case NativeKind::PageControl:
      for (int i = 0; i < static_cast<int>(c->Children().size()); ++i) {
        int tx, ty, tw, th;
        c->TabRect(i, tx, ty, tw, th);
        if (x >= tx && x < tx + tw && y >= ty && y < ty + th) c->ActivePage = i;
      }
      break;
    case NativeKind::Edit:
      focus_ = c;
      break;
    case NativeKind::CheckBox:
      c->Checked = !c->Checked;
      if (c->OnClick) c->OnClick();
      break;
    case NativeKind::Button:
      if (c->OnClick) c->OnClick();
      break;
    case NativeKind::ComboBox:
      dropped_ = c;
      break;
    case NativeKind::TreeView: {
      focus_ = c;
      // The 2 is the frame. With FirstShown 3, a click in the third visible row picks node 5. The
      // check on the next line also keeps a click on the top frame from rounding to the first row.
      const int i = c->FirstShown + (y - cy - 2) / NativeControl::kRowHeight;
      if (y - cy < 2 || i >= static_cast<int>(c->Nodes.size())) break;
      c->Selected = i;
      // Selected is already set, so the handler can read which node was meant.
      if (clicks >= 2 && c->OnDblClick) c->OnDblClick();
      break;
    }
    default:
      break;
  }
  // Painted after the handlers, so what they change in the controls shows without a repaint of
  // their own. They must leave the form alive.
  Repaint();
}

void NativeForm::Wheel(int notches) {
  if (!focus_ || focus_->Kind() != NativeKind::TreeView) return;
  NativeControl& t = *focus_;
  // Counts whole rows only. With 20 nodes and room for 8, the last start is 12: one notch down
  // from 5 gives 8, and from 11 it stops at 12.
  const int rows = std::max(1, (t.Height - 4) / NativeControl::kRowHeight);
  const int last = std::max(0, static_cast<int>(t.Nodes.size()) - rows);
  t.FirstShown = std::clamp(t.FirstShown - 3 * notches, 0, last);
  Repaint();
}

void NativeForm::KeyChar(uint8_t c) {
  // The focus stays on a control that is later disabled or moved out of sight, so both are checked
  // for each byte.
  if (!focus_ || focus_->Kind() != NativeKind::Edit || !focus_->EnabledAll() || !focus_->Showing()) return;
  std::string& text = focus_->Text;
  if (c == 8) {
    if (text.empty()) return;
    DropLastChar(text);
  } else {
    if (c < 0x20) return;
    if (focus_->DigitsOnly && (c < '0' || c > '9')) return;
    text.push_back(static_cast<char>(c));
  }
  // A two-byte character arrives in two calls, so the handler also runs when the text ends in a
  // lead byte alone.
  if (focus_->OnChange) focus_->OnChange();
  Repaint();
}

// The reverse of the row arithmetic in MouseDown: a click at this point selects the same node.
// When it returns false, x and y hold only the tree's origin.
bool NativeForm::NodePoint(const NativeControl& tree, int node, int& x, int& y) const {
  tree.Origin(x, y);
  if (node < tree.FirstShown || node >= static_cast<int>(tree.Nodes.size())) return false;
  x += 8;
  y += 2 + (node - tree.FirstShown) * NativeControl::kRowHeight + NativeControl::kRowHeight / 2;
  return true;
}

void NativeForm::CentreOf(const NativeControl& c, int& x, int& y) const {
  c.Origin(x, y);
  // For a check box this is the middle of its 13-pixel square, not of the whole control.
  x += c.Kind() == NativeKind::CheckBox ? 6 : c.Width / 2;
  y += c.Height / 2;
}

void NativeForm::Repaint() {
  if (picture_.empty()) MakePicture();
  else std::fill(picture_.begin(), picture_.end(), kFace);
  Painter p(picture_, width_, height_);
  PaintChildren(p, root_, focus_);
  // Drawn last, so the open list covers the controls below it.
  if (dropped_) PaintDropDown(p, *dropped_);
  if (!window_ || !visible_) return;
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  // The copy is cut to the smaller of picture and surface, while the source pitch stays the full
  // picture width of 4 bytes a pixel.
  const int w = std::min(width_, s->w), h = std::min(height_, s->h);
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, picture_.data(), width_ * 4, s->format->format, s->pixels, s->pitch);
  SDL_UpdateWindowSurface(window_);
}

bool NativeForm::Route(const SDL_Event& e) {
  uint32_t id = 0;
  switch (e.type) {
    case SDL_WINDOWEVENT: id = e.window.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = e.button.windowID; break;
    case SDL_MOUSEMOTION: id = e.motion.windowID; break;
    case SDL_MOUSEWHEEL: id = e.wheel.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: id = e.key.windowID; break;
    case SDL_TEXTINPUT: id = e.text.windowID; break;
    case SDL_TEXTEDITING: id = e.edit.windowID; break;
    default: return false;
  }
  // Without a window WindowId is 0, so an event that names no window must be turned away here or
  // it would match.
  if (id == 0 || id != WindowId()) return false;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) Close();
      else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) Repaint();
      else if (e.window.event == SDL_WINDOWEVENT_MOVED) left_ = e.window.data1, top_ = e.window.data2;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) MouseDown(e.button.x, e.button.y, e.button.clicks);
      break;
    case SDL_MOUSEWHEEL: Wheel(e.wheel.y); break;
    case SDL_KEYDOWN:
      // SDL reports Backspace as a key-down, not as text, so it is passed on as byte 8.
      if (e.key.keysym.sym == SDLK_BACKSPACE) KeyChar(8);
      break;
    case SDL_TEXTINPUT:
      for (char b : Utf8ToGbk(e.text.text)) KeyChar(static_cast<uint8_t>(b));
      break;
    default: break;
  }
  // True means the event belonged to this form's window, even if nothing was done with it.
  return true;
}

// The loop ends with the form that took the event. Handlers run only in that form, so the list
// they may change by opening another form is not walked any further.
bool RouteNativeEvent(const SDL_Event& e) {
  for (NativeForm* f : OpenForms())
    if (f->Route(e)) return true;
  return false;
}

}  // namespace platform
