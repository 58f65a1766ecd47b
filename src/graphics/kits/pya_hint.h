// The two small modal windows of the Pya family: the hint (up to ten yellow
// lines centred on the mouse, with a close button) and the choice list (a
// title and a few entries; a press answers with the entry last under the
// mouse). Each is one instance, shown and hidden, never freed here.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"

class TPya_ShowHint : public Tqm_Form {
 public:
  static constexpr size_t kLines = 10;
  static constexpr size_t kLineBytes = 128;

  TPya_ShowHint();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  bool Shown = false;
  uint8_t LastLine = 0;
  Tqm_Button* CloseButton = nullptr;
  std::vector<std::string> Lines;
};

// The hint window; nullptr until the first ShowPyaHint.
extern TPya_ShowHint* PyaShowHint;

// Shows the lines (the first ten, each cut to 128 bytes at a character
// boundary) in the hint window, made when needed, centred on the mouse and
// modal; no lines show an empty hint.
void ShowPyaHint(const std::vector<std::string>& lines);
void CloseShowHint();

struct TPya_StrList {
  std::string Text;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t TextOffset = 0;
  uint32_t Colour = 0;
  // The multi-purpose window's text blocks: wrapped line count, the line
  // height's (or wrap width's) adjustment and the font (0 small, 2 large).
  uint8_t LineCount = 0;
  int32_t Adjust = 0;
  uint8_t FontKind = 0;
};

class TPya_SelectForm : public Tqm_Form {
 public:
  TPya_SelectForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // texts[0] is the title; the others are the entries.
  void Open(const std::vector<std::string>& texts, std::function<void(bool answered, uint8_t index)> onSelect);
  void Answer();
  // Hidden without a choice (Esc): OnSelect(false, ...).
  void Dismiss();

  bool Shown = false;
  std::function<void(bool answered, uint8_t index)> OnSelect;
  uint8_t Selected = 0;
  std::vector<TPya_StrList> Entries;
};

// The choice list the window manager's set-up makes; nullptr before.
extern TPya_SelectForm* PyaSelectForm;
