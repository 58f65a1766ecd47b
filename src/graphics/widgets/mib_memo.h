// The multi-line text box for short free texts (a mail body, a wish): a list
// of display lines, each ending with one terminator byte ("\r" for typed
// lines, " " for lines SetText cut). Typing wraps a line that grows past the
// box into a new line; the whole text is limited to 225 bytes; no two-byte
// character is ever split.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TMib_Memo : public Tqm_GrBasic {
 public:
  explicit TMib_Memo(Tqm_GrBasic* parent = nullptr);

  uint32_t BlinkTick = 0;
  uint8_t CaretShown = 0;
  uint8_t InsertMode = 1;
  uint8_t FontSizeKind = 0;
  std::string CurLine;
  int32_t CurLineLength = 0;
  int32_t TotalLength = 1;
  int32_t LineCount = 1;
  int32_t CaretCol = 0;
  int32_t CaretRow = 0;
  int32_t VisibleLines = 0;
  int32_t TextX = 0, TextY = 0;
  int32_t LineChars = 0;
  int32_t MaxLength = 225;
  uint8_t WordWrap = 0;
  uint8_t LeadPending = 0;
  std::string PendingChar;
  int32_t CaretPicture = -1;
  int32_t CharWidth = 8, LineHeight = 18;
  std::vector<std::string> Lines{"\r"};
  uint8_t ReadOnly = 0;
  // Only the digits 0..9 are typed in while set.
  uint8_t DigitsOnly = 0;
  int32_t TopLine = 0;

  void SetFontSize(uint8_t kind);
  void Reset();
  void Clear();
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  virtual void SetText(std::string_view s);
  void SetLines(std::string_view s) { SetText(s); }
  int32_t GetTotalLength() const;
  // The content as owners read it: every line's text, without terminators.
  std::string Content() const;

  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(uint8_t b);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // ---- line queries on CurLine ----
  bool CanCutAfter(int32_t p) const;
  bool IsCharStart(int32_t p) const;
  int32_t WidthAfter(int32_t q) const;
  int32_t WidthBefore(int32_t q) const;

 protected:
  int32_t CaretLine() const { return TopLine + CaretRow; }
  std::string LineText(int32_t index) const;
  void StoreCurLine();
  void BringCaretIntoView();
  void Relayout();
  std::string SplitAtWidth(int32_t oldLength);
  void FinishSetText();
  void InsertPending(int32_t removeWidth);
};

// The same memo with a SetText that keeps the text's own line breaks.
class Trf_GeneralMemo : public TMib_Memo {
 public:
  using TMib_Memo::TMib_Memo;
  void SetText(std::string_view s) override;
  void CaretToLineEnd() { CaretCol = CurLineLength; }
};
