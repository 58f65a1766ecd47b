// The NPC shop window: the bag items the shop buys (left grid, sell page),
// the shop's goods (middle grid, buy page) and the basket of the current
// page (right). A left press on a cell moves one piece between a grid and
// its basket; a right press asks for a quantity and trades several pieces
// at once without the baskets. While it is open the stage controller keeps
// party invitations and similar questions away.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_FixedLabel;
class Tqm_ScrollButton;
class Tqm_TabButton;
class TMib_Store_Form;

// One cell of the shop window.
class TMib_ItemImage : public Tqm_GrBasic {
 public:
  enum Kind : int32_t { kBag = 0, kGoods = 1, kBuyBasket = 2, kSellBasket = 3 };
  TMib_ItemImage(TMib_Store_Form* form, int32_t kind, int32_t column, int32_t row);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The bag index, good index (0-based) or basket entry the cell stands for.
  int32_t Index() const;

  int32_t CellKind = 0;
  int32_t Column = 0, Row = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

 private:
  TMib_Store_Form* form_;
};

class TMib_Store_Form : public Tqm_Form {
 public:
  static constexpr int kGridColumns = 5;
  static constexpr int kShownRows = 4;
  static constexpr int32_t kThumbTop = 152, kThumbBottom = 244;

  // Builds the window for the open shop (Mib_Store; an empty window without
  // one): packs the role's containers, takes the shop's item class from its
  // first good and lays out the widgets.
  TMib_Store_Form();
  ~TMib_Store_Form() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  // Row totals of the bag grid (from the container's item count) and of the
  // goods grid: the filled rows plus 3.
  static int32_t RowTotal(int32_t count);
  void UpdateBagRows();
  void UpdateGoodsRows();

  // The events of the widgets.
  void CellPress(const TMib_ItemImage& cell);
  void CellRightPress(const TMib_ItemImage& cell);
  void BagUpClick();
  void BagDownClick();
  void GoodsUpClick();
  void GoodsDownClick();
  void BagScrollChange();
  void GoodsScrollChange();
  void BuyTabClick();
  void SellTabClick();
  void ConfirmClick();
  void ClearClick();
  // Acts only while no request waits (or the wait has run out, see
  // TMib_Store::MayCloseNow): empties the page's basket, tells the server
  // the window closes, and ends the visit.
  void CloseClick();

  int32_t BagRows = 4, GoodsRows = 4;
  int32_t BagFirstRow = 0, GoodsFirstRow = 0;
  std::array<TMib_ItemImage*, 20> BagCells{};
  std::array<TMib_ItemImage*, 20> GoodsCells{};
  std::array<TMib_ItemImage*, 12> BuyCells{};
  std::array<TMib_ItemImage*, 12> SellCells{};
  Tqm_ScrollButton* BagThumb = nullptr;
  Tqm_ScrollButton* GoodsThumb = nullptr;
  Tqm_TabButton* BuyTab = nullptr;
  Tqm_TabButton* SellTab = nullptr;
  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_FixedLabel* TotalLabel = nullptr;
  Tqm_FixedLabel* MoneyLabel = nullptr;

 private:
  // Places a thumb for its grid's first row (nothing while the grid does
  // not scroll).
  void PlaceThumb(Tqm_ScrollButton* thumb, int32_t rows, int32_t firstRow);
  int32_t ThumbRow(const Tqm_ScrollButton* thumb, int32_t rows, int32_t current) const;
  void RecomputePageTotal();
};
