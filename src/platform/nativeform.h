// Native forms: a second top-level window beside the game window, holding
// standard desktop controls (tabbed pages, group boxes, labels, edits that
// may take digits only, check boxes, drop-down lists, buttons and a read-only
// tree). Texts are GBK; the form paints them itself, glyph by glyph, from the
// glyph source the layers above install (without one a glyph is a box).
//
// Events of the form's own window are taken out of the event stream by its
// window id (RouteNativeEvent, called by Input) and turned into the same
// calls that tests make on a headless form: MouseDown, KeyChar, KeyDown,
// Close. A headless form (FALRENNE_HEADLESS=1, or NativeForm::Open(false))
// opens no window and behaves the same.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace platform {

enum class NativeKind : uint8_t { Panel, PageControl, TabSheet, GroupBox, Label, Edit, CheckBox, ComboBox, Button, TreeView };

// One node of a tree control: its text and its depth (0 top level). A
// node's absolute index is its position in the tree's list.
struct NativeTreeNode {
  std::string text;
  int level = 0;
};

class NativeControl {
 public:
  NativeControl(NativeKind kind, std::string name, NativeControl* parent);
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  NativeKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  NativeControl* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<NativeControl>>& Children() const { return children_; }

  // A child control, placed relative to this one's client area.
  NativeControl& Add(NativeKind kind, const std::string& name, int left, int top, int width = 0, int height = 0,
                     const std::string& gbkText = "");
  // The control of that name in this subtree (this one included), or null.
  NativeControl* Find(const std::string& name);

  void SetBounds(int left, int top, int width, int height);
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string Text;          // caption or edit text (GBK)
  uint32_t TextColour = 0;   // 0xRRGGBB
  bool DigitsOnly = false;   // edits: only '0'..'9' and backspace are taken
  bool Checked = false;      // check boxes
  std::vector<std::string> Items;  // drop-down lists
  int ItemIndex = -1;              // drop-down lists: the chosen entry (-1 none)
  std::vector<NativeTreeNode> Nodes;  // trees
  int Selected = -1;                  // trees: the selected node's index
  int FirstShown = 0;                 // trees: the first node drawn
  int ActivePage = 0;                 // page controls: the shown page

  // Events, fired only when set: a click (buttons, check boxes after their
  // state changed), a change (drop-down lists after a new choice, edits
  // after their text changed), a double click (trees, on a node).
  std::function<void()> OnClick, OnChange, OnDblClick;

  // The position of the client area's origin in the form.
  void Origin(int& x, int& y) const;
  // The tab header rectangle of page i of a page control, in the form.
  void TabRect(int i, int& x, int& y, int& w, int& h) const;
  // True while this control and every parent are visible, and every tab
  // sheet on the way is its page control's active page.
  bool Showing() const;
  bool EnabledAll() const;

  static constexpr int kTabHeight = 20;
  static constexpr int kRowHeight = 16;  // tree rows and drop-down entries

 private:
  NativeKind kind_;
  std::string name_;
  NativeControl* parent_;
  std::vector<std::unique_ptr<NativeControl>> children_;
};

// A glyph: width x height pixels, rows of whole bytes, bit 7 leftmost.
struct NativeGlyph {
  int width = 0, height = 0;
  std::vector<uint8_t> bits;
};
// Fills the glyph of a character: one byte (code < 0x100) or a GBK pair
// (lead << 8 | trail). False when it has none.
using NativeGlyphSource = std::function<bool(uint16_t code, NativeGlyph& glyph)>;
void SetNativeGlyphSource(NativeGlyphSource source);

class NativeForm {
 public:
  explicit NativeForm(const std::string& gbkCaption, int width, int height);
  ~NativeForm();
  NativeForm(const NativeForm&) = delete;
  NativeForm& operator=(const NativeForm&) = delete;

  // Gives the form a window or, headless, none. Headless when asked or
  // when FALRENNE_HEADLESS is set. The window is made when the form is first
  // shown (a hidden form needs none); one that cannot be made leaves the
  // form headless (the reason in LastError()).
  void Open(bool window = true);
  const std::string& LastError() const { return error_; }
  uint32_t WindowId() const;  // 0 while the form has no window

  NativeControl& Root() { return root_; }
  NativeControl* Find(const std::string& name) { return root_.Find(name); }
  NativeControl& Control(const std::string& name);  // throws "no control <name>"

  // Shown on top of the other windows where the system allows it.
  void Show();
  void Hide();
  bool IsVisible() const { return visible_; }
  void SetPosition(int left, int top);
  int Left() const { return left_; }
  int TopPos() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::string Caption() const { return caption_; }

  // Called when the user closes the window (before it hides).
  std::function<void()> OnClose;

  // Input, in form coordinates (the real window's events come here too).
  void MouseDown(int x, int y, int clicks = 1);
  void Wheel(int notches);
  // A typed byte for the focused edit (8 is backspace).
  void KeyChar(uint8_t c);
  void Close();
  NativeControl* Focused() const { return focus_; }
  // The drop-down list whose entries are shown (null: none).
  NativeControl* DroppedList() const { return dropped_; }
  void SetFocus(NativeControl* c) { focus_ = c; }

  // Paints into the form's picture (0xRRGGBB pixels, width x height) and
  // shows it in the window; also made by the event routing after input.
  void Repaint();
  const std::vector<uint32_t>& Picture() const {
    MakePicture();
    return picture_;
  }
  // Form coordinates of the n-th node of a tree as drawn (for clicks).
  bool NodePoint(const NativeControl& tree, int node, int& x, int& y) const;
  // Form coordinates of a control's centre.
  void CentreOf(const NativeControl& c, int& x, int& y) const;

  // Takes an event of this form's window; false for another window's.
  bool Route(const SDL_Event& e);

 private:
  NativeControl* HitTest(NativeControl& c, int x, int y);
  bool DropDownHit(int x, int y);
  // The hidden window Open asked for.
  void MakeWindow();

  std::string caption_;
  int left_ = 0, top_ = 0, width_, height_;
  bool visible_ = false;
  NativeControl root_;
  NativeControl* focus_ = nullptr;
  NativeControl* dropped_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  bool windowAsked_ = false;  // Open asked for a window, made at the first Show
  std::string error_;
  // The form's pixels, face-coloured until painted; made on first use (a
  // form that is never shown costs nothing).
  mutable std::vector<uint32_t> picture_;
  void MakePicture() const;
};

// Hands an event to the native form whose window it belongs to; false when
// it belongs to none (the game window's events).
bool RouteNativeEvent(const SDL_Event& e);

// Gives the keyboard focus back to the main window, raised on top (a shown
// form took it; a form calls this as it hides). Without a real main window
// the input reports the focus gained at its next poll, as the system
// reports it to a real window.
void FocusMainWindow();
// A hand-back to a main window that is not real, waiting for the input's
// report: true once per hand-back.
bool TakeFocusReturn();

}  // namespace platform
