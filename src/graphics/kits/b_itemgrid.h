// A grid of item entries in cells the owning window lays out itself: draws
// each entry's icon, scrolls by whole rows (TopRow), opens the item
// description after the mouse has rested on an entry for two seconds, and
// reports double clicks, presses, releases and clicks by entry index.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

// The first five bytes of a bag item record.
struct TB_GridEntry {
  uint16_t ItemId = 0;
  uint16_t ItemWord = 0;
  uint8_t ItemByte = 0;
};

// A cell, relative to the parent window's client origin.
struct TB_GridCell {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

using TIndexEvent = std::function<void(int32_t index)>;

class TB_ItemGrid : public Tqm_GrBasic {
 public:
  explicit TB_ItemGrid(Tqm_GrBasic* owner);

  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  // The toolkit's click of a widget (its right-button press).
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState, int32_t, int32_t) override {}

  void SetLayout(uint8_t cols, uint8_t rows);
  void AddEntry(const TB_GridEntry& entry);
  void DeleteEntry(uint16_t index);
  void Clear();
  TB_GridEntry GetEntry(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  // The entry whose cell holds the window manager's last mouse position, or -1.
  int32_t HitTest() const;
  // HitTest while enabled and holding entries; -1 otherwise.
  int32_t ItemAtMouse() const;

  uint32_t HoverStart = 0;
  uint8_t Cols = 0;
  uint8_t Rows = 0;
  std::vector<TB_GridEntry> Entries;
  int32_t HoverIndex = 0;
  bool InfoShown = false;
  TIndexEvent OnClick;
  std::vector<std::vector<TB_GridCell>> Cells;  // [row][column]
  uint8_t TopRow = 0;  // 1-based first visible row; 0 shows nothing

 private:
  void Fire(const TIndexEvent& event);
};
