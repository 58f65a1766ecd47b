// The house attribute window: the house the player stands in (owner, style,
// address, prices, loan instalments left, its picture), the furniture items
// the player carries (a press on one starts placing it) and the house
// commands: rent out, sell, permit and withdraw, signboard, loan, the two
// stalls.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "features/building/pelk_furnitureitemimage.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TPelk_homeAttForm : public Tqm_Form {
 public:
  static constexpr size_t kFurnitureMax = 240;
  static constexpr int32_t kThumbTop = 250, kThumbBottom = 305;
  static constexpr int32_t kPageThumbLeft = 293, kPageThumbRight = 448;

  // The window, its buttons and its 12 furniture cells (item cell mode 1).
  TPelk_homeAttForm();
  ~TPelk_homeAttForm() override;

  void Show();
  void Close();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The furniture kind an item places (items 49501..49522); 0 for others.
  static uint8_t FurnitureKindOf(uint16_t itemId);
  // Rebuilds the furniture list from the third bag; the row count follows.
  void CollectFurniture();
  void ResetList();
  void ScrollUp();
  void ScrollDown();
  void PrevPage();
  void NextPage();
  // The title over the house picture and its x (centred in 168 pixels).
  static std::string TitleText(int32_t& x);

  // The buttons.
  void RentClick();
  void SellHouseClick();
  void GrantClick();
  void RevokeClick();
  void SignboardClick();
  void LoanClick();
  void StallClick(uint8_t which);

  std::vector<HomeCellItem> Furniture;
  std::array<TPelk_FurnitureItemImage*, 12> Cells{};
  uint8_t Page = 1, PageCount = 1;
  int32_t FirstRow = 0, RowCount = 0;
  uint8_t RowsShown = 3;
  int32_t ThumbTop = kThumbTop, PageThumbLeft = kPageThumbLeft;
  int32_t Frame = -1, StylePicture = -1, ThumbPicture = -1;
  // The close box (Esc presses it too).
  Tqm_Button* CloseButton = nullptr;

 private:
  bool closed_ = false;
};

// The command panel's home command: the window for the owner of a house that
// is not rented out, or for its renter, inside a house scene.
void OpenHomeAttForm();
