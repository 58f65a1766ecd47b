// The item window of four features, chosen by its mode: 1 donating
// building materials to the own organisation's headquarters, 2 pairing two
// items for a poison, 3 storing medicinal materials in the medicine box, 4
// depositing items into the own sect's storage. It shows the role's items
// in tabbed 5 x 4 grids; items go onto put-on slots by a drag or a click and
// are sent with the confirm button, or by a quantity asked on a right
// click. Items whose state byte is 0 or 128 are free; an item is known by
// its id, item word and match byte, and equal ones are counted together.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollBar;
class Tqm_TabButton;
class TDrel_ItemForm;

// One entry of an item list.
struct ItemFormEntry {
  uint16_t ItemId = 0;  // 0 empty
  uint16_t Word = 0;
  uint8_t Match = 0;
  uint8_t State = 0;
  // 1 free, 2 placed on a put-on slot, 3 unavailable, 4 committed.
  uint8_t Flag = 0;
};

// An item place of the window: draws its item and, once the mouse has
// rested on it for more than 400 ms, the item's description.
class TDrel_ItemPlace : public Tqm_Image {
 public:
  explicit TDrel_ItemPlace(TDrel_ItemForm* form);
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  TDrel_ItemForm* Form;
  uint8_t Hovering = 0;
  uint32_t HoverTime = 0;

 protected:
  // Draws the item (none for id 0) and its description when due.
  void PaintItem(uint16_t id, uint16_t word, uint8_t match);
};

// A cell of the grid: column 0..4, row 0..3.
class TDrel_ItemImage : public TDrel_ItemPlace {
 public:
  TDrel_ItemImage(TDrel_ItemForm* form, int32_t column, int32_t row);
  void Paint() override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  // The right button: the quantity prompt of the entry shown.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  int32_t Column, Row;
};

// A put-on slot: row 0..5, column 0..3 (mode 2: slot A is (0, 0), slot B
// (0, 1)).
class TDrel_PutOnImage : public TDrel_ItemPlace {
 public:
  TDrel_PutOnImage(TDrel_ItemForm* form, int32_t row, int32_t column);
  void Paint() override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  bool Holds() const { return HeldId != 0; }
  void Empty();

  int32_t Row, Column;
  uint16_t HeldId = 0;
  uint16_t HeldWord = 0;
  uint8_t SourceTab = 0;  // 0 none
  uint8_t HeldMatch = 0;
};

class TDrel_ItemForm : public Tqm_Form {
 public:
  static constexpr int kTabs = 4;
  static constexpr int kEntries = 310;
  static constexpr int kColumns = 5;
  static constexpr int kRows = 4;
  static constexpr int kSlotRows = 6;
  static constexpr int kSlotColumns = 4;
  static constexpr uint8_t kNoSlot = 255;

  struct ItemList {
    std::array<ItemFormEntry, kEntries> Entries{};
    int16_t Count = 0;
    int32_t TopRow = 0;
    int32_t HighestRow = 0;
  };

  explicit TDrel_ItemForm(uint8_t mode);
  ~TDrel_ItemForm() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Compacts the role's containers (modes 1, 3, 4), reads up to four
  // stocks, fills the lists and the scroll range, then active (not modal).
  void ShowWithData(std::string_view payload);
  // Up to four stocks of 4 bytes, while whole ones last.
  void UpdateStocks(std::string_view payload);
  void RefreshLists();
  void UpdateScrollRange();
  void ScrollChange();
  void TabClick();
  void CloseAndFree();

  // The entry index a grid cell shows in the current tab.
  int32_t EntryOfCell(int32_t column, int32_t row) const;
  // Whether an entry of a list is shown (and may be dragged).
  bool EntryShows(int tab, int32_t index) const;
  // A release on a grid cell that was not dragged onto a slot.
  void CellReleased(int32_t column, int32_t row);
  // A drag of a grid cell ended over target.
  void ItemDropped(TObject* target);
  void SlotReleased(TDrel_PutOnImage& slot);
  void CellRightClicked(int32_t column, int32_t row);

  bool PairAllowed(int tab) const;
  void PutIntoSlot(int32_t row, int32_t column, int32_t index, int tab);
  void SetEntryFlag(uint16_t id, uint16_t word, uint8_t flag, int tab, uint8_t match);
  void SetEntryFlagPlain(uint16_t id, uint16_t word, uint8_t flag, int tab, uint8_t match);
  bool SelectEntry(int tab, int32_t index);
  void ClearSlots();
  // Adds the item's value times count to its material's sum.
  void AddDonationValue(uint16_t id, int32_t count);
  // The material (0 wood, 1 stone, 2 steel, 3 charcoal) and value of a
  // donatable item; false for another item.
  static bool DonationValue(uint16_t id, int& material, int32_t& value);
  static int ClassifyPoisonItem(uint16_t id, uint16_t poisonLevel);
  static bool IsMedicineItem(uint16_t id);

  void DonateQuantityAnswer(bool ok, int32_t n);
  void MedicineQuantityAnswer(bool ok, int32_t n);
  void SectQuantityAnswer(bool ok, int32_t n);
  void ConfirmClick();
  void CancelClick();

  ItemList& List(int tab) { return Lists[static_cast<size_t>(tab - 1)]; }
  const ItemList& List(int tab) const { return Lists[static_cast<size_t>(tab - 1)]; }
  TDrel_PutOnImage* Slot(int32_t row, int32_t column) const;

  uint8_t Mode;
  std::array<ItemList, kTabs> Lists{};
  std::array<uint64_t, 4> Stocks{};
  std::array<int64_t, 4> Sums{};
  uint16_t SelectedId = 0, SelectedWord = 0;
  uint8_t SelectedMatch = 0;
  uint8_t PendingRow = kNoSlot, PendingColumn = 0;
  uint32_t LastSendTime = 0;
  std::vector<uint16_t> DonatableIds;
  std::array<Tqm_TabButton*, kTabs> TabButtons{};
  std::array<TDrel_ItemImage*, kColumns * kRows> Cells{};
  std::vector<TDrel_PutOnImage*> Slots;
  Tqm_ScrollBar* ScrollBar = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* ConfirmButton = nullptr;  // none in mode 4
  Tqm_Button* CancelButton = nullptr;
  int32_t Background = -1, SecondPicture = -1;

 private:
  int CurrentTab() const { return Tag >= 1 && Tag <= kTabs ? Tag : 1; }
  // Marks up to n free entries equal to the selected item committed; how
  // many it marked. With donate each marked item's value is added.
  int32_t MarkSelected(int tab, int32_t n, bool donate);
  int32_t CountSelected(int tab) const;
  void PutIntoFirstSlot(int32_t index, int tab);
  static bool RestrictedForPrompt(uint16_t id);
  void AskQuantity(const std::string& verb, int32_t highest, void (TDrel_ItemForm::*answer)(bool, int32_t));
  void SendMedicine(const std::string& pairs);
};

// Opens the window of the mode over the payload (nothing while one is
// open).
void OpenItemForm(uint8_t mode, std::string_view payload);
