// The second widget set: plain objects (not toolkit widgets) that keep their
// own screen rectangles, read the mouse from QoHandle and draw straight onto
// the back buffer. TQo_ListBox is its list of up to nine rows.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class TQo_ListBox {
 public:
  static constexpr int32_t kMaxRows = 9;

  uint8_t Visible = 0;
  int32_t RelX = 0, RelY = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t NormalColor = 0xFFFF;
  static constexpr int32_t HoverBackColor = 0x0000;  // black behind the lit row
  int32_t HoverTextColor = 0xF800;
  int32_t Count = 0;
  int32_t RowHeight = 18;
  std::array<std::string, kMaxRows> Items;  // row r shows Items[r]
  int32_t HoverIndex = -1;
  int32_t SelectedIndex = -1;

  void Show();
  void SetBounds(int32_t left, int32_t top, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height);
  // QoHandle's point strictly inside the rectangle.
  bool HitTest() const;
  // The row whose hit band (5 pixels above the drawn row) holds the point; -1 none.
  int32_t ItemAt() const;
  // Selects the row under the point; true when that is a row.
  bool MouseDown();
  void MouseMove();
  // Makes every row exactly Width div 8 - 1 bytes (cut or padded with spaces).
  void FitItems();
  void Draw();

 private:
  int32_t Rows() const { return Count < 0 ? 0 : (Count > kMaxRows ? kMaxRows : Count); }
};
