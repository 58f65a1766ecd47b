// The second message log at the bottom right of the screen, in which the
// server's notices (announcements, lottery draws) appear as coloured lines:
// the message log's ticker, line store, wrapping and scrolling without item
// links, full texts, clicks or display modes; resizable by its top edge.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"
#include "ui/qm_noteform.h"

class Tqm_NoteForm2 : public Tqm_Form, public Tqm_NoticeTicker {
 public:
  static constexpr int32_t Capacity = 100;
  Tqm_NoteForm2();

  struct LineInfoRec {
    uint8_t kind = 0;
    int32_t tag = 0;
  };
  std::vector<std::string> Lines;  // oldest first
  std::array<LineInfoRec, Capacity> LineInfo{};
  int32_t LineCount = 0;
  int32_t TopLine = 0;
  int32_t Columns = 27;
  int32_t VisibleLines = 4;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  int32_t TextLeft = 20;
  int32_t NoticeTop = 10;
  // The notices are drawn in the small font (kind 0), 8 by 15.
  static constexpr uint8_t kFontSize = 0;
  uint8_t Dragging = 0;
  int32_t TrackPicture = -1;
  Tqm_Button* ClearButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t ThumbLow() const { return 36; }
  int32_t ThumbHigh() const { return Height - 46; }

  // Adds a message (kinds 21..28 from the notice handlers; kind 9 has no tag).
  void AddText(const std::string& text, uint8_t kind, int32_t tag);
  void AppendLine(const std::string& line, uint8_t kind, int32_t tag);
  // 0 when the text fits; else the cut at Columns (Columns - 1 when a
  // double-byte character starts there); Narrow: the same at Columns - 4.
  size_t WrapPoint(const std::string& text) const;
  size_t WrapPointNarrow(const std::string& text) const;
  // Queues a notice on this window's own ticker.
  void AddNote(const std::string& text, uint8_t colour) { QueueNote(text, colour, Columns); }
  void Clear();
  void ClearPressed();
  void ScrollToEnd();
  void UpdateThumb();
  void ThumbMoved();
  void LineUp();
  void LineDown();
  int32_t LineTop(int32_t i) const;
  int32_t LineAtMouse(int32_t mouseX, int32_t mouseY) const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  int32_t GetTag() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void LoadFromStream(Tqm_Stream& stream) override;
  void SaveToStream(Tqm_Stream& stream) override;
  void GetOrigin(TPoint& p) const override;
  void DrawLines();
  // Moves the top edge to y (402..492; others are ignored).
  void DragTopTo(int32_t y);
};

// The second log of the game stage (null outside it).
extern Tqm_NoteForm2* qm_NoteForm2;
// The second log's top row on the screen (492 while it does not exist).
inline int32_t SecondLogTop() { return qm_NoteForm2 ? qm_NoteForm2->Top : 492; }
