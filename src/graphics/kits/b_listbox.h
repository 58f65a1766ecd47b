// A scrolling list of short text rows on a picture, with arrows, a track and
// a draggable thumb; rows carry their own colour and a selected mark. Presses
// select rows (single or multiple mode); the owner hears about presses,
// clicks, double clicks and the row under the mouse by index.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_textutil.h"
#include "graphics/kits/b_combobox.h"

struct TB_ListRow {
  std::string Text;  // at most 30 bytes, never half a double-byte character
  bool Selected = false;
  uint16_t Color = 0;  // 0: the default 0x0841
};

class TB_ListBox : public Tqm_GrBasic {
 public:
  static constexpr size_t kRowBytes = 30;

  explicit TB_ListBox(Tqm_GrBasic* owner);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The toolkit's click of a widget (its right-button press).
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // Heard only when the last press hit a row.
  void DblClick() override;

  void SetBackground(std::string_view name, const TRect& bounds);  // bounds: x, y, width, height
  void SetUpButton(std::string_view name, const TRect& bounds);
  void SetDownButton(std::string_view name, const TRect& bounds);
  void SetThumb(std::string_view name, const TRect& bounds);
  void SetTrack(std::string_view name, const TRect& bounds);
  void SetPosition(int32_t x, int32_t y);
  int32_t AddItem(std::string_view text);
  void DeleteRow(int64_t index);
  void Clear();
  void SetCapacity(int32_t n);
  TB_ListRow GetRow(int64_t index) const;
  void SetRow(int64_t index, const TB_ListRow& row);
  void SetRowText(int64_t index, std::string_view text);
  void SetRowColor(int64_t index, uint16_t colour);
  void SetTopRow(uint32_t row);
  void LayoutRows();
  void ScrollUp();
  void ScrollDown();
  void TrackClick();
  void TopToThumb();
  void ThumbToTop();
  void ThumbDown();
  void ThumbUp();
  // The row under the window manager's mouse, or -1.
  int64_t RowAtMouse() const;
  int32_t VisibleRowCount() const { return static_cast<int32_t>(RowRects.size()); }

  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  uint8_t Margin = 10;
  std::vector<TRect> RowRects;
  std::vector<TB_ListRow> Rows;
  int64_t Count = 0;
  bool Dragging = false;
  uint32_t TopRow = 0;
  int32_t GrabOffset = 0;
  bool RowPressed = false;  // the last press hit a row
  uint8_t SelectMode = 0;
  int32_t SelectedIndex = -1;
  std::function<void(int32_t index)> OnRowMouseDown, OnRowClick, OnRowHover;
  // Every press, click and double click of the list, on a row or not.
  std::function<void()> OnMouseDown, OnClick, OnDblClick;
  bool HoverHighlight = false;
  uint16_t HoverBackColor = 0xFD55;
  bool RowHovered = false;

 private:
  void PlacePart(Tqm_GrBasic* part, std::string_view name, const TRect& bounds);
  void PaintRows();
  int32_t OwnerLeft() const { return Parent ? Parent->Left : 0; }
  int32_t OwnerTop() const { return Parent ? Parent->Top : 0; }
};

