// A multi-line text box of fixed rows of at most LineLimit (30) bytes, for
// texts of a few lines (an organisation's rules, a note). Typing past the
// 28th byte breaks the row as Enter does; a row that grows past the limit
// makes the whole text flow again; Backspace at a row start joins it to the
// row above. It does not scroll.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Memo : public Tqm_GrBasic {
 public:
  explicit TDrel_Memo(Tqm_GrBasic* parent = nullptr);

  uint32_t BlinkCount = 0;
  uint8_t CaretShown = 0;
  uint8_t InsertMode = 1;
  uint8_t FontSizeKind = 0;
  std::string CurLine;
  int32_t CurLineLength = 0;
  int32_t CaretCol = 0;
  int32_t CurRow = 0;
  int32_t TextX = 0, TextY = 0;
  int32_t MaxLength = 0;
  int32_t LastRow = 0;
  uint8_t MaxLengthOn = 0;
  uint8_t LeadPending = 0;
  std::string PendingChar;
  int32_t CaretPicture = -1;
  // Fired by Enter, before the row breaks.
  TSimpleEvent OnEnter;
  uint8_t LineLimit = 30;
  int32_t CharWidth = 8, LineHeight = 15;
  std::vector<std::string> Lines{std::string()};
  // Typed characters are ignored while set (the keys still work).
  uint8_t ReadOnly = 0;
  // Only the digits 0..9 are typed in while set.
  uint8_t DigitsOnly = 0;

  void SetFontSize(uint8_t kind);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Layout();
  void SetMaxLength(int32_t n);
  void SetCurrentLine(std::string_view s);
  // The rows joined.
  std::string Content() const;

  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(uint8_t b);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Re-cuts the whole text into rows of at most LineLimit bytes.
  void ReflowAll();
  // Joins rows row and row + 1 and cuts them again.
  void ReflowRows(int32_t row);

  bool CanCutAfter(int32_t p) const;
  bool IsCharStart(int32_t p) const;
  int32_t WidthAfter(int32_t q) const;
  int32_t WidthBefore(int32_t q) const;

 private:
  std::string RowAt(int32_t row) const;
  void StoreRow();
  void RemoveCurrentRow();
  int32_t CutLength(const std::string& text) const;
};
