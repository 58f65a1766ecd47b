// The toolkit's one-line text input (the chat line, names, amounts, the
// prompts of the text and number dialogs). It keeps a GBK text, shows a window
// of it that scrolls with the caret, never splits a two-byte character, takes
// typed characters one byte at a time (converting BIG5 pairs on a traditional
// system) and holds up to five item links: a 6-byte marker in Text (0x00 and
// five data bytes) shown as "【name】".
//
// Tqm_PasswdEditor paints one "*" per byte; TMib_Editor has its own simpler
// key handling without item links.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_MenuHandler;

// One attached item link.
struct ItemLinkRec {
  std::string Name;  // "【" + item name + "】"
  std::array<uint8_t, 5> Data{};
  uint16_t Pos = 0;  // 0-based offset of Name in ShownText
};

class Tqm_Editor : public Tqm_GrBasic {
 public:
  static constexpr size_t kMaxAttached = 5;
  static constexpr int kLinkMarkerSize = 6;

  explicit Tqm_Editor(Tqm_GrBasic* parent = nullptr);

  uint8_t LinkCount = 0;
  uint32_t BlinkTick = 0;
  int32_t ShownLength = 0;
  int32_t TextLength = 0;
  int32_t CaretPos = 0;
  int32_t TextCaretPos = 0;
  int32_t CaretColumn = 0;
  int32_t TextX = 0;
  int32_t TextY = 0;
  int32_t MaxLength = 0;
  int32_t VisibleChars = 0;
  int32_t CaretPicture = -1;
  int32_t MinValue = 0, MaxValue = 0;
  uint8_t CaretShown = 0;
  uint8_t InsertMode = 1;
  uint8_t MaxLengthOn = 0;
  uint8_t LeadPending = 0;
  uint8_t Editable = 1;
  uint8_t HasLinks = 0;
  uint8_t AtLink = 0;
  uint8_t CanAttach = 1;
  std::string Text;
  std::string PendingChar;
  std::string ShownText;
  uint8_t Alignment = 0;  // 0 left, 2 right
  uint8_t FontSizeKind = 0;
  uint8_t DigitsOnly = 0;
  std::function<void()> OnEnter, OnTab, OnPageUp, OnPageDown;
  std::array<ItemLinkRec, kMaxAttached> Links{};
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  // The data bytes of the attached links, five each, in step with Links
  // (owners may also set it directly; GetAttachedItems reads it).
  std::vector<std::string> Attached;

  // The current text: ShownText while the text holds links, else Text.
  const std::string& CurrentText() const { return HasLinks ? ShownText : Text; }

  void SetText(std::string_view s);
  void Clear();
  void SetLeft(int32_t x);
  void SetTop(int32_t y);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  // The widget record, then the layout of the rectangle just read (as
  // SetBounds would), so that a window read from a stream shows its editors.
  void LoadFromStream(Tqm_Stream& stream) override;
  void SetAlignment(uint8_t a) { Alignment = a; }
  void SetDigitsOnly(uint8_t b) { DigitsOnly = b; }
  void SetFontSize(uint8_t kind);
  void SetMaxLength(int32_t n);
  void Layout();

  // One typed character byte (the low byte of ch).
  virtual void KeyPress(uint16_t ch);
  void KeyDown(uint16_t& key, TShiftState shift) override;
  // Pastes a GBK text by passing each of its bytes to KeyPress (the chat
  // line's right-button paste); PasteClipboard pastes the system clipboard.
  void PasteText(std::string_view text);
  void PasteClipboard();
  // Inserts a 6-byte item-link marker (0x00 and five data bytes) at the caret.
  void InsertItemLink(std::string_view marker);
  // One count byte, then the five bytes of each attached item (at most five).
  std::string GetAttachedItems() const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // ---- the caret and window rules ----
  bool CanCutAfter(int32_t p) const;
  int32_t WidthBeforeCaret(int32_t q);
  int32_t WidthAfterCaret(int32_t q);
  int32_t BackScrollColumn() const;
  int32_t ForwardScrollColumn() const;
  int32_t EndColumn() const;
  int32_t HomeColumn() const;
  // The window's first and last byte (1-based) of the current text.
  void WindowRange(int32_t& first, int32_t& last) const;
  // The shown text of a text; refills LinkCount, Links, HasLinks, CanAttach.
  std::string BuildShownText(std::string_view text);

 protected:
  // A lead byte standing alone just before an item link pairs, by the
  // two-byte walk, with the link's first shown byte, so the widths of the
  // shown text and of Text can disagree there: after every key both carets
  // are kept inside their texts.
  void KeepCaretsInText();
  struct CaretKeeper {
    explicit CaretKeeper(Tqm_Editor& e) : editor(e) {}
    ~CaretKeeper() { editor.KeepCaretsInText(); }
    Tqm_Editor& editor;
  };
  // Removes count bytes of Text starting at byte pos + 1.
  void RemoveFromText(int32_t pos, int32_t count);
  void ClampDigits();
  void DrawCaret(int32_t ox, int32_t oy);
  int32_t CaretX() const;
  void DrawFontText(int32_t x, int32_t y, int32_t textColor, int32_t backColor, std::string_view text);
  void RefreshAttached();
};

class Tqm_PasswdEditor : public Tqm_Editor {
 public:
  using Tqm_Editor::Tqm_Editor;
  std::string MaskedText;
  void Paint() override;
};

class TMib_Editor : public Tqm_Editor {
 public:
  explicit TMib_Editor(Tqm_GrBasic* parent = nullptr);
  void KeyDown(uint16_t& key, TShiftState shift) override;
};
