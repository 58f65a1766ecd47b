// The jewel box (聚宝盒): a small store for a fixed family of items. The
// grid on top shows the storable items carried, the list below what the box
// holds; a click on a carried item asks how many to put in, a click on a
// list row how many to take out. The server owns the box: it opens the
// window with the contents and answers each request.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_ScrollButton;

// One kind of item in the box.
// One record of the jewel box list: an item and its count.
struct JewelBoxRecord {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

struct JewelBoxItem {
  uint16_t ItemId = 0;  // 0 = free entry
  uint8_t Count = 0;    // 0..5
  std::string Name;
  uint32_t Weight = 0;
};

class TPelk_JewelBox : public Tqm_Form {
 public:
  static constexpr int kEntries = 30;
  static constexpr int kRows = 6;
  static constexpr uint8_t kMostStored = 5;
  static constexpr int32_t kThumbMin = 280, kThumbMax = 412;

  TPelk_JewelBox();
  ~TPelk_JewelBox() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  static bool IsStorable(uint16_t itemId);
  // The contents from the list's records (at most 30, more are left out);
  // the count of records.
  int32_t SetContents(const std::vector<JewelBoxRecord>& records);
  // The list arrived: the contents, the scroll, raised modal.
  void Open(const std::vector<JewelBoxRecord>& records);
  void Close();
  // A carried item clicked: the count question, or its refusal.
  void StoreChosen(uint16_t itemId);
  void StoreCountEntered(bool ok, int32_t n);
  // A list row (0-based among the shown rows) clicked: the count question.
  void RowChosen(int32_t row);
  void TakeCountEntered(bool ok, int32_t n);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  TRect RowRect(int32_t row) const;

  int32_t EntryCount = 0;
  int32_t ScrollOffset = 0;
  int32_t RowsShown = 0;
  uint8_t StoredCount = 0;
  uint8_t CurrentEntry = 0;
  TDrel_Grid* Grid = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;

 private:
  int32_t Background = -1;
};
