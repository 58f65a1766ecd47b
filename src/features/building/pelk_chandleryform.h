// The sales stall: its keeper's window (goods put up for sale, at most 30,
// and his bag to put more up) and the buyer's window, where a visitor
// chooses goods into a basket of at most 12 and buys them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TPelk_FurnitureItemImage;
class Tqm_Button;
class Tqm_ScrollBar;
class Tqm_ScrollButton;
class Tqm_TabButton;

// One goods row of a sales stall.
struct StallSaleEntry {
  std::string Name;  // at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint32_t PriceValue = 0;  // the item table's price value
  uint32_t Price = 0;       // the keeper's asking price
  uint8_t Used = 0;         // 1 for a row that holds goods
  uint8_t Chosen = 0;       // the buyer picked the row
  uint8_t Number = 0;       // the row's 1-based place in the stall

  bool operator==(const StallSaleEntry&) const = default;
};

// A goods row in the buyer's basket.
struct StallBasketEntry {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint32_t PriceValue = 0;
  uint8_t Number = 0;

  bool operator==(const StallBasketEntry&) const = default;
};

// The rows of a sales stall window and their scroll figures.
class TPelk_StallRows : public Tqm_Form {
 public:
  static constexpr size_t kRows = 30;
  static constexpr int32_t kRowsShown = 10;

  // Row count := the goods count; the scroll step and rows shown follow.
  void FitRows(int32_t count);
  // The row buttons: one row up or down; the thumb follows.
  void RowUp();
  void RowDown();
  // The thumb beside the rows, at (x, top), travelling lowest..highest.
  void MakeThumb(int32_t x, int32_t top, int32_t lowest, int32_t highest);
  // The thumb dragged: with more than 10 rows the first row follows it.
  void ThumbMoved();
  // The thumb at the first row's place (at its lowest with 10 rows or fewer).
  void PlaceThumb();
  // The shown row under a window-relative point (first row + i); -1 none.
  int32_t RowAt(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top) const;
  // Draws the goods rows from (x of the number, name, price) at rows
  // top + 27 i; the row under the mouse yellow on red.
  void DrawRows(int32_t top, int32_t numberX, int32_t nameX, int32_t priceX, int32_t hitLeft, int32_t hitRight);

  std::array<StallSaleEntry, kRows> Entries{};
  int32_t RowCount = 0;
  int32_t TopRow = 0;
  int32_t RowsShown = 0;
  int32_t ClickedRow = -1;
  // The close box (Esc presses it too).
  Tqm_Button* CloseButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
};

// A bag cell of the keeper's window: one slot of the selected tab's bag.
class TPelk_ItemImage : public Tqm_Image {
 public:
  TPelk_ItemImage(Tqm_GrBasic* parent, int32_t column, int32_t row);
  // The bag and slot the cell shows (bag 0 without the keeper's window).
  int32_t BagOf() const;
  int32_t SlotOf() const;
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // The keeper puts the slot's item up: its price is asked next.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  int32_t Column = 0, Row = 0;
  bool Hovering = false;
  bool InfoShown = false;
  uint32_t HoverStart = 0;
};

class TPelk_ChandleryForm : public TPelk_StallRows {
 public:
  TPelk_ChandleryForm();
  ~TPelk_ChandleryForm() override;

  // Shows the goods: rows fitted to the home's goods count, active and
  // modal; the keeper's window counts as open.
  void Open();
  // Puts goods into the first row not in use; the goods count rises and
  // the row takes it as its number. False when every row is in use.
  bool AddEntry(const std::string& name, uint16_t itemId, uint32_t price, uint32_t priceValue, uint8_t itemByte,
                uint16_t word);
  // A tab press: that bag is shown; the highest first row of every tab
  // follows its bag's used slots.
  void TabClick(int32_t tab);
  void UpdateBagRange();
  // The bag's scroll bar moved: its position is the selected tab's first
  // bag row.
  void ScrollChanged();
  // A goods row press: the take-back question for that row.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The window ends, the keeper's window is no longer open, 0x9E 0x1C goes
  // out.
  void CloseClick();
  void Draw(Tqm_MenuHandler& handler) override;

  int32_t SelectedTab = 1;
  std::array<int32_t, 4> BagFirstRow{}, BagHighest{};
  std::array<Tqm_TabButton*, 4> Tabs{};
  std::array<TPelk_ItemImage*, 20> BagCells{};
  Tqm_ScrollBar* BagScrollBar = nullptr;
  int32_t Background = -1, Decoration = -1;

 private:
  bool closed_ = false;
};

class TPelk_Chandlery_BuyerForm : public TPelk_StallRows {
 public:
  static constexpr size_t kBasket = 12;
  static constexpr int64_t kMostTotal = 6000000;

  TPelk_Chandlery_BuyerForm();
  ~TPelk_Chandlery_BuyerForm() override;

  // Shows the goods: rows fitted to the home's goods count, active and modal.
  void Open();
  // A goods row press: the row joins the choice while the total stays
  // within the own money and 6,000,000 and the basket within 12.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void ChooseRow(int32_t row);
  // Buy: the basket's goods (6 bytes each) go out as 0x9E 0x17 and the
  // basket empties; nothing with an empty basket.
  void BuyClick();
  // Cancel, close and a finished purchase: the item cells' mode back to 1,
  // the window ends, the stall is closed with the server (0x9E 0x1C).
  void FinishPurchase();
  // Empties the basket and the choice.
  void ClearBasket();
  void Draw(Tqm_MenuHandler& handler) override;

  std::array<StallBasketEntry, kBasket> Basket{};
  size_t BasketCount = 0;
  int64_t Total = 0;
  std::array<TPelk_FurnitureItemImage*, kBasket> Cells{};
  int32_t Background = -1, Decoration1 = -1, Decoration2 = -1;

 private:
  bool closed_ = false;
};
